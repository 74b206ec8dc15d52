// Templates read from JSON: nested objects, components read by their registered readers,
// unknown or unreadable components skipped, references to assets of other bundles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/sprite.h"
#include "engine/resources/template.h"
#include "resource_test_util.h"
#include "support/packed_content.h"

namespace {

using engine::ComponentRegistry;
using engine::ComponentSettings;
using engine::Template;

// A reader that keeps what it read, so tests can see it without scene objects.
struct Seen {
  std::string label;
  std::shared_ptr<engine::Sprite> sprite;
};
std::vector<Seen>& Reads() {
  static std::vector<Seen> r;
  return r;
}

void RegisterTestReaders() {
  ComponentRegistry::Register("Label", [](const ComponentSettings& s) -> engine::ComponentSetup {
    Reads().push_back({s.json().at("text").get<std::string>(), nullptr});
    return [](engine::GameObject&) {};
  });
  ComponentRegistry::Register("Picture", [](const ComponentSettings& s) -> engine::ComponentSetup {
    Reads().push_back({"picture", s.Reference<engine::Sprite>("sprite")});
    return [](engine::GameObject&) {};
  });
}

class TemplateTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    RegisterTestReaders();
    Reads().clear();
  }
  void TearDown() override { engine::AssetBundle::UnloadAllAssetBundles(true); }
};

const char* kWindow = R"({
  "name": "Window",
  "components": [{"type": "Label", "text": "root"}, {"type": "NoSuchComponent", "x": 1}],
  "children": [
    {"name": "Header", "active": false,
     "components": [{"type": "Label", "text": "title"}, {"type": "Label"}],
     "children": [{"name": "Icon", "components": [{"type": "Picture", "sprite": null}]}]},
    {"name": "Body"}
  ]})";

TEST_F(TemplateTest, ReadsNestedObjectsAndSkipsUnknownOrBadComponents) {
  restest::LogCapture log;
  auto t = Template::Build("Window", nlohmann::json::parse(kWindow), nullptr);
  ASSERT_NE(t, nullptr);
  const auto& root = t->root();
  EXPECT_EQ(root.name, "Window");
  EXPECT_TRUE(root.active);
  ASSERT_EQ(root.components.size(), 1u);
  EXPECT_EQ(root.components[0].type, "Label");
  ASSERT_EQ(root.children.size(), 2u);
  const auto& header = root.children[0];
  EXPECT_EQ(header.name, "Header");
  EXPECT_FALSE(header.active);
  EXPECT_EQ(header.components.size(), 1u);  // the Label without text does not read
  ASSERT_EQ(header.children.size(), 1u);
  EXPECT_EQ(header.children[0].name, "Icon");
  EXPECT_EQ(header.children[0].components.size(), 1u);
  EXPECT_EQ(root.children[1].name, "Body");
  EXPECT_EQ(t->skippedComponents(), 2);
  EXPECT_TRUE(log.Has("unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(log.Has("settings of Label on 'Header' do not read"));

  std::vector<std::string> labels;
  for (const auto& r : Reads()) labels.push_back(r.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"root", "title", "picture"}));
}

TEST_F(TemplateTest, RecordsThatAreNoTemplateAreRefused) {
  restest::LogCapture log;
  std::string deep = R"({"name":"x"})";
  for (int i = 0; i <= Template::kMaxDepth + 1; ++i) deep = R"({"name":"n","children":[)" + deep + "]}";
  for (const std::string& text : {std::string("[]"), std::string(R"({"children":[1]})"), std::string(R"({"children":"x"})"),
                                  std::string(R"({"name":5})"), deep}) {
    EXPECT_EQ(Template::Build("bad", nlohmann::json::parse(text), nullptr), nullptr) << text.substr(0, 40);
  }
  EXPECT_TRUE(log.Has("nests deeper"));
}

TEST_F(TemplateTest, ReferencesReachAssetsOfTheBundlesItDependsOn) {
  restest::LogCapture log;
  testsupport::PackedContent c;
  c.WritePng("Assets/GameData/Tex/coin.png", 2, 2, {9, 9, 9, 255});
  c.Write("Assets/GameData/Ui/Win.prefab",
          R"({"name":"Win","components":[{"type":"Picture","sprite":"Assets/GameData/Tex/coin.png"}]})");
  c.Layout("AllGame", R"({"bundles":[{"name":"tex","assets":["Assets/GameData/Tex/"]},
                                    {"name":"ui","assets":["Assets/GameData/Ui/"]}]})");
  ASSERT_TRUE(c.Pack());

  // Without its dependency loaded the reference stays empty (and says so).
  auto ui = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "ui").string());
  ASSERT_NE(ui->LoadAsset<Template>("Win"), nullptr);
  ASSERT_EQ(Reads().size(), 1u);
  EXPECT_EQ(Reads()[0].sprite, nullptr);
  EXPECT_TRUE(log.Has("not loaded"));
  ui->Unload(true);

  auto tex = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "tex").string());
  ui = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "ui").string());
  auto req = ui->LoadAssetAsync<Template>("Assets/GameData/Ui/Win.prefab");
  ASSERT_TRUE(restest::Pump(req));
  ASSERT_NE(req->Get<Template>(), nullptr);
  ASSERT_EQ(Reads().size(), 2u);
  EXPECT_EQ(Reads()[1].sprite, tex->LoadAsset<engine::Sprite>("Assets/GameData/Tex/coin.png"));
}

}  // namespace
