/*
 * Brings up the real Ludo table window for tests and gives them ways to look at it and touch it.
 * SetUp lays out content first, then runs the base room setup, then clears the manager instances
 * and installs the voice and sound recorders. Seat must follow, because the table opens only
 * through the messages it pushes. After that, the lookups start from the table's current window
 * transform, and taps turn an element's rectangle into a screen point for the event system.
 */
#include "games/ludo/table_window_fixture.h"

#include <filesystem>

#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "hall/game_data.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "support/packed_content.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace ludotabletest {

using Game::Ludo::DiceManager;
using Game::Ludo::PieceManager;
using Game::Ludo::UILudo;
using Trelm::UIFramwork::UIHooks;

namespace {

std::string ContentFile(const std::string& rel) {
  auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / rel);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Fractions are cut off, not rounded: (10.9, 5.2) reads pixel (10, 5).
engine::Color32 PixelAt(const engine::Texture2D& shot, engine::Vector2 p) {
  return shot.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
}

// The limit is inclusive and alpha is not compared. With slack 30, a channel expected at 150
// accepts 120 to 180.
bool Near(engine::Color32 a, engine::Color32 b, int slack) {
  return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

void LudoTableTest::SetUp() {
  const std::string window = std::string(kWindowFolder) + "UILudo.prefab";
  auto tpl = nlohmann::json::parse(ContentFile(window));
  // A derived fixture has to set editTemplate before calling this SetUp; the template is written
  // right after and not read again here.
  if (editTemplate) editTemplate(tpl);
  content.Write(window, tpl.dump(1));
  // The templates it nests, the board's pictures and the table's sounds.
  const std::filesystem::path src(KORVEL_CONTENT_DIR);
  for (const char* dir : {"Assets/GameData/Ludo/Prefabs", "Assets/GameData/Ludo/Texture", "Assets/GameData/Ludo/Sounds",
                          "Assets/GameData/Common/Texture/Battle"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / dir)) {
      // Paths are made relative to the content root with forward slashes so they compare equal to
      // `window`. Without that check the copy would overwrite the edited template.
      const std::string rel = std::filesystem::relative(e.path(), src).generic_string();
      if (e.is_regular_file() && rel != window) CopyContent(rel);
    }
  // Entries a derived fixture has already put in moreBundles are kept, joined after these with a
  // comma only when there are some.
  moreBundles = R"({"name": "ludotexture", "assets": ["Assets/GameData/Ludo/Texture/", "Assets/GameData/Common/Texture/"]},
    {"name": "ludosounds", "assets": ["Assets/GameData/Ludo/Sounds/"]})" +
                (moreBundles.empty() ? std::string() : ", " + moreBundles);
  moreTexts = R"({"Key": "OpenMicro", "value": "Allow the microphone in the settings"})" +
              (moreTexts.empty() ? std::string() : ", " + moreTexts);
  LudoTest::SetUp();
  // A fatal failure in the base setup returns only from that function, so it has to be checked
  // here.
  if (HasFatalFailure()) return;
  // The window and its own parts stand in for the recording ones.
  UILudo::Inst = nullptr;
  DiceManager::Inst = nullptr;
  PieceManager::Inst = nullptr;
  // The voice channel of the Agora adapter, whatever an earlier room chose; no chat ban or chat
  // switch-off kept from an earlier sign-in.
  VoiceManager::Instance().SetChannelType(RTCChannelType::Agora);
  engine::PlayerPrefs::DeleteKey(GameData::kBanTalkKey);
  engine::PlayerPrefs::DeleteKey("gameChatOff" + std::to_string(kUserId));
  voice = engine::GameObject::Create("Voice")->AddComponent<RecordingVoice>();
  savedSound_ = UIHooks::playSound;
  UIHooks::playSound = [this](const std::string& path, int32_t, float) {
    sounds.emplace_back(engine::Time::time(), path);
  };
  es = engine::EventSystem::current();
  if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

// The hook is put back before the room goes down, because the recording lambda holds this
// fixture's pointer.
void LudoTableTest::TearDown() {
  UIHooks::playSound = savedSound_;
  LudoTest::TearDown();
}

// The user takes seat 0, the others 1, 2, ... in list order, and spectators share seat -1 and get
// no colour. The ASSERT inside leaves only Seat, so callers check HasFatalFailure afterwards.
void LudoTableTest::Seat(L::ChessMapArea userColour, const std::vector<std::pair<int32_t, L::ChessMapArea>>& others,
                         Dic::GameType gameType, const std::vector<int32_t>& spectators) {
  L::LoginResponse login;
  login.set_command(L::LudoLogin);
  login.set_result(Dic::Success);
  login.mutable_palyerinfo()->set_diamond(300);
  login.mutable_palyerinfo()->set_expdailysurplus(40);
  *login.mutable_palyerinfo()->mutable_playershowinfo() = Player(kUserId, 0, userColour);
  PushLudo(L::LudoLogin, login);

  std::vector<L::PlayerShowInfo> players{Player(kUserId, 0, userColour)};
  std::vector<std::pair<int32_t, L::ChessMapArea>> colours{{kUserId, userColour}};
  int32_t sit = 1;
  for (const auto& [id, colour] : others) {
    players.push_back(Player(id, sit++, colour));
    colours.emplace_back(id, colour);
  }
  for (int32_t id : spectators) players.push_back(Player(id, -1, L::Red));
  // The room as the match opens it (the table comes up), the colours, then the game.
  auto signup = RoomState(players, false, L::GameSignupIng);
  signup.set_roomtype(gameType);
  PushLudo(L::LudoQuickstart, signup);
  auto colourMsg = Colours(colours);
  auto room = RoomState(players, false);
  room.set_roomtype(gameType);
  // Every piece in its yard, none stacked.
  for (auto& p : *colourMsg.mutable_pcolor())
    for (int k = 0; k < p.chess_size(); ++k) {
      // The first piece of a colour goes to 101, the second to 102, and so on. Pieces are changed
      // before being copied into the room state, so both messages agree.
      p.mutable_chess(k)->set_gridposition(101 + k);
      p.mutable_chess(k)->set_chesslinkid(-1);
      *room.mutable_gamedata()->add_chess() = p.chess(k);
    }
  PushLudo(L::LudoGamePlayerColorSelect, colourMsg);
  PushLudo(L::LudoQuickstart, room);
  ASSERT_TRUE(Until([&] { return table() && table()->Visible; }));
  Wait(0.6f);
}

// A missing table, window or element gives null.
engine::GameObject* LudoTableTest::Node(const std::string& path) const {
  UILudo* t = table();
  engine::Transform* root = t ? t->WindowTransform.Get() : nullptr;
  engine::Transform* node = root ? root->Find(std::string(UILudo::kRoot) + "/" + path) : nullptr;
  return node ? node->gameObject() : nullptr;
}

// An element under a hidden parent counts as hidden, and so does a path that does not exist; a
// mistyped path therefore passes a "not shown" check.
bool LudoTableTest::Shown(const std::string& path) const {
  engine::GameObject* go = Node(path);
  return go && go->activeInHierarchy();
}

engine::Vector2 LudoTableTest::ScreenOfWorld(const engine::Vector3& world) const {
  return engine::RectTransformUtility::WorldToScreenPoint(Trelm::UIFramwork::UIManager::Instance().UICamera(), world);
}

// Pending layout is applied first, or the corners could be stale. Opposite corners at (100, 40)
// and (180, 100) give (140, 70), wherever the pivot is. A missing element gives (-1, -1).
engine::Vector2 LudoTableTest::ScreenOf(const std::string& path) const {
  engine::Canvas::ForceUpdateCanvases();
  engine::GameObject* go = Node(path);
  if (!go || !go->rectTransform()) return {-1, -1};
  engine::Vector3 corners[4];
  go->rectTransform()->GetWorldCorners(corners);
  const engine::Vector2 a = ScreenOfWorld(corners[0]), b = ScreenOfWorld(corners[2]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The assert keeps a missing element from becoming a click at (-1, -1).
void LudoTableTest::Tap(const std::string& path) {
  ASSERT_NE(Node(path), nullptr) << path;
  TapAt(ScreenOf(path));
}

void LudoTableTest::TapAt(engine::Vector2 screen) {
  es->InjectClick(screen);
  Frame();
}

// Runs whole frames, so it can overshoot: 0.1 s in steps of 0.04 takes three frames, 0.12 s.
void LudoTableTest::Wait(float seconds, float dt) {
  for (float t = 0; t < seconds; t += dt) Frame(dt);
}

}  // namespace ludotabletest
