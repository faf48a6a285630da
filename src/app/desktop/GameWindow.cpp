/*
 * Brings up what a game in a window needs, in the order the parts depend on each other: the
 * canvas, the window drawn from it, the input that reads the window, then the sound. Only a window
 * that fails to open makes Open return false, and the window and input members are then still
 * null.
 */
#include "app/desktop/GameWindow.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameIcon.h"
#include "app/desktop/PlatformWindow.h"

namespace {

constexpr int32_t WindowIconSize = 64;  // pixels a side; the window system scales it as it needs

}  // namespace

bool GameWindow::Open(const WindowOptions& options, std::ostream& err) {
    canvas_ = std::make_unique<PixelCanvas>();
    auto window = std::make_unique<PlatformHost>(options, *canvas_);
    if (!window->Ok()) {
        err << "quarkfront: cannot open the window: " << window->Error() << "\n";
        return false;
    }
    note_ = window->Note();
    if (!note_.empty())
        err << "quarkfront: " << note_ << "\n";
    const std::vector<IconPicture> icon = DrawGameIcons({WindowIconSize});
    window->ShowIcon(icon.front().Pixels.data(), icon.front().Size);
    // PlatformInput takes the concrete window, so it is made before the pointer moves into the
    // Host member. The move leaves the window object where it is, so the reference stays good.
    input_ = std::make_unique<PlatformInput>(*window);
    window_ = std::move(window);
    std::string error;
    sound_ = PlatformAudio::Open(error);
    if (!sound_)
        err << "quarkfront: no sound (" << error << "); the game plays on silent\n";
    return true;
}
