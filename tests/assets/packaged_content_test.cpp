// What the build packed from content/: every module's configuration, the configuration and
// language tables, the window configuration, the item atlas and a window template, all read
// through the assets facade the way the client reads them after the hot update.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets_fixture.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"

namespace {

namespace fs = std::filesystem;
using namespace Trelm::AssetFramework;
using Trelm::UGUIPro::LocalizationManager;

// Runs against the content that the build packed, not a tree written by the test, so a failure
// here can come from the data as well as from the code.
class PackagedContentTest : public assetstest::AssetsTest {
 protected:
  void SetUp() override {
    const fs::path packaged = engine::Resources::DefaultPackagedFolder();
    engine::Resources::SetRoot(packaged / "Resources");
    // The hot update unpacks the packaged modules into the persistent folder.
    const fs::path from = packaged / "StreamingAssets" / "Bundle";
    // A fatal failure in SetUp keeps the test body from running, so a missing package is reported
    // here and not as a string of failed lookups.
    ASSERT_TRUE(fs::is_directory(from));
    fs::copy(from, dataDir.path() / "Origin", fs::copy_options::recursive);
    AssetBundleSetting::SetDefine(nullptr);  // the packaged settings asset
    // The configurations can only be loaded once the bundles have been copied and the settings
    // chosen, so this comes after both.
    for (auto m : {BundleModuleEnum::AllGame, BundleModuleEnum::Skin, BundleModuleEnum::GameRule}) LoadConfig(m);
    auto* recycle = engine::GameObject::Create("Recycle");
    recycle->SetActive(false);
    window = engine::GameObject::CreateUI("UIRoot");
    // There is no scene root, since these tests only open views, which belong under the window
    // root.
    ObjectManager::Instance().Init(recycle->transform(), nullptr, window->transform());
  }
  engine::GameObject* window = nullptr;
};

TEST_F(PackagedContentTest, TablesSettingsAndTemplatesLoadThroughTheFacade) {
  auto setting = AssetBundleSetting::define();
  EXPECT_FALSE(setting->IsEncryption);
  // The release version takes the third host, index 2, and the fixed path is appended to it
  // directly.
  EXPECT_EQ(AssetBundleSetting::GetServerInfoXmlUrl(VersionType::RELEASE, BundleModuleEnum::AllGame, ""),
            setting->ApiHosts[2] + "/account/common/hotUpdateResources");
  EXPECT_FALSE(setting->ApiHosts[2].empty());

  ConfigConter::LoadAllConfig();
  ConfigConter::LoadGlobalItemConfig();
  ConfigConter::ReloadRuleConfig();
  // Checked straight after loading, so that an error logged by one of the later lookups cannot be
  // mistaken for a broken table.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << log.All();
  // The lookups are compared with placeholder values such as "noConfig", "error" and -1, because
  // merely getting a result would not show that the entry exists.
  EXPECT_NE(ConfigConter::GetToastData("NoNet")->value, "noConfig");
  EXPECT_NE(ConfigConter::GetSocketErrorData(1001)->value, "Unknown error");
  EXPECT_NE(ConfigConter::GetGoToTaskValue(1), "error");
  EXPECT_FALSE(ConfigConter::GetModeSelectDataList(10021, true).empty());
  EXPECT_FALSE(ConfigConter::GetCountryList().empty());
  EXPECT_FALSE(ConfigConter::GetHeadList().empty());
  EXPECT_NE(ConfigConter::GetLevelData(1)->FID, -1);
  EXPECT_NE(ConfigConter::GetFrameConfig(1001), nullptr);
  EXPECT_EQ(ConfigConter::GetGlobalItemData(1001)->id, 1001);
  EXPECT_EQ(ConfigConter::GetGlobalItemData(1)->id, 1);
  EXPECT_FALSE(ConfigConter::GetRuleDataList(1).empty());
  // The hall's rules: three game tabs with their topics, one topic with pictures only, and the
  // rank rules with the experience tab.
  const auto games = ConfigConter::GetRuleDataList(40003);
  ASSERT_EQ(games.size(), 3u);
  size_t pictures = 0;
  for (const auto& g : games) {
    EXPECT_FALSE(g->subRuleDataList.empty()) << g->tabid;
    // Adds 1 for a topic whose Indonesian text is empty, which is how a topic with pictures only
    // is recognised.
    for (const auto& topic : g->subRuleDataList) pictures += topic.indonesiaContent.empty();
  }
  EXPECT_EQ(pictures, 1u);
  bool experience = false;
  for (const auto& r : ConfigConter::GetRuleDataList(40001)) experience |= r->tabid == 400012;
  EXPECT_TRUE(experience);
  EXPECT_FALSE(ConfigConter::GetGameConfigs()->DOMINO.empty());

  // Both language tables hold the same keys.
  auto& l = LocalizationManager::Instance();
  const std::string english = l.GetText("Confirm");
  EXPECT_FALSE(english.empty());
  l.SetLanguage(LanguageType::Indonesia);
  EXPECT_FALSE(l.GetText("Confirm").empty());
  EXPECT_NE(l.GetText("Confirm"), english);
  EXPECT_NE(ConfigConter::GetToastData("NoNet")->value, "noConfig");
  ASSERT_NE(l.GetCurrentTable(), nullptr);
  // The table is fetched once, while Indonesian is selected, so the loop keeps walking that table
  // although the language changes inside it. Each key is looked up in English, and Indonesian is
  // selected again before the next one.
  for (const auto& entry : *l.GetCurrentTable()) {
    l.SetLanguage(LanguageType::English);
    EXPECT_FALSE(l.GetText(entry.Key).empty()) << entry.Key;
    l.SetLanguage(LanguageType::Indonesia);
  }

  // The window configuration names templates that load.
  auto windows = AssetsManager::Instance().LoadScriptbleObject("Assets/GameData/GameHall/Data/CfgData/WindowConfig.asset");
  ASSERT_NE(windows, nullptr);
  // The type name has to match the asset letter for letter, in this spelling.
  EXPECT_EQ(windows->typeName(), "WindowCofnig");
  const auto& list = windows->data().at("windowDataList");
  ASSERT_FALSE(list.empty());
  for (const auto& w : list) {
    // Each view is really instantiated, so a wrong path gives null and the message names it. An
    // entry without "path" or "name" makes at() throw, which fails the test too.
    engine::GameObject* view = AssetsManager::Instance().LoadView(w.at("path").get<std::string>());
    ASSERT_NE(view, nullptr) << w.at("path");
    EXPECT_EQ(view->name(), w.at("name").get<std::string>() + "(Clone)");
  }
  EXPECT_NE(AssetsManager::Instance().LoadAtlasSprite(AssetPathConfig::ItemsAtlas, "coin"), nullptr);
  EXPECT_NE(AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/Texture/Items/diamond"), nullptr);
}

TEST_F(PackagedContentTest, TheUIFontIsPackedAndLoadsThroughTheFacade) {
  auto asset = AssetsManager::Instance().LoadFont("Assets/GameData/Common/Fonts/DejaVuSans.ttf");
  ASSERT_NE(asset, nullptr);
  ASSERT_NE(asset->font(), nullptr);
  EXPECT_TRUE(asset->font()->HasCharacter(U'A'));
  // A letter outside ASCII, to show that the packed font covers more than the basic Latin letters.
  EXPECT_TRUE(asset->font()->HasCharacter(U'\u00e9'));
  // At size 20 the six letters must advance more than 40 in total, about 6.7 each, which a font
  // with empty metrics would not reach.
  EXPECT_GT(asset->font()->AdvanceSum("Domino", 20), 40);
  EXPECT_EQ(AssetsManager::Instance().LoadFont("Assets/GameData/Common/Fonts/Missing.ttf"), nullptr);
}

}  // namespace
