#include "app/GameIcon.h"

#include <algorithm>
#include <memory>

#include "raster/PixelCanvas.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"
#include "shell/MainProcess.h"

namespace {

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
IconPicture DrawIcon(Game& g, PixelCanvas& canvas, int32_t size) {
    const PixelBox natural = DrawModel(g, canvas, 1);
    const float scale = ModelShare * static_cast<float>(size) /
                        static_cast<float>(std::max(natural.Width(), natural.Height()));
    const PixelBox box = DrawModel(g, canvas, scale);
    const int32_t left = box.Left - (size - box.Width()) / 2;
    const int32_t top = box.Top - (size - box.Height()) / 2;
    IconPicture icon{size,
                     std::vector<uint32_t>(static_cast<size_t>(size) * static_cast<size_t>(size))};
    for (int32_t y = 0; y < size; ++y)
        std::copy_n(canvas.Pixels() + (top + y) * PixelCanvas::Width + left, size,
                    icon.Pixels.begin() + y * size);
    return icon;
}

}  // namespace

std::vector<IconPicture> DrawGameIcons(const std::vector<int32_t>& sizes) {
    auto g = std::make_unique<Game>();
    auto canvas = std::make_unique<PixelCanvas>();
    g->Surface = canvas.get();
    StartUp(*g);
    g->PreviewUnit.Owner = g->HumanPlayer;
    g->PreviewUnit.UnitType = IconModel;
    g->PreviewUnit.Heading = IconHeading;
    std::vector<IconPicture> icons;
    for (const int32_t size : sizes)
        icons.push_back(DrawIcon(*g, *canvas, size));
    return icons;
}
