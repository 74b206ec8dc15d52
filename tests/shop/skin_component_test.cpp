// The item view on the real skin template, instantiated by the assets manager as every caller
// does: a packaged icon at once, an item not in the table waiting for the hot update's
// download with its loading mark, and Release giving everything back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "shop/skin/skin.h"
#include "shop/skin_fixture.h"

namespace shoptest {
namespace {

using Game::Hall::Skin;

class SkinComponentTest : public SkinTest {
 protected:
  void SetUp() override {
    for (const char* f : {"Assets/GameData/GameHall/Prefabs/DynamicItem/Skin.prefab",
                          "Assets/GameData/GameHall/Texture/Items/_Items.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Items/1001.png"})
      CopyContent(f);
    SkinTest::SetUp();
  }
  Skin* Icon(int32_t id, float w, float h) {
    engine::GameObject* go = AssetsManager::Instance().LoadSkinIcon(
        id, uiRoot->transform(), SkinComponentBase::Callback([this](SkinComponentBase*) { ++loaded; }), w, h);
    return go ? go->GetComponent<Skin>() : nullptr;
  }
  static void Download(const std::string& name) {
    Trelm::AssetFramework::DownLoadAssetBundle bundle("https://cdn.invalid/" + name, "/tmp/" + name, "");
    bundle.m_FileNameWithoutExt = name;
    Trelm::AssetFramework::HotPatchManager::Instance().DownLoadAssetBundleFinish.Invoke(&bundle);
  }
  int loaded = 0;
};

TEST_F(SkinComponentTest, APackagedIconShowsAtOnceAndAMissingItemWaitsForItsBundle) {
  Skin* icon = Icon(1001, 0, 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(loaded, 1);
  ASSERT_NE(icon->iconImage.Get(), nullptr);
  ASSERT_NE(icon->iconImage->sprite(), nullptr);
  EXPECT_EQ(icon->iconImage->sprite()->name(), "1001");
  EXPECT_EQ(icon->iconImage->gameObject()->rectTransform()->sizeDelta, engine::Vector2(100, 100));
  EXPECT_FALSE(icon->listening());
  EXPECT_TRUE(log.Contains("包内加载图标... Skinid:1001"));

  // Not in the item table: loading mark, onLoaded once, waiting; a bundle of another name
  // changes nothing; an "itemicon" bundle tries again (still missing: onLoaded again).
  loaded = 0;
  Skin* waiting = Icon(4444, 160, 160);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(waiting->listening());
  ASSERT_NE(waiting->loadingObj.Get(), nullptr);
  EXPECT_TRUE(waiting->loadingObj->activeSelf());
  Download("4445");
  EXPECT_EQ(loaded, 1);
  Download("skin_itemicon_3");
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(waiting->assetPath(), "Assets/GameData/GameHall/SkinSystem/ItemIcon/4444");
  // Released: no longer listening, the size forgotten, a later download reaches nothing.
  waiting->Release();
  EXPECT_FALSE(waiting->listening());
  Download("4444");
  EXPECT_EQ(loaded, 2);
}

}  // namespace
}  // namespace shoptest
