#pragma once
// The Domino table built from its template with the friend-room panel, the invite and
// rule-update windows, over the loopback service with the scripted friend-room server beside
// the hall server; helpers to read the panel and tap it through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "friend_room_capstone_script.h"
#include "games/domino/domino_handle.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "loopback/game_servers_friendroom.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "platform/clipboard.h"
#include "social/chat/private/chat_static_data.h"
#include "social/friendroom/friend_room_panel.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_records.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/install_social.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "table_window_fixture.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace dominotest {
namespace friendroompanel {

namespace FR = KorvelDomino::FriendRoom;
using Game::Hall::FriendRoomCtrl;
using Game::Hall::FriendRoomItem;

inline bool Near(engine::Color32 a, engine::Color32 b, int slack = 20) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}

inline engine::Color32 CentreOf(const engine::Texture2D& shot, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
}

// A button's own colour, just inside its left edge (its caption fills the middle).
inline engine::Color32 FaceOf(const engine::Texture2D& shot, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + 3, r.y + r.height / 2);
}

inline std::string TextOf(engine::GameObject* obj, const char* path) {
  engine::Transform* t = obj ? obj->transform()->Find(path) : nullptr;
  engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : "<none>";
}

inline bool ChildShown(engine::GameObject* obj, const char* path) {
  engine::Transform* t = obj ? obj->transform()->Find(path) : nullptr;
  return t && t->gameObject()->activeSelf();
}

template <class C>
inline bool On(const engine::Weak<C>& c) {
  return c.Get() && c.Get()->gameObject()->activeSelf();
}

inline engine::Vector2 PosOf(engine::GameObject* obj) { return obj->rectTransform()->anchoredPosition; }

class FriendRoomPanelTest : public TableWindowTest {
 protected:
  void SetUp() override {
    for (const char* rel : {"Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoom.prefab",
                            "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom.spriteatlas",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi.png",
                            "Assets/GameData/GameHall/Texture/FriendRoom/icn_haoyoufang_kaishiyouxi_ludo.png"})
      CopyContent(rel);
    CopyWindows({"InvitesWindow", "UpdateRuleWindow", "UpdateAcceptWindow"});
    // The test layout's texture bundle holds the atlas already.
    moreBundles = R"({"name": "hallfriendroom", "assets": ["Assets/GameData/GameHall/Prefabs/FriendRoom/"]})";
    moreTexts = R"({"Key": "RoomIdKey", "value": "Room "}, {"Key": "RoomJuCountKey", "value": "Games:"},
      {"Key": "TakeScoreKey", "value": "Take"}, {"Key": "RoomBaseScoreKey", "value": "Base"},
      {"Key": "RoomCostKey", "value": "Cost"}, {"Key": "TimeLimitFreeKey", "value": "Free now"},
      {"Key": "UnlimitedKey", "value": "Endless"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreToasts = R"({"key": "RoomIdCopy", "value": "Number copied", "toastEnum": 0, "showErrorCode": false},
      {"key": "UpdateRuleSuccess", "value": "Rules changed", "toastEnum": 0, "showErrorCode": false})" +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    Game::Hall::InstallSocial();
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The hall fixture resets the hall hooks to their stand-ins: install the social layer's
    // again, as the client has them from its start (the Domino world keeps the world chat
    // only when the private chat's friend mode reaches it through them).
    Game::Hall::InstallSocial();
    Game::Domino::RegisterDominoHandle();
    Game::Hall::HandleManager::RegisterHandles();
    platform::Clipboard::Reset();
    Game::Hall::ChatStaticData::Reset();
    // The friend room's detail push puts the private chat in friend-room mode, as the hall does.
    Game::Hall::ChatStaticData::SetFriMode(true);
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    TableWindowTest::TearDown();
    server.reset();
    Game::Hall::ChatStaticData::Reset();
  }

  // The friend-room server with a Domino grade of that diamond cost, owned by `owner` (0: the player).
  void Serve(int64_t diamonds, int32_t owner = 0) {
    loopback::FriendRoomServerOptions o;
    o.selfIdx = kUserId;
    auto grade = friendroomtest::GradeOf(30, 10021, 100);
    grade.set_diamond(diamonds);
    o.grades = {grade};
    o.thresholds = {friendroomtest::RoundsOf(10021, {4, 8})};
    o.ownerIdx = owner;
    o.ts = kTs;
    server = std::make_unique<loopback::FriendRoomServer>(peer->service, script->hall(), o);
  }

  // Creates (owner) or joins the room, then sits at the Domino table: the table's controller
  // releases the queued entry and the panel is built.
  void EnterRoom(bool create, int32_t rounds = 4) {
    if (create)
      Game::Hall::FriendRoomHooks::createFriendRoom(10021, 30, rounds, 0);
    else
      World::GetExitsMsg<Game::Hall::FriendRoomConfigMsgMgr>()->JoinFriendRoomRequest("415263", 0);
    auto* queue = Game::Hall::FindFriendRoomMsg();
    ASSERT_TRUE(Until([&] { return queue->MsgAry.size() == 1; }));
    EnterTable(Dic::RoomFriend);
    ASSERT_TRUE(Until([&] { return Panel() != nullptr; }));
    Frame();
  }

  FriendRoomCtrl* Ctrl() const {
    engine::GameObject* n = Node("FriendRoomCtrl");
    return n ? n->GetComponent<FriendRoomCtrl>() : nullptr;
  }
  FriendRoomItem* Panel() const {
    FriendRoomCtrl* c = Ctrl();
    return c ? c->panel() : nullptr;
  }
  std::vector<engine::GameObject*> ShownEntries(const std::vector<engine::Weak<engine::GameObject>>& all) const {
    std::vector<engine::GameObject*> out;
    for (const auto& w : all)
      if (w.Get() && w.Get()->activeSelf()) out.push_back(w.Get());
    return out;
  }
  void Tap(engine::Component* c) {
    ASSERT_NE(c, nullptr);
    friendroomcapstone::Tap(es, c);
  }
  template <class M>
  std::vector<M> Received(std::int32_t command) const {
    return friendroomtest::ReceivedBy<M>(*server, command);
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

  std::unique_ptr<loopback::FriendRoomServer> server;
  engine::EventSystem* es = nullptr;
};

}  // namespace friendroompanel
}  // namespace dominotest
