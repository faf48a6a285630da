// quarkfront-icons: the game's icon, Kelvorn's Plasma Tank on the ground colour, drawn by the
// game's own unit preview on the pixel canvas at every size a desktop asks for; written as PNG
// files for the freedesktop icon theme and as one Windows .ico holding them all.
//   quarkfront-icons DIRECTORY
// writes DIRECTORY/hicolor/<N>x<N>/apps/quarkfront.png for each size and DIRECTORY/quarkfront.ico.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raster/PixelCanvas.h"
#include "raster/PngWriter.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"
#include "shell/MainProcess.h"

namespace {

constexpr std::array<int32_t, 6> IconSizes = {16, 32, 48, 64, 128, 256};
constexpr uint8_t IconModel = PlasmaTank;
// Barrel towards the upper right of the view.
constexpr int16_t IconHeading = 330;
// The share of the icon's side that the model's longer side spans.
constexpr float ModelShare = 0.8f;
// Where on the canvas the model is drawn; the icon is cut out around it.
constexpr float DrawX = PixelCanvas::Width / 2;
constexpr float DrawY = PixelCanvas::Height / 2;

// Pixels left..right and top..bottom, both included.
struct PixelBox {
    int32_t Left = PixelCanvas::Width, Top = PixelCanvas::Height, Right = -1, Bottom = -1;
    int32_t Width() const { return Right - Left + 1; }
    int32_t Height() const { return Bottom - Top + 1; }
};

// A square picture, `Size` rows of `Size` pixels 0x00RRGGBB from the top.
struct Icon {
    int32_t Size = 0;
    std::vector<uint32_t> Pixels;
};

// Draws the model at `scale` on a canvas of ground; returns the box of the pixels it covers.
PixelBox DrawModel(Game& g, PixelCanvas& canvas, float scale) {
    const uint32_t ground = static_cast<uint32_t>(g.GroundColour);
    canvas.FillBox(0, 0, PixelCanvas::Width, PixelCanvas::Height, ground);
    DrawUnitPreview(g, Vector3{DrawX, DrawY, 0}, scale);
    PixelBox box;
    for (int32_t y = 0; y < PixelCanvas::Height; ++y) {
        for (int32_t x = 0; x < PixelCanvas::Width; ++x) {
            if (canvas.PixelAt(x, y) == ground)
                continue;
            box.Left = std::min(box.Left, x);
            box.Right = std::max(box.Right, x);
            box.Top = std::min(box.Top, y);
            box.Bottom = std::max(box.Bottom, y);
        }
    }
    return box;
}

// The model scaled to fill its share of the icon's side, in the middle.
Icon DrawIcon(Game& g, PixelCanvas& canvas, int32_t size) {
    const PixelBox natural = DrawModel(g, canvas, 1);
    const float scale = ModelShare * static_cast<float>(size) /
                        static_cast<float>(std::max(natural.Width(), natural.Height()));
    const PixelBox box = DrawModel(g, canvas, scale);
    const int32_t left = box.Left - (size - box.Width()) / 2;
    const int32_t top = box.Top - (size - box.Height()) / 2;
    Icon icon{size, std::vector<uint32_t>(static_cast<size_t>(size) * static_cast<size_t>(size))};
    for (int32_t y = 0; y < size; ++y)
        std::copy_n(canvas.Pixels() + (top + y) * PixelCanvas::Width + left, size,
                    icon.Pixels.begin() + y * size);
    return icon;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A Windows icon file of the given pictures, each a 32-bit bitmap (every pixel opaque), the
// form every version of Windows reads.
std::vector<uint8_t> EncodeIco(const std::vector<Icon>& icons) {
    std::vector<std::vector<uint8_t>> images;
    for (const Icon& icon : icons) {
        const int32_t size = icon.Size;
        std::vector<uint8_t> image;
        // The bitmap's header counts the colour rows and the mask rows below them together.
        PutLittleEndian(image, 40, 4);
        PutLittleEndian(image, static_cast<uint32_t>(size), 4);
        PutLittleEndian(image, static_cast<uint32_t>(2 * size), 4);
        PutLittleEndian(image, 1, 2);   // planes
        PutLittleEndian(image, 32, 2);  // bits per pixel
        for (int i = 0; i < 6; ++i)
            PutLittleEndian(image, 0, 4);  // no compression, sizes and colour counts unused
        // Rows from the bottom up, blue, green, red, alpha.
        for (int32_t y = size - 1; y >= 0; --y)
            for (int32_t x = 0; x < size; ++x)
                PutLittleEndian(image, icon.Pixels[y * size + x] | 0xFF000000u, 4);
        // The transparency mask, one bit a pixel, rows padded to 32 bits: all clear, all shown.
        const size_t maskRow = static_cast<size_t>((size + 31) / 32 * 4);
        image.insert(image.end(), maskRow * static_cast<size_t>(size), 0);
        images.push_back(std::move(image));
    }

    std::vector<uint8_t> ico;
    PutLittleEndian(ico, 0, 2);  // reserved
    PutLittleEndian(ico, 1, 2);  // an icon, not a cursor
    PutLittleEndian(ico, static_cast<uint32_t>(images.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int32_t size = icons[i].Size;
        ico.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));  // 0 stands for 256
        ico.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
        PutLittleEndian(ico, 0, 2);   // no palette
        PutLittleEndian(ico, 1, 2);   // planes
        PutLittleEndian(ico, 32, 2);  // bits per pixel
        PutLittleEndian(ico, static_cast<uint32_t>(images[i].size()), 4);
        PutLittleEndian(ico, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images)
        ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quarkfront-icons DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];

    auto g = std::make_unique<Game>();
    auto canvas = std::make_unique<PixelCanvas>();
    g->Surface = canvas.get();
    StartUp(*g);
    g->PreviewUnit.Owner = g->HumanPlayer;
    g->PreviewUnit.UnitType = IconModel;
    g->PreviewUnit.Heading = IconHeading;

    std::vector<Icon> icons;
    for (const int32_t size : IconSizes) {
        icons.push_back(DrawIcon(*g, *canvas, size));
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = directory / "hicolor" / name / "apps";
        const std::filesystem::path file = folder / "quarkfront.png";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !WritePng(file.string(), icons.back().Pixels.data(), size, size)) {
            std::cerr << "quarkfront-icons: " << file.string() << ": cannot be written\n";
            return 1;
        }
    }
    const std::filesystem::path ico = directory / "quarkfront.ico";
    if (!WriteFile(ico, EncodeIco(icons))) {
        std::cerr << "quarkfront-icons: " << ico.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
