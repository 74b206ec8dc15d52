/*
 * Checks that the UIDefine settings are loaded from the current resource root, kept in a static
 * and loaded anew once the kept object is destroyed. Each test sets the root and then empties the
 * static before its first query, since an object kept from an earlier load would answer otherwise.
 */
#include "ui/framework/ui_define.h"

#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

class UIDefineTest : public testsupport::EngineTest {
 protected:
  // The root and the kept settings are both static, so they are put back here to keep a temporary
  // folder's values out of later tests.
  ~UIDefineTest() override {
    engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
    UIDefine::instance.reset();
  }
};

TEST_F(UIDefineTest, LoadedFromThePackageAndAgainOnceTheHeldOneIsGone) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path() / "UIDefine.asset", R"({"$type": "UIDefine", "SINGMASK_SYSTEM": true})");
  engine::Resources::SetRoot(dir.path());
  UIDefine::instance.reset();
  auto first = UIDefine::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->SINGMASK_SYSTEM);
  EXPECT_TRUE(UIDefine::SingleMask());
  EXPECT_EQ(UIDefine::Instance(), first);

  testsupport::WriteFileBytes(dir.path() / "UIDefine.asset", R"({"$type": "UIDefine", "SINGMASK_SYSTEM": false})");
  engine::Resources::UnloadAsset(first);
  // With the first object unloaded and destroyed, the next query has to read the rewritten file,
  // so the answer flips from true to false.
  first->Destroy();
  EXPECT_FALSE(UIDefine::SingleMask());
}

TEST_F(UIDefineTest, WithoutTheAssetTheSingleMaskRuleIsOff) {
  testsupport::TempDir dir;
  engine::Resources::SetRoot(dir.path());
  UIDefine::instance.reset();
  testsupport::LogCapture log;
  EXPECT_EQ(UIDefine::Instance(), nullptr);
  EXPECT_FALSE(UIDefine::SingleMask());
}

TEST_F(UIDefineTest, ThePackagedSettingsTurnTheSingleMaskRuleOn) {
  engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
  UIDefine::instance.reset();
  EXPECT_TRUE(UIDefine::SingleMask());
}

}  // namespace
