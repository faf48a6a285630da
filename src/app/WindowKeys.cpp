#include "app/WindowKeys.h"

#include "app/ScreenshotName.h"
#include "seam/Host.h"
#include "seam/Keys.h"

bool WindowKeys::Pressed(uint8_t code) {
    if (code == KeyF11) {
        host_.ToggleFullscreen();
        return true;
    }
    if (code == KeyF12 && picture_ != nullptr) {
        // The game plays on whether it is saved or not.
        SaveScreenshot(*picture_, ScreenshotFileName(), err_);
        return true;
    }
    return false;
}
