/*
 * Lets a test drive a real LDGameManager and read back what it asked of the table. SetUp puts the
 * recorders behind the static Inst pointers and then adds the manager; a test usually calls Enter,
 * then Colours, then the manager itself with messages from the static builders. The recorders
 * share one CallLog, so the order of calls across window, heads, dice, pieces, effects and sounds
 * can be compared. A few recorder methods also answer questions, with fixed values or with fields
 * a test can set. TearDown unhooks the shared pointers, since they refer to members of the test
 * object.
 */
#pragma once
// The Ludo game manager on its scene object, fed real protobuf bytes of the Ludo messages, with
// the table's parts (window, four heads, dice, pieces, effects) installed as recording doubles
// whose calls are kept as text lines in order, and the message component's step counters read
// to see the queue released. The user is a signed-in account record of a chosen level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/log_engine_link.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "net/protocol/ludo.pb.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/framework/ui_hooks.h"

namespace gamemgrtest {

namespace L = KorvelDomino::Ludo;

// Every call of the table parts, as "part Name arg arg", in order.
using CallLog = ludonettest::PartsLog;

inline std::string S(int64_t v) { return std::to_string(v); }

class RecordingHead : public Game::Ludo::LudoHead {
 public:
  // The seat number is turned into text once and becomes part of the line's first word, so seat 2
  // writes lines that begin with "head2". The log is kept by reference and must outlive the head.
  RecordingHead(CallLog& log, int32_t seat) : log_(log), seat_(S(seat)) {}
  void SetBasicInfo(const L::PlayerShowInfo& info, int32_t colour, bool friendRoom) override {
    // Player 1001 with colour 2 on seat 0, outside a friend room, gives "head0 SetBasicInfo 1001 2
    // -". The dash keeps the number of words the same when a flag is false.
    log_.Add("head" + seat_ + " SetBasicInfo " + S(info.fplayerinfo().idx()) + " " + S(colour) + " " +
             (friendRoom ? "friend" : "-"));
  }
  void ShowChatOff(bool off) override { log_.Add("head" + seat_ + " ShowChatOff " + (off ? "on" : "off")); }
  void ShowBubble(const std::string& text) override { log_.Add("head" + seat_ + " ShowBubble " + text); }
  void SetBubbleSkin(int32_t skinId) override { log_.Add("head" + seat_ + " SetBubbleSkin " + S(skinId)); }
  void SetVoice(bool on) override { log_.Add("head" + seat_ + " SetVoice " + (on ? "on" : "off")); }
  void ShowLocalFrame(int32_t colour) override { log_.Add("head" + seat_ + " ShowLocalFrame " + S(colour)); }
  void CancelCount() override { log_.Add("head" + seat_ + " CancelCount"); }
  void StartRethrowCount() override { log_.Add("head" + seat_ + " StartRethrowCount"); }
  void StopRethrowCount() override { log_.Add("head" + seat_ + " StopRethrowCount"); }
  void SetRethrowPrice(int32_t price) override { log_.Add("head" + seat_ + " SetRethrowPrice " + S(price)); }
  void SetRethowNormal() override { log_.Add("head" + seat_ + " SetRethowNormal"); }
  void SetRethowGray() override { log_.Add("head" + seat_ + " SetRethowGray"); }

 private:
  CallLog& log_;
  std::string seat_;
};

class RecordingTable : public Game::Ludo::UILudo {
 public:
  explicit RecordingTable(CallLog& log) : log_(log) {
    for (int32_t i = 0; i < 4; ++i) heads_[i] = std::make_unique<RecordingHead>(log, i);
  }
  void HideRefresh() override { log_.Add("HideRefresh"); }
  // Only the call is noted here; the message's content does not reach the log, so a test cannot
  // check it through this line.
  void ShowMapProps(const L::GameMapPropChangeResponse&) override { log_.Add("ShowMapProps"); }
  void SetNoEntry(int32_t seat, bool show) override { log_.Add("SetNoEntry " + S(seat) + " " + (show ? "on" : "off")); }
  void SetPlayerLeft(int32_t seat, int32_t id, bool keep) override {
    log_.Add("SetPlayerLeft " + S(seat) + " " + S(id) + " " + (keep ? "keep" : "-"));
  }
  void OnSetWinStatus(int32_t seat, int32_t place) override { log_.Add("OnSetWinStatus " + S(seat) + " " + S(place)); }
  void StartCount(int32_t seat) override { log_.Add("StartCount " + S(seat)); }
  void UpdateMicro(bool on) override { log_.Add(std::string("UpdateMicro ") + (on ? "on" : "off")); }
  void ShowGameResult(bool won, const L::GameResultResponse&) override {
    log_.Add(std::string("ShowGameResult ") + (won ? "win" : "loss"));
  }
  Game::Ludo::LudoHead* GetHead(int32_t seat) override {
    // The range is tested before the cast, because a negative seat cast to size_t would become a
    // huge index. Seats 0 to 3 give a head that the table owns; -1 or 4 gives null.
    return seat >= 0 && seat < 4 ? heads_[static_cast<size_t>(seat)].get() : nullptr;
  }
  void SetPlayingLayout(bool playing) override { log_.Add(std::string("SetPlayingLayout ") + (playing ? "play" : "wait")); }
  void TurnBoard(int32_t colour) override { log_.Add("TurnBoard " + S(colour)); }
  void SetAutoMark(int32_t seat, bool show) override { log_.Add("SetAutoMark " + S(seat) + " " + (show ? "on" : "off")); }
  void ShowCombo(int32_t count) override { log_.Add("ShowCombo " + S(count)); }
  void ShowFightExp(int32_t value, int32_t chessId, bool mate) override {
    log_.Add("ShowFightExp " + S(value) + " " + S(chessId) + " " + (mate ? "mate" : "-"));
  }
  void ShowFinalEffect(int32_t position) override { log_.Add("ShowFinalEffect " + S(position)); }
  void ShowFinishExp(int32_t exp) override { log_.Add("ShowFinishExp " + S(exp)); }
  void RefreshMsgCount(int32_t count) override { log_.Add("RefreshMsgCount " + S(count)); }
  void RefreshLackDiamond() override { log_.Add("RefreshLackDiamond"); }

 private:
  CallLog& log_;
  std::array<std::unique_ptr<RecordingHead>, 4> heads_;
};

class RecordingDice : public Game::Ludo::DiceManager {
 public:
  explicit RecordingDice(CallLog& log) : log_(log) {}
  void UseGold(int32_t seat) override { log_.Add("dice UseGold " + S(seat)); }
  // The luck flag is written as 1 or 0, unlike the on/off words of the other dice lines, so
  // expected texts must use the digit.
  void RevertGold(int32_t seat, bool luck) override { log_.Add("dice RevertGold " + S(seat) + " " + (luck ? "1" : "0")); }
  void HideAllDices(int32_t seat) override { log_.Add("dice HideAllDices " + S(seat)); }
  void ShowDiceNums(const std::vector<int32_t>& nums, int32_t seat) override {
    std::string t;
    // The numbers are joined without a separator: {6, 6, 3} on seat 1 gives "dice ShowDiceNums 663
    // 1". An empty list leaves two spaces before the seat.
    for (int32_t n : nums) t += S(n);
    log_.Add("dice ShowDiceNums " + t + " " + S(seat));
  }
  void SetDiceSkin(int32_t seat, int32_t skin) override { log_.Add("dice SetDiceSkin " + S(seat) + " " + S(skin)); }
  void SetDiceInfo(int32_t seat, int32_t colour, int32_t id, bool local) override {
    log_.Add("dice SetDiceInfo " + S(seat) + " " + S(colour) + " " + S(id) + " " + (local ? "local" : "-"));
  }
  void ResetDice(int32_t seat) override { log_.Add("dice ResetDice " + S(seat)); }
  void Release() override { log_.Add("dice Release"); }
  // Answers yes for every argument and writes no line, so code that asks this first goes on as if
  // the throw were on show.
  bool ShowsThrowOf(int32_t) const override { return true; }
  void SetDiceActive(int32_t seat, bool active) override {
    log_.Add("dice SetDiceActive " + S(seat) + " " + (active ? "on" : "off"));
  }
  void AddGoldDice(int32_t seat) override { log_.Add("dice AddGoldDice " + S(seat)); }
  void ShowGoldDice(int32_t seat) override { log_.Add("dice ShowGoldDice " + S(seat)); }

 private:
  CallLog& log_;
};

class RecordingPieces : public Game::Ludo::PieceManager {
 public:
  explicit RecordingPieces(CallLog& log) : log_(log) {}
  void ChessMove(const L::ChessMoveResponse&, bool) override { log_.Add("pieces ChessMove"); }
  void ChessCanMoveList(const L::GameChessCanMoveListResponse& list) override {
    // Only the number of items is kept, so two lists of equal length give the same line.
    log_.Add("pieces ChessCanMoveList " + S(list.item_size()));
  }
  void NetRevert(const L::GameRoomData&) override { log_.Add("pieces NetRevert"); }
  void InsPieces(const L::PlayerColorSelect& p, int32_t seat, int32_t skin) override {
    log_.Add("pieces InsPieces " + S(p.idx()) + " " + S(seat) + " " + S(skin));
  }
  void SetPieceHomeLeft(int32_t colour, int32_t seat) override {
    log_.Add("pieces SetPieceHomeLeft " + S(colour) + " " + S(seat));
  }
  void OnPlayerLeft(int32_t colour, bool local) override {
    log_.Add("pieces OnPlayerLeft " + S(colour) + " " + (local ? "local" : "-"));
  }
  void OnPlayerSelected(int32_t colour, int32_t chessId) override {
    log_.Add("pieces OnPlayerSelected " + S(colour) + " " + S(chessId));
  }
  void Release() override { log_.Add("pieces Release"); }
  // Ids 0 to 15 count as present, which is four pieces for each of four colours. A test that needs
  // an unknown piece can use 16 or a negative id.
  bool HasPiece(int32_t chessId) const override { return chessId >= 0 && chessId < 16; }
  // No piece is ever reported as moving, so a caller that waits for a move to end has nothing to
  // wait for here.
  bool IsPieceMoving(int32_t) const override { return false; }
  void AddPieceGridEvent(int32_t chessId, const L::GridEventResponse&) override {
    log_.Add("pieces AddPieceGridEvent " + S(chessId));
  }
  void GetLink(int32_t id, int32_t link, int32_t area, int32_t grid) override {
    log_.Add("pieces GetLink " + S(id) + " " + S(link) + " " + S(area) + " " + S(grid));
  }
  void ReleaseLink(int32_t id, int32_t area, int32_t grid) override {
    log_.Add("pieces ReleaseLink " + S(id) + " " + S(area) + " " + S(grid));
  }
  // Gives the test's chosen number whatever the arguments are, and leaves no line in the log.
  int32_t CheckPieceCountInMap(int32_t, int32_t) const override { return captured; }
  // The parameter has a trailing underscore to keep it apart from the public field captured, which
  // holds the count returned above.
  void ShowPieceEmoji(int32_t id, bool captured_) override {
    log_.Add("pieces ShowPieceEmoji " + S(id) + " " + (captured_ ? "captured" : "capturer"));
  }
  // The mask keeps the index inside the array of four: colour 3 reads slot 3, and colour 5 reads
  // slot 1.
  int32_t FinishedCount(int32_t colour) const override { return finished[static_cast<size_t>(colour & 3)]; }

  int32_t captured = 1;
  std::array<int32_t, 4> finished{0, 0, 0, 0};

 private:
  CallLog& log_;
};

class RecordingEffects : public Game::Ludo::MagicEffectManager {
 public:
  explicit RecordingEffects(CallLog& log) : log_(log) {}
  void ResetEffect() override { log_.Add("fx ResetEffect"); }
  void FlyMagicDice(int32_t chessId, int32_t seat, std::function<void()> landed) override {
    log_.Add("fx FlyMagicDice " + S(chessId) + " " + S(seat));
    // The callback is stored and not run, so the test decides when the dice lands by calling
    // pendingLanding. A second flight replaces the first callback, and before any flight the
    // function is empty and must not be called.
    pendingLanding = std::move(landed);
  }
  std::function<void()> pendingLanding;

 private:
  CallLog& log_;
};

// A player of an entry: id, server seat number, colour, nickname.
struct Seat {
  int32_t id;
  int32_t sitNum;
  int32_t area;
  std::string name = "";
};

class GameManagerTest : public testsupport::EngineTest {
 protected:
  static constexpr int32_t kUserId = 1001;
  static constexpr int64_t kRoomId = 777001;

  void SetUp() override {
    testsupport::EngineTest::SetUp();
    // The game's log lines reach the engine's log, where the capture reads them.
    core::LinkDebugerToEngine();
    auto cfg = std::make_shared<LogConfig>();
    cfg->loggerEnum = LoggerType::Vant;
    cfg->enableSave = false;
    Debuger::InitSettings(cfg);
    // The current world is a static that outlives the test, so its value is kept here and put back
    // in TearDown.
    savedWorld_ = WorldManager::curWorldEnum;
    WorldManager::curWorldEnum = WorldEnum::LudoWorld;
    GameData::Create();
    user.SetId(kUserId);
    user.SetLevel(2);
    user.SetDiamond(500);
    Game::Hall::HallWorld::UserData = &user;
    // The user and the recorders are in place before the manager component is added below, so
    // anything it looks up from its first moment on finds them.
    Game::Ludo::UILudo::Inst = &table;
    Game::Ludo::DiceManager::Inst = &dice;
    Game::Ludo::PieceManager::Inst = &pieces;
    Game::Ludo::MagicEffectManager::Inst = &effects;
    // Sounds go into the same log as the part calls, which lets a test check a sound's place among
    // them. Only the path is kept. The lambda holds this, so TearDown must clear the hook.
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) {
      calls.Add("sound " + path);
    };
    net = Game::Ludo::LudoNet::Inst();
    mgrObject = engine::GameObject::Create("LudoWorld");
    mgr = mgrObject->AddComponent<Game::Ludo::LDGameManager>();
    // Adding the component must also have made it the static Inst; otherwise code that goes
    // through Inst would reach a different manager from the one the test drives.
    ASSERT_EQ(Game::Ludo::LDGameManager::Inst, mgr);
  }

  void TearDown() override {
    // The manager goes first, and a frame runs while the recorders, the user and the game data are
    // still hooked up, so calls made during its removal still have their targets. Only then are
    // the pointers cleared.
    engine::Object::Destroy(mgrObject);
    Frame();
    Game::Ludo::LudoNet::DestroyInstance();
    Game::Ludo::UILudo::Inst = nullptr;
    Game::Ludo::DiceManager::Inst = nullptr;
    Game::Ludo::PieceManager::Inst = nullptr;
    Game::Ludo::MagicEffectManager::Inst = nullptr;
    Trelm::UIFramwork::UIHooks::playSound = nullptr;
    Game::Hall::HallWorld::UserData = nullptr;
    GameData::Release();
    WorldManager::curWorldEnum = savedWorld_;
    testsupport::EngineTest::TearDown();
  }

  // Real bytes of a message, parsed back as the message component does.
  template <class M>
  static M Wire(const M& m) {
    std::string bytes;
    // These checks are EXPECT because ASSERT returns without a value and cannot be used in a
    // function that returns a message. After a failure the test goes on with whatever was parsed.
    EXPECT_TRUE(m.SerializeToString(&bytes));
    M back;
    EXPECT_TRUE(back.ParseFromString(bytes));
    return back;
  }

  static L::PlayerShowInfo Show(const Seat& s) {
    L::PlayerShowInfo p;
    p.mutable_fplayerinfo()->set_idx(s.id);
    p.mutable_fplayerinfo()->set_nikename(s.name.empty() ? "n" + S(s.id) : s.name);
    p.set_sitnum(s.sitNum);
    p.set_area(static_cast<L::ChessMapArea>(s.area));
    // The skin ids are derived from the last two digits of the player id, so they can be
    // predicted: 1001 gets 12001, 13001 and 14001, and 2002 gets 12002, 13002 and 14002. Ids that
    // share those digits share skins.
    p.set_chessskinid(12000 + s.id % 100);
    p.set_diceskinid(13000 + s.id % 100);
    p.set_talkskinid(14000 + s.id % 100);
    return p;
  }

  static L::QuickEnterRoomResponse Room(const std::vector<Seat>& seats, int32_t isPublic = 0, int32_t cost = 100) {
    L::QuickEnterRoomResponse r;
    r.set_command(L::LudoCommand(20));
    r.set_roomid(kRoomId);
    r.set_roomtype(KorvelDomino::Dictionary::GameType(2));
    r.set_group(KorvelDomino::Dictionary::GameGroup(1));
    r.set_status(L::GameIng);
    r.set_showroomid(4455);
    r.set_ispublic(isPublic);
    r.set_cost(cost);
    r.set_sceneid(3);
    r.set_configexpfight(7);
    r.set_configexpend(20);
    r.set_configexpwin(30);
    for (const auto& s : seats) *r.mutable_player()->add_player() = Show(s);
    // The game data holds a single piece, id 5, whoever is seated, so the entry is never without a
    // piece on record.
    r.mutable_gamedata()->add_chess()->set_chessid(5);
    return r;
  }

  // The login (user's id), then the entry.
  void Enter(const std::vector<Seat>& seats, int32_t isPublic = 0) {
    L::PlayerInfo me;
    me.mutable_playershowinfo()->mutable_fplayerinfo()->set_idx(kUserId);
    me.mutable_playershowinfo()->mutable_fplayerinfo()->set_nikename("Me");
    mgr->OnPlayerInfoChanged(&me);
    // The cost is not passed on, so an entry made this way has Room's default of 100.
    mgr->SetGameInfo(Wire(Room(seats, isPublic)));
  }

  void Colours(const std::vector<std::pair<int32_t, int32_t>>& idColour) {
    // A separate first pass sets the user's own colour wherever it stands in the list. With
    // {{2002, 1}, {1001, 3}}, m_meArea is already 3 when the colour of 2002 is handed over. If the
    // user is not listed, m_meArea keeps its value.
    for (const auto& [id, colour] : idColour)
      if (id == kUserId) mgr->m_meArea = colour;
    for (const auto& [id, colour] : idColour) {
      L::PlayerColorSelect c;
      c.set_idx(id);
      c.set_color(static_cast<L::ChessMapArea>(colour));
      mgr->UserSelectColor(Wire(c));
    }
  }

  static L::GamePlayerStatusResponse Status(int32_t id, L::PlayerTurnStatus st, int32_t cost = 0) {
    L::GamePlayerStatusResponse m;
    m.set_idx(id);
    m.set_status(st);
    m.set_costdiamond(cost);
    return Wire(m);
  }

  static L::GridEventResponse Grid(int32_t id, L::ChessEvent ev, int32_t chessId, int32_t area = 1, int32_t grid = 4,
                                   L::Buff buff = L::BuffNone) {
    L::GridEventResponse m;
    m.set_idx(id);
    m.set_event(ev);
    m.set_chessid(chessId);
    m.set_area(static_cast<L::ChessMapArea>(area));
    m.set_gridposition(grid);
    // The link id is always one above the piece id: piece 5 is linked with 6. Tests that expect a
    // GetLink line can count on that number.
    m.set_chesslinkid(chessId + 1);
    m.set_buff(buff);
    return Wire(m);
  }

  // Opens a queue step, runs the call, and gives how many times the step was finished.
  template <class F>
  int64_t Releases(F&& run) {
    // Start is set one above done, so exactly one step is open whatever ran before. With done at
    // 4, start becomes 5; one finish moves done to 5 and the result is 1. A result of 0 means the
    // step is still open, and 2 means it was finished twice.
    net->m_msgStartCount = net->m_msgDoneCount + 1;
    const int64_t before = net->m_msgDoneCount;
    run();
    return net->m_msgDoneCount - before;
  }

  testsupport::LogCapture log;
  // Must stay above the recorders: members are built in the order of declaration and destroyed in
  // reverse, and each recorder keeps a reference to this log.
  CallLog calls;
  RecordingTable table{calls};
  RecordingDice dice{calls};
  RecordingPieces pieces{calls};
  RecordingEffects effects{calls};
  Game::Hall::UserDataMgr user;
  // This pointer and the two below are not owned here. TearDown destroys what they point to, so
  // they are valid only between SetUp and TearDown.
  Game::Ludo::LudoNet* net = nullptr;
  engine::GameObject* mgrObject = nullptr;
  Game::Ludo::LDGameManager* mgr = nullptr;

 private:
  WorldEnum savedWorld_ = WorldEnum::LoginWorld;
};

}  // namespace gamemgrtest
