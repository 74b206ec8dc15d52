// The Domino table window on its own template over the loopback room: the binding, the
// microphone, the unread chat badge, the start countdown, the bet label and the reconnect.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "core/util/time_helper.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/table_window_fixture.h"
#include "games/domino/domino_head.h"
#include "games/domino/promp_box.h"
#include "games/domino/ui_domino_menu.h"
#include "hall/hall_msg_mgr.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "platform/android_bridge.h"
#include "ui/framework/ui_event_control.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "engine/resources/texture2d.h"
#include "ui/text/text_pro.h"

namespace dominotest {
namespace {

using Game::Domino::ChampionshipGameExtensions;
using Game::Domino::UIDomino;
using Game::Hall::HallMsgMgr;

std::string TextOf(const engine::Weak<Trelm::UGUIPro::TextPro>& t) { return t ? t->text() : std::string("<none>"); }

TEST_F(TableWindowTest, TheWindowBindsEveryElementOfItsTemplateOnce) {
  EnterTable();
  UIDomino* t = table();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t, &recTable);
  EXPECT_TRUE(t->awakeDone);
  for (auto* b : {t->menuButton.Get(), t->operationsButton.Get(), t->micButton.Get(), t->quickChatButton.Get(),
                  t->chatButton.Get()})
    EXPECT_NE(b, nullptr);
  EXPECT_EQ(t->micOffMark.Get(), Node("Bottom/speech/speechImage"));
  EXPECT_EQ(t->chatBadge.Get(), Node("Bottom/talk/RedPoint"));
  EXPECT_NE(t->chatBadgeText.Get(), nullptr);
  EXPECT_NE(t->trustMask.Get(), nullptr);
  EXPECT_NE(t->betLabel.Get(), nullptr);
  EXPECT_NE(t->startCountdownText.Get(), nullptr);
  EXPECT_NE(t->startCountdownSpinner.Get(), nullptr);
  EXPECT_EQ(t->lineArea->gameObject(), Node("FillCardArea"));
  EXPECT_EQ(t->settleEffect.Get(), Node("jiesuan"));
  ASSERT_NE(t->settleAnimation.Get(), nullptr);
  ASSERT_NE(t->roomMenu, nullptr);
  EXPECT_EQ(t->roomMenu->gameObject(), Node("UIDominoMenu"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t->headObjects[i].Get(), Node(std::to_string(i))) << i;
    EXPECT_NE(t->heads[i].Get(), nullptr) << i;
    EXPECT_EQ(t->bubbleObjects[i].Get(), Node(std::to_string(i) + "/player/Msg")) << i;
    EXPECT_NE(t->bubbleTexts[i].Get(), nullptr) << i;
    EXPECT_NE(t->bubbleTimers[i].Get(), nullptr) << i;
    EXPECT_NE(t->passMarks[i].Get(), nullptr) << i;
    ASSERT_NE(t->promptBoxes[i], nullptr) << i;
    EXPECT_EQ(t->promptBoxes[i]->transform()->parent(), Node("FillCardArea/ScaleArea")->transform());
  }
  // The template carries every element; the window's line, hands and pool are the table's.
  EXPECT_TRUE(t->missingElements.empty()) << *t->missingElements.begin();
  EXPECT_NE(t->pointCounter.Get(), nullptr);
  EXPECT_EQ(Game::Domino::FillCardArea::Inst, &t->ownLine);
  EXPECT_EQ(Game::Domino::DoCardManager::Inst, &t->ownHands);
  EXPECT_EQ(Game::Domino::DoObjectPol::Inst, &t->ownPool);
  // Hidden until used; the championship node is attached; the screen never dims.
  EXPECT_FALSE(Shown("FreeTaskBar"));
  EXPECT_FALSE(Shown("startTime"));
  EXPECT_FALSE(Shown("jiesuan"));
  EXPECT_FALSE(Shown("UIDominoMenu"));
  EXPECT_FALSE(Shown("card_left_bar"));
  EXPECT_EQ(ChampionshipGameExtensions::AttachedNode(t), Node("ChampionshipNode")->transform());
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
  // A second wake binds nothing again.
  const auto* menu = t->menuButton.Get();
  t->OnAwake();
  EXPECT_EQ(t->menuButton.Get(), menu);
}

class TableWithoutLogo : public TableWindowTest {
 protected:
  TableWithoutLogo() {
    editTemplate = [](nlohmann::json& w) {
      auto content = std::find_if(w["children"].begin(), w["children"].end(),
                                  [](const nlohmann::json& c) { return c["name"] == "UIContent"; });
      ASSERT_NE(content, w["children"].end());
      auto& kids = (*content)["children"];
      for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == "logo") {
          kids.erase(it);
          break;
        }
    };
  }
};

TEST_F(TableWithoutLogo, AMissingElementIsLoggedOnceAndItsFeatureIsSkipped) {
  EnterTable();
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->betLabel.Get(), nullptr);
  UIEventControl::Dispatch(UIEventEnum::DominoEnterRoom);
  UIEventControl::Dispatch(UIEventEnum::DominoEnterRoom);
  EXPECT_EQ(log.Count("the template has no 'logo/bet'"), 1u);
  // The rest of the entry still runs: the microphone button stays for a gold room.
  EXPECT_TRUE(table()->micButton->gameObject()->activeSelf());
}

TEST_F(TableWindowTest, TheTemplateHasItsMaskAndThePackagedTablesEveryKeyTheTableShows) {
  // The window framework fades the window's mask; without it every opening logs and skips it.
  for (int opening = 0; opening < 2; ++opening) {
    EnterTable();
    ASSERT_NE(table(), nullptr);
    engine::Transform* mask = table()->WindowTransform->Find("UIMask");
    EXPECT_NE(mask, nullptr) << opening;
    if (mask) {
      EXPECT_EQ(mask->parent(), table()->WindowTransform.Get());
      EXPECT_NE(mask->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
    }
    EXPECT_FALSE(log.Contains("CanvasGroup 为空")) << opening;
    D::QuitRoomRsp quit;
    quit.set_result(Dic::Success);
    PushDomino(D::QuitRoom, quit);
    Frame();
    ASSERT_FALSE(InDomino());
  }
  // The keys the table and its heads look up, in the tables the client ships (not the
  // fixture's extra entries).
  const std::vector<std::string> toastKeys = {"d_firstplay", "d_nocard",  "d_ExpLimit",       "ChatSendBusy",
                                              "KickOutRoom", "QQChanging", "OwnerDisbandRoom"};
  const std::vector<std::string> textKeys = {"Bet", "RoomBetsKey", "cg_baseScore", "UnlimitedKey", "CoinsOverLimit"};
  const std::filesystem::path data = std::filesystem::path(KORVEL_CONTENT_DIR) / "Assets/GameData/GameHall/Data";
  auto read = [&](const std::string& rel, const char* keyName) {
    auto bytes = testsupport::ReadFileBytes(data / rel);
    std::map<std::string, std::string> values;
    for (const auto& e : nlohmann::json::parse(std::string(bytes.begin(), bytes.end())))
      values[e.at(keyName).get<std::string>()] = e.at("value").get<std::string>();
    return values;
  };
  for (const std::string lang : {"English", "Indonesia"}) {
    SCOPED_TRACE(lang);
    const auto toasts = read("Toast/" + lang + "Toast.txt", "key");
    const auto texts = read("LocalizationData/" + lang + ".txt", "Key");
    for (const auto& k : toastKeys) EXPECT_FALSE(toasts.count(k) == 0 || toasts.at(k).empty()) << k;
    for (const auto& k : textKeys) EXPECT_FALSE(texts.count(k) == 0 || texts.at(k).empty()) << k;
  }
}

TEST_F(TableWindowTest, TheBetLabelFollowsTheRoomKind) {
  struct Row {
    Dic::RoomType type;
    std::string label;
    bool mic;
  };
  for (const Row& row : {Row{Dic::RoomGold, "Bet:100", true}, Row{Dic::RoomFriend, "Room bet 100", true},
                         Row{Dic::RoomChampionship, "Base score 100", false}}) {
    SCOPED_TRACE(row.label);
    EnterTable(row.type);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(TextOf(table()->betLabel), row.label);
    EXPECT_EQ(table()->micButton->gameObject()->activeSelf(), row.mic);
    mgr()->OnQuitRoom();
    Frame();
  }
}

TEST_F(TableWindowTest, TheBadgeCountsUnreadLinesUpTo99AndNotWhileTheChatIsOpen) {
  EnterTable();
  struct Row {
    int32_t count;
    bool open;
    bool shown;
    std::string text;
  };
  for (const Row& row : {Row{0, false, false, ""}, Row{1, false, true, "1"}, Row{99, false, true, "99"},
                         Row{100, false, true, "99+"}, Row{250, false, true, "99+"}, Row{7, true, false, ""}}) {
    SCOPED_TRACE(row.count);
    UIDomino::chatWindowOpen = row.open;
    mgr()->msgCount = row.count;
    table()->RefreshChatBadge();
    EXPECT_EQ(Shown("Bottom/talk/RedPoint"), row.shown);
    if (row.shown) {
      EXPECT_EQ(TextOf(table()->chatBadgeText), row.text);
    }
    // While the chat window is open nothing is kept.
    EXPECT_EQ(mgr()->msgCount, row.open ? 0 : row.count);
  }
  // The chat window closing lets lines count again; hiding clears the count.
  UIDomino::ClearUnreadChatCount();
  mgr()->msgCount = 3;
  table()->RefreshChatBadge();
  EXPECT_TRUE(Shown("Bottom/talk/RedPoint"));
  table()->HideChatBadge();
  EXPECT_FALSE(Shown("Bottom/talk/RedPoint"));
  EXPECT_EQ(mgr()->msgCount, 0);
}

TEST_F(TableWindowTest, TheStartCountdownShowsAtMostThreeAndNothingForAPastTime) {
  EnterTable();
  struct Row {
    int64_t aheadMs;
    std::string first;
  };
  for (const Row& row : {Row{10'000, "3"}, Row{3'000, "3"}, Row{1'000, "1"}, Row{-2'000, ""}, Row{200, ""}}) {
    SCOPED_TRACE(row.aheadMs);
    table()->StopStartCountdown();
    table()->startCountdownText->SetText("");
    TimeHelper::SetRoomServerTime(kTs);
    mgr()->serverTime = kTs;
    table()->ShowStartCountdown(kTs + row.aheadMs);
    Frame();
    EXPECT_EQ(TextOf(table()->startCountdownText), row.first);
    EXPECT_EQ(Shown("startTime"), !row.first.empty());
  }
  // A countdown runs down to nothing and hides; the ring turns while it runs.
  TimeHelper::SetRoomServerTime(kTs);
  table()->ShowStartCountdown(kTs + 2'000);
  Run(0.6f);
  EXPECT_EQ(TextOf(table()->startCountdownText), "2");
  EXPECT_NE(table()->startCountdownSpinner->transform()->localEulerAngles().z, 0.0f);
  Run(0.6f);
  EXPECT_EQ(TextOf(table()->startCountdownText), "1");
  Run(1.0f);
  EXPECT_FALSE(Shown("startTime"));
  EXPECT_FALSE(table()->startSpinnerTween.IsActive());
  // Stopping hides at once.
  TimeHelper::SetRoomServerTime(kTs);
  table()->ShowStartCountdown(kTs + 3'000);
  Frame();
  EXPECT_TRUE(Shown("startTime"));
  table()->StopStartCountdown();
  EXPECT_FALSE(Shown("startTime"));
  EXPECT_FALSE(table()->startCountdownTween.IsActive());
}

TEST_F(TableWindowTest, AReconnectWithoutAMatchLeavesForTheHallAndOneWithAMatchEntersAgain) {
  EnterTable();
  KorvelDomino::Hall::MatchInfo match;
  match.set_roomid(kRoomId);
  net()->ReConnectAndLoginSuccess(match);
  const auto enters = Requests(kDominoMsg, D::EnterRoom, 1);
  EXPECT_EQ(Raw(enters.back()), "1: 13\n3: " + std::to_string(kRoomId) + "\n4: \"1.0.0\"\n");
  EXPECT_TRUE(InDomino());

  net()->ReConnectAndLoginSuccess(KorvelDomino::Hall::MatchInfo{});
  Frame();
  EXPECT_FALSE(InDomino());
  EXPECT_EQ(returns, (std::vector<std::string>{"- hall"}));
}

// ---- the microphone ----

class TableMicTest : public TableWindowTest {
 protected:
  void Permission(int status) { platform::AndroidBridge::script.requestPermissionAnswer = status; }
  bool OffMark() const { return Shown("Bottom/speech/speechImage"); }
};

TEST_F(TableMicTest, TheMicrophoneFollowsPermissionPreferenceAndBan) {
  EnterTable();
  struct Row {
    int permission;
    int voiceDown;
    bool ban;
    bool on;
  };
  std::vector<Row> rows;
  for (int p = 0; p <= 6; ++p)
    for (int down = 0; down <= 1; ++down)
      for (bool ban : {false, true}) rows.push_back({p, down, ban, p == 1 && down == 0 && !ban});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.permission) + " down " + std::to_string(row.voiceDown) + (row.ban ? " ban" : ""));
    Permission(row.permission);
    engine::PlayerPrefs::SetInt("UserVoiceDown", row.voiceDown);
    data()->isBanTalk = row.ban;
    voice->localAudio.clear();
    table()->RefreshMicState(false);
    EXPECT_EQ(OffMark(), !row.on);
    EXPECT_EQ(voice->localAudio, std::vector<bool>{row.on});
    ASSERT_NE(table()->heads[0]->voiceToggle.Get(), nullptr);
    EXPECT_EQ(table()->heads[0]->voiceToggle->isOn(), row.on);
    // Forced off, it is off whatever the rest says.
    voice->localAudio.clear();
    table()->RefreshMicState(true);
    EXPECT_TRUE(OffMark());
    EXPECT_EQ(voice->localAudio, std::vector<bool>{false});
  }
  // The rows' reports travel as separate requests and may arrive in any order: the last
  // switch-on is seen as one more "open" report once everything sent before it is in.
  auto opened = [&] {
    size_t n = 0;
    for (const auto& b : Bodies(HallMsgMgr::kBuryingPointPath))
      n += b.value("eventId", 0) == 10117 && b.contains("ext") && b["ext"].value("open", "") == "true";
    return n;
  };
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath, 1));
  const size_t before = opened();
  data()->isBanTalk = false;
  Permission(1);
  engine::PlayerPrefs::SetInt("UserVoiceDown", 0);
  table()->RefreshMicState(false);
  EXPECT_TRUE(Until([&] { return opened() == before + 1; }));
}

TEST_F(TableMicTest, AStandingViewerHasTheMicrophoneOffWithoutTheMark) {
  Enter(Room({{10, 2, 2003}, {11, 3, 2002}}));
  Frame();
  ASSERT_TRUE(mgr()->isMe_Stand);
  Permission(1);
  voice->localAudio.clear();
  table()->RefreshMicState(false);
  EXPECT_FALSE(OffMark());
  EXPECT_EQ(voice->localAudio, std::vector<bool>{false});
  // Head 0 is another player's while the user watches: its toggle is on and usable.
  ASSERT_NE(table()->heads[0]->voiceToggle.Get(), nullptr);
  EXPECT_TRUE(table()->heads[0]->voiceToggle->isOn());
}

TEST_F(TableMicTest, TheButtonAsksForSettingsWhenRefusedAndKeepsThePreferenceUnderABan) {
  EnterTable();
  Permission(0);
  table()->RefreshMicState(false);
  ASSERT_TRUE(OffMark());
  struct Row {
    int permission;
    bool dialog;
    bool on;
  };
  for (const Row& row : {Row{2, true, false}, Row{5, true, false}, Row{6, false, false}, Row{1, false, true}}) {
    SCOPED_TRACE(row.permission);
    Permission(row.permission);
    // A refusal for good reads as such once the system said so (else the app explains first).
    engine::PlayerPrefs::SetInt("UserVoiceForbid", row.permission == 5 ? 1 : 0);
    engine::PlayerPrefs::SetInt("UserVoiceDown", 1);
    table()->OnSpeekValueChange();
    Frame();
    const auto names = VisibleNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SelectWindow"), row.dialog ? 1 : 0);
    if (row.dialog) ui().HideWindow("SelectWindow");
    EXPECT_EQ(OffMark(), !row.on);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceDown"), row.on ? 0 : 1);
  }
  // On, the button turns it off and keeps that.
  voice->localAudio.clear();
  table()->OnSpeekValueChange();
  EXPECT_TRUE(OffMark());
  EXPECT_EQ(voice->localAudio, std::vector<bool>{false});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceDown"), 1);
  // Banned: the ban's dialog, and neither the microphone nor the preference changes.
  data()->isBanTalk = true;
  engine::PlayerPrefs::SetInt("UserVoiceDown", 0);
  voice->localAudio.clear();
  table()->OnSpeekValueChange();
  Frame();
  const auto names = VisibleNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "SelectWindow"), 1);
  EXPECT_TRUE(OffMark());
  EXPECT_TRUE(voice->localAudio.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserVoiceDown"), 0);
}

TEST_F(TableMicTest, TheSystemMicrophoneComingAndGoing) {
  EnterTable();
  voice->localAudio.clear();
  table()->OpenMicro();
  EXPECT_FALSE(OffMark());
  table()->CloseMicro();
  EXPECT_TRUE(OffMark());
  data()->isBanTalk = true;
  table()->OpenMicro();
  EXPECT_TRUE(OffMark());
  EXPECT_EQ(voice->localAudio, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace dominotest

namespace dominotest {
namespace {

// The room menu opened from the table's menu button, drawn over the table: a friend room's list
// is two rows (240) shorter than a gold room's.
TEST_F(TableWindowTest, TheFriendRoomMenuOnTheTableIsTwoRowsShorter) {
  std::map<Dic::RoomType, int> panelRows;
  for (Dic::RoomType type : {Dic::RoomGold, Dic::RoomFriend}) {
    EnterTable(type);
    ASSERT_NE(table()->roomMenu, nullptr);
    table()->menuButton->onClick.Invoke();
    Frame();
    ASSERT_TRUE(Shown("UIDominoMenu"));
    auto* list = table()->roomMenu->menuList.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sizeDelta.y, type == Dic::RoomFriend ? 400 : 640);
    auto shot = testsupport::Screenshot(type == Dic::RoomFriend ? "domino_table_menu_friend" : "domino_table_menu_gold");
    ASSERT_NE(shot, nullptr);
    // The panel's colour down the middle of the list, counted in screen rows.
    const engine::RectInt r = testsupport::ScreenRectOf(list);
    const int x = r.x + r.width / 2 + 60;
    int rows = 0;
    for (int y = 0; y < shot->height(); ++y) {
      const engine::Color32 c = shot->GetPixel32(x, y);
      rows += std::abs(c.r - 23) < 12 && std::abs(c.g - 41) < 12 && std::abs(c.b - 56) < 12;
    }
    panelRows[type] = rows;
    // The button toggles it shut again.
    table()->menuButton->onClick.Invoke();
    EXPECT_FALSE(Shown("UIDominoMenu"));
    // The next room is a new table.
    dmsg()->DestroyDominoWorld(false);
    Frame();
  }
  // 240 units are 120 pixels on the 960 x 540 screen (rows behind an entry's label aside).
  EXPECT_NEAR(panelRows[Dic::RoomGold] - panelRows[Dic::RoomFriend], 120, 24);
}

}  // namespace
}  // namespace dominotest
