// The three table templates carry the ticket entrance on their operations button, with the
// table's game and the bubble holder the component reads ("TipsRoot", "TipsRoot/Tips", "Exp").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace operationstest {
namespace {

using Json = nlohmann::json;

// Searches depth first, the node itself before its children, and returns the first match or null.
// The pointer leads into the document passed in, so that document must outlive it.
const Json* Find(const Json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (auto it = node.find("children"); it != node.end())
    for (const auto& c : *it)
      if (const Json* f = Find(c, name)) return f;
  return nullptr;
}

TEST(TableEntranceTemplatesTest, EachTableCarriesItsEntrance) {
  struct Row {
    const char* file;
    const char* button;
    int game;
  };
  const Row rows[] = {{"Assets/GameData/Domino/Prefabs/Window/UIDomino.prefab", "EventOperations", 10021},
                      {"Assets/GameData/QiuQiu/Prefabs/Window/UIQiuQiu.prefab", "m_EventOperations", 10023},
                      {"Assets/GameData/Ludo/Prefabs/Window/UILudo.prefab", "EventOperations", 10019}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // The templates are read as plain JSON from the content directory, without the engine, so this
    // checks the stored data and not a built window.
    std::ifstream in(std::filesystem::path(KORVEL_CONTENT_DIR) / row.file);
    ASSERT_TRUE(in.good());
    const Json table = Json::parse(in);
    const Json* button = Find(table, row.button);
    ASSERT_NE(button, nullptr);
    const Json* handle = nullptr;
    for (const auto& c : (*button)["components"])
      if (c.value("type", "") == "GameOperationHandle") handle = &c;
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->value("game", 0), row.game);
    // The search starts at the button, not at the whole table, so a holder of the right name
    // elsewhere in the template does not count. In the same way Tips must lie under TipsRoot,
    // while Exp may be anywhere under the holder.
    const Json* holder = Find(*button, handle->value("childRoot", ""));
    ASSERT_NE(holder, nullptr);
    const Json* tipsRoot = Find(*holder, "TipsRoot");
    ASSERT_NE(tipsRoot, nullptr);
    EXPECT_NE(Find(*tipsRoot, "Tips"), nullptr);
    EXPECT_NE(Find(*holder, "Exp"), nullptr);
  }
}

}  // namespace
}  // namespace operationstest
