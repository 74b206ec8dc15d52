/*
 * Supplies the values of the Vector3, Color and per-seat array constants that the struct only
 * declares; its plain numbers and strings are complete in the header. The seat arrays are indexed
 * by local seat, 0 to 6, so the order of their entries is part of their meaning. Several elements
 * have a seated and a standing value.
 */
#include "games/qiuqiu/qiuqiu_config.h"

namespace Game::QiuQiu {

using engine::Color;
using engine::Vector3;

namespace {
// Scales a 0-255 colour channel to 0-1: 192 becomes about 0.753.
constexpr float k255(float v) { return v / 255.0f; }
}  // namespace

const Vector3 QiuQiuConfig::WinTextStartPos(0, -120, 0);
const Vector3 QiuQiuConfig::DeckCardScale(0.7f, 0.7f, 1);
const Vector3 QiuQiuConfig::SelfCardScale(0.78f, 0.78f, 1);
const Vector3 QiuQiuConfig::OtherCardScale(0.54f, 0.54f, 1);
const Vector3 QiuQiuConfig::DealStartRotation(0, 0, 180);
// Seats 1 and 2 share one offset, as do 3 and 4, and 5 and 6.
const std::array<Vector3, QiuQiuConfig::kSeatCount> QiuQiuConfig::SeatCardPos{
    Vector3(130, -49, 0),  Vector3(-156, -49, 0), Vector3(-156, -49, 0), Vector3(-10, -130, 0),
    Vector3(-10, -130, 0), Vector3(130, -49, 0),  Vector3(130, -49, 0)};
const Vector3 QiuQiuConfig::SelfCardPos(-153, -77, 0);
const Vector3 QiuQiuConfig::OtherCardPos(-102, -58, 0);
const Vector3 QiuQiuConfig::PotPos(10, 350, 0);
// Seats 1 to 6 mirror in x, seat n with seat 7 - n: seat 1 has 636, seat 6 has -636, both at y
// -316.
const std::array<Vector3, QiuQiuConfig::kSeatCount> QiuQiuConfig::BankerIconPos{
    Vector3(-134, -170, 0), Vector3(636, -316, 0), Vector3(680, 6, 0),     Vector3(383, 322, 0),
    Vector3(-383, 322, 0),  Vector3(-680, 6, 0),   Vector3(-636, -316, 0)};
const Vector3 QiuQiuConfig::SelfSeatPosSeated(-233, -229, 0);
const Vector3 QiuQiuConfig::SelfSeatPosStanding(0, -229, 0);
const Vector3 QiuQiuConfig::SelfCardHolderSeated(351, -40, 0);
const Vector3 QiuQiuConfig::SelfCardHolderStanding(0, 2, 0);
const Vector3 QiuQiuConfig::SelfHandInfoSeated(344, 114, 0);
const Vector3 QiuQiuConfig::SelfHandInfoStanding(0, 114, 0);
const Vector3 QiuQiuConfig::SelfStatusAnimSeated(77, 0, 0);
const Vector3 QiuQiuConfig::SelfStatusAnimStanding(224, -18, 0);
const Vector3 QiuQiuConfig::BankerIconPosStanding(97, -170, 0);
const std::array<Vector3, QiuQiuConfig::kSeatCount> QiuQiuConfig::PlayerInfoPopupPos{
    Vector3(186, -276, 0), Vector3(290, -232, 0), Vector3(330, 80, 0),  Vector3(0, 280, 0),
    Vector3(-60, 280, 0),  Vector3(-390, 80, 0),  Vector3(-346, -232, 0)};
const Color QiuQiuConfig::PointsColorNine(1, k255(239), k255(222), 1);
const Color QiuQiuConfig::PointsColor(1, k255(192), k255(138), 1);
// Alpha 0: this colour and the next are fully transparent as they stand.
const Color QiuQiuConfig::SidePoolImageColor(1, 1, 1, 0);
const Color QiuQiuConfig::SidePoolTextColor(1, k255(226), k255(189), 0);
const Vector3 QiuQiuConfig::PointsPopScale(1.2f, 1.2f, 1.2f);

}  // namespace Game::QiuQiu
