// The profile card's segment strip with the segments layer installed as the client installs it:
// each page's box gets the real tier emblem from its packed template, fitted into 200 x 200.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "competition/install_competition.h"
#include "competition/segments/set_segment_icon.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/ui/list_view.h"
#include "shop/profile/user_info_window.h"
#include "shop/profile_fixture.h"
#include "support/log_capture.h"

namespace segmenttest {
namespace {

using Game::Hall::PlayerInfoType;
using Game::Hall::SetSegmentIcon;
using Game::Hall::UserInfoWindow;

// Runs the profile card on top of the shop's profile fixture, adding the six packed tier emblems
// and the installed segments layer. The tests serve a player's details, open the card and read the
// emblem names back from the strip's boxes.
class ProfileEmblemTest : public shoptest::ProfileTest {
 protected:
  // The emblem templates and their bundle entry are in place before the base SetUp runs; the
  // competition layer is installed once the base is up.
  void SetUp() override {
    CopyUserInfoCard();
    for (int tier = 1; tier <= 6; ++tier)
      CopyContent("Assets/GameData/GameHall/Prefabs/Segment/Segment_" + std::to_string(tier) + ".prefab");
    moreBundles = R"({"name": "hallsegmentemblem", "assets": ["Assets/GameData/GameHall/Prefabs/Segment/"]})";
    ProfileTest::SetUp();
    Game::Hall::InstallCompetition();
  }
  // The emblem box is the item's first child. Null means the page is not among the shown items, or
  // its box has no SetSegmentIcon.
  static SetSegmentIcon* EmblemOf(engine::LoopListView2* strip, int32_t page) {
    engine::LoopListViewItem2* item = strip->GetShownItemByItemIndex(page);
    return item ? item->transform()->GetChild(0)->gameObject()->GetComponent<SetSegmentIcon>() : nullptr;
  }
  static std::string EmblemName(const SetSegmentIcon* icon) {
    return icon && icon->iconObject ? icon->iconObject.Get()->name() : std::string("<none>");
  }
};

TEST_F(ProfileEmblemTest, EachPageShowsItsTiersEmblemWithinTwoHundred) {
  nlohmann::json p = Details(2401, "Budi");
  // The current tier belongs to page 0, the highest to page 1.
  p["currentSegmentId"] = 3;
  p["highestSegmentId"] = 5;
  Serve(p);
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2401, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  engine::LoopListView2* strip = w->dataComponent()->PageLoopListView2.Get();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(Until([&] {
    return EmblemName(EmblemOf(strip, 0)) == "Segment_3(Clone)" && EmblemName(EmblemOf(strip, 1)) == "Segment_5(Clone)";
  })) << EmblemName(EmblemOf(strip, 0)) << " / " << EmblemName(EmblemOf(strip, 1));
  for (int32_t page : {0, 1}) {
    SetSegmentIcon* icon = EmblemOf(strip, page);
    EXPECT_FLOAT_EQ(icon->maxWidth, 200.0f);
    EXPECT_FLOAT_EQ(icon->maxHeight, 200.0f);
    const engine::Rect r = icon->iconObject.Get()->rectTransform()->rect();
    // The rect is unscaled, so the shown size is rect times scale: a 600 x 400 emblem fits at 1/3,
    // giving 200 x 133. The 1e-3 allows for float rounding.
    const float scale = icon->transform()->localScale().x;
    EXPECT_LE(r.width * scale, 200.0f + 1e-3f);
    EXPECT_LE(r.height * scale, 200.0f + 1e-3f);
  }

  // The next card without a current segment: page 0's box is emptied, page 1 gets the new tier.
  nlohmann::json q = Details(2402, "Sari");
  q["highestSegmentId"] = 6;
  Serve(q);
  w->Hide();
  Frame();
  w = UserInfoWindow::ShowUserInfo(2402, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  // The answer count runs on from the first card, hence 2.
  ASSERT_TRUE(Answered(kDetailsPath, 2));
  // The strip pointer dates from the first show, so this holds only while the window keeps its
  // list.
  ASSERT_TRUE(Until([&] {
    return EmblemName(EmblemOf(strip, 0)) == "<none>" && EmblemName(EmblemOf(strip, 1)) == "Segment_6(Clone)";
  })) << EmblemName(EmblemOf(strip, 0)) << " / " << EmblemName(EmblemOf(strip, 1));
  EXPECT_FALSE(strip->GetShownItemByItemIndex(0)->transform()->GetChild(0)->gameObject()->activeSelf());
}

// A segment the emblems do not cover: one log line, the box left empty, the card still shown.
TEST_F(ProfileEmblemTest, ASegmentWithoutAnEmblemLeavesTheBoxEmpty) {
  nlohmann::json p = Details(2403, "Tono");
  p["currentSegmentId"] = 9;
  Serve(p);
  // Capturing starts before the card opens, so the emblem's log line cannot be missed.
  testsupport::LogCapture log;
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2403, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  // No emblem will arrive to wait for, so the nickname tells that the answer has reached the card.
  ASSERT_TRUE(Until([&] { return w->dataComponent()->NickNameTrelm_EmojiTextPro.Get()->text() == "Tono"; }));
  engine::LoopListView2* strip = w->dataComponent()->PageLoopListView2.Get();
  // With no highest tier served, the strip has just the current tier's page.
  ASSERT_EQ(strip->ItemTotalCount(), 1);
  // Extra frames give a late emblem the chance to appear before the box is called empty.
  Frames(4);
  EXPECT_EQ(EmblemName(EmblemOf(strip, 0)), "<none>");
  EXPECT_EQ(log.Count("SetSegmentIcon: no emblem for tier 9"), 1u);
}

}  // namespace
}  // namespace segmenttest
