/*
 * Puts the real Domino window under test by packing its template and everything it nests into the
 * test content before the base fixture starts the client. Tests then enter a room over the
 * loopback connection, look up elements by their path under the window's content and tap them
 * through the event system. Bundles, texts, toasts and template edits must all be in place before
 * the base set-up runs, while the recording voice is added after it.
 */
#include "games/domino/table_window_fixture.h"

#include <filesystem>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/transform.h"
#include "games/domino/ui_domino_menu.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"

namespace dominotest {

namespace {

std::string ContentFile(const std::string& rel) {
  auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) / rel);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void TableWindowTest::SetUp() {
  // The window sits with the hall's windows so the test layout packs it; the templates it
  // nests keep their own folder and bundle.
  auto window = nlohmann::json::parse(ContentFile(std::string(kWindowFolder) + "UIDomino.prefab"));
  // The hook works on the parsed copy, never on the content file, and must be set before SetUp,
  // for instance in a derived fixture's constructor.
  if (editTemplate) editTemplate(window);
  content.Write("Assets/GameData/GameHall/Prefabs/Window/UIDomino.prefab", window.dump(1));
  // The templates it nests, the tiles, coins and pictures.
  const std::filesystem::path src(KORVEL_CONTENT_DIR);
  for (const char* dir : {"Assets/GameData/Domino/Prefabs", "Assets/GameData/Domino/Texture",
                          "Assets/GameData/Common/Texture/Battle", "Assets/GameData/GameHall/Prefabs/Jackpot"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / dir)) {
      // Forward slashes on every platform, so the comparisons with kWindowFolder below hold.
      const std::string rel = std::filesystem::relative(e.path(), src).generic_string();
      // The free-task window is the Domino fixture's to place (its own template or a stand-in).
      if (e.is_regular_file() && rel != std::string(kWindowFolder) + "UIDomino.prefab" &&
          rel != std::string(kWindowFolder) + "DominoFreeTaskWindow.prefab")
        CopyContent(rel);
    }
  // The test's own bundles follow after a comma only when there are some, which keeps the joined
  // list valid JSON.
  moreBundles = R"({"name": "dominoitems", "assets": ["Assets/GameData/Domino/Prefabs/"]},
    {"name": "dominotextures", "assets": ["Assets/GameData/Domino/Texture/", "Assets/GameData/Common/Texture/"]},
    {"name": "halljackpot", "assets": ["Assets/GameData/GameHall/Prefabs/Jackpot/"]})" +
                (moreBundles.empty() ? std::string() : ", " + moreBundles);
  Game::Domino::RegisterDominoMenu();
  moreTexts = R"({"Key": "Bet", "value": "Bet"}, {"Key": "RoomBetsKey", "value": "Room bet "},
    {"Key": "cg_baseScore", "value": "Base score "}, {"Key": "OpenMicro", "value": "Allow the microphone"})" +
              (moreTexts.empty() ? std::string() : ", " + moreTexts);
  moreToasts += std::string(moreToasts.empty() ? "" : ", ") +
                R"({"key": "d_nocard", "value": "No tile to play", "toastEnum": 0, "showErrorCode": false})";
  DominoTest::SetUp();
  // A fatal failure in the base set-up only returns from that function, so it has to be checked
  // before going on.
  if (HasFatalFailure()) return;
  voice = engine::GameObject::Create("Voice")->AddComponent<RecordingVoice>();
}

void TableWindowTest::TearDown() {
  DominoTest::TearDown();
  // The flag is static and outlives the window; left on, it would stop the next test's unread
  // badge from counting.
  Game::Domino::UIDomino::chatWindowOpen = false;
}

void TableWindowTest::EnterTable(Dic::RoomType type, D::GameStatus status) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, status, type));
  Frame();
}

// Any missing step, from the table to the node itself, gives null.
engine::GameObject* TableWindowTest::Node(const std::string& path) const {
  auto* t = table();
  engine::Transform* root = t ? t->WindowTransform.Get() : nullptr;
  engine::Transform* node = root ? root->Find("UIContent/" + path) : nullptr;
  return node ? node->gameObject() : nullptr;
}

void TableWindowTest::Tap(const engine::Component* c) {
  ASSERT_NE(c, nullptr);
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  // Brings pending layout up to date first, so the rectangle is where the component is now drawn.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  engine::EventSystem::current()->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
  Frame();  // the event system hands the click over on its next update
}

// Looks only at the node's own switch, not its parents'; a node that doesn't exist reads as not
// shown.
bool TableWindowTest::Shown(const std::string& path) const {
  engine::GameObject* go = Node(path);
  return go && go->activeSelf();
}

}  // namespace dominotest
