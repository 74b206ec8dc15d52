#pragma once
// Four seat heads made from the real head template (with its sprites, coin and pip templates)
// on a canvas of their own, named "0".."3" as the table names them, over the Domino room of
// the room fixture (entered against the loopback service). Sounds are recorded by path.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/domino_head.h"
#include "hall/friend_room_hooks.h"
#include "shop/profile/game_player_info_window.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_records.h"
#include "ui/framework/ui_hooks.h"

namespace dominotest {

using Game::Domino::DominoHead;

class DominoHeadTest : public DominoTest {
 protected:
  static constexpr const char* kHeadTemplate = "Assets/GameData/Domino/Prefabs/Window/DominoHead";
  // Where the four heads sit, in table units (the table is drawn at half size on 960 x 540).
  static constexpr std::array<engine::Vector3, 4> kSeatPos{
      engine::Vector3{-640, -360, 0}, engine::Vector3{760, 60, 0}, engine::Vector3{240, 300, 0},
      engine::Vector3{-760, 60, 0}};

  void SetUp() override {
    const std::filesystem::path src(KORVEL_CONTENT_DIR);
    for (const char* dir : {"Assets/GameData/Domino/Prefabs", "Assets/GameData/Domino/Texture",
                            "Assets/GameData/Common/Texture/Battle"})
      for (const auto& e : std::filesystem::recursive_directory_iterator(src / dir))
        if (e.is_regular_file()) CopyContent(std::filesystem::relative(e.path(), src).generic_string());
    moreBundles = R"({"name": "dominoitems", "assets": ["Assets/GameData/Domino/Prefabs/"]},
      {"name": "dominotextures", "assets": ["Assets/GameData/Domino/Texture/", "Assets/GameData/Common/Texture/"]})";
    moreToasts = R"({"key": "d_firstplay", "value": "You play first", "toastEnum": 0, "showErrorCode": false})";
    DominoTest::SetUp();
    if (HasFatalFailure()) return;
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) {
      sounds.push_back(path.substr(path.rfind('/') + 1));
    };
    cards.clear();
    Game::Hall::GamePlayerInfoWindow::HideWindow();
  }

  void TearDown() override {
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    Game::Hall::FriendRoomHooks::Reset();
    DominoTest::TearDown();
  }

  // Four players at view seats 0..3: the user (1001), then 2002, 2003, 2004.
  void EnterFull(D::GameStatus status = D::Prepare, Dic::RoomType type = Dic::RoomGold) {
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 1, 2003}, {13, 4, 2004}}, status, type));
  }

  // The four heads under a canvas; the table stays inactive until they are named, so each
  // wakes with its seat.
  void MakeHeads() {
    auto* canvas = engine::GameObject::CreateUI("HeadsCanvas")->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 500;
    canvas->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.08f, 0.3f, 0.18f, 1));
    auto* table = engine::GameObject::CreateUI("Table", canvas->transform());
    table->SetActive(false);
    table->transform()->SetLocalScale({0.5f, 0.5f, 1});
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* go = AssetsManager::Instance().InstansObj(kHeadTemplate, table->transform(), true, true, false);
      ASSERT_NE(go, nullptr);
      go->SetName(std::to_string(i));
      go->transform()->SetLocalPosition(kSeatPos[i]);
      heads[i] = go->GetComponent<DominoHead>();
      ASSERT_NE(heads[i], nullptr);
    }
    table->SetActive(true);
    Frame();
  }

  // The room's player record of a user id, shared with the head as the table window gives it.
  std::shared_ptr<D::PlayerShowInfo> InfoOf(int32_t id) const {
    auto it = mgr()->m_playerInfo.find(id);
    return it == mgr()->m_playerInfo.end() ? nullptr : it->second.showInfo;
  }
  void Seat(int seat, int32_t id, bool keep = false) { heads[seat]->SetBasicInfo(InfoOf(id), keep); }
  void SeatAll() {
    const int32_t ids[4] = {kUserId, 2002, 2003, 2004};
    for (int i = 0; i < 4; ++i) Seat(i, ids[i]);
  }

  // The user's own status as the room holds it.
  void ChangeSelfStatus(D::PlayerSubsistStatus status) {
    mgr()->gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_subsiststatus(status);
  }

  // A head made from a template under an inactive parent, named before it wakes.
  DominoHead* MakeHead(const std::string& templatePath, const std::string& name) {
    auto* holder = engine::GameObject::CreateUI("Holder" + name, heads[0] ? heads[0]->transform()->parent() : nullptr);
    holder->SetActive(false);
    engine::GameObject* go = AssetsManager::Instance().InstansObj(templatePath, holder->transform(), true, true, false);
    if (!go) return nullptr;
    go->SetName(name);
    holder->SetActive(true);
    return go->GetComponent<DominoHead>();
  }

  // A server end time `seconds` from now on the room's clock.
  int64_t EndIn(double seconds) const {
    return mgr()->serverTime + (TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs) +
           static_cast<int64_t>(seconds * 1000);
  }

  static bool Active(const engine::Weak<engine::GameObject>& go) { return go && go->activeSelf(); }
  static std::string TextOf(const engine::Weak<engine::Text>& t) { return t ? t->text() : "<none>"; }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  static size_t Pooled(const std::string& path) {
    return Trelm::AssetFramework::ObjectManager::Instance().PooledCount(
        Trelm::AssetFramework::Crc32::GetCrc32(Trelm::AssetFramework::ObjectManager::TemplatePath(path)));
  }

  std::array<DominoHead*, 4> heads{};
  std::vector<std::string> sounds;
  // Taps a head's button and keeps what the card it opened was asked for (false: no card).
  bool TapForCard(DominoHead* head) {
    Game::Hall::GamePlayerInfoWindow::HideWindow();
    head->headButton->onClick.Invoke();
    const auto* shown = Game::Hall::GamePlayerInfoWindow::ShownOpening();
    if (shown) cards.push_back(*shown);
    return shown != nullptr;
  }
  // The player cards the heads opened, in order.
  std::vector<Game::Hall::GamePlayerInfoWindow::Opening> cards;
  // The players whose kick (21306) the server received, with the room each named.
  std::vector<std::pair<int64_t, int32_t>> Kicked() const {
    std::vector<std::pair<int64_t, int32_t>> out;
    for (const auto& k : Sent<KorvelDomino::FriendRoom::KickOutPlayerReq>(halltest::kGameMsg,
                                                                            Dic::FriendRoomKickOutPlayer))
      out.emplace_back(k.friendroomid(), k.targetidx());
    return out;
  }

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

}  // namespace dominotest
