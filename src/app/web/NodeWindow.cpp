// Under Node there is no window: the runs in the window are the desktop's (app/desktop/), so a
// record to watch or play on from and a record to write are read, checked and refused as
// natively, and only then does the window fail to open. The page is where the game is played
// and watched.
#include <ostream>

#include "app/desktop/GameWindow.h"

bool GameWindow::Open(const WindowOptions&, std::ostream& err) {
    err << "quarkfront: cannot open the window: Node has none (run --headless, or play the game "
           "in the browser through index.html)\n";
    return false;
}
