#pragma once
// The scripted side of a friend room of Domino, shared by the friend-room games played end to
// end: the other players are the service's frames (one client per test process), built here
// as the real protocol messages, and taps are pointer events injected where the UI camera
// shows a control.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/util/time_helper.h"
#include "engine/component.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/card_item.h"
#include "games/domino/domino_manager.h"
#include "games/domino/ui_domino.h"
#include "hall/create_room_window.h"
#include "hall/game_settle_window.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "loopback/game_servers_domino.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "platform/clipboard.h"
#include "social/friendroom/friend_room_panel.h"
#include "ui/framework/ui_manager.h"

namespace friendroomcapstone {

namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;

// A tap in the middle of the control as the UI camera shows it.
inline void Tap(engine::EventSystem* es, engine::Component* c) {
  if (!es || !c) return;
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 corners[4];
  c->gameObject()->rectTransform()->GetWorldCorners(corners);
  engine::Camera* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
  const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  es->InjectClick({(a.x + b.x) / 2, (a.y + b.y) / 2});
}

// Players of the room ready (21313).
inline FR::FriendRoomPlayerProgressPub Prepared(std::int64_t roomId, const std::vector<std::int32_t>& players) {
  FR::FriendRoomPlayerProgressPub pub;
  pub.set_friendroomid(roomId);
  for (std::int32_t id : players) pub.add_idxes(id);
  pub.set_type(FR::PlayerProgressPrepare);
  return pub;
}

// The owner's start confirmed (21315).
inline FR::FriendRoomProgressPub Confirmed(std::int64_t roomId) {
  FR::FriendRoomProgressPub pub;
  pub.set_friendroomid(roomId);
  pub.set_type(FR::RoomProgressConfirmGame);
  return pub;
}

// The owner changed the room's rules (21309): `rounds` games now.
inline FR::UpdateFriendRoomInfoPub RulesChanged(FR::FriendRoomInfo room, std::int32_t owner, std::int32_t rounds) {
  FR::UpdateFriendRoomInfoPub pub;
  pub.set_friendroomid(room.friendroomid());
  pub.set_operatoridx(owner);
  room.set_owneridx(owner);
  room.set_epochthreshold(rounds);
  *pub.mutable_friendroominfo() = room;
  return pub;
}

// The settlement panel's close (21319) and the rounds played so far (21316).
inline FR::CloseFriendRoomSettlementPanelPub SettlementClosed(std::int64_t roomId) {
  FR::CloseFriendRoomSettlementPanelPub pub;
  pub.set_friendroomid(roomId);
  return pub;
}
inline FR::RefreshFriendRoomEpochCountPub RoundsPlayed(std::int64_t roomId, std::int32_t count) {
  FR::RefreshFriendRoomEpochCountPub pub;
  pub.set_friendroomid(roomId);
  pub.set_epochcount(count);
  return pub;
}

// The friend-room settlement push, a row per (player, name, score), closing 8 s from now on
// the room's clock (`serverTs` is the room's time stamp at its entry).
using SettleRow = std::tuple<std::int32_t, std::string, std::int64_t>;
inline D::FriendRoomSettlementPanelPub Settlement(std::int32_t winner, const std::vector<SettleRow>& rows,
                                                  std::int64_t serverTs) {
  D::FriendRoomSettlementPanelPub pub;
  pub.set_command(D::DominoCommand_FriendRoomSettlementPanelPub);
  pub.set_winneridx(winner);
  for (const auto& [id, name, score] : rows) {
    auto* p = pub.add_settlementplayerinfo();
    p->set_idx(id);
    p->set_nickname(name);
    p->set_winscore(score);
  }
  pub.set_panelclosetime(serverTs + (TimeHelper::GetLocalTimestampMs() - TimeHelper::roomSyncLocalMs) + 8000);
  return pub;
}

// The short hand both games deal: the player holds 6-5, 5-5 and 3-1, the friend 6-4 and 1-1,
// and the friend opens with 6-2 (tile 20), which the player's 6-5 (tile 1) answers.
inline loopback::domino::Hands ShortHand(std::int32_t player, std::int32_t friendIdx, bool withThird = true) {
  using loopback::domino::Tile;
  std::vector<D::Domino> own = {Tile(1, 6, 5), Tile(2, 5, 5)};
  if (withThird) own.push_back(Tile(3, 3, 1));
  return {{player, own}, {friendIdx, {Tile(21, 6, 4), Tile(22, 1, 1)}}};
}
inline D::GameEventPub FriendOpens(std::int64_t roomId, std::int32_t friendIdx) {
  using loopback::domino::At;
  using loopback::domino::Tile;
  return loopback::domino::Play(roomId, friendIdx, At(Tile(20, 6, 2), 3, 3, 0, 0));
}

// The player's own tile of that id in the hand on the table (null when not there).
inline Game::Domino::CardItem* Own(std::int32_t id) {
  Game::Domino::UIDomino* table = Game::Domino::UIDomino::Inst;
  if (!table) return nullptr;
  for (Game::Domino::CardItem* c : table->ownHands.m_cardList[0].m_cardList)
    if (c->id == id) return c;
  return nullptr;
}

// A control's own colour just inside its left edge (its caption fills the middle), within 20.
inline bool FaceIs(const engine::Texture2D& shot, const engine::Component* c, engine::Color32 want) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  const engine::Color32 got = shot.GetPixel32(r.x + 3, r.y + r.height / 2);
  auto near = [](int x, int y) { return (x > y ? x - y : y - x) <= 20; };
  return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
}

// The steps a friend-room game takes whichever way the client was started; each test gives
// its own taps, waits, frames and the service's records.
class Steps {
 protected:
  virtual ~Steps() = default;
  virtual void StepTap(engine::Component* c) = 0;
  virtual bool StepUntil(const std::function<bool()>& condition) = 0;
  virtual void StepEvent(D::GameEventPub ev) = 0;
  virtual void StepRun(float seconds) = 0;
  // The operations (tiles played) and the creations the service received, in order.
  virtual std::vector<D::GameOperateReq> StepOperations() const = 0;
  virtual std::vector<FR::FriendRoomCreateReq> StepCreates() const = 0;

  // On the friend-room page: the create tab, Domino, the first of `toggles` round counts, create:
  // 21301 for Domino with that many rounds.
  void CreateWithTheFirstRoundCount(Game::Hall::CreateRoomWindow* create, size_t toggles, std::int32_t rounds) {
    ASSERT_NE(create, nullptr);
    auto* d = create->dataComponent();
    StepTap(d->CreateToggle.Get());
    StepTap(d->DominoToggle.Get());
    ASSERT_TRUE(d->CreatePageObj->activeSelf());
    ASSERT_TRUE(create->built());
    ASSERT_EQ(create->toggles().size(), toggles);
    StepTap(create->toggles()[0].Get());
    StepTap(d->CreateRoomButton.Get());
    ASSERT_TRUE(StepUntil([&] { return !StepCreates().empty(); }));
    const auto req = StepCreates().front();
    EXPECT_EQ(req.gameid(), 10021);
    EXPECT_EQ(req.epochthreshold(), rounds);
  }

  // The owner's panel as drawn: the room's number with its copy button, the rounds played of
  // `rounds`; a tap on the copy puts the number, and nothing else, on the clipboard.
  void CheckTheOwnersPanelAndCopy(Game::Hall::FriendRoomItem* panel, const std::string& number,
                                  const std::string& rounds, const std::string& picture) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isOwner());
    EXPECT_EQ(panel->roomNo(), number);
    std::vector<engine::GameObject*> tops, rules;
    for (const auto& w : panel->topEntries())
      if (w.Get() && w.Get()->activeSelf()) tops.push_back(w.Get());
    for (const auto& w : panel->ruleEntries())
      if (w.Get() && w.Get()->activeSelf()) rules.push_back(w.Get());
    ASSERT_FALSE(tops.empty());
    ASSERT_FALSE(rules.empty());
    auto* top = tops[0]->transform()->Find("Item/value");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(std::string(top->gameObject()->GetComponent<engine::Text>()->text()), rounds);
    engine::Transform* copy = rules[0]->transform()->Find("Copy");
    engine::Transform* value = rules[0]->transform()->Find("ValueBg/value");
    ASSERT_TRUE(copy && value);
    {
      auto shot = testsupport::Screenshot(picture);
      ASSERT_NE(shot, nullptr);
      EXPECT_TRUE(FaceIs(*shot, copy->gameObject()->rectTransform(), {242, 140, 26, 255})) << "the copy button";
      EXPECT_TRUE(testsupport::DrawsText(value->gameObject()->GetComponent<engine::Text>(), number,
                                         testsupport::Ink::DarkerThan(120)));
    }
    StepTap(copy->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(platform::Clipboard::GetText(), number);
  }

  // The friend opens with 6-2, the player's turn; the player's double tap on 6-5 sends that
  // tile, the server's play of it comes back, and two tiles are left in the hand.
  void AnswerTheOpening(std::int64_t roomId, std::int32_t player, std::int32_t friendIdx) {
    StepEvent(FriendOpens(roomId, friendIdx));
    StepEvent(loopback::domino::Turn(roomId, player));
    StepRun(1.0f);
    ASSERT_NE(Own(1), nullptr);
    const size_t operates = StepOperations().size();
    StepTap(Own(1)->bg);
    StepTap(Own(1)->bg);
    ASSERT_TRUE(StepUntil([&] { return StepOperations().size() > operates; }));
    EXPECT_EQ(StepOperations().back().dominoid(), 1);
    ASSERT_NE(Game::Domino::DominoManager::Inst->localTempDomino, nullptr);
    StepEvent(loopback::domino::Play(roomId, player, *Game::Domino::DominoManager::Inst->localTempDomino));
    StepRun(1.0f);
    EXPECT_EQ(Game::Domino::UIDomino::Inst->ownHands.m_cardList[0].m_cardList.size(), 2u);
  }

  // The settlement as drawn: two rows, the win or lost look, and a loser's name drawn in its row
  // (the winner's row carries the winner's marks over its name).
  void CheckTheSettlement(Game::Hall::GameSettleWindow* settle, bool won, int32_t loserRow, const std::string& loser,
                          const std::string& picture) {
    ASSERT_NE(settle, nullptr);
    engine::LoopListView2* rows = settle->dataComponent()->LoopLoopListView2.Get();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->ItemTotalCount(), 2);
    auto shot = testsupport::Screenshot(picture);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(settle->dataComponent()->WinSkinObj.Get()->activeSelf(), won);
    EXPECT_EQ(settle->dataComponent()->LoseSkinObj.Get()->activeSelf(), !won);
    engine::LoopListViewItem2* item = rows->GetShownItemByItemIndex(loserRow);
    ASSERT_NE(item, nullptr);
    auto* row = item->gameObject()->GetComponent<Game::Hall::SettleBaseItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testsupport::DrawsText(row->Name.Get(), loser, testsupport::Ink::DarkerThan(120)));
  }
};

}  // namespace friendroomcapstone
