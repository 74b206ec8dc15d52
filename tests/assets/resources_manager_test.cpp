// The packaged-resource loader: the cache table, sheets of sprites by folder, the Ludo
// sprites, and the component that creates a packaged template after a delay.
#include <gtest/gtest.h>

#include "assets/resources_manager.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

// Packs a small resource tree and makes it the root of the packaged resources for the length of
// one test.
class ResourcesManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    content.Write("Resources/Txts/lang.txt", "lang");
    content.WritePng("Resources/Imgs/Game/Ludo/crown_3.png", 3, 3, {255, 0, 0, 255});
    content.WritePng("Resources/Imgs/Game/Ludo/Ludo/Bubble_0.png", 4, 2, {0, 255, 0, 255});
    content.WritePng("Resources/Imgs/Game/Ludo/Ludo/lable_1.png", 2, 2, {0, 0, 255, 255});
    content.Write("Resources/Prefabs/Flag.prefab",
                  R"({"name":"Flag","components":[{"type":"Transform","localScale":[3,3,3]}]})");
    std::string error;
    ASSERT_TRUE(content.Pack(&error)) << error;
    // The root is shared by the whole process, so the old one is kept and put back in TearDown.
    previous = engine::Resources::Root();
    engine::Resources::SetRoot(content.resources());
  }
  void TearDown() override { engine::Resources::SetRoot(previous); }

  testsupport::PackedContent content;
  testsupport::LogCapture log;
  std::filesystem::path previous;
};

TEST_F(ResourcesManagerTest, CachedLoadsSheetsAndLudoSprites) {
  auto& rm = ResourcesManager::Instance();
  auto lang = rm.Load<engine::TextAsset>(ResourceDefine::Lang, true);
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->text(), "lang");
  // The load before passed true and stored the asset, so this one gets the same object.
  EXPECT_EQ(rm.Load<engine::TextAsset>(ResourceDefine::Lang), lang);

  // A sheet lies in a subfolder named like its folder, so the last name is repeated.
  EXPECT_EQ(ResourcesManager::SheetKey("Imgs/Game/Ludo"), "Imgs/Game/Ludo/Ludo");
  auto bubble = rm.LoadByPath<engine::Sprite>("Imgs/Game/Ludo/Bubble_0");
  ASSERT_NE(bubble, nullptr);
  // The path omits the sheet's subfolder; width 4 shows the right picture was found.
  EXPECT_EQ(bubble->rect().width, 4);
  EXPECT_NE(rm.LoadFromSheet<engine::Sprite>("Imgs/Game/Ludo/", "lable_1"), nullptr);
  EXPECT_TRUE(rm.HasSprite("lable_1"));
  // crown_3 lies beside the sheet's folder, not in it.
  EXPECT_FALSE(rm.HasSprite("crown_3"));
  EXPECT_EQ(rm.LoadFromSheet<engine::Sprite>("Imgs/Game/Ludo", "Bubble_9"), nullptr);
  EXPECT_EQ(log.Count("没有找到名字为Bubble_9的图片 请检查图片名称是否正确！"), 1u);

  auto crown = rm.LoadLudoSprite("crown_3.png");
  ASSERT_NE(crown, nullptr);
  // The file name with its extension and the enum value lead to one object.
  EXPECT_EQ(rm.LoadLudoSprite(ResourceDefine::Crown3), crown);
}

TEST_F(ResourcesManagerTest, DelayLoadObjMakesItsTemplateAfterTheDelay) {
  auto* holder = engine::GameObject::Create("Holder");
  auto* delay = holder->AddComponent<DelayLoadObj>();
  delay->path = "Prefabs/Flag";
  delay->delayTime = 0.5f;
  delay->m_pos = {1, 2, 0};
  Frames(10);  // 10 / 64 s
  EXPECT_EQ(holder->transform()->childCount(), 0);
  // 40 frames are 0.625 s in all, past the delay of 0.5 s; the first 10 were only about 0.16 s.
  Frames(30);
  ASSERT_EQ(holder->transform()->childCount(), 1);
  auto* flag = holder->transform()->GetChild(0);
  EXPECT_EQ(flag->name(), "Flag(Clone)");
  // The prefab's scale is 3, so the component sets it to 1 and places the copy at m_pos.
  EXPECT_EQ(flag->localScale(), engine::Vector3::one());
  EXPECT_EQ(flag->localPosition(), engine::Vector3(1, 2, 0));
}

}  // namespace
