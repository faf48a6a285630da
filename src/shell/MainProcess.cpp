// The shell: start-up, the main loop on the Host seam, one tick in its fixed order, quitting.
#include "shell/MainProcess.h"

#include "shell/Game.h"

void SetWorkPoint(Game& g, float x, float y, float z) {
    g.WorkPoint = Vector3{x, y, z};
}
