// The Ludo seat heads "Game/Heads/0".."3" of the table window's packed template, in the room entered through the hall's matching, on the fake clock: the turn
// countdown, the re-throw button, the experience pop-up, the crown, the speaking indicator, the
// chat bubble, the avatar tap (an injected click) and the seat and auto-mark faults.
#include <gtest/gtest.h>

#include <cmath>

#include "core/event_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "assets/assets_manager.h"
#include "games/ludo/ludo_fixture.h"
#include "games/ludo/ludo_head.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_hooks.h"
#include "core/util/vant_helper.h"
#include "hall/game_data.h"
#include "engine/tween/tween.h"
#include "engine/anim/particle_system.h"
#include "engine/resources/texture2d.h"
#include "account/heads/head_ctrl.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"

namespace ludoheadtest {

using namespace ludonettest;
using Game::Ludo::LudoHead;
using Trelm::UIFramwork::UIHooks;

constexpr const char* kTable = "Assets/GameData/Ludo/Prefabs/Window/UILudo";
constexpr const char* kHeads = "UIContent/UILudo/Game/Heads";

// The recording table, with the real heads and what the heads ask of the table.
class HeadTable : public RecordingTable {
 public:
  explicit HeadTable(PartsLog& log) : RecordingTable(log), log_(log) {}
  Game::Ludo::LudoHead* GetHead(int32_t seat) override { return seat >= 0 && seat < 4 ? heads[seat] : nullptr; }
  bool ReThrowOn() const override { return reThrow; }
  void ShowUndoDice(bool show) override { log_.Add(std::string("ShowUndoDice ") + (show ? "on" : "off")); }
  void SetAutoMark(int32_t seat, bool show) override { log_.Add("SetAutoMark " + N(seat) + (show ? " on" : " off")); }
  LudoHead* heads[4] = {};
  bool reThrow = true;

 private:
  PartsLog& log_;
};

class LudoHeadTest : public LudoStartedTest {
 protected:
  void SetUp() override {
    CopyContent(std::string(kTable) + ".prefab");
    for (const char* c : {"red", "green", "yellow", "blue"}) {
      CopyContent(std::string("Assets/GameData/Ludo/Texture/LudoLoad/ludo_haedframe_") + c + ".png");
      CopyContent(std::string("Assets/GameData/Ludo/Texture/LudoLoad/ludo-board-") + c + ".png");
    }
    for (const char* f : {"_LudoLoad.spriteatlas", "ludo_gd_r.png", "ludo_gd_g.png", "ludo_gd_y.png", "ludo_gd_b.png"})
      CopyContent(std::string("Assets/GameData/Ludo/Texture/LudoLoad/") + f);
    for (const char* f : {"_Ludo.spriteatlas", "crown_3.png", "crown_4.png"})
      CopyContent(std::string("Assets/GameData/Ludo/Texture/Ludo/") + f);
    moreBundles = R"({"name": "ludotexture", "assets": ["Assets/GameData/Ludo/Texture/"]})";
    moreTexts = R"({"Key": "Free", "value": "Free"}, {"Key": "Lack", "value": "Lack"}, {"Key": "IMHere", "value": "Here"})";
    moreToasts = R"({"key": "LessDiamondNum", "value": "Not enough diamonds", "toastEnum": 0, "showErrorCode": false})";
    LudoStartedTest::SetUp();
    if (HasFatalFailure()) return;
    savedSound_ = UIHooks::playSound;
    UIHooks::playSound = [this](const std::string& path, int32_t, float) {
      sounds.push_back({engine::Time::time(), path});
    };
    Game::Hall::GamePlayerInfoWindow::HideWindow();
    es = engine::EventSystem::current();
    if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::CreateUI("LudoTable");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // A dark table under the heads, so their light texts show.
    engine::GameObject* felt = engine::GameObject::CreateUI("Felt", canvas->transform());
    felt->rectTransform()->SetAnchorMin({0, 0});
    felt->rectTransform()->SetAnchorMax({1, 1});
    felt->rectTransform()->SetSizeDelta({0, 0});
    felt->AddComponent<engine::Image>()->SetColor(engine::Color(0.08f, 0.2f, 0.14f, 1));
    // The table's heads, out of the whole window, on this screen.
    engine::GameObject* pending = engine::GameObject::CreateUI("Pending", canvas->transform());
    pending->SetActive(false);
    engine::GameObject* window = AssetsManager::Instance().InstansObj(kTable, pending->transform(), true, true, false);
    ASSERT_NE(window, nullptr) << "the table's template did not load";
    engine::Transform* found = window->transform()->Find(kHeads);
    ASSERT_NE(found, nullptr);
    heads = found->gameObject();
    heads->transform()->SetParent(canvas->transform(), false);
    heads->transform()->SetLocalScale({0.5f, 0.5f, 1});
    for (int i = 0; i < 4; ++i) {
      engine::Transform* t = heads->transform()->Find(std::to_string(i));
      ASSERT_NE(t, nullptr);
      table.heads[i] = t->gameObject()->GetComponent<LudoHead>();
      ASSERT_NE(table.heads[i], nullptr) << "head " << i;
      table.heads[i]->Wake();
    }
    spare = engine::Object::Instantiate(heads->transform()->Find("1")->gameObject(), pending->transform());
    Game::Ludo::UILudo::Inst = &table;
  }
  void TearDown() override {
    UIHooks::playSound = savedSound_;
    if (canvas) engine::Object::DestroyImmediate(canvas);
    LudoStartedTest::TearDown();
  }

  // A copy of a table head under another name, made before it wakes.
  engine::GameObject* MakeHead(const std::string& name) {
    engine::GameObject* go = spare;
    if (!go) return nullptr;
    go->SetName(name);
    go->transform()->SetParent(heads->transform(), false);
    return go;
  }
  LudoHead* H(int seat) { return table.heads[seat]; }
  void Fill(int seat, int32_t id, L::ChessMapArea colour) { H(seat)->SetBasicInfo(Player(id, seat, colour), colour, false); }
  // Sounds of that name, as seconds from `from`, rounded to tenths.
  std::vector<float> SoundTimes(const std::string& path, float from) const {
    std::vector<float> out;
    for (const auto& s : sounds)
      if (s.what == path) out.push_back(std::round((s.time - from) * 10) / 10);
    return out;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  engine::Vector2 ScreenOf(engine::GameObject* go) const {
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    go->rectTransform()->GetWorldCorners(corners);
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  void Tap(engine::GameObject* go) {
    es->InjectClick(ScreenOf(go));
    Frame();
  }

  struct Timed {
    float time;
    std::string what;
  };
  std::vector<Timed> sounds;
  HeadTable table{parts};
  engine::EventSystem* es = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* heads = nullptr;
  engine::GameObject* spare = nullptr;

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

// A 10 s turn: the last-seconds sound at 3, 2, 1 and 0 seconds left, then the tick stops; the
// label counts down from 10 to 1 and pops (starts from scale 0) at each change.
TEST_F(LudoHeadTest, TheTurnCountdownCountsTenToOneWithTheLastSecondsSounds) {
  Fill(1, 2002, L::Yellow);
  LudoHead* h = H(1);
  const float start = engine::Time::time();
  h->StartCount();
  std::vector<std::string> labels;
  bool poppedEach = true;
  engine::Text* label = h->countText.Get();
  ASSERT_NE(label, nullptr);
  for (float t = 0; t < 12.0f; t += 1.0f / 64) {
    Frame(1.0f / 64);
    if (!h->countObj->activeSelf()) continue;
    if (labels.empty() || labels.back() != label->text()) {
      if (!label->text().empty()) {
        labels.push_back(label->text());
        // The change starts the pop from nothing.
        if (label->transform()->localScale().x > 0.9f) poppedEach = false;
      }
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_TRUE(poppedEach);
  // The tick first runs 0.1 s after the start, then every second: 3 s are left at 6.1 s.
  EXPECT_EQ(SoundTimes("Assets/GameData/Sounds/last_sec", start), (std::vector<float>{6.1f, 7.1f, 8.1f, 9.1f}));
  EXPECT_FALSE(h->countObj->activeSelf());
  // The tick has stopped: nothing more plays.
  Run(5.0f);
  EXPECT_EQ(SoundTimes("Assets/GameData/Sounds/last_sec", start).size(), 4u);
}

// The re-throw button: pressed late in its own countdown (fill below 0.08) it opens the undo
// window; pressed earlier while the turn countdown runs it sends the re-throw.
TEST_F(LudoHeadTest, ARethrowPressedLateOpensTheUndoWindowAndEarlierSendsIt) {
  Fill(0, kUserId, L::Red);
  gm()->m_remain = 3;
  gm()->m_turnRemain = 1;
  gm()->m_localGold = 100;
  LudoHead* h = H(0);
  h->SetRethrowDiamond(10);
  struct Case {
    float pressAt;
    bool sends;
  };
  for (const Case c : {Case{1.84f, false}, Case{0.5f, true}}) {
    parts.Clear();
    const size_t before = Operates().size();
    h->StartCount();
    h->StartRethrowCount();
    Run(c.pressAt);
    Tap(h->refreshObj.Get());
    if (c.sends) {
      ASSERT_TRUE(Until([&] { return Operates().size() > before; }));
      EXPECT_EQ(Operates().back().operate(), L::ResetThrow);
      EXPECT_FALSE(parts.Has("ShowUndoDice on"));
    } else {
      EXPECT_TRUE(parts.Has("ShowUndoDice on")) << "pressed at " << c.pressAt;
      EXPECT_EQ(Operates().size(), before);
    }
    h->StopRethrowCount();
    h->CancelCount();
  }
}

// Cost 0 reads "Free"; a cost above the diamonds reads "Lack" and the next press toasts.
TEST_F(LudoHeadTest, ARethrowCostReadsFreeOrLackAndALackingPressToasts) {
  Fill(0, kUserId, L::Red);
  gm()->m_remain = 3;
  gm()->m_turnRemain = 1;
  gm()->m_localGold = 5;
  LudoHead* h = H(0);
  h->SetRethrowDiamond(0);
  EXPECT_EQ(h->refreshText->text(), "Free");
  EXPECT_FALSE(h->refreshGreyObj->activeSelf());
  h->SetRethrowDiamond(6);
  EXPECT_EQ(h->refreshText->text(), "Lack");
  EXPECT_TRUE(h->refreshGreyObj->activeSelf());
  Tap(h->refreshObj.Get());
  EXPECT_EQ(ToastText(), "Not enough diamonds");
  EXPECT_FALSE(parts.Has("ShowUndoDice on"));
  // No re-throw left in the game: "Lack" whatever the diamonds.
  gm()->m_remain = 0;
  gm()->m_localGold = 100;
  h->SetRethrowDiamond(1);
  EXPECT_EQ(h->refreshText->text(), "Lack");
}

// A gain above the day's allowance shows the cut amount with the limit toast; the next shows nothing.
TEST_F(LudoHeadTest, AnExperienceGainAboveTheAllowanceIsCutAndTheNextShowsNothing) {
  Fill(0, kUserId, L::Red);
  Game::Ludo::LudoDefine::SetExpSurplus(5);
  LudoHead* h = H(0);
  h->ShowExp(8);
  EXPECT_EQ(h->expText->text(), "Exp+5");
  EXPECT_TRUE(h->expObj->activeSelf());
  EXPECT_EQ(ToastText(), "Experience limit");
  EXPECT_EQ(SoundTimes("Assets/GameData/Sounds/exp_add", 0).size(), 1u);
  h->expObj->SetActive(false);
  h->ShowExp(3);
  EXPECT_FALSE(h->expObj->activeSelf());
  EXPECT_EQ(h->expText->text(), "Exp+5");
}

// Rank 1 shows "crown_3"; rank 2 shows "crown_4" only with three or more players.
TEST_F(LudoHeadTest, RankTwoInATwoPlayerRoomShowsNoCrown) {
  struct Case {
    int32_t players, rank;
    const char* crown;  // null: none
  };
  for (const Case c : {Case{2, 2, nullptr}, Case{4, 2, "crown_4"}, Case{2, 1, "crown_3"}, Case{4, 3, nullptr}}) {
    GameData::Instance().m_ldRoomInfo.playerNum = c.players;
    Fill(1, 2002, L::Yellow);
    LudoHead* h = H(1);
    h->crownImage->gameObject()->SetActive(false);
    h->goldGroup->SetActive(false);
    h->OnSetWinStatus(c.rank);
    const bool shown = h->crownImage->gameObject()->activeInHierarchy();
    EXPECT_EQ(shown, c.crown != nullptr) << c.players << " players, rank " << c.rank;
    if (c.crown && shown) {
      ASSERT_NE(h->crownImage->sprite(), nullptr);
      EXPECT_EQ(h->crownImage->sprite()->name(), c.crown);
    }
  }
}

// Speaker "0" is the local user: only the own head lights; another id lights its own head.
TEST_F(LudoHeadTest, SpeakerZeroLightsOnlyTheOwnHead) {
  Fill(0, kUserId, L::Red);
  Fill(2, 2002, L::Yellow);
  auto lit = [&](int s) { return H(s)->voiceValve && H(s)->voiceValve->emission.enabled; };
  EventManager::Instance().VoiceVolumeIndicated.Invoke("0", 40.0f);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(2));
  EventManager::Instance().VoiceVolumeIndicated.Invoke("2002", 40.0f);
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(lit(2));
  // The indicator goes off by itself 5 s after speech was shown.
  Run(5.2f);
  EXPECT_FALSE(lit(2));
}

// A chat line: looked up as a phrase, cut to 98, broken at 14; a short one is padded; the
// bubble hides after 3 s.
TEST_F(LudoHeadTest, AChatLineIsCutBrokenOrPaddedAndHidesAfterThreeSeconds) {
  Fill(2, 2002, L::Yellow);
  LudoHead* h = H(2);
  h->ShowChat("hi");
  EXPECT_EQ(h->msgText->text(), "  hi ");
  EXPECT_TRUE(h->msgObj->activeSelf());
  const std::string longLine(120, 'a');
  h->ShowChat(longLine);
  const std::string shown = h->msgText->text();
  EXPECT_EQ(shown, VantHelper::AutoNewLine(VantHelper::OptimizeTxt(longLine, 98), 14));
  EXPECT_NE(shown.find('\n'), std::string::npos);
  Run(2.5f);
  EXPECT_TRUE(h->msgObj->activeSelf());
  Run(2.0f);
  EXPECT_FALSE(h->msgObj->activeSelf());
}

// The avatar tap opens the player card beside the avatar, placed by the card's own size, for each
// seat: towards the table's middle from the seat's corner (0 lower left, 1 upper left, 2 upper
// right, 3 lower right), above a lower head and below an upper one.
TEST_F(LudoHeadTest, TheAvatarTapOpensThePlayerCardBesideTheAvatarForEachSeat) {
  using Card = Game::Hall::GamePlayerInfoWindow;
  const int32_t ids[4] = {kUserId, 2002, 2003, 2004};
  const L::ChessMapArea colours[4] = {L::Red, L::Green, L::Yellow, L::Blue};
  struct Place {
    float sx, sy, gap;
  };
  const Place places[4] = {{1, 1, 30}, {1, -1, 80}, {-1, -1, 80}, {-1, 1, 30}};
  for (int s = 0; s < 4; ++s) {
    Fill(s, ids[s], colours[s]);
    Card::HideWindow();
    engine::GameObject* mask = H(s)->headButton->gameObject();
    Tap(mask);
    ASSERT_NE(Card::ShownOpening(), nullptr) << "seat " << s;
    const Card::Opening c = *Card::ShownOpening();
    EXPECT_EQ(c.game, GameID::LUDO);
    EXPECT_EQ(c.userId, ids[s]);
    EXPECT_EQ(c.type, Game::Hall::PlayerInfoType::GamePlayer);
    const engine::Vector3 avatar = H(s)->headGroup->transform()->localPosition() + H(s)->transform()->localPosition();
    EXPECT_FLOAT_EQ(c.position.x, avatar.x + places[s].sx * (Card::CardWidth / 2 - 10)) << "seat " << s;
    EXPECT_FLOAT_EQ(c.position.y, avatar.y + places[s].sy * (places[s].gap + Card::CardHeight / 2)) << "seat " << s;
    // The mute callback keeps the mute list.
    ASSERT_TRUE(c.onMuteChanged);
    c.onMuteChanged(true);
    EXPECT_TRUE(GameData::Instance().IsMuted(ids[s]));
    c.onMuteChanged(false);
    EXPECT_FALSE(GameData::Instance().IsMuted(ids[s]));
  }
}

// The auto-play mark comes back on a refilled head whenever its auto flag is set, whatever the colour.
TEST_F(LudoHeadTest, ARefilledHeadShowsTheAutoMarkForAnyColourWhileItsFlagIsSet) {
  for (const L::ChessMapArea colour : {L::Red, L::Green, L::Yellow, L::Blue}) {
    LudoHead* h = H(0);
    h->SetAutoStatus(true);
    h->robotObj->SetActive(false);
    h->SetBasicInfo(Player(kUserId, 0, colour), colour, false);
    EXPECT_TRUE(h->robotObj->activeSelf()) << "colour " << colour;
    h->SetAutoStatus(false);
    h->SetBasicInfo(Player(kUserId, 0, colour), colour, false);
    EXPECT_FALSE(h->robotObj->activeSelf()) << "colour " << colour;
  }
}

// A head whose name is no seat 0-3 logs and ignores its seat operations; a colour outside 0-3 too.
TEST_F(LudoHeadTest, AHeadOutsideSeatsZeroToThreeIgnoresItsSeatOperations) {
  engine::GameObject* go = MakeHead("4");
  ASSERT_NE(go, nullptr);
  LudoHead* h = go->GetComponent<LudoHead>();
  h->Wake();
  EXPECT_EQ(h->seat, -1);
  h->SetBasicInfo(Player(2002, 4, L::Yellow), 2, false);
  h->StartCount();
  h->ShowChat("hello");
  EXPECT_EQ(h->m_playerId, 0);
  EXPECT_FALSE(h->countObj->activeSelf());
  EXPECT_FALSE(h->msgObj->activeSelf());
  H(1)->SetBasicInfo(Player(2002, 1, L::Yellow), 4, false);
  EXPECT_EQ(H(1)->m_playerId, 0);
}

}  // namespace ludoheadtest

namespace ludoheadtest {

// The four heads at entry: names and colour frames drawn; checked on the screenshot.
TEST_F(LudoHeadTest, AtEntryFourHeadsShowTheirNamesAndColourFrames) {
  const int32_t ids[4] = {kUserId, 2002, 2003, 2004};
  const L::ChessMapArea colours[4] = {L::Red, L::Green, L::Yellow, L::Blue};
  for (int s = 0; s < 4; ++s) Fill(s, ids[s], colours[s]);
  // The own head's greeting bubble would cover its neighbours' names.
  H(0)->msgObj->SetActive(false);
  auto shot = testsupport::Screenshot("ludo_heads");
  ASSERT_NE(shot, nullptr);
  const engine::Color32 expected[4] = {{220, 50, 50, 255}, {40, 180, 70, 255}, {240, 200, 30, 255}, {40, 110, 230, 255}};
  for (int s = 0; s < 4; ++s) {
    engine::Image* frame = H(s)->frameImage.Get();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->sprite(), nullptr) << "seat " << s;
    const engine::RectInt r = testsupport::ScreenRectOf(frame);
    // A point on the ring, left of the avatar's middle.
    const engine::Color32 c = shot->GetPixel32(r.x + 2, r.y + r.height / 2);
    auto near = [](int a, int b) { return (a > b ? a - b : b - a) <= 30; };
    EXPECT_TRUE(near(c.r, expected[s].r) && near(c.g, expected[s].g) && near(c.b, expected[s].b))
        << "seat " << s << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_TRUE(testsupport::DrawsText(H(s)->nameText.Get(), VantHelper::OptimizeName("P" + std::to_string(ids[s]), 5, 1, true),
                                       testsupport::Ink::LighterThan(200)))
        << "seat " << s;
  }
}

}  // namespace ludoheadtest

namespace ludoheadtest {

// In a local game the far seats face the players across the phone: seats 1 and 2 mirrored,
// the voice hidden; seat 3 stays as it is.
TEST_F(LudoHeadTest, InALocalGameSeatsOneAndTwoAreMirrored) {
  GameData::Instance().m_ldRoomInfo.isLocal = true;
  struct Case {
    const char* name;
    bool mirrored;
  };
  for (const Case c : {Case{"1", true}, Case{"2", true}, Case{"3", false}}) {
    engine::GameObject* pending = engine::GameObject::CreateUI("Pending", canvas->transform());
    pending->SetActive(false);
    engine::GameObject* go = engine::Object::Instantiate(spare, pending->transform());
    go->SetName(c.name);
    go->transform()->SetParent(heads->transform(), false);
    LudoHead* h = go->GetComponent<LudoHead>();
    ASSERT_NE(h, nullptr);
    h->Wake();
    ASSERT_TRUE(h->isLocalGame);
    const engine::Vector3 face = h->headCtrl->transform()->localScale();
    const engine::Vector3 left = h->leftObj->transform()->localScale();
    EXPECT_EQ(face.y, c.mirrored ? -1.0f : 1.0f) << c.name;
    EXPECT_EQ(left.x, c.mirrored ? -1.0f : 1.0f) << c.name;
    EXPECT_FALSE(h->voiceObj->activeSelf()) << c.name;
  }
  GameData::Instance().m_ldRoomInfo.isLocal = false;
}

}  // namespace ludoheadtest
