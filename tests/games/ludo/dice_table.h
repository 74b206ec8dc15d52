#pragma once
// The part of the Ludo table's template that holds the seats' dice: "Game/Heads/0".."3" with
// each head's gold mark ("golden") and its die ("Dice": buttons, faces, glow, arrow and the
// skeleton of the spin), as the table window's template has it. Heads stand side by side.
namespace engine {
class Transform;
}

namespace ludonettest {

// Builds the heads under `tableRoot`; false when the dice skeleton cannot be loaded.
bool BuildDiceHeads(engine::Transform* tableRoot);

}  // namespace ludonettest
