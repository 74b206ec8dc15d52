#pragma once
// The feature types that travel on the typed event bus, declared here so that the bus does not
// depend on the layers that define them. Each definition must match its declaration:
// - the protocol enums and messages come from the generated protocol classes
//   (KorvelDomino.Ludo, KorvelDomino.Domino, KorvelDomino.User);
// - Game::Hall::ChampRefressType is defined by the championship records as
//   `enum class ChampRefressType : int32_t` (or with no stated base, which is int);
// - Piece (the Ludo piece component) and GMMsg (one in-room chat line) are global classes.
#include <cstdint>

namespace KorvelDomino::Ludo {
enum ChessMapArea : int;
enum GameStatus : int;
class PlayerInfo;
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo

namespace KorvelDomino::Domino {
class PlayerInfo;
}  // namespace KorvelDomino::Domino

namespace KorvelDomino::User {
class PlayerSimpleInfo;
}  // namespace KorvelDomino::User

namespace Game::Hall {
enum class ChampRefressType : int32_t;
}  // namespace Game::Hall

class Piece;
class GMMsg;
