// Missions: the Wild Weasel strike on the anti-air platforms of an area. The air strike runs on
// the order executor alone.
#include "orders/CommandsModule.h"
#include "shell/Game.h"

void SendWildWeasel(Game& g, uint8_t player, int32_t code, const Zone& zone) {
    if (code != MissionWildWeasel)
        return;

    BuildRoleList(g, player, zone, RoleAntiAir);
    int16_t sent = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        if (u.Active != UnitActive || u.Owner != player || !u.Selected)
            continue;
        u.Target = 0;
        ChooseTarget(g, i, WildWeasel);
        if (u.Target > 0) {
            u.OrderZone = zone;
            ++sent;
        } else {
            // Nothing here it can engage: it falls back and stops where it was heading.
            u.Order = Retreating;
            u.Mode = ModeMoving;
        }
    }
    if (sent > 0)
        PostCountMessage(g, sent, " Units sent on Wild Weasel Mission");
}
