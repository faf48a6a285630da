// The interface buttons: their layout, their actions, and the refresh of what shows each tick.
#include "interface/Buttons.h"

#include <algorithm>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

// Keeps one table of buttons in Game, which InitButtons fills through AddButton and the refresh
// methods update in place. Position carries meaning: production buttons come first so that slot i
// matches unit type i + 1, and squad buttons must land on the range named in the header.
// ButtonClick branches on the kind and reads the item as a unit type, squad number, command or
// system action. Visibility, help and badges are derived from the human player's tech level,
// selection flags and production queue.
constexpr int16_t ButtonSize = 20;  // pixels, every button is square
constexpr size_t ButtonTextCapacity = 128;
// Has to equal SquadButtonsFirst, because the squad buttons are added right after these and are
// later found by index.
constexpr uint8_t ProductionButtons = 22;  // one per unit type 1..22
constexpr float ScatterButtonRadius = 250;

// Outline and fill by ButtonState, before they are mixed half into the ground.
constexpr int32_t Outlines[ButtonStateCount] = {0x707070, 0xAE0000, 0xFF0000, 0xFF0000};
constexpr int32_t Fills[ButtonStateCount] = {0x707070, 0xFF0000, 0xFF7070, 0xFFFFC0};

// Row r belongs to item r + 1, so the rows must keep the order of CommandButtonItem: Cloak, item
// 4, reads row 3.
constexpr std::string_view CommandHelp[5][3] = {
    {"Hunt", "Units Will Actively Seek Out Targets", ""},
    {"Scatter", "Units Will Expand Their Position Radially", ""},
    {"Retreat", "Units Will Return To Reactor Core", ""},
    {"Cloak", "Cloak-Capable units will engage Cloaking Device ", "Consumes Quarks"},
    {"Deploy", "Units Will Deploy Into a stationary position", ""},
};

// TechCost is indexed by the level to be reached: level 2 reads entry 3. When that entry lies
// outside the table the cost is 0.
int16_t NextTechCost(const Game& g, int16_t level) {
    const int32_t next = level + 1;
    return next >= 0 && next < static_cast<int32_t>(g.TechCost.size()) ? g.TechCost[next] : 0;
}

void CommandClick(Game& g, uint8_t item) {
    const uint8_t human = g.HumanPlayer;
    switch (item) {
        case CloakButton:
            IssueCommand(g, human, CommandCloak);
            break;
        case HuntButton:
            IssueCommand(g, human, CommandHunt);
            break;
        case DeployButton:
            DeploySelected(g, human);
            break;
        case RetreatButton:
            IssueCommand(g, human, CommandRetreat);
            break;
        case ScatterButton:
            // A fixed radius, just for this one command.
            g.DivergenceDistance = ScatterButtonRadius;
            IssueCommand(g, human, CommandScatter);
            // The distance is shared state in Game, so it is set before IssueCommand and cleared
            // only after it.
            g.DivergenceDistance = 0;
            break;
        default:
            break;
    }
}

void SystemClick(Game& g, uint8_t item) {
    if (item == ExitGameButton) {
        QuitGame(g);
    } else if (item == UpgradeTechButton) {
        Player& p = g.Players[g.HumanPlayer];
        // No credits are taken here; the cost is loaded as the amount left to research.
        // RefreshButtons hides the button while Researching is set.
        p.Researching = true;
        p.ResearchLeft = NextTechCost(g, p.TechLevel);
    }
}

}  // namespace

void AddButton(Game& g, int16_t x, int16_t y, int16_t width, int16_t height, int32_t kind,
               uint8_t item, std::string_view help0, std::string_view help1, std::string_view help2,
               bool enabledVisible) {
    if (g.ButtonCount >= g.Buttons.size())
        return;
    Button& b = g.Buttons[g.ButtonCount];
    b.X = x;
    b.Y = y;
    b.Width = width;
    b.Height = height;
    b.Kind = kind;
    b.Item = item;
    b.Enabled = enabledVisible;
    b.Visible = enabledVisible;
    b.Pressed = NotPressed;
    // Help and badge are rewritten during play: room for them now.
    b.Badge.reserve(ButtonTextCapacity);
    b.Badge.clear();
    const std::string_view help[3] = {help0, help1, help2};
    for (size_t i = 0; i < b.Help.size(); ++i) {
        b.Help[i].reserve(ButtonTextCapacity);
        b.Help[i].assign(help[i]);
    }
    for (size_t state = 0; state < ButtonStateCount; ++state) {
        b.Colours[ButtonOutline][state] = MixColour(Outlines[state], g.GroundColour, 0.5f);
        b.Colours[ButtonFill][state] = MixColour(Fills[state], g.GroundColour, 0.5f);
    }
    // Taken before the count goes up, so slot 0 gets type 1. It matches Item only while the
    // production buttons are added first.
    if (kind == ButtonProduction)
        b.ModelType = static_cast<int16_t>(g.ButtonCount + 1);
    g.ButtonCount = static_cast<uint8_t>(g.ButtonCount + 1);
}

// Relies on ButtonCount being 0 at the start. The order of calls then gives slots 0 to 21 to
// production, 22 to 61 to squads, 62 to 66 to commands, 67 to the tech button and 68 to the exit
// button.
void InitButtons(Game& g) {
    for (uint8_t i = 0; i < ProductionButtons; ++i) {
        const UnitType& t = g.UnitTypes[i + 1];
        const std::string cost = NumberText(t.Cost) + " credits";
        AddButton(g, static_cast<int16_t>(5 + 24 * i), 5, ButtonSize, ButtonSize, ButtonProduction,
                  static_cast<uint8_t>(i + 1), t.Name, t.Description, cost, true);
    }
    // Two rows of 20: j = 25 lands in column 5 of the second row, at x = 145 and y = 575. Item 0
    // marks each button as free, and it stays hidden until a squad takes it.
    for (uint8_t j = 0; j < SquadButtonsEnd - SquadButtonsFirst; ++j)
        AddButton(g, static_cast<int16_t>(20 + 25 * (j % 20)),
                  static_cast<int16_t>(550 + 25 * (j / 20)), ButtonSize, ButtonSize, ButtonSquad, 0,
                  "", "", "", false);
    for (uint8_t r = 0; r < 5; ++r)
        AddButton(g, 775, static_cast<int16_t>(280 + 25 * r), ButtonSize, ButtonSize, ButtonCommand,
                  static_cast<uint8_t>(r + 1), CommandHelp[r][0], CommandHelp[r][1],
                  CommandHelp[r][2], true);
    // The tech button's lines come from RefreshButtons every tick.
    AddButton(g, 750, 5, ButtonSize, ButtonSize, ButtonSystem, UpgradeTechButton, "", "", "", true);
    AddButton(g, 775, 5, ButtonSize, ButtonSize, ButtonSystem, ExitGameButton, "Exit Game",
              "Quits this game and exits to windows", "", true);
}

void ButtonClick(Game& g, uint8_t i, uint8_t pressed) {
    if (i >= g.Buttons.size())
        return;
    const Button& b = g.Buttons[i];
    switch (b.Kind) {
        case ButtonProduction:
            if (pressed == PressedLeft)
                OrderUnit(g, g.HumanPlayer, b.Item);
            else if (pressed == PressedRight)
                CancelUnit(g, g.HumanPlayer, b.Item);
            break;
        case ButtonSquad:
            // A button freed while it was held down no longer stands for a squad.
            if (pressed == PressedLeft && b.Item != 0)
                SelectSquad(g, g.HumanPlayer, b.Item, false);
            break;
        case ButtonCommand:  // either mouse button
            CommandClick(g, b.Item);
            break;
        case ButtonSystem:
            SystemClick(g, b.Item);
            break;
        default:
            break;
    }
}

void RefreshButtons(Game& g) {
    const Player& p = g.Players[g.HumanPlayer];
    for (Button& b : g.Buttons) {
        if (b.Kind == ButtonProduction) {
            // The two slots never laid out have type 0: visible, but of no size.
            const int16_t type = b.ModelType >= 0 && b.ModelType < UnitTypeCount ? b.ModelType : 0;
            b.Visible = p.TechLevel >= g.UnitTypes[type].TechLevel;
        } else if (b.Kind == ButtonSystem && b.Item == UpgradeTechButton) {
            // Assigning and appending reuse the room reserved in AddButton, so the help strings
            // need not grow while they stay within 128 characters.
            b.Help[0].assign("Upgrade Tech Level");
            b.Help[1].assign("Next Level: ");
            b.Help[1].append(NumberText(p.TechLevel + 1));
            b.Help[2].assign("Research Cost: ");
            b.Help[2].append(NumberText(NextTechCost(g, p.TechLevel)));
            b.Visible = !p.Researching && p.TechLevel < TopTechLevel;
        }
    }
}

void RefreshCommandButtons(Game& g) {
    // UpdateUnits clears these flags and rebuilds them from the selected units. A cloaked unit
    // does not set SelectedCanCloak, so the Cloak button goes once all selected cloak-capable
    // units are cloaked; Hunt, Scatter and Retreat need just some selection.
    const uint8_t f = g.Players[g.HumanPlayer].SelectionFlags;
    for (Button& b : g.Buttons) {
        if (b.Kind != ButtonCommand)
            continue;
        if (b.Item == CloakButton)
            b.Visible = (f & SelectedCanCloak) != 0;
        else if (b.Item == DeployButton)
            b.Visible = (f & SelectedCanDeploy) != 0;
        else
            b.Visible = f != 0;
    }
}

void UpdateQueueBadges(Game& g) {
    const Production& q = g.ProductionQueues[g.HumanPlayer];
    std::array<int16_t, UnitTypeCount> waiting{};
    // Queue entries are read from index 1, and the cap keeps the loop from going past entry
    // MaxQueue.
    const int16_t count = std::min(q.QueueCount, MaxQueue);
    for (int16_t i = 1; i <= count; ++i) {
        const uint8_t type = q.Queue[static_cast<size_t>(i)];
        if (type < waiting.size())
            ++waiting[type];
    }
    // Button i stands for type i + 1, for every type after the Core: the slots that are no
    // production buttons are passed over.
    for (uint8_t i = 0; i + 1 < UnitTypeCount; ++i) {
        Button& b = g.Buttons[i];
        if (b.Kind != ButtonProduction)
            continue;
        // Cleared even when nothing waits, so a type that has left the queue loses its old number.
        // A queue of 3, 3, 5 puts 2 on slot 2 and 1 on slot 4.
        b.Badge.clear();
        const int16_t n = waiting[i + 1];
        if (n != 0)
            b.Badge.append(NumberText(n));
    }
}
