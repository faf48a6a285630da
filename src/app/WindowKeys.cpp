/*
 * Each drawn frame is copied before notices cover the canvas; F12 later saves that copy, or the
 * canvas itself while nothing has been copied yet.
 */
#include "app/WindowKeys.h"

#include <algorithm>

#include "app/ScreenshotName.h"
#include "raster/PixelCanvas.h"
#include "seam/Host.h"
#include "seam/Keys.h"

WindowKeys::WindowKeys(Host& host, const PixelCanvas* picture, std::ostream& err)
    : host_(host), picture_(picture), err_(err) {
    // Sized once here, so the copy made for every frame allocates nothing.
    if (picture_ != nullptr)
        frame_.resize(static_cast<size_t>(PixelCanvas::Width) * PixelCanvas::Height);
}

void WindowKeys::FrameDrawn() {
    if (picture_ == nullptr)
        return;
    std::copy_n(picture_->Pixels(), frame_.size(), frame_.begin());
    framed_ = true;
}

bool WindowKeys::Pressed(uint8_t code) {
    if (code == KeyF11) {
        host_.ToggleFullscreen();
        return true;
    }
    // Without a picture F12 falls through to false, leaving the key to the caller.
    if (code == KeyF12 && picture_ != nullptr) {
        // The game plays on whether it is saved or not.
        pictureNotice_ = SavePicture(framed_ ? frame_.data() : picture_->Pixels(), err_).Notice;
        return true;
    }
    return false;
}
