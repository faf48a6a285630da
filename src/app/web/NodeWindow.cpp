// Under Node there is no window: the command line runs headless only, and the page is where the
// game is played and watched.
#include <ostream>

#include "app/Runners.h"

namespace {

int NoWindow(std::ostream& err) {
    err << "quarkfront: cannot open the window: Node has none (run --headless, or play the game "
           "in the browser through index.html)\n";
    return 1;
}

}  // namespace

int RunWindowed(const WindowOptions&, const RecordChoice&, std::ostream& err) {
    return NoWindow(err);
}

int RunReplayWindowed(const WindowOptions&, const std::string&, const RecordChoice&, std::ostream&,
                      std::ostream& err) {
    return NoWindow(err);
}

int RunResumeWindowed(const WindowOptions&, const std::string&, const RecordChoice&, std::ostream&,
                      std::ostream& err) {
    return NoWindow(err);
}

int RunContinueWindowed(const WindowOptions&, const RecordChoice&, std::ostream&,
                        std::ostream& err) {
    return NoWindow(err);
}
