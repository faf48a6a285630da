#include "platform/WindowScale.h"

#include <algorithm>
#include <cmath>

#include "raster/PixelCanvas.h"

namespace {

constexpr int32_t PictureWidth = PixelCanvas::Width;
constexpr int32_t PictureHeight = PixelCanvas::Height;
constexpr float OrdinaryDpi = 96;
// Beyond these a display's dots an inch are a mistake of its own, not a scale to follow.
constexpr float FewestDpi = 48, MostDpi = 960;
// Displays are scaled in quarters (125 %, 150 %, ...), and a scale between two is taken down to
// the lower: a screen's measured 100 or 110 dots an inch are an ordinary screen, not one to
// stretch by 4 or 15 %.
constexpr float ScaleSteps = 4;

}  // namespace

StartScale ChooseStartScale(int32_t asked, float displayScale, int32_t roomWidth,
                            int32_t roomHeight) {
    const float fits = std::min(static_cast<float>(roomWidth) / PictureWidth,
                                static_cast<float>(roomHeight) / PictureHeight);
    StartScale chosen;
    if (asked > 0) {
        // Whole factors stay whole, and never go below 1.
        chosen.Scale = std::max(1.0f, std::min(static_cast<float>(asked), std::floor(fits)));
        chosen.Lowered = chosen.Scale < static_cast<float>(asked);
        return chosen;
    }
    chosen.Scale = std::max(1.0f, std::min(displayScale, fits));
    return chosen;
}

std::string LoweredScaleNote(int32_t asked, const StartScale& chosen, int32_t screenWidth,
                             int32_t screenHeight) {
    return "--scale " + std::to_string(asked) + " does not fit the screen of " +
           std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
           ": the window starts at " + std::to_string(static_cast<int32_t>(chosen.Scale)) + "x";
}

float DisplayScaleOfDpi(float dotsPerInch) {
    if (!(dotsPerInch >= FewestDpi && dotsPerInch <= MostDpi))
        return 1;
    return std::max(1.0f, std::floor(dotsPerInch / OrdinaryDpi * ScaleSteps) / ScaleSteps);
}

PicturePlace PlacePicture(int32_t width, int32_t height) {
    // The scale is the smaller of the two ratios; the side it comes from is filled exactly.
    PicturePlace place;
    if (int64_t{width} * PictureHeight <= int64_t{height} * PictureWidth) {
        place.Width = width;
        place.Height = static_cast<int32_t>(int64_t{width} * PictureHeight / PictureWidth);
    } else {
        place.Height = height;
        place.Width = static_cast<int32_t>(int64_t{height} * PictureWidth / PictureHeight);
    }
    place.Left = (width - place.Width) / 2;
    place.Top = (height - place.Height) / 2;
    return place;
}
