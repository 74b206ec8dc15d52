// The head picker over the hall connection: the head table in rows of four copied by the list
// view, the worn head marked, injected taps, the decoded face-change frames, and the events
// after a change (confirmed or refused).
#include <gtest/gtest.h>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "profile_fixture.h"
#include "screen_pixels.h"
#include "shop/profile/head_window.h"
#include "shop/skin/skin_msg_mgr.h"
#include "support/screenshot.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {
namespace {

using namespace Game::Hall;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

class HeadWindowTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyWindows({"HeadWindow"});
    // Ten heads with a server value (the ninth is the Facebook row 99) and one without.
    content.Write(ConfigConter::kAvatarPath, R"([
      {"id": 1, "avatar": "head_1", "serverAvatar": "s1"}, {"id": 2, "avatar": "head_2", "serverAvatar": "s2"},
      {"id": 3, "avatar": "head_robot", "serverAvatar": "s3"}, {"id": 4, "avatar": "head_guest", "serverAvatar": "s4"},
      {"id": 5, "avatar": "head_guest_2", "serverAvatar": "s5"}, {"id": 50, "avatar": "head_1", "serverAvatar": ""},
      {"id": 6, "avatar": "defaultPhoto_1", "serverAvatar": "s6"}, {"id": 7, "avatar": "head_1", "serverAvatar": "s7"},
      {"id": 8, "avatar": "head_2", "serverAvatar": "s8"}, {"id": 99, "avatar": "defaultPhoto_1", "serverAvatar": "fb"},
      {"id": 10, "avatar": "head_robot", "serverAvatar": "s10"}])");
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    user()->SetFaceUrl("s3");
    user()->SetFaceDynamicID(0);
    user()->SetFaceBookHeadUrl("https://127.0.0.1:1/fb.png");
  }
  HeadWindow* Open() {
    auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<HeadWindow>();
    Frame();
    return w;
  }
  // The items as the list view shows them, in head order.
  std::vector<HeadItem*> Items(HeadWindow* w) {
    std::vector<HeadItem*> out;
    engine::LoopListView2* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
    for (int32_t r = 0; r < list->ItemTotalCount(); ++r) {
      engine::LoopListViewItem2* row = list->GetShownItemByItemIndex(r);
      if (!row) continue;
      for (auto& c : row->gameObject()->GetComponent<HeadItemRow>()->mItenArr)
        if (c.Get() && c.Get()->gameObject()->activeSelf()) out.push_back(c.Get());
    }
    return out;
  }
  static bool Marked(const HeadItem* i) { return i->selectTagObj.Get()->activeSelf() && i->selectEffectObj.Get()->activeSelf(); }
  std::vector<std::string> Marks(HeadWindow* w) {
    std::vector<std::string> out;
    for (HeadItem* i : Items(w))
      if (Marked(i)) out.push_back(i->head->serverAvatar);
    return out;
  }
  std::vector<H::PlayerInfoSetRequest> FaceFrames() const {
    std::vector<H::PlayerInfoSetRequest> out;
    for (const auto& m : Sent<H::PlayerInfoSetRequest>(halltest::kHallMsg, D::PlayerSet))
      if (m.op() == H::SetFace) out.push_back(m);
    return out;
  }
};

// Ten heads in three rows, the last with two heads and two hidden cells, the worn one marked;
// on screen the marked cell carries its tag.
TEST_F(HeadWindowTest, TenHeadsInThreeRowsWithTheWornOneMarked) {
  HeadWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->headCount(), 10);
  engine::LoopListView2* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
  EXPECT_EQ(list->ItemTotalCount(), 3);
  engine::LoopListViewItem2* last = list->GetShownItemByItemIndex(2);
  ASSERT_NE(last, nullptr);
  const auto& cells = last->gameObject()->GetComponent<HeadItemRow>()->mItenArr;
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ((std::vector<bool>{cells[0].Get()->gameObject()->activeSelf(), cells[1].Get()->gameObject()->activeSelf(),
                               cells[2].Get()->gameObject()->activeSelf(), cells[3].Get()->gameObject()->activeSelf()}),
            (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(Marks(w), std::vector<std::string>{"s3"});
  Run(0.2f);
  auto shot = testsupport::Screenshot("head_window");
  ASSERT_NE(shot, nullptr);
  HeadItem* worn = Items(w)[2];
  EXPECT_TRUE(NearColour(PixelOf(*shot, worn->selectTagObj.Get()->transform()->gameObject()->GetComponent<engine::Image>(),
                                 0.5f, 0.5f),
                         engine::Color32(51, 191, 77, 255)))
      << "the worn head's tag";
  EXPECT_TRUE(NearColour(PixelOf(*shot, cells[2].Get()->headIcon.Get(), 0.5f, 0.5f), engine::Color32(51, 51, 66, 255)))
      << "a hidden cell shows the list's own colour";
}

// A worn animated head marks none.
TEST_F(HeadWindowTest, AWornAnimatedHeadMarksNone) {
  user()->SetFaceDynamicID(1201);
  HeadWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Marks(w).empty());
}

// Taps: the marked head sends nothing, offline shows "NoNet", a customer-service account does
// nothing, another head sends SetFace with only the face value, row 99 the Facebook address.
TEST_F(HeadWindowTest, TapsSendTheFaceChangeOnlyWhenTheyMay) {
  HeadWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto items = Items(w);
  ASSERT_EQ(items.size(), 10u);
  Click(items[2]);  // the worn one
  const auto saved = engine::Application::internetReachability;
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Click(items[4]);
  EXPECT_EQ(ToastText(), "No network");
  EXPECT_EQ(Marks(w), std::vector<std::string>{"s3"});
  engine::Application::internetReachability = saved;
  user()->isCusSer = true;
  Click(items[4]);
  EXPECT_EQ(Marks(w), std::vector<std::string>{"s3"});
  user()->isCusSer = false;
  Click(items[4]);
  EXPECT_EQ(Marks(w), std::vector<std::string>{"s5"});
  ASSERT_TRUE(Until([&] { return FaceFrames().size() == 1; }));
  H::PlayerInfoSetRequest want;
  want.set_command(D::PlayerSet);
  want.set_op(H::SetFace);
  want.set_faceurl("s5");
  EXPECT_EQ(FaceFrames()[0].SerializeAsString(), want.SerializeAsString()) << FaceFrames()[0].DebugString();
  HeadItem* facebook = nullptr;
  for (HeadItem* i : items)
    if (i->head->id == 99) facebook = i;
  ASSERT_NE(facebook, nullptr);
  Click(facebook);
  ASSERT_TRUE(Until([&] { return FaceFrames().size() == 2; }));
  EXPECT_EQ(FaceFrames()[1].faceurl(), "https://127.0.0.1:1/fb.png");
}

// After a change: a refused one (event 16) puts the mark back on the worn head; a confirmed one
// (event 10 without argument) reloads the top head and frame and asks for the head skins.
TEST_F(HeadWindowTest, TheMarksFollowARefusalAndAConfirmationReloadsTheTop) {
  HeadWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto items = Items(w);
  Click(items[4]);
  ASSERT_EQ(Marks(w), std::vector<std::string>{"s5"});
  UIEventControl::Dispatch(UIEventEnum::ModifyUserInfoFialed, H::PlayerInfoSetResponse());
  EXPECT_EQ(Marks(w), std::vector<std::string>{"s3"});

  const size_t asked = Bodies(SkinMsgMgr::kFindGoodsListPath).size();
  user()->SetFaceUrl("s7");
  user()->SetFrameid(1001);
  UIEventControl::Dispatch(UIEventEnum::HeadChange);
  HeadCtrl* top = w->dataComponent()->HeadImagePro.Get()->gameObject()->GetComponent<HeadCtrl>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->headUrl(), "s7");
  EXPECT_EQ(w->dataComponent()->UserHeadFrameCtrl.Get()->frameId(), 1001);
  EXPECT_TRUE(Answered(SkinMsgMgr::kFindGoodsListPath, asked + 1));
}

// An empty head table: the picker opens with no rows and nothing marked.
class EmptyHeadTableTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyWindows({"HeadWindow"});
    content.Write(ConfigConter::kAvatarPath, "[]");
    ProfileTest::SetUp();
  }
};

TEST_F(EmptyHeadTableTest, ThePickerOpensWithNoRows) {
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<HeadWindow>();
  Frame();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(w->headCount(), 0);
  engine::LoopListView2* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
  EXPECT_EQ(list->ItemTotalCount(), 0);
  EXPECT_EQ(list->ShownItemCount(), 0);
}

}  // namespace
}  // namespace shoptest
