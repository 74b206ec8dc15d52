// The Domino room menu from its real template over the loopback room: what each entry sends
// (the frames the server received, read back by protoc), toasts, dialogs and reports by room
// kind, status, standing and announced intention; the layout by room kind, drawn to PNG; and
// taps injected through the event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "assets/assets_manager.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/domino/domino_fixture.h"
#include "assets/config/config_conter.h"
#include "competition/championship/champ_rule_windows.h"
#include "games/domino/ui_domino_menu.h"
#include "hall/rule_windows.h"
#include "social/friendroom/friend_room_records.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"

namespace dominotest {
namespace {

using Game::Domino::UIDominoMenu;
using Trelm::UIFramwork::SelectWindow;

// Kept without the extension: the asset manager is asked for this bare path, while copying the
// file adds ".prefab".
constexpr const char* kMenuTemplate = "Assets/GameData/Domino/Prefabs/Window/UIDominoMenu";
// The second seated player of the rooms built here. It also owns the friend room in the cases
// where the user is only a member.
constexpr int32_t kOwnerId = 2002;

// Puts the real menu template on its own canvas and checks an entry from the outside: frames at
// the loopback server, posted reports, the toast, the dialog and the events heard. Tests take a
// mark with FrameMark or ReportCount, act, and then ask for what came after the mark. Both queries
// wait for arrival, so a test needs no sleeps of its own.
class DominoMenuTest : public DominoTest {
 protected:
  void SetUp() override {
    CopyContent(std::string(kMenuTemplate) + ".prefab");
    const auto atlas = std::filesystem::path(KORVEL_CONTENT_DIR) / "Assets/GameData/Domino/Texture/plov";
    // Every entry of the atlas folder is copied under its path relative to the content root, with
    // forward slashes on any platform, so it keeps the asset path it is known by.
    for (const auto& e : std::filesystem::directory_iterator(atlas))
      CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    // These three strings are lists of JSON objects without the enclosing brackets, and they are
    // filled before DominoTest::SetUp runs.
    moreBundles = R"({"name": "dominowindow", "assets": ["Assets/GameData/Domino/Prefabs/Window/"]},
      {"name": "dominotexture", "assets": ["Assets/GameData/Domino/Texture/"]})";
    // Each key has its own wording, so comparing the toast's text tells a withdrawal from an
    // announcement and one entry from another.
    moreToasts = R"({"key": "d_exit_cancel", "value": "Exit cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "d_exit_fail", "value": "You leave after this game", "toastEnum": 0, "showErrorCode": false},
      {"key": "d_changeroom_cancel", "value": "Change cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "d_changeroom_fail", "value": "You change after this game", "toastEnum": 0, "showErrorCode": false},
      {"key": "d_stand_cancel", "value": "Stand up cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "d_stand_fail", "value": "You stand after this game", "toastEnum": 0, "showErrorCode": false})";
    moreTexts = R"({"Key": "ON", "value": "On"}, {"Key": "OFF", "value": "Off"}, {"Key": "d_sound", "value": "Sound"},
      {"Key": "ConfirmLeaveRoom", "value": "Leave the room?"}, {"Key": "ConfirmDisbandRoom", "value": "Disband the room?"},
      {"Key": "IntentLeaveRoom", "value": "Leave after this game?"},
      {"Key": "IntentDisbandRoom", "value": "Disband after this game?"},
      {"Key": "cg_exit_confirm", "value": "Leave the championship game?"})";
    Game::Domino::RegisterDominoMenu();
    DominoTest::SetUp();
    // A fatal assertion in the base only returns from the base's SetUp, so the failure has to be
    // checked here before building on a half-made fixture.
    if (HasFatalFailure()) return;
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("MenuCanvas")->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 500;
    auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // A match of 1 scales by height alone: on the 540-pixel-high test screen the 1080 reference
    // gives a factor of 0.5.
    scaler->matchWidthOrHeight = 1;
    scaler->Handle();
    // Without a raycaster the clicks injected by Tap would find nothing on this canvas.
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    // The table's felt, so the panel's edge shows.
    canvas->gameObject()->AddComponent<engine::Image>()->SetColor(kFelt);
    Listen(UIEventEnum::DominoAutoChange);
    Listen(UIEventEnum::DominoAutoDone);
    // The switches are stored in the player preferences. Clearing them keeps a test that turned
    // sound or music off from changing the start state of the next one.
    engine::PlayerPrefs::DeleteKey(MusicManager::SoundTag);
    engine::PlayerPrefs::DeleteKey(MusicManager::MusicTag);
  }

  // Enters a room of the kind with the user seated (or standing) and makes the menu for it,
  // woken as the window's menu button opens it.
  UIDominoMenu* Open(Dic::RoomType kind, D::GameStatus status = D::Prepare, bool standing = false) {
    // A seat with player id 0 is empty, so standing leaves the user in the room without a chair
    // while the other player stays seated.
    Enter(Room({{10, 2, standing ? 0 : kUserId}, {11, 3, kOwnerId}}, status, kind));
    // Checked here because a menu built for the wrong standing would fail later in ways that hide
    // the cause. Callers have to test the result for null.
    if (!mgr() || mgr()->isMe_Stand != standing) {
      ADD_FAILURE() << "the room was not applied";
      return nullptr;
    }
    return NewMenu();
  }
  // A menu from the template, opened by the window's menu button (it wakes then).
  UIDominoMenu* NewMenu() {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(kMenuTemplate, canvas->transform(), true, true, false);
    auto* menu = go ? go->GetComponent<UIDominoMenu>() : nullptr;
    if (!menu) {
      ADD_FAILURE() << "no menu template";
      return nullptr;
    }
    EXPECT_FALSE(go->activeSelf()) << "the menu starts closed";
    // The mark is taken before the opening and its report is awaited below, so report 10105 has
    // already arrived when a test takes its own mark and cannot slip into its list.
    const size_t reports = ReportCount();
    menu->OnMenuButton();
    Frame();
    EXPECT_EQ(ReportsSince(reports, 1), std::vector<int>{10105}) << "the opening is reported";
    return menu;
  }
  // The frames of the Domino type the server received after `from`, as "command: raw body".
  std::vector<std::string> FramesSince(size_t from) {
    // A fetch of the room closes the case: frames arrive in order on the one connection.
    const size_t fetches = FramesOf(kDominoMsg, D::FetchRoomInfo);
    // The fetch is only an end marker and is filtered out below. The same mark can therefore be
    // queried twice in one test without the first query disturbing the second.
    dmsg()->SendFetchRoomInfoReq();
    EXPECT_TRUE(Until([&] { return FramesOf(kDominoMsg, D::FetchRoomInfo) > fetches; }));
    std::vector<std::string> out;
    const auto frames = script->hall().Frames();
    for (size_t i = from; i < frames.size(); ++i) {
      const auto& f = frames[i].frame;
      // The voice token is asked for by the room entry, not the menu.
      if (f.type != kDominoMsg || f.command == D::FetchRoomInfo || f.command == D::GetAgoraToken) continue;
      // The decoded body has one field per line. Line breaks become spaces and the last one is cut
      // off, so command 24 with the lines "1: 24" and "2: 1" gives "24 1: 24 2: 1".
      std::string raw = Raw(std::string(f.body.begin(), f.body.end()));
      for (char& c : raw)
        if (c == '\n') c = ' ';
      out.push_back(std::to_string(f.command) + " " + raw.substr(0, raw.size() - 1));
    }
    return out;
  }
  // An index into the server's frame list, to be taken before the action and handed to
  // FramesSince.
  size_t FrameMark() const { return script->hall().Frames().size(); }
  // The report ids received after `from` reports, in arrival order, once `count` more came.
  std::vector<int> ReportsSince(size_t from, size_t count) {
    // Waits for at least `count` new reports but then returns all that came after the mark, so a
    // surplus report makes the comparison fail too. A body without an event id is listed as 0.
    EXPECT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, from + count));
    std::vector<int> ids;
    const auto bodies = Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath);
    for (size_t i = from; i < bodies.size(); ++i) ids.push_back(bodies[i].value("eventId", 0));
    return ids;
  }
  size_t ReportCount() const { return Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath).size(); }
  std::string ToastText() const {
    // A toast that is no longer showing counts as none, which lets the case table write "no toast"
    // as an empty string.
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  void ClearToast() {
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
  }
  SelectWindow* Dialog() {
    auto* d = ui().GetWindw<SelectWindow>();
    // The window manager can still hold a select window that is not visible, so visibility decides
    // whether there is a dialog.
    return d && d->Visible ? d : nullptr;
  }
  std::string DialogText() {
    SelectWindow* d = Dialog();
    return d ? d->dataComponent()->ConentTextPro->text() : std::string();
  }
  void Tap(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    // The layout has to be current before the rectangle is read, or the click would go to where
    // the button used to be.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    // The click lands on the centre of the drawn rectangle and takes the way of a real tap, so a
    // hidden or covered button is not reached. Invoking onClick directly would skip that.
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  std::string Sprite(const engine::Weak<engine::Image>& image) const {
    engine::Image* i = image.Get();
    return i && i->sprite() ? i->sprite()->name() : std::string();
  }

  // Also the reference colour of the picture test, where a pixel of this colour means that no
  // panel covers the spot.
  static inline const engine::Color kFelt{0.1f, 0.35f, 0.2f, 1};
  engine::EventSystem* es = nullptr;
  engine::Canvas* canvas = nullptr;
};

// Raw bodies of the requests, as protoc reads them (one line).
const std::string kQuit = "15 1: 15", kChange = "16 1: 16", kStand = "17 1: 17";
// The number in front is the command and field 1 repeats it. An announcement carries nothing more;
// its withdrawal adds field 2 with the value 1.
const std::string kIntendQuit = "24 1: 24", kIntendQuitRevoked = "24 1: 24 2: 1";
const std::string kIntendChange = "25 1: 25", kIntendChangeRevoked = "25 1: 25 2: 1";
const std::string kIntendStand = "26 1: 26", kIntendStandRevoked = "26 1: 26 2: 1";
// Withdrawing a reselection is a command of its own and carries a third field besides the revoke
// mark.
const std::string kReselectRevoked = "30 1: 30 2: 1 3: 1";

// Walks one table of situations through the real menu. Each case enters a fresh room, sets the
// announced intention, builds a menu, presses one entry, confirms the dialog if there is one, and
// compares everything that came out of it with the row.
TEST_F(DominoMenuTest, EachEntryActsByRoomKindStatusStandingAndTheAnnouncedIntention) {
  enum Entry { Exit, Change, Stand };
  struct Case {
    const char* name;
    Dic::RoomType kind;
    D::GameStatus status;
    bool standing;
    // The intention in force before the press: 0 none, 1 quit, 2 change room, 3 stand up, 4
    // reselection. intentAfter uses the same numbers.
    int32_t announced;
    bool owner;
    Entry entry;
    // The select dialog's text, empty for none; the dialog is confirmed.
    const char* dialog;
    // Compared in order, so a row with two frames also requires that the old intention is
    // withdrawn before the new one is announced.
    std::vector<std::string> frames;
    const char* toast;
    std::vector<int> reports;
    int32_t intentAfter;
    bool menuOpenAfter;
  };
  // The pattern in the rows: pressing the entry that is already announced withdraws it, without a
  // dialog or a report. A seated user in a running game gets an announcement, while a standing one
  // leaves or changes at once. A friend room already announces during the countdown, where a gold
  // room still lets the user leave directly.
  const Case cases[] = {
      {"gold, prepare: exit leaves", Dic::RoomGold, D::Prepare, false, 0, false, Exit, "", {kQuit}, "", {10106}, 0, false},
      {"gold, countdown: exit leaves", Dic::RoomGold, D::WaitStartCountdown, false, 0, false, Exit, "", {kQuit}, "",
       {10106}, 0, false},
      {"gold, gaming: exit announces", Dic::RoomGold, D::Gaming, false, 0, false, Exit, "", {kIntendQuit},
       "You leave after this game", {10106}, 1, false},
      {"gold, gaming, quit announced: exit withdraws", Dic::RoomGold, D::Gaming, false, 1, false, Exit, "",
       {kIntendQuitRevoked}, "Exit cancelled", {}, 0, false},
      {"gold, settlement, standing: exit leaves", Dic::RoomGold, D::SettlementResult, true, 0, false, Exit, "", {kQuit},
       "", {10106}, 0, false},
      {"gold, gaming, change announced: exit withdraws it first", Dic::RoomGold, D::Gaming, false, 2, false, Exit, "",
       {kIntendChangeRevoked, kIntendQuit}, "You leave after this game", {10106}, 1, false},
      {"gold, gaming, reselection announced: exit withdraws it first", Dic::RoomGold, D::Gaming, false, 4, false, Exit,
       "", {kReselectRevoked, kIntendQuit}, "You leave after this game", {10106}, 1, false},
      {"gold, settlement: change announces", Dic::RoomGold, D::SettlementResult, false, 0, false, Change, "",
       {kIntendChange}, "You change after this game", {10107}, 2, false},
      {"gold, gaming, change announced: change withdraws", Dic::RoomGold, D::Gaming, false, 2, false, Change, "",
       {kIntendChangeRevoked}, "Change cancelled", {}, 0, false},
      {"gold, gaming, standing: change at once", Dic::RoomGold, D::Gaming, true, 0, false, Change, "", {kChange},
       "Changing room", {10107}, 0, false},
      {"gold, prepare: change at once", Dic::RoomGold, D::Prepare, false, 0, false, Change, "", {kChange},
       "Changing room", {10107}, 0, false},
      {"gold, gaming: stand announces", Dic::RoomGold, D::Gaming, false, 0, false, Stand, "", {kIntendStand},
       "You stand after this game", {10108}, 3, false},
      {"gold, gaming, quit announced: stand withdraws it first", Dic::RoomGold, D::Gaming, false, 1, false, Stand, "",
       {kIntendQuitRevoked, kIntendStand}, "You stand after this game", {10108}, 3, false},
      {"gold, gaming, stand announced: stand withdraws", Dic::RoomGold, D::Gaming, false, 3, false, Stand, "",
       {kIntendStandRevoked}, "Stand up cancelled", {}, 0, false},
      {"gold, countdown: stand at once", Dic::RoomGold, D::WaitStartCountdown, false, 0, false, Stand, "", {kStand}, "",
       {10108}, 0, false},
      {"gold, gaming, standing: stand does nothing", Dic::RoomGold, D::Gaming, true, 0, false, Stand, "", {}, "", {}, 0,
       true},
      {"friend, prepare, member: exit asks, then leaves", Dic::RoomFriend, D::Prepare, false, 0, false, Exit,
       "Leave the room?", {kQuit}, "", {10106}, 0, false},
      {"friend, prepare, owner: exit asks to disband", Dic::RoomFriend, D::Prepare, false, 0, true, Exit,
       "Disband the room?", {kQuit}, "", {10106}, 0, false},
      {"friend, countdown, member: exit asks to announce", Dic::RoomFriend, D::WaitStartCountdown, false, 0, false, Exit,
       "Leave after this game?", {kIntendQuit}, "You leave after this game", {10106}, 1, false},
      {"friend, gaming, owner: exit asks to disband later", Dic::RoomFriend, D::Gaming, false, 0, true, Exit,
       "Disband after this game?", {kIntendQuit}, "You leave after this game", {10106}, 1, false},
      {"friend, gaming, quit announced: exit withdraws at once", Dic::RoomFriend, D::Gaming, false, 1, false, Exit, "",
       {kIntendQuitRevoked}, "Exit cancelled", {}, 0, false},
      {"championship, prepare: exit leaves", Dic::RoomChampionship, D::Prepare, false, 0, false, Exit, "", {kQuit}, "",
       {10106}, 0, false},
      {"championship, gaming: exit asks to announce", Dic::RoomChampionship, D::Gaming, false, 0, false, Exit,
       "Leave the championship game?", {kIntendQuit}, "You leave after this game", {10106}, 1, false},
      {"championship, gaming, quit announced: exit withdraws at once", Dic::RoomChampionship, D::Gaming, false, 1, false,
       Exit, "", {kIntendQuitRevoked}, "Exit cancelled", {}, 0, false},
  };
  // Raised before each use, so every case has its own room id and the check after entering cannot
  // be satisfied by the room of the case before.
  int64_t room = kRoomId;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(Room({{10, 2, c.standing ? 0 : kUserId}, {11, 3, kOwnerId}}, c.status, c.kind, ++room));
    // The friend-room managers know who owns the room.
    ASSERT_NO_FATAL_FAILURE(friendroomtest::EnterFriendRoom(c.owner ? kUserId : kOwnerId));
    ASSERT_EQ(mgr()->m_roomId, room);
    ASSERT_EQ(mgr()->isMe_Stand, c.standing);
    auto* data = World::GetExitsDataCtrl<Game::Domino::DominoDataMgr>();
    ASSERT_NE(data, nullptr);
    // Has to be set after entering the room and before the menu is made, because the icon is
    // checked for the announced look before anything is pressed.
    data->intendType = c.announced;
    UIDominoMenu* menu = NewMenu();
    ASSERT_NE(menu, nullptr);
    engine::GameObject* go = menu->gameObject();
    // The announced entry wears its "auto" look from the start.
    EXPECT_EQ(Sprite(menu->exitIcon), c.announced == 1 ? "icn_domino_leave_auto" : "icn_domino_leave");
    // The toast of the previous case may still be showing and would be read as this one's.
    ClearToast();
    // All four marks are taken after the menu was opened, so the opening is not counted as part of
    // the press.
    const size_t frames = FrameMark();
    const size_t reports = ReportCount();
    const size_t heard = Heard(UIEventEnum::DominoAutoChange).size();
    const size_t heardDone = Heard(UIEventEnum::DominoAutoDone).size();

    engine::Button* button = c.entry == Exit ? menu->exitButton.Get() : c.entry == Change ? menu->changeButton.Get()
                                                                                          : menu->standButton.Get();
    ASSERT_NE(button, nullptr);
    // The event is invoked directly because this table is about the decision behind the button;
    // real taps are covered by the tests below.
    button->onClick.Invoke();
    Frame();
    EXPECT_EQ(DialogText(), c.dialog);
    if (*c.dialog) {
      EXPECT_TRUE(FramesSince(frames).empty()) << "nothing is sent before the dialog is confirmed";
      Dialog()->OnSureClick();
      Frame();
    }
    EXPECT_EQ(FramesSince(frames), c.frames);
    EXPECT_EQ(ToastText(), c.toast);
    // A closing report shows that no other report was sent in between.
    World::GetExitsMsg<Game::Hall::HallMsgMgr>()->ReportEvent(1, 1, nlohmann::ordered_json(nullptr));
    // The closing report 1 goes to the end of the list: a plain exit expects {10106, 1}, a
    // withdrawal just {1}.
    std::vector<int> expected = c.reports;
    expected.push_back(1);
    EXPECT_EQ(ReportsSince(reports, expected.size()), expected);
    EXPECT_EQ(data->intendType, c.intentAfter);
    // The intention is kept in two places, the data controller and the room information, and both
    // have to agree after the press.
    EXPECT_EQ(static_cast<int32_t>(mgr()->gameRoomInfo->intendmanipulationtype()), c.intentAfter);
    // One press gives at most one change event, even with two frames: going from an announced
    // change (2) to an announced exit (1) sends a withdrawal and an announcement but is heard
    // once. A direct exit starts and ends at 0 and is not heard.
    const bool toggled = c.intentAfter != 0 || c.announced != 0;
    EXPECT_EQ(Heard(UIEventEnum::DominoAutoChange).size() - heard, toggled && !c.frames.empty() ? 1u : 0u);
    // The free-task bar hears that its reselection was withdrawn.
    EXPECT_EQ(Heard(UIEventEnum::DominoAutoDone).size() - heardDone, c.announced == 4 ? 1u : 0u);
    EXPECT_EQ(go->activeSelf(), c.menuOpenAfter);
    EXPECT_EQ(Sprite(menu->exitIcon), c.intentAfter == 1 ? "icn_domino_leave_auto" : "icn_domino_leave");
    // Only the gold room shows the change and stand entries, so their icons are compared there
    // alone.
    if (c.kind == Dic::RoomGold) {
      EXPECT_EQ(Sprite(menu->changeIcon), c.intentAfter == 2 ? "icn_domino_replace_auto" : "icn_domino_replace");
      EXPECT_EQ(Sprite(menu->standIcon), c.intentAfter == 3 ? "icn_domino_stand_auto" : "icn_domino_stand");
      EXPECT_EQ(menu->standHighlight->activeSelf(), c.intentAfter == 3);
    }
    EXPECT_EQ(menu->exitHighlight->activeSelf(), c.intentAfter == 1);
    // Destroyed at once and not at the end of the frame, so that no old menu is left when the next
    // case enters its room.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(DominoMenuTest, ExitTappedTwiceDuringAGameAnnouncesThenWithdrawsAndReportsOnce) {
  UIDominoMenu* menu = Open(Dic::RoomGold, D::Gaming);
  ASSERT_NE(menu, nullptr);
  const size_t frames = FrameMark();
  const size_t reports = ReportCount();
  Tap(menu->exitButton.Get());
  EXPECT_EQ(ToastText(), "You leave after this game");
  EXPECT_FALSE(menu->IsShown());
  EXPECT_EQ(Sprite(menu->exitIcon), "icn_domino_leave_auto");
  // The announcement closed the menu, so it must be opened again before the second tap can hit the
  // button. This opening sends a report of its own.
  menu->OnMenuButton();
  Frame();
  ASSERT_TRUE(menu->IsShown());
  Tap(menu->exitButton.Get());
  EXPECT_EQ(ToastText(), "Exit cancelled");
  EXPECT_EQ(FramesSince(frames), (std::vector<std::string>{kIntendQuit, kIntendQuitRevoked}));
  // The two opens of the menu button and the first tap.
  World::GetExitsMsg<Game::Hall::HallMsgMgr>()->ReportEvent(1, 1, nlohmann::ordered_json(nullptr));
  // The opening inside Open() lies before the mark. What follows is the first tap, the second
  // opening and the closing report; the withdrawal adds nothing.
  EXPECT_EQ(ReportsSince(reports, 3), (std::vector<int>{10106, 10105, 1}));
  EXPECT_EQ(Sprite(menu->exitIcon), "icn_domino_leave");
  // Counted from the start of the test: one event for the announcement and one for its withdrawal.
  EXPECT_EQ(Heard(UIEventEnum::DominoAutoChange).size(), 2u);
  // The report of an opening carries the game's report data.
  const auto open = Report(10105);
  EXPECT_EQ(open["ext"]["gid"], "Domino");
  EXPECT_EQ(open["ext"]["jid"], "77");
  EXPECT_EQ(open["eventType"], 1);
}

TEST_F(DominoMenuTest, TheMenuButtonHidesTheMenuWithoutARoomAndTheCloseButtonHidesIt) {
  UIDominoMenu* menu = Open(Dic::RoomGold);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShown());
  Tap(menu->closeButton.Get());
  EXPECT_FALSE(menu->IsShown());
  menu->OnMenuButton();
  EXPECT_TRUE(menu->IsShown());
  menu->OnMenuButton();
  EXPECT_FALSE(menu->IsShown());
  // Without room information a tap only hides it.
  menu->OnMenuButton();
  // The room information is dropped while the menu is open. The next press hides it as usual, and
  // the one after that must leave it hidden where it would otherwise open it again.
  mgr()->gameRoomInfo.reset();
  menu->OnMenuButton();
  EXPECT_FALSE(menu->IsShown());
  menu->OnMenuButton();
  EXPECT_FALSE(menu->IsShown());
}

TEST_F(DominoMenuTest, ADialogAnsweredAfterTheMenuIsGoneSendsNothing) {
  UIDominoMenu* menu = Open(Dic::RoomFriend);
  ASSERT_NE(menu, nullptr);
  const size_t frames = FrameMark();
  Tap(menu->exitButton.Get());
  ASSERT_EQ(DialogText(), "Leave the room?");
  // The dialog outlives the menu that asked the question. Its confirm callback then runs with the
  // menu gone and must neither touch it nor send the quit request.
  engine::Object::DestroyImmediate(menu->gameObject());
  Dialog()->OnSureClick();
  Frame();
  EXPECT_TRUE(FramesSince(frames).empty());
}

TEST_F(DominoMenuTest, RulesSoundAndMusicByRoomKind) {
  UIDominoMenu* menu = Open(Dic::RoomGold);
  ASSERT_NE(menu, nullptr);
  // Belongs to the gold room's menu and is valid only until that menu is destroyed further down;
  // the championship part reads the label from its new menu.
  engine::Text* sound = menu->soundText.Get();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->text(), "On");
  EXPECT_EQ(Sprite(menu->soundIcon), "icn_domino_on");
  const size_t reports = ReportCount();

  Tap(menu->soundButton.Get());
  EXPECT_EQ(sound->text(), "Off");
  EXPECT_EQ(Sprite(menu->soundIcon), "icn_domino_off");
  EXPECT_FALSE(MusicManager::Instance()->Soundstate());
  EXPECT_TRUE(menu->IsShown()) << "sound keeps the menu open";
  // The report has to arrive before its body is read. The awaited total grows by one with each
  // tap, and the second lookup of 10110 must already see the newer "True".
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 1));
  EXPECT_EQ(Report(10110)["ext"]["open"], "False");
  Tap(menu->soundButton.Get());
  EXPECT_TRUE(MusicManager::Instance()->Soundstate());
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 2));
  EXPECT_EQ(Report(10110)["ext"]["open"], "True");

  // A gold room hides the music entry, so it is switched on by hand to make it tappable here.
  menu->musicMenu->SetActive(true);
  Tap(menu->musicButton.Get());
  EXPECT_FALSE(MusicManager::Instance()->MusicState());
  EXPECT_TRUE(menu->IsShown()) << "music keeps the menu open";
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 3));
  EXPECT_EQ(Report(10111)["ext"]["open"], "False");

  Tap(menu->ruleButton.Get());
  EXPECT_FALSE(menu->IsShown());
  auto* rules = ui().GetWindw<Game::Hall::GameRuleWindow>();
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->Visible);
  EXPECT_EQ(ui().GetWindw<Game::Hall::ChampGameRuleWindow>(), nullptr);
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kBuryingPointPath, reports + 4));
  EXPECT_FALSE(Report(10109).is_null());
  // The rules window and the old menu are put away so that the championship part starts with
  // neither on the screen.
  ui().HideWindow(rules);
  engine::Object::DestroyImmediate(menu->gameObject());

  // A championship table opens its own rules and names the sound entry (the rule module's
  // tables loaded, as its hot update does).
  ConfigConter::ReloadRuleConfig();
  menu = Open(Dic::RoomChampionship, D::Prepare);
  ASSERT_NE(menu, nullptr);
  // Here the label names the entry and does not show the state, unlike the On and Off of the gold
  // room.
  EXPECT_EQ(menu->soundText->text(), "Sound");
  Tap(menu->ruleButton.Get());
  auto* champRules = ui().GetWindw<Game::Hall::ChampGameRuleWindow>();
  ASSERT_NE(champRules, nullptr);
  EXPECT_TRUE(champRules->Visible);
  ASSERT_FALSE(champRules->rows().empty());
  EXPECT_EQ(champRules->rows().front()->ruleid, 40003);
  EXPECT_EQ(champRules->dataComponent()->titleTextPro->text(), "Domino");
}

// Each entry is 120 units high. Gold shows five entries in 640 units; a friend room drops change
// and stand, 640 - 240 = 400; a championship drops the same two but adds music, 400 + 120 = 520.
TEST_F(DominoMenuTest, TheListShrinksByTheEntriesARoomKindHidesAndThePictureShowsIt) {
  struct Case {
    const char* name;
    Dic::RoomType kind;
    float height;
    bool change, stand, music;
  } cases[] = {
      {"gold", Dic::RoomGold, 640, true, true, false},
      {"championship", Dic::RoomChampionship, 520, false, false, true},
      {"friend", Dic::RoomFriend, 400, false, false, false},
  };
  // Pictures and rectangles are kept by name because each menu is destroyed before the next is
  // drawn, and the comparison between kinds comes after the loop.
  std::map<std::string, std::shared_ptr<engine::Texture2D>> shots;
  std::map<std::string, engine::RectInt> lists;
  int64_t room = kRoomId;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(Room({{10, 2, kUserId}, {11, 3, kOwnerId}}, D::Prepare, c.kind, ++room));
    UIDominoMenu* menu = NewMenu();
    ASSERT_NE(menu, nullptr);
    engine::GameObject* go = menu->gameObject();
    // listSize holds the template's full size for any room kind, while sizeDelta is what the list
    // was shortened to.
    EXPECT_EQ(menu->listSize.y, 640);
    EXPECT_EQ(menu->menuList->sizeDelta.y, c.height);
    EXPECT_EQ(menu->menuList->sizeDelta.x, menu->listSize.x) << "the width stays";
    EXPECT_TRUE(menu->exitMenu->activeSelf());
    EXPECT_TRUE(menu->ruleMenu->activeSelf());
    EXPECT_TRUE(menu->soundMenu->activeSelf());
    EXPECT_EQ(menu->changeMenu->activeSelf(), c.change);
    EXPECT_EQ(menu->standMenu->activeSelf(), c.stand);
    EXPECT_EQ(menu->musicMenu->activeSelf(), c.music);
    engine::Canvas::ForceUpdateCanvases();
    lists[c.name] = testsupport::ScreenRectOf(menu->menuList.Get());
    shots[c.name] = testsupport::Screenshot(std::string("domino_menu_") + c.name);
    ASSERT_NE(shots[c.name], nullptr);
    // The last visible entry sits inside the shortened list.
    const engine::RectInt sound = testsupport::ScreenRectOf(menu->soundMenu->transform());
    // Screen y grows upwards, so y is the bottom edge: the lowest entry may touch the list's
    // bottom but not hang below it.
    EXPECT_GE(sound.y, lists[c.name].y) << "the sound entry is inside the list";
    engine::Object::DestroyImmediate(go);
  }
  // The screen is 960 x 540 for 1920 x 1080: 240 units are 120 pixels.
  const engine::RectInt gold = lists["gold"], friendRoom = lists["friend"];
  EXPECT_EQ(gold.height - friendRoom.height, 120);
  // With equal tops the whole difference lies at the bottom, which puts the friend room's lower
  // edge at gold.y + 120. The sample points below rely on that.
  EXPECT_EQ(gold.yMax(), friendRoom.yMax()) << "the list keeps its top";
  const auto felt = engine::Color32(kFelt);
  // Allows a difference of 10 per colour channel, so 100 and 110 match but 100 and 111 do not.
  // Alpha is not compared.
  auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
  };
  const int x = gold.x + gold.width / 2;
  // Between the two bottoms: the panel in the normal room, the felt in the friend room.
  const int between = gold.y + 60;
  // 60 pixels up is halfway between the two bottom edges, well clear of the border of either
  // panel.
  EXPECT_FALSE(near(shots["gold"]->GetPixel32(x, between), felt));
  EXPECT_TRUE(near(shots["friend"]->GetPixel32(x, between), felt));
  // Just inside the friend room's list it is the same panel as in the normal room.
  const int inside = friendRoom.y + 4;
  // Four pixels above the friend room's lower edge, so this also fails if the panel's picture ends
  // before its rectangle does.
  EXPECT_FALSE(near(shots["friend"]->GetPixel32(x, inside), felt));
  EXPECT_TRUE(near(shots["friend"]->GetPixel32(x, inside), shots["gold"]->GetPixel32(x, inside)));
  // Below both lists is felt in both.
  EXPECT_TRUE(near(shots["gold"]->GetPixel32(x, gold.y - 6), felt));
}

}  // namespace
}  // namespace dominotest
