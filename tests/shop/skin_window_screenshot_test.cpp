// The skin window on screen, rendered to PNG from the real templates and atlases over the
// decoration service's lists, checked by the pixels of its marks and pictures and by glyphs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/ui_renderer.h"
#include "engine/ui/image.h"
#include "skin_window_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

class SkinScreenshotTest : public SkinWindowTest {
 protected:
  static engine::Color32 MiddleOf(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  }
  static engine::Color32 MiddleOf(const engine::GameObject* o) { return MiddleOf(o->transform()); }
  static ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want) {
    if (std::abs(got.r - want.r) <= 10 && std::abs(got.g - want.g) <= 10 && std::abs(got.b - want.b) <= 10)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") instead of (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ")";
  }
  static engine::GameObject* Child(engine::GameObject* o, const char* path) {
    engine::Transform* t = o->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

TEST_F(SkinScreenshotTest, TheHeadFrameTabOnScreen) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Run(0.3f);
  auto shot = testsupport::Screenshot("skin_window_head_frames");
  ASSERT_NE(shot, nullptr);
  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 7u);
  const engine::Color32 yellow(255, 230, 51, 255), lock(38, 38, 46, 255), green(38, 204, 77, 255);
  for (SkinItem* c : cells) {
    const int32_t id = c->mSkinData->goodsId;
    SCOPED_TRACE(id);
    engine::GameObject* cell = c->gameObject();
    // The selection frame's top bar shows only on the worn default frame.
    EXPECT_EQ(Near(MiddleOf(Child(cell, "Select/T")), yellow), id == 2100) << "selection";
    if (id != 2100) EXPECT_TRUE(Near(MiddleOf(c->lockObj.Get()), lock)) << "lock";
    else EXPECT_TRUE(Near(MiddleOf(c->useTagObj.Get()), green)) << "in use";
    // The names are drawn on the plates.
    EXPECT_TRUE(testsupport::DrawsText(c->nameText.Get(), c->nameText.Get()->text(), testsupport::Ink::LighterThan(200)));
  }
  // The rings' pictures from the item icons (1003 red, 1005 blue) at the middle of their top.
  auto ringPixel = [&](int32_t id) {
    const engine::RectInt r = testsupport::ScreenRectOf(CellOf(id)->icon.Get());
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height - 3, 1, 1}).front();
  };
  EXPECT_TRUE(Near(ringPixel(1003), engine::Color32(230, 60, 60, 255)));
  EXPECT_TRUE(Near(ringPixel(1005), engine::Color32(60, 120, 230, 255)));
  // The discount tag sits on the discounted frame, the default frame is previewed by name.
  ASSERT_NE(CellOf(1001)->tagObj(), nullptr);
  EXPECT_TRUE(CellOf(1001)->tagObj()->activeInHierarchy());
  EXPECT_TRUE(testsupport::DrawsText(w->dataComponent()->EmojiNameTextPro.Get(), "Default frame",
                                     testsupport::Ink::LighterThan(200)));
}

}  // namespace
}  // namespace shoptest
