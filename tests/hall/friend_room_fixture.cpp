/*
 * Prepares friend-room tests and turns settlement data into the forms they need. Player and Body
 * write a protobuf panel message, SettleHandle reads it into a GameSettle with one serialized
 * entry per player, and FixtureSettleItem decodes such an entry again to fill its row. SetUp puts
 * content, texts and window bindings in place before the signed-in setup runs, then registers the
 * game handles and the recording hooks. Clicks and pixel reads find an element's middle on the
 * screen through the same helper.
 */
#include "hall/friend_room_fixture.h"

#include <filesystem>

#include "core/util/time_helper.h"
#include "device/permission_window.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_renderer.h"
#include "hall/create_room_window.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "support/packed_content.h"
#include "ui/framework/binding_component.h"

namespace friendroomtest {

using namespace Game::Hall;
using KorvelDomino::Domino::FriendRoomSettlementPanelPub;
using KorvelDomino::Domino::FriendRoomSettlementPlayerInfo;

// When no entry carries selfId, the order stays as sent and isWin keeps its default.
std::shared_ptr<GameSettle> SettleHandle::GetGameSettleInfo(const std::vector<uint8_t>& body) {
  FriendRoomSettlementPanelPub pub;
  if (!pub.ParseFromArray(body.data(), static_cast<int>(body.size()))) return nullptr;
  auto settle = std::make_shared<GameSettle>();
  settle->winnerIdx = pub.winneridx();
  settle->closeTime = pub.panelclosetime();
  std::vector<FriendRoomSettlementPlayerInfo> players(pub.settlementplayerinfo().begin(), pub.settlementplayerinfo().end());
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].idx() == selfId) {
      // Decided by the player's own score, not by winnerIdx. It is read before the rotation, after
      // which index i holds another player unless i was 0.
      settle->isWin = players[i].winscore() > 0;
      // Moves entry i to the front and shifts those before it back by one: with the signed-in
      // player S at index 2, A B S C becomes S A B C. A plain swap would give S B A C and upset
      // the others' order.
      std::rotate(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(i), players.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      break;
    }
  for (const auto& p : players) {
    const std::string bytes = p.SerializeAsString();
    settle->rows.emplace_back(bytes.begin(), bytes.end());
  }
  return settle;
}

void OptionsHandle::OnRuleChoiceChanged(bool on, int32_t row, int32_t choice, int32_t count, CreateRoomBase* panel) {
  // Recorded before the checks, so a test also sees changes that come without a panel or with a
  // row outside the selection.
  changes.push_back({on, row, choice, count});
  if (!panel || row < 0 || static_cast<size_t>(row) >= panel->selection.size()) return;
  // In a row of several toggles only the one turning on writes. Going from choice 0 to 2 reports
  // an off for 0 and an on for 2; ignoring the off keeps 2 stored, whichever report comes first.
  if (count == 1)
    panel->selection[static_cast<size_t>(row)] = on ? 1 : 0;
  else if (on)
    panel->selection[static_cast<size_t>(row)] = choice;
}

CreateParams OptionsHandle::GetCreateParams(const std::vector<int32_t>& selections) {
  createdWith.push_back(selections);
  CreateParams p;
  // Every name but "Ludo" gets 10021, so the QiuQiu handle reports the same game id as the Domino
  // one.
  p.gameId = gameName == "Ludo" ? 10019 : 10021;
  p.configId = 77;
  // Row 0 holds a choice counted from zero, so choice 2 means 3 rounds; with no selections at all
  // it is 0.
  p.rounds = selections.empty() ? 0 : selections[0] + 1;
  p.group = KorvelDomino::Dictionary::PropMode;
  return p;
}

void FixtureSettleItem::SetItemData(const std::vector<uint8_t>& row, const GameSettle& settle) {
  bytes = row;
  FriendRoomSettlementPlayerInfo info;
  info.ParseFromArray(row.data(), static_cast<int>(row.size()));
  gameid = info.idx();
  nickName = info.nickname();
  faceUrl = info.faceurl();
  faceDynamicID = info.facedynamicid();
  ornamentID = info.ornamentid();
  segmentId = info.currentsegment();
  // Runs after the fields above are filled. The first flag compares with the static hostIdx that a
  // test sets, the second with the settlement's winner.
  InitBaseInfo(info.idx() == hostIdx, info.idx() == settle.winnerIdx);
}

void FriendRoomTest::SetUp() {
  CopyWindows({"GameSettleWindow", "SettleShareWindow", "CreateRoomWindow", "PermissionWindow"});
  for (const char* f : {"SegmentIcons.spriteatlas", "SegmentIcon3.png", "SegmentName3.png"})
    CopyContent(std::string("Assets/GameData/GameHall/Texture/SegmentIcon/") + f);
  // Bare JSON objects parted by commas, with no array brackets and no trailing comma; keep that
  // form when adding entries here or to moreToasts.
  moreTexts = R"({"Key": "SegmentShare", "value": "Share my win"}, {"Key": "OpenPhotoTips", "value": "Allow photos in settings"},
    {"Key": "PhotoPermissionTitle", "value": "Photos"}, {"Key": "PhotoPermissionExplain", "value": "To save your card"})";
  moreToasts = R"({"key": "SaveImageSuccess", "value": "Saved", "toastEnum": 0, "showErrorCode": false},
    {"key": "SaveImageFail", "value": "Not saved", "toastEnum": 0, "showErrorCode": false},
    {"key": "InstallFacebook", "value": "Install Facebook", "toastEnum": 0, "showErrorCode": false},
    {"key": "InstallWhatsApp", "value": "Install WhatsApp", "toastEnum": 0, "showErrorCode": false})";
  Trelm::UIFramwork::RegisterBindingReader<FixtureSettleItem>("DominoSettleItem");
  device::RegisterDeviceWindows();
  // Cooldowns and the gallery are static state, which would otherwise carry over from an earlier
  // test in the same program.
  TimeHelper::ClearCooldowns();
  platform::MediaGallery::Reset();
  SignedInHallTest::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so without this check the
  // setup would go on with a half-built hall.
  if (HasFatalFailure()) return;

  // Makes a factory that builds an OptionsHandle for the signed-in user and leaves a raw pointer
  // to it in the given field. The caller of the factory owns the handle, so domino, ludo and
  // qiuqiu are only borrowed, and stay null until their factory runs. Captures are by value
  // because the outer call has returned by then.
  auto factory = [this](OptionsHandle** into, const char* name, float line, float row, float column) {
    return [this, into, name, line, row, column]() -> std::unique_ptr<BaseHandle> {
      auto h = std::make_unique<OptionsHandle>(name, line, row, column);
      h->selfId = kUserId;
      *into = h.get();
      return h;
    };
  };
  HandleManager::RegisterFactory(GameID::DOMINO, factory(&domino, "Domino", 80, 130, 165));
  HandleManager::RegisterFactory(GameID::LUDO, factory(&ludo, "Ludo", 90, 140, 300));
  HandleManager::RegisterFactory(GameID::QiuQiu, factory(&qiuqiu, "QiuQiu", 0, 100, 260));
  HandleManager::RegisterHandles();

  // Apart from severTimeStamp, the hooks set here each append one line with their arguments to
  // roomCalls, so a test can check values and order in one vector.
  FriendRoomHooks::createFriendRoom = [this](int32_t g, int32_t c, int32_t r, int32_t grp) {
    roomCalls.push_back("create " + std::to_string(g) + " " + std::to_string(c) + " " + std::to_string(r) + " " +
                        std::to_string(grp));
  };
  FriendRoomHooks::closeGameSettle = [this] { roomCalls.push_back("closeGameSettle"); };
  FriendRoomHooks::controlBtnsShow = [this](bool show) { roomCalls.push_back(std::string("controlBtnsShow ") + (show ? "1" : "0")); };
  // Reads the field at the time of the call, so a test can change serverStamp after setup.
  FriendRoomHooks::severTimeStamp = [this] { return serverStamp; };
  FriendRoomHooks::showRules = [this](int32_t t) { roomCalls.push_back("showRules " + std::to_string(t)); };
  FriendRoomHooks::openShopDiamonds = [this](int32_t e) { roomCalls.push_back("openShopDiamonds " + std::to_string(e)); };
  HallHooks::setChatFriendMode = [this](bool on) { roomCalls.push_back(std::string("setChatFriendMode ") + (on ? "1" : "0")); };
  es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void FriendRoomTest::TearDown() {
  // Static and shared by all rows, so a host set by one test would still mark rows in the next.
  FixtureSettleItem::hostIdx = 0;
  platform::MediaGallery::Reset();
  SignedInHallTest::TearDown();
}

// Face and ornament are worked out from the id, so a test can predict them: id 17 gives dynamic
// face 17 % 7 = 3 and ornament 300 + 17 % 5 = 302.
FriendRoomSettlementPlayerInfo FriendRoomTest::Player(int32_t id, const std::string& name, int64_t score, int32_t segment) {
  FriendRoomSettlementPlayerInfo p;
  p.set_idx(id);
  p.set_nickname(name);
  p.set_faceurl("https://127.0.0.1:1/" + std::to_string(id) + ".png");
  p.set_facedynamicid(id % 7);
  p.set_ornamentid(300 + id % 5);
  p.set_currentsegment(segment);
  p.set_winscore(score);
  return p;
}

std::vector<uint8_t> FriendRoomTest::Body(const std::vector<FriendRoomSettlementPlayerInfo>& players, int32_t winner,
                                          int64_t closeTime) {
  FriendRoomSettlementPanelPub pub;
  pub.set_winneridx(winner);
  pub.set_panelclosetime(closeTime);
  for (const auto& p : players) *pub.add_settlementplayerinfo() = p;
  const std::string s = pub.SerializeAsString();
  return {s.begin(), s.end()};
}

namespace {
// Corners 0 and 2 are diagonally opposite, so the mean of their screen points is the middle
// wherever the pivot sits.
engine::Vector2 ScreenCentre(engine::GameObject* obj) {
  engine::Vector3 corners[4];
  obj->rectTransform()->GetWorldCorners(corners);
  engine::Camera* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
  const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
}  // namespace

void FriendRoomTest::ClickOn(engine::GameObject* obj) {
  ASSERT_NE(obj, nullptr);
  // Brings pending layout up to date first; otherwise the click could go to where the element used
  // to be.
  engine::Canvas::ForceUpdateCanvases();
  es->InjectClick(ScreenCentre(obj));
}

void FriendRoomTest::ClickOn(engine::Component* c) {
  ASSERT_NE(c, nullptr);
  ClickOn(c->gameObject());
}

// Takes a new screenshot on each call, so it sees what is drawn now. The position is cut to whole
// pixels: a middle at 100.5 with dx 3 reads column 103. obj must not be null.
engine::Color32 FriendRoomTest::PixelAt(engine::GameObject* obj, float dx, float dy) {
  auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
  const engine::Vector2 p = ScreenCentre(obj);
  return shot->GetPixel32(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
}

}  // namespace friendroomtest
