#include "games/domino/table_window_fixture.h"

#include <filesystem>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/domino/ui_domino_menu.h"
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
  if (editTemplate) editTemplate(window);
  content.Write("Assets/GameData/GameHall/Prefabs/Window/UIDomino.prefab", window.dump(1));
  for (const char* nested : {"DominoHead", "UIDominoMenu"})
    content.Write(std::string(kWindowFolder) + nested + ".prefab",
                  ContentFile(std::string(kWindowFolder) + nested + ".prefab"));
  const auto atlas = std::filesystem::path(KORVEL_CONTENT_DIR) / "Assets/GameData/Domino/Texture";
  for (const auto& e : std::filesystem::recursive_directory_iterator(atlas))
    if (e.is_regular_file()) CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
  moreBundles = R"({"name": "dominowindow", "assets": ["Assets/GameData/Domino/Prefabs/Window/"]},
    {"name": "dominotexture", "assets": ["Assets/GameData/Domino/Texture/"]})";
  Game::Domino::RegisterDominoMenu();
  moreTexts = R"({"Key": "Bet", "value": "Bet"}, {"Key": "RoomBetsKey", "value": "Room bet "},
    {"Key": "cg_baseScore", "value": "Base score "}, {"Key": "OpenMicro", "value": "Allow the microphone"})";
  moreToasts = R"({"key": "d_nocard", "value": "No tile to play", "toastEnum": 0, "showErrorCode": false})";
  DominoTest::SetUp();
  if (HasFatalFailure()) return;
  voice = engine::GameObject::Create("Voice")->AddComponent<RecordingVoice>();
}

void TableWindowTest::TearDown() {
  DominoTest::TearDown();
  Game::Domino::UIDomino::chatWindowOpen = false;
}

void TableWindowTest::EnterTable(Dic::RoomType type, D::GameStatus status) {
  Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, status, type));
  Frame();
}

engine::GameObject* TableWindowTest::Node(const std::string& path) const {
  auto* t = table();
  engine::Transform* root = t ? t->WindowTransform.Get() : nullptr;
  engine::Transform* node = root ? root->Find("UIContent/" + path) : nullptr;
  return node ? node->gameObject() : nullptr;
}

bool TableWindowTest::Shown(const std::string& path) const {
  engine::GameObject* go = Node(path);
  return go && go->activeSelf();
}

}  // namespace dominotest
