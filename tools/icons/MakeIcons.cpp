// quarkfront-icons: the game's icon (app/GameIcon.h) at every size a desktop asks for, written as
// PNG files for the freedesktop icon theme and as one Windows .ico holding them all.
//   quarkfront-icons DIRECTORY
// writes DIRECTORY/hicolor/<N>x<N>/apps/quarkfront.png for each size and DIRECTORY/quarkfront.ico.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameIcon.h"
#include "raster/PngWriter.h"

namespace {

const std::vector<int32_t> IconSizes = {16, 32, 48, 64, 128, 256};

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A Windows icon file of the given pictures, each a 32-bit bitmap (every pixel opaque), the
// form every version of Windows reads.
std::vector<uint8_t> EncodeIco(const std::vector<IconPicture>& icons) {
    std::vector<std::vector<uint8_t>> images;
    for (const IconPicture& icon : icons) {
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

    const std::vector<IconPicture> icons = DrawGameIcons(IconSizes);
    for (const IconPicture& icon : icons) {
        const std::string name = std::to_string(icon.Size) + "x" + std::to_string(icon.Size);
        const std::filesystem::path folder = directory / "hicolor" / name / "apps";
        const std::filesystem::path file = folder / "quarkfront.png";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !WritePng(file.string(), icon.Pixels.data(), icon.Size, icon.Size)) {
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
