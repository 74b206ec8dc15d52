// The season pass's reward icon over packed content: the item table's row decides between the
// sprite and the animated template, both scaled down into the icon's box, a dynamic head gets
// its cover, an icon not yet on the phone waits for exactly its own bundle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "events/pass/pass_bundles.h"
#include "events/pass/pass_item_base.h"
#include "ui/window_fixture.h"

namespace passtest {
namespace {

using Game::Hall::PassItemBase;

constexpr const char* kIconTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/PassIconProbe.prefab";
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class PassItemBaseTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override {
    Game::Hall::RegisterPassItemReaders();
    CopyContent("Assets/GameData/GameHall/SkinSystem/Config/GlobalItemConfig.txt");
    for (const char* f : {"1001.png", "1011.png"}) CopyContent(std::string(PassItemBase::kItemIconFolder) + f);
    for (const char* id : {"1201", "1202"}) {
      CopyContent(std::string("Assets/GameData/GameHall/SkinSystem/Head/") + id + "/" + id + ".prefab");
      CopyContent(std::string("Assets/GameData/GameHall/SkinSystem/Head/") + id + "/" + id + "_face.png");
      extraBundles += std::string(R"({"name": ")") + id + R"(", "assets": ["Assets/GameData/GameHall/SkinSystem/Head/)" + id + R"(/"]}, )";
    }
    CopyContent("Assets/GameData/GameHall/SkinSystem/HeadFrame/1101/1101.prefab");
    extraBundles += R"({"name": "1101", "assets": ["Assets/GameData/GameHall/SkinSystem/HeadFrame/1101/"]}, )";
    extraBundles += R"({"name": "itemicon", "assets": ["Assets/GameData/GameHall/SkinSystem/ItemIcon/"]}, )";
    extraBundles += R"({"name": "skincfg", "assets": ["Assets/GameData/GameHall/SkinSystem/Config/"]})";
    // A reward icon as the rows carry it: the sprite, the root of an animated item, the head
    // cover and the loading mark.
    content.Write(kIconTemplate, R"({"name": "PassIconProbe", "components": [
      {"type": "RectTransform", "sizeDelta": [160, 160]},
      {"type": "PassItemBase", "Icon": "Icon", "Root": "Root", "HeadCover": "HeadCover", "Loading": "Loading"}],
      "children": [
        {"name": "HeadCover", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Icon", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Root", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Loading", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    extraTexts = R"({"Key": "PassNDays", "value": "Days"})";
    Start();
    ConfigConter::LoadGlobalItemConfig();
  }
  void TearDown() override { BringBundlesBack(); }

  PassItemBase* Make(std::int32_t id, float w, float h, float offset) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(kIconTemplate, uiRoot->transform(), true, true, false);
    EXPECT_NE(go, nullptr);
    auto* item = go ? go->GetComponent<PassItemBase>() : nullptr;
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->ItemDataId = id;
    item->ReadItemData();
    item->DefaultWid = w;
    item->DefaultHig = h;
    item->HeadOffset = offset;
    return item;
  }
  static bool Active(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Active(engine::GameObject* g) { return g && g->activeSelf(); }

  void TakeBundleAway(const std::string& name) { away.Take(name); }
  void BringBundlesBack() { away.Back(); }
  static void Finish(const std::string& name) { FinishDownload(name); }
  AwayBundles away{dataDir.path() / "Origin"};
};

TEST(PassItemScale, FitsTheBoxNeverGrowsAndAnEmptySizeKeepsOne) {
  struct Case {
    float boxW, boxH, w, h, scale;
  } cases[] = {
      {140, 122, 96, 96, 1.0f},        // smaller than the box: not enlarged
      {140, 122, 280, 122, 0.5f},      // the width decides
      {140, 122, 100, 244, 0.5f},      // the height decides
      {314, 320, 628, 320, 0.5f},
      {140, 122, 0, 50, 1.0f},         // no width
      {140, 122, 50, 0, 1.0f},         // no height
      {0, 0, 0, 0, 1.0f},              // nothing at all: 0/0 must not reach the transform
      {140, 122, -80, 50, 1.0f},       // a stretched rect of negative size: not mirrored
      {140, 122, kNaN, 50, 1.0f},
  };
  for (const auto& c : cases) {
    const float a = PassItemBase::GetIconScale(c.boxW, c.boxH, c.w, c.h);
    EXPECT_FLOAT_EQ(a, c.scale) << c.boxW << "x" << c.boxH << " for " << c.w << "x" << c.h;
  }
}

TEST_F(PassItemBaseTest, SpriteOrAnimatedTemplateScaledIntoTheBox) {
  struct Case {
    std::int32_t id;
    float boxW, boxH;
    bool icon, root, cover;
    float scale;  // of the icon for a sprite, of the root for an animated item
  } cases[] = {
      {1001, 140, 122, true, false, false, 1.0f},          // head frame sprite 96 x 96
      {1011, 48, 60, true, false, false, 0.5f},            // plain item, a box smaller than the sprite
      {1201, 140, 122, false, true, true, 122.0f / 252},   // dynamic head 252 x 252: cover around it
      {1101, 90, 90, false, true, false, -1},              // animated frame: no cover
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    PassItemBase* item = Make(c.id, c.boxW, c.boxH, 28);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->globalItemData.id, c.id);
    item->ItemShow();
    EXPECT_EQ(Active(item->Icon.Get()), c.icon);
    EXPECT_EQ(Active(item->Root.Get()->gameObject()), c.root);
    EXPECT_EQ(Active(item->HeadCover.Get()), c.cover);
    EXPECT_FALSE(Active(item->Loading.Get()));
    EXPECT_FALSE(item->WaitingForBundle());
    if (c.icon) {
      ASSERT_NE(item->Icon.Get()->sprite(), nullptr);
      EXPECT_FLOAT_EQ(item->Icon.Get()->transform()->localScale().x, c.scale);
      EXPECT_EQ(item->iconObject.Get(), nullptr);
    } else {
      engine::GameObject* inst = item->iconObject.Get();
      ASSERT_NE(inst, nullptr);
      EXPECT_EQ(inst->transform()->parent(), item->Root.Get());
      const auto r = inst->rectTransform()->rect();
      const float expected = c.scale > 0 ? c.scale : std::min({c.boxW / r.width, c.boxH / r.height, 1.0f});
      EXPECT_FLOAT_EQ(item->Root.Get()->localScale().x, expected);
      if (c.cover) {
        EXPECT_FLOAT_EQ(item->HeadCover.Get()->sizeDelta.x, expected * r.width + 28);
        EXPECT_FLOAT_EQ(item->HeadCover.Get()->sizeDelta.y, expected * r.height + 28);
      }
    }
  }
}

TEST_F(PassItemBaseTest, ShowingAnotherItemReleasesTheFormerInstanceAndHidesItsParts) {
  PassItemBase* item = Make(1201, 140, 122, 28);
  ASSERT_NE(item, nullptr);
  item->ItemShow();
  engine::GameObject* head = item->iconObject.Get();
  ASSERT_NE(head, nullptr);
  item->ItemDataId = 1001;
  item->ReadItemData();
  item->ItemShow();
  EXPECT_EQ(item->iconObject.Get(), nullptr);
  EXPECT_FALSE(engine::Object::IsAlive(head) && head->transform()->parent() == item->Root.Get() && head->activeSelf())
      << "the head stayed under the root";
  EXPECT_FALSE(Active(item->Root.Get()->gameObject()));
  EXPECT_FALSE(Active(item->HeadCover.Get()));
  EXPECT_TRUE(Active(item->Icon.Get()));
}

TEST_F(PassItemBaseTest, AMissingIconWaitsForExactlyItsOwnBundle) {
  TakeBundleAway("1202");
  PassItemBase* item = Make(1202, 140, 122, 28);
  ASSERT_NE(item, nullptr);
  item->ItemShow();
  EXPECT_TRUE(Active(item->Loading.Get()));
  EXPECT_FALSE(Active(item->Root.Get()->gameObject()));
  EXPECT_TRUE(item->WaitingForBundle());
  BringBundlesBack();
  // Other bundles, some of them reading as the same number or containing it, do not wake it.
  for (const char* other : {"1201", "12020", "01202", "1202 ", "x1202", "1202_icon", "+1202", ""}) {
    Finish(other);
    EXPECT_TRUE(Active(item->Loading.Get())) << "woken by \"" << other << "\"";
    EXPECT_EQ(item->iconObject.Get(), nullptr) << "woken by \"" << other << "\"";
  }
  Finish("1202");
  EXPECT_FALSE(Active(item->Loading.Get()));
  EXPECT_NE(item->iconObject.Get(), nullptr);
  EXPECT_TRUE(Active(item->Root.Get()->gameObject()));
  EXPECT_TRUE(Active(item->HeadCover.Get()));
}

TEST_F(PassItemBaseTest, AnItemMissingFromTheTableShowsLoadingAndReleaseStopsTheWait) {
  PassItemBase* item = Make(4242, 140, 122, 28);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->globalItemData.id, 0);
  item->ItemShow();
  EXPECT_TRUE(Active(item->Loading.Get()));
  EXPECT_FALSE(Active(item->Icon.Get()));
  EXPECT_FALSE(Active(item->Root.Get()->gameObject()));
  EXPECT_TRUE(item->WaitingForBundle());
  // Still not in the table after its bundle: it keeps waiting rather than showing nothing.
  Finish("4242");
  EXPECT_TRUE(Active(item->Loading.Get()));
  EXPECT_TRUE(item->WaitingForBundle());

  // Released (the row went back to the list's pool): a later bundle no longer touches it.
  item->ItemDataId = 1001;
  item->Release();
  EXPECT_FALSE(item->WaitingForBundle());
  item->Loading.Get()->SetActive(false);
  Finish("1001");
  EXPECT_FALSE(Active(item->Icon.Get()));
  EXPECT_FALSE(Active(item->Loading.Get()));
}

TEST_F(PassItemBaseTest, AmountIsDaysOrTheShortMoneyForm) {
  struct Case {
    ::PassItem item;
    std::string text;
  } cases[] = {
      {{1001, 1, 3}, "3 "},
      {{1001, 1, 0}, "0 "},
      {{1, 500, -1}, "500"},
  };
  const std::string days = Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays");
  ASSERT_FALSE(days.empty());
  for (const auto& c : cases) {
    const std::string want = c.item.expireTime >= 0 ? c.text + days : c.text;
    EXPECT_EQ(PassItemBase::AmountText(c.item), want);
  }
}

}  // namespace
}  // namespace passtest
