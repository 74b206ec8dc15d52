// The seat heads made from their template over an entered room: filling and emptying seats,
// the marks by room status, the turn countdown on the fake clock, the pass record, the
// friend-room head, the player card and mute, chat, voice and a template with parts missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/emoji_define.h"
#include "core/event_manager.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "games/domino/domino_head_fixture.h"
#include "games/domino/domino_world.h"
#include "hall/game_data.h"
#include "net/protocol/config.pb.h"
#include "support/packed_content.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/input/d_button.h"

namespace dominotest {
namespace {

using engine::Vector3;

class HeadTest : public DominoHeadTest {
 protected:
  static std::string Toast() {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
};

TEST_F(HeadTest, SeatsFillAndEmptyWithTheirMarksAndPositions) {
  EnterFull();
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  // A name with markup is shown as typed.
  InfoOf(2002)->mutable_fplayerinfo()->set_nikename("<b>x</b>");
  InfoOf(2002)->set_money(1500);
  InfoOf(2002)->set_subsiststatus(D::PlayerPrepare);
  InfoOf(2003)->set_subsiststatus(D::PlayerNoPrepare);
  SeatAll();
  // The seat comes from the name, with the seat position; the score shows 0.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(heads[i]->seatIndex, i);
    EXPECT_TRUE(heads[i]->initialised);
    EXPECT_EQ(heads[i]->mySitPos.x, kSeatPos[i].x);
  }
  EXPECT_EQ(TextOf(heads[0]->scoreText), "0");
  DominoHead& other = *heads[1];
  EXPECT_TRUE(Active(other.playerObj));
  EXPECT_FALSE(Active(other.seatObj));
  EXPECT_EQ(other.playerId, 2002);
  EXPECT_FALSE(other.nameText->supportRichText());
  EXPECT_EQ(TextOf(other.nameText), VantHelper::OptimizeName("<b>x</b>", 9, 1, true));
  EXPECT_EQ(TextOf(other.moneyText), VantHelper::OptimizeMoney(1500));
  EXPECT_TRUE(Active(other.readyMark));   // Prepare: ready by its status
  EXPECT_FALSE(Active(heads[2]->readyMark));
  EXPECT_FALSE(Active(other.jifenGroup));  // a gold room shows money
  EXPECT_FALSE(Active(other.hostMark));
  EXPECT_EQ(other.voiceOnImage->sprite()->name(), "ludo_button_mike_default");
  EXPECT_TRUE(other.voiceToggleImage->raycastTarget);
  // The own head: money and shell side by side, its own voice picture, no toggle touches.
  DominoHead& own = *heads[0];
  EXPECT_TRUE(own.isSelf);
  EXPECT_FALSE(own.voiceToggleImage->raycastTarget);
  EXPECT_EQ(own.voiceOnImage->sprite()->name(), "img_domino_mine_default");
  EXPECT_TRUE(Active(own.shellGroup));
  EXPECT_EQ(own.moneyGroup->transform()->localPosition().x, -100);
  EXPECT_EQ(own.shellGroup->transform()->localPosition().x, 81);
  EXPECT_TRUE(table.Has("SetSelfTrust off"));
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().money(), InfoOf(kUserId)->money());

  // Emptying: (none, false) moves head 0 to x 0, (none, true) keeps its seat place; other
  // heads stay where they are either way.
  struct Case {
    int seat;
    bool keep;
    float x;
  };
  for (const Case& c : {Case{0, false, 0}, Case{0, true, kSeatPos[0].x}, Case{1, false, kSeatPos[1].x}}) {
    heads[c.seat]->SetBasicInfo(nullptr, c.keep);
    EXPECT_EQ(heads[c.seat]->transform()->localPosition().x, c.x) << c.seat << c.keep;
    EXPECT_EQ(heads[c.seat]->transform()->localPosition().y, kSeatPos[c.seat].y);
    EXPECT_FALSE(Active(heads[c.seat]->playerObj));
    EXPECT_TRUE(Active(heads[c.seat]->seatObj));
    EXPECT_EQ(heads[c.seat]->playerId, 0);
  }
  // A seated user sees empty seats as empty, not to sit on.
  EXPECT_FALSE(heads[1]->seatButton->interactable());
  EXPECT_EQ(heads[1]->seatImage->sprite()->name(), "img_domino_peple_empty");
  // Seating the user again brings head 0 back to its seat, at once from x 0.
  Seat(0, kUserId);
  EXPECT_EQ(heads[0]->transform()->localPosition().x, kSeatPos[0].x);
}

TEST_F(HeadTest, AStandingViewerTapsAnEmptySeatToSitThere) {
  Enter(Room({{10, 2, 0}, {11, 3, 2002}, {12, 1, 0}, {13, 4, 0}}));
  ASSERT_TRUE(mgr()->isMe_Stand);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  const int seat = mgr()->SeatOf(2002);
  ASSERT_GE(seat, 0);
  heads[seat]->SetBasicInfo(InfoOf(2002), false);
  int empty = seat == 1 ? 2 : 1;
  heads[empty]->SetBasicInfo(nullptr, true);
  EXPECT_TRUE(heads[empty]->seatButton->interactable());
  EXPECT_EQ(heads[empty]->seatImage->sprite()->name(), "domino_image_zuoxia");
  heads[empty]->seatButton->onClick.Invoke();
  const auto bodies = Requests(kDominoMsg, D::StandUpSitDown, 1);
  D::StandUpSitDownReq req;
  ASSERT_TRUE(req.ParseFromString(bodies.back()));
  EXPECT_EQ(req.seatid(), mgr()->Local_ServerMap.at(empty));
  EXPECT_TRUE(log.Contains("入座：" + std::to_string(req.seatid())));
}

TEST_F(HeadTest, TheCountdownWarnsAtSevenEightAndNineSecondsAndStopsOnRequest) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  DominoHead& h = *heads[1];
  h.StartCount(EndIn(10), true);
  EXPECT_EQ(h.remainSeconds, 10);
  EXPECT_TRUE(h.countRing->gameObject()->activeSelf());
  EXPECT_EQ(h.countRing->sprite()->name(), "mask_domino_time1");
  // The sounds come at 7.1 s, 8.1 s and 9.1 s of the turn.
  const struct {
    float until;
    int sounds;
  } steps[] = {{7.05f, 0}, {7.15f, 1}, {8.05f, 1}, {8.15f, 2}, {9.05f, 2}, {9.15f, 3}, {10.5f, 3}};
  float at = 0;
  for (const auto& s : steps) {
    Run(s.until - at);
    at = s.until;
    EXPECT_EQ(Count("round_countdown"), s.sounds) << "at " << s.until;
  }
  EXPECT_FALSE(h.countRing->gameObject()->activeSelf());  // the ring ran out and hid

  // Without the warning the turn is silent; the number follows the seconds left.
  sounds.clear();
  h.StartCount(EndIn(5), false);
  EXPECT_EQ(h.countRing->sprite()->name(), "mask_domino_time");
  Run(2.0f);
  EXPECT_EQ(TextOf(h.countText), "3");
  // StopCutDownSound freezes the number while the ring keeps shrinking.
  h.StopCutDownSound();
  const float fill = h.countRing->fillAmount();
  Run(1.5f);
  EXPECT_EQ(TextOf(h.countText), "3");
  EXPECT_LT(h.countRing->fillAmount(), fill);
  EXPECT_TRUE(h.countRing->gameObject()->activeSelf());
  EXPECT_EQ(Count("round_countdown"), 0);
  // CancelCount hides the ring and pauses it.
  h.CancelCount();
  EXPECT_FALSE(h.countRing->gameObject()->activeSelf());
  const float paused = h.countRing->fillAmount();
  Run(0.5f);
  EXPECT_EQ(h.countRing->fillAmount(), paused);
}

TEST_F(HeadTest, CountdownEdges) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  struct Case {
    const char* name;
    double ahead;
    int remain;  // -1: nothing started
  } cases[] = {{"past end", -2, -1}, {"now", 0, -1}, {"far ahead", 25, 10}, {"short", 3, 3}};
  for (const auto& c : cases) {
    DominoHead& h = *heads[2];
    h.CancelCount();
    h.StartCount(EndIn(c.ahead), true);
    EXPECT_EQ(h.countRing->gameObject()->activeSelf(), c.remain > 0) << c.name;
    if (c.remain > 0) {
      EXPECT_EQ(h.remainSeconds, c.remain) << c.name;
    }
  }
  // A past end while a countdown runs stops its tick: no warnings follow.
  heads[2]->CancelCount();
  sounds.clear();
  heads[3]->StartCount(EndIn(6), true);
  Run(0.5f);
  heads[3]->StartCount(EndIn(-1), true);
  Run(4.0f);
  EXPECT_EQ(Count("round_countdown"), 0);
  // An empty seat starts nothing.
  heads[3]->CancelCount();
  heads[3]->SetBasicInfo(nullptr, true);
  heads[3]->StartCount(EndIn(5), true);
  EXPECT_FALSE(heads[3]->countRing->gameObject()->activeSelf());
  // The turn-start event runs the player's countdown and cancels the others'.
  sounds.clear();
  EventManager::Instance().DominoTurnStartEvent.Invoke(2002, EndIn(6));
  EXPECT_TRUE(heads[1]->countRing->gameObject()->activeSelf());
  EXPECT_FALSE(heads[2]->countRing->gameObject()->activeSelf());
  Run(6.5f);
  EXPECT_EQ(Count("round_countdown"), 3);
}

TEST_F(HeadTest, PassIconsRecordTheOpenEnds) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  struct Case {
    int left, right, seat;
    std::vector<int> icons;
  } cases[] = {
      {4, 4, 1, {4}}, {2, 5, 1, {2, 5}}, {-1, -1, 2, {}}, {-1, 3, 3, {3}}, {6, 1, 0, {}},  // own head, seated
  };
  for (const auto& c : cases) {
    DominoHead& h = *heads[c.seat];
    h.ClearPiontDice();
    line.leftEnd = c.left;
    line.rightEnd = c.right;
    h.AddPointRecord();
    h.AddPointRecord();  // a value already recorded is not added twice
    std::vector<int> got;
    for (const auto& [pip, icon] : h.pointIcons) got.push_back(pip);
    EXPECT_EQ(got, c.icons) << c.left << "/" << c.right << " seat " << c.seat;
    EXPECT_EQ(h.pointGroup->transform()->childCount(), static_cast<int>(c.icons.size()));
    for (const auto& [pip, icon] : h.pointIcons)
      EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite()->name(), "icn_domino_little_" + std::to_string(pip));
  }
  // A standing viewer sees the record on head 0 too.
  mgr()->isMe_Stand = true;
  line.leftEnd = 6;
  line.rightEnd = 1;
  heads[0]->AddPointRecord();
  EXPECT_EQ(heads[0]->pointIcons.size(), 2u);
  EXPECT_TRUE(Active(heads[0]->pointGroup));
  mgr()->isMe_Stand = false;
  heads[0]->ClearPiontDice();
  // Clearing gives the icons back to the pool.
  heads[1]->ClearPiontDice();
  heads[3]->ClearPiontDice();
  EXPECT_EQ(heads[1]->pointGroup->transform()->childCount(), 0);
  EXPECT_GE(Pooled(DominoHead::kCardPoint), 1u);
  // Re-seating during a game rebuilds the record from the player's pass pips.
  InfoOf(2003)->add_passpointnums(1);
  InfoOf(2003)->add_passpointnums(6);
  ChangeSelfStatus(D::PlayerGaming);
  Seat(2, 2003);
  EXPECT_EQ(heads[2]->pointIcons.size(), 2u);
  EXPECT_TRUE(Active(heads[2]->pointGroup));
}

TEST_F(HeadTest, TheMarksFollowTheRoomStatus) {
  EnterFull(D::WaitStartCountdown);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Active(heads[i]->readyMark)) << i;
    EXPECT_EQ(heads[i]->playerInfo->subsiststatus(), D::PlayerPrepare);
  }
  mgr()->m_gameStatus = D::Gaming;
  ChangeSelfStatus(D::PlayerGaming);
  for (auto* h : heads) h->RoomStateChange();
  EXPECT_FALSE(Active(heads[1]->readyMark));
  EXPECT_EQ(heads[1]->playerInfo->subsiststatus(), D::PlayerGaming);
  EXPECT_TRUE(Active(heads[1]->cardMark));
  EXPECT_FALSE(Active(heads[0]->cardMark));  // never on the own head
  hands.hand.clear();
  heads[1]->AddCardNum();
  EXPECT_EQ(TextOf(heads[1]->cardText), "1");
  // The dealer mark; the own head's first showing toasts "d_firstplay".
  EXPECT_EQ(Toast(), "");
  heads[1]->SetDealar(true);
  EXPECT_EQ(Toast(), "");  // another player's head says nothing
  heads[0]->SetDealar(true);
  EXPECT_TRUE(Active(heads[0]->dealerMark));
  EXPECT_EQ(Toast(), "You play first");
  // A ready broadcast shows the mark only for PlayerPrepare and clears the tile count.
  heads[2]->PlayerStateChange(2003, D::PlayerNoPrepare);
  EXPECT_FALSE(Active(heads[2]->readyMark));
  heads[2]->PlayerStateChange(2003, D::PlayerPrepare);
  EXPECT_TRUE(Active(heads[2]->readyMark));
  EXPECT_FALSE(Active(heads[2]->cardMark));
  heads[2]->PlayerStateChange(2004, D::PlayerNoPrepare);  // not this head's player
  EXPECT_TRUE(Active(heads[2]->readyMark));
  // The announced intention on the own head.
  auto* data = World::GetExitsDataCtrl<Game::Domino::DominoDataMgr>();
  ASSERT_NE(data, nullptr);
  for (int intend : {1, 2, 3, 0}) {
    data->intendType = intend;
    heads[0]->ChangeAutoStatus();
    EXPECT_EQ(Active(heads[0]->operateStatusObj), intend != 0) << intend;
    if (intend) {
      EXPECT_EQ(heads[0]->operateStatus->sprite()->name(), "Icon_" + std::to_string(intend));
    }
  }
}

TEST_F(HeadTest, AFriendRoomShowsPointsTheOwnersReadyMarkAndTheKick) {
  EnterFull(D::Prepare, Dic::RoomFriend);
  ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(kUserId, 880001));
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  InfoOf(kUserId)->set_subsiststatus(D::PlayerNoPrepare);
  InfoOf(2002)->set_integral(-1500);
  SeatAll();
  // The owner's ready mark shows in Prepare whatever the owner's status.
  EXPECT_TRUE(Active(heads[0]->readyMark));
  EXPECT_TRUE(Active(heads[0]->hostMark));
  EXPECT_FALSE(Active(heads[1]->hostMark));
  EXPECT_FALSE(Active(heads[1]->moneyGroup));
  EXPECT_TRUE(Active(heads[1]->jifenGroup));
  // Points below 0 keep their sign.
  EXPECT_EQ(TextOf(heads[1]->jifenText), "-" + VantHelper::OptimizeMoney(1500));
  EXPECT_EQ(DominoHead::PointsText(-1500), "-" + VantHelper::OptimizeMoney(1500));
  EXPECT_EQ(DominoHead::PointsText(2500), VantHelper::OptimizeMoney(2500));
  // The owner may kick the others, never himself.
  EXPECT_FALSE(Active(heads[0]->kickObj));
  EXPECT_TRUE(Active(heads[1]->kickObj));
  heads[1]->kickButton->onClick.Invoke();
  Frame();
  auto* select = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_NE(select, nullptr);
  Frame();
  EXPECT_TRUE(Kicked().empty());
  select->OnSureClick();
  ASSERT_TRUE(Until([&] { return !Kicked().empty(); }));
  EXPECT_EQ(Kicked(), (std::vector<std::pair<int64_t, int32_t>>{{880001, 2002}}));
  // A progress broadcast for one player.
  heads[2]->ChangeFriendRoomPlayerState(2003, 1);
  EXPECT_TRUE(Active(heads[2]->readyMark));
  EXPECT_EQ(heads[2]->playerInfo->subsiststatus(), D::PlayerPrepare);
  heads[2]->ChangeFriendRoomPlayerState(2003, 0);
  EXPECT_FALSE(Active(heads[2]->readyMark));
  EXPECT_EQ(heads[2]->playerInfo->subsiststatus(), D::PlayerNoPrepare);
  // Once a game runs the kick hides.
  mgr()->m_gameStatus = D::Gaming;
  heads[1]->RoomStateChange();
  EXPECT_FALSE(Active(heads[1]->kickObj));
  // Points and currencies.
  heads[1]->ChangeJifen(-20);
  EXPECT_EQ(TextOf(heads[1]->jifenText), "-20");
  EXPECT_EQ(InfoOf(2002)->integral(), -20);
}

TEST_F(HeadTest, ThePlayerCardOpensBesideEachHeadAndItsMuteReachesTheRoom) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  // The card is placed by its own size (648 x 320).
  const float w = Game::Hall::GamePlayerInfoWindow::CardWidth, h = Game::Hall::GamePlayerInfoWindow::CardHeight;
  ASSERT_EQ(w, 648.0f);
  ASSERT_EQ(h, 320.0f);
  const Vector3 expect[4] = {{kSeatPos[0].x + w / 2 + 100, kSeatPos[0].y, -50},
                             {kSeatPos[1].x + w / 2 + 105, kSeatPos[1].y, -50},
                             {kSeatPos[2].x + w / 2 - 120, kSeatPos[2].y - h / 2 - 80, -50},
                             {kSeatPos[3].x - w / 2 - 135, kSeatPos[3].y, -50}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(TapForCard(heads[i])) << i;
    const auto& card = cards.back();
    EXPECT_EQ(card.game, GameID::DOMINO);
    EXPECT_EQ(card.userId, heads[i]->playerId);
    EXPECT_EQ(card.position.x, expect[i].x) << i;
    EXPECT_EQ(card.position.y, expect[i].y) << i;
    EXPECT_EQ(card.position.z, -50);
    EXPECT_EQ(card.gold, heads[i]->playerInfo->money());
    EXPECT_TRUE(card.showActions);
    EXPECT_EQ(card.type, Game::Hall::PlayerInfoType::GamePlayer);
  }
  // Seats 1-3 report 10119 with the room's report data; the own head reports nothing.
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, 3));
  Run(0.5f);
  size_t reports = 0;
  for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath)) reports += b.value("eventId", 0) == 10119;
  EXPECT_EQ(reports, 3u);
  const auto report = Report(10119);
  ASSERT_FALSE(report.is_null());
  EXPECT_EQ(report["ext"]["jid"], "77") << report.dump();

  // The mute of seat 2's card: the room's record, the mute list, the table's voice toggle.
  table.Clear();
  ASSERT_TRUE(cards[2].onMuteChanged);
  cards[2].onMuteChanged(true);
  EXPECT_TRUE(mgr()->m_playerInfo.at(2003).isMuted);
  EXPECT_NE(std::find(mgr()->m_mutePlayers.begin(), mgr()->m_mutePlayers.end(), 2003), mgr()->m_mutePlayers.end());
  EXPECT_TRUE(table.Has("SetOtherVoice 2 off"));
  mgr()->roomVoiceOffDict[2003] = false;
  cards[2].onMuteChanged(false);
  EXPECT_FALSE(mgr()->m_playerInfo.at(2003).isMuted);
  EXPECT_EQ(mgr()->roomVoiceOffDict.count(2003), 0u);
  EXPECT_TRUE(table.Has("SetOtherVoice 2 on"));
}

TEST_F(HeadTest, VoiceTogglesMuteOthersAndFollowTheMuteList) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  DominoHead& h = *heads[3];
  h.voiceToggle->SetIsOn(false);
  EXPECT_EQ(mgr()->roomVoiceOffDict.count(2004), 1u);
  EXPECT_EQ(h.voiceToggleImage->color().a, 1.0f);
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, 1));
  const auto off = Report(10118);
  ASSERT_FALSE(off.is_null());
  EXPECT_EQ(off["ext"]["open"], "False") << off.dump();
  h.voiceToggle->SetIsOn(true);
  EXPECT_EQ(mgr()->roomVoiceOffDict.count(2004), 0u);
  EXPECT_EQ(h.voiceToggleImage->color().a, 0.0f);
  // A muted player's toggle goes off; usable follows the argument.
  mgr()->m_mutePlayers.push_back(2004);
  h.SetOtherVoice(false);
  EXPECT_FALSE(h.voiceToggle->isOn());
  EXPECT_FALSE(h.voiceToggle->interactable());
  // Unmuted, the toggle follows the room's voice-off record, which the off toggle wrote.
  mgr()->m_mutePlayers.clear();
  h.SetOtherVoice(true);
  EXPECT_FALSE(h.voiceToggle->isOn());
  EXPECT_TRUE(h.voiceToggle->interactable());
  mgr()->roomVoiceOffDict.erase(2004);
  h.RefreshVoiceToggle();
  EXPECT_TRUE(h.voiceToggle->isOn());
  // The own head's toggle reports nothing and mutes nobody.
  heads[0]->InitVoiceToggle(false);
  EXPECT_FALSE(heads[0]->voiceToggle->isOn());
  EXPECT_EQ(mgr()->roomVoiceOffDict.count(kUserId), 1u);
}

TEST_F(HeadTest, ChatShowsKnownEmojisAsEmojisAndAnyOtherTextAsText) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  DominoHead& h = *heads[1];
  // Not a known emoji: it goes to the text bubble, markup shown as typed.
  h.ShowChat("common_phiz_nonsense");
  EXPECT_TRUE(Active(h.msgObj));
  EXPECT_EQ(TextOf(h.msgText), "common_phiz_nonsense");
  EXPECT_FALSE(h.msgText->supportRichText());
  h.ShowChat("<color=red>hi</color>");
  EXPECT_EQ(TextOf(h.msgText), "<color=red>hi</color>");
  Run(4.2f);
  EXPECT_FALSE(Active(h.msgObj));  // the bubble hides after 3 s and its hide animation
  // A known emoji closes the text bubble and shows in the emoji bubble.
  h.ShowChat("hello");
  ASSERT_TRUE(Active(h.msgObj));
  const auto& names = Trelm::Chat::EmojiDefine::builtinNamesById();
  ASSERT_FALSE(names.empty());
  h.ShowChat(names.begin()->second);
  EXPECT_FALSE(Active(h.msgObj));
  EXPECT_TRUE(h.emojiBubble->gameObject()->activeSelf());
  // Clear closes both bubbles and the pass mark.
  h.ShowLewat();
  EXPECT_TRUE(Active(h.lewatObj));
  h.Clear();
  EXPECT_FALSE(Active(h.lewatObj));
  // The chat-off mark: the own head follows the in-game switch, others the broadcast.
  EventManager::Instance().HeadsFlagChanged.Invoke(true);
  EXPECT_TRUE(Active(heads[0]->chatOffMark));
  EXPECT_FALSE(Active(heads[1]->chatOffMark));
  heads[1]->ChangeChatOff(true);
  EXPECT_TRUE(Active(heads[1]->chatOffMark));
}

TEST_F(HeadTest, CurrenciesWriteTheirTextsAndTheOwnWallet) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  heads[0]->ChangeMoney(777000);
  EXPECT_EQ(TextOf(heads[0]->moneyText), VantHelper::OptimizeMoney(777000));
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().money(), 777000);
  heads[0]->ChangeDiamond(42);
  EXPECT_EQ(TextOf(heads[0]->diamondText), "42");
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().diamond(), 42);
  // Another head has no diamond element: nothing changes, not even the stored value.
  const int64_t before = InfoOf(2002)->diamond();
  heads[1]->ChangeDiamond(99);
  EXPECT_EQ(InfoOf(2002)->diamond(), before);
  KorvelDomino::Config::FlushCurrencyPub pub;
  pub.set_idx(kUserId);
  pub.set_gold(12345);
  pub.set_diamond(7);
  pub.set_integral(-300);
  pub.set_pshell(3);
  pub.set_rp(88);
  heads[0]->FlushCurrencyInfo(pub);
  EXPECT_EQ(InfoOf(kUserId)->money(), 12345);
  EXPECT_EQ(InfoOf(kUserId)->integral(), -300);
  EXPECT_EQ(InfoOf(kUserId)->rpcount(), 88);
  EXPECT_EQ(TextOf(heads[0]->shellText), "88");
  EXPECT_EQ(TextOf(heads[0]->jifenText), "-300");
  EXPECT_EQ(mgr()->gameRoomInfo->selfplayer().diamond(), 7);
}

// A head whose template lacks its countdown ring and money: each missing part is logged once
// when the head wakes, and the features that need them are left out.
class BareHeadTest : public DominoHeadTest {
 protected:
  static constexpr const char* kBare = "Assets/GameData/Domino/Prefabs/Window/DominoHeadBare";
  void SetUp() override {
    auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                            (std::string(kHeadTemplate) + ".prefab"));
    auto j = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
    j["name"] = "DominoHeadBare";
    auto drop = [](nlohmann::json& parent, const std::string& name) {
      auto& kids = parent["children"];
      for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == name) {
          kids.erase(it);
          return;
        }
      FAIL() << name;
    };
    auto child = [](nlohmann::json& parent, const std::string& name) -> nlohmann::json& {
      for (auto& c : parent["children"])
        if (c["name"] == name) return c;
      throw std::runtime_error(name);
    };
    nlohmann::json& player = child(j, "player");
    drop(child(child(player, "head"), "Frame"), "Count");
    drop(player, "money");
    content.Write(std::string(kBare) + ".prefab", j.dump());
    DominoHeadTest::SetUp();
  }
};

TEST_F(BareHeadTest, AMissingTemplateElementIsLoggedOnceAndItsFeatureSkipped) {
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  log.Clear();
  DominoHead* h = MakeHead(kBare, "1");
  ASSERT_NE(h, nullptr);
  h->SetBasicInfo(InfoOf(2002), false);
  h->StartCount(EndIn(5), true);
  h->CancelCount();
  h->ChangeMoney(5);
  h->RoomStateChange();
  Run(1.0f);
  EXPECT_EQ(log.Count("the template has no 'Frame/Count'"), 1u) << log.All();
  EXPECT_EQ(log.Count("the template has no 'money'"), 1u) << log.All();
  EXPECT_TRUE(Active(h->playerObj));
  EXPECT_EQ(TextOf(h->nameText), "P2002");
  EXPECT_EQ(InfoOf(2002)->money(), 5);
  // A head named after no seat says so and acts as another player's.
  DominoHead* odd = MakeHead(kHeadTemplate, "seven");
  ASSERT_NE(odd, nullptr);
  odd->SetBasicInfo(InfoOf(kUserId), false);
  odd->RoomStateChange();
  EXPECT_EQ(odd->seatIndex, -1);
  EXPECT_EQ(log.Count("'seven' is no seat 0-3"), 1u);
  EXPECT_TRUE(odd->isSelf);
}


// The table window's template nests the head four times as "0".."3" (by path); each entry
// wakes as its seat at its own place with its own parts.
class NestedHeadsTest : public DominoHeadTest {
 protected:
  static constexpr const char* kTable = "Assets/GameData/Domino/Prefabs/Window/HeadsTable";
  void SetUp() override {
    std::string children;
    for (int i = 0; i < 4; ++i) {
      if (i) children += ",";
      children += R"({"name": ")" + std::to_string(i) + R"(", "template": ")" + std::string(kHeadTemplate) +
                  R"(.prefab", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                  "sizeDelta": [220, 320], "anchoredPosition": [)" +
                  std::to_string(static_cast<int>(kSeatPos[i].x)) + ", " +
                  std::to_string(static_cast<int>(kSeatPos[i].y)) + "]}]}";
    }
    content.Write(std::string(kTable) + ".prefab",
                  R"({"name": "HeadsTable", "components": [{"type": "RectTransform"}], "children": [)" + children + "]}");
    DominoHeadTest::SetUp();
  }
};

TEST_F(NestedHeadsTest, FourNestedHeadsTakeTheirSeatsAndParts) {
  EnterFull(D::Prepare);
  auto* canvas = engine::GameObject::CreateUI("HeadsCanvas")->AddComponent<engine::Canvas>();
  engine::GameObject* t = AssetsManager::Instance().InstansObj(kTable, canvas->transform(), true, true, false);
  ASSERT_NE(t, nullptr);
  const int32_t ids[4] = {kUserId, 2002, 2003, 2004};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* entry = t->transform()->Find(std::to_string(i));
    ASSERT_NE(entry, nullptr) << i;
    auto* h = entry->gameObject()->GetComponent<DominoHead>();
    ASSERT_NE(h, nullptr) << i;
    EXPECT_TRUE(h->initialised);
    h->SetBasicInfo(InfoOf(ids[i]), true);
    EXPECT_EQ(h->seatIndex, i);
    EXPECT_EQ(h->mySitPos.x, kSeatPos[i].x);
    EXPECT_EQ(h->mySitPos.y, kSeatPos[i].y);
    EXPECT_EQ(h->playerId, ids[i]);
    EXPECT_EQ(h->countRing->transform()->parent()->parent()->parent()->parent(), entry);  // Count<Frame<head<player<entry
    EXPECT_EQ(h->shellGroup.Get() != nullptr, i == 0) << i;
    EXPECT_EQ(TextOf(h->nameText), "P" + std::to_string(ids[i]));
  }
}

}  // namespace
}  // namespace dominotest
