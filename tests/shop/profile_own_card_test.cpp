// The own profile card as the hall opens it, and what it reacts to: the edit, signature and head
// buttons tapped open their windows; a face change confirmed by the hall server (a real answer to
// the head picker's frame) and a new season summary over HTTPS repaint the open card; another
// player's card ignores a record of somebody else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/world.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "profile_fixture.h"
#include "shop/profile/head_window.h"
#include "shop/profile/profile_edit_windows.h"
#include "shop/profile/profile_hooks.h"
#include "shop/profile/user_info_window.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {
namespace {

using namespace Game::Hall;
using nlohmann::json;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

class OwnCardTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyUserInfoCard();
    CopyWindows({"HeadWindow", "ModifyUserinfoWindow", "SignatureModifyWindow"});
    content.Write(ConfigConter::kAvatarPath, R"([
      {"id": 1, "avatar": "head_1", "serverAvatar": "s1"}, {"id": 2, "avatar": "head_2", "serverAvatar": "s2"},
      {"id": 3, "avatar": "head_robot", "serverAvatar": "s3"}, {"id": 5, "avatar": "head_guest_2", "serverAvatar": "s5"}])");
    moreTexts = R"({"Key": "Current", "value": "Current"}, {"Key": "Highest", "value": "Highest"},
      {"Key": "Segment_4", "value": "Platinum"}, {"Key": "Segment_6", "value": "Legend"})";
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    user()->SetFaceUrl("s3");
    user()->SetFaceDynamicID(0);
    savedIcon = ProfileHooks::showSegmentIcon;
    ProfileHooks::showSegmentIcon = [](engine::GameObject*, int32_t, float, float, bool) {};
  }
  void TearDown() override {
    ProfileHooks::showSegmentIcon = savedIcon;
    ProfileTest::TearDown();
  }
  UserInfoWindow* OpenOwn() {
    auto* w = dynamic_cast<UserInfoWindow*>(HallWindowLinks::Open(HallWindowNames::UserInfo, kUserId));
    Frame();
    return w;
  }
  template <class W>
  static W* Shown() {
    W* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<W>();
    return w && w->Visible ? w : nullptr;
  }
  static HeadCtrl* CardHead(UserInfoWindow* w) {
    return HeadCtrl::Of(w->dataComponent()->HeadButton.Get()->gameObject());
  }
  // The head picker's cell of a server face, as its list view shows it.
  static HeadItem* Cell(HeadWindow* w, const std::string& face) {
    engine::LoopListView2* list = w->dataComponent()->ScrollViewRootLoopListView2.Get();
    for (int32_t r = 0; r < list->ItemTotalCount(); ++r)
      if (engine::LoopListViewItem2* row = list->GetShownItemByItemIndex(r))
        for (auto& c : row->gameObject()->GetComponent<HeadItemRow>()->mItenArr)
          if (c.Get() && c.Get()->gameObject()->activeSelf() && c.Get()->head && c.Get()->head->serverAvatar == face)
            return c.Get();
    return nullptr;
  }

  decltype(ProfileHooks::showSegmentIcon) savedIcon;
};

// Tapped on the own card: the edit button opens the save-all dialog, the signature button the
// signature editor, the head and its "+" the head picker.
TEST_F(OwnCardTest, TheEditSignatureAndHeadButtonsOpenTheirWindows) {
  struct Case {
    const char* button;
    std::function<engine::Button*(UserInfoWindowDataComponent*)> of;
    std::function<Trelm::UIFramwork::WindowBase*()> shown;
  };
  const Case cases[] = {
      {"EditorButton", [](UserInfoWindowDataComponent* d) { return d->EditorButton.Get(); },
       [] { return Shown<ModifyUserinfoWindow>(); }},
      {"ModfiySignatureButton", [](UserInfoWindowDataComponent* d) { return d->ModfiySignatureButton.Get(); },
       [] { return Shown<SignatureModifyWindow>(); }},
      {"HeadButton", [](UserInfoWindowDataComponent* d) { return d->HeadButton.Get(); },
       [] { return Shown<HeadWindow>(); }},
      {"HeadModifyImageButton", [](UserInfoWindowDataComponent* d) { return d->HeadModifyImageButton.Get(); },
       [] { return Shown<HeadWindow>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    UserInfoWindow* w = OpenOwn();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(c.shown(), nullptr);
    Click(c.of(w->dataComponent()));
    Trelm::UIFramwork::WindowBase* opened = c.shown();
    ASSERT_NE(opened, nullptr);
    opened->Hide();
    w->Hide();
    Frame();
  }
}

// Another player's head is no way into the head picker.
TEST_F(OwnCardTest, AnotherPlayersHeadOpensNothing) {
  Serve(Details(2002, "Budi"));
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::FriendInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  Click(w->dataComponent()->HeadButton.Get());
  EXPECT_EQ(Shown<HeadWindow>(), nullptr);
}

// A head picked from the own card's picker goes to the hall server as a face change; its
// confirmation (event 10) repaints the head of the card still open below.
TEST_F(OwnCardTest, AConfirmedFaceChangeRepaintsTheOpenCardsHead) {
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(CardHead(w), nullptr);
  EXPECT_EQ(CardHead(w)->headUrl(), "s3");
  Click(w->dataComponent()->HeadButton.Get());
  HeadWindow* picker = Shown<HeadWindow>();
  ASSERT_NE(picker, nullptr);

  H::PlayerInfoSetResponse answer;
  answer.set_command(D::PlayerSet);
  answer.set_result(D::Success);
  answer.set_op(H::SetFace);
  auto* show = answer.mutable_player()->mutable_playershowinfo();
  show->set_faceurl("s5");
  show->set_sex(user()->gender());
  show->set_country(user()->country());
  show->set_level(user()->level());
  script->hall().ScriptAnswer(D::PlayerSet, answer.SerializeAsString());
  HeadItem* s5 = Cell(picker, "s5");
  ASSERT_NE(s5, nullptr);
  Click(s5);
  // The sign-in's language frame shares the command; the face change is told by its op.
  auto faceFrames = [&] {
    std::vector<H::PlayerInfoSetRequest> out;
    for (const auto& m : Sent<H::PlayerInfoSetRequest>(halltest::kHallMsg, D::PlayerSet))
      if (m.op() == H::SetFace) out.push_back(m);
    return out;
  };
  ASSERT_TRUE(Until([&] { return !faceFrames().empty(); }));
  EXPECT_EQ(faceFrames().back().faceurl(), "s5");
  ASSERT_TRUE(Until([&] { return CardHead(w)->headUrl() == "s5"; })) << CardHead(w)->headUrl();
  EXPECT_EQ(user()->faceUrl(), "s5");
}

// The card open without segment data; a season summary fetched afterwards (event 99) fills the
// strip: two pages, this season's segment by name, Next shown.
TEST_F(OwnCardTest, ASeasonSummaryRepaintsTheOpenCardsStrip) {
  UserInfoWindow* w = OpenOwn();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_FALSE(Active(d->PageLoopListView2.Get()));
  EXPECT_FALSE(Active(d->NextSementButton.Get()));
  peer->service.OnHttp(HallMsgMgr::kSegmentHomePath, [](const loopback::HttpRequestRecord&) {
    return loopback::HttpReply::Json(
        json{{"resultCode", 200}, {"data", {{"rankNo", 4}, {"highestSegmentId", 6}, {"stars", 2}, {"level", 10}}}}.dump());
  });
  World::GetExitsMsg<HallMsgMgr>()->SegmentRankRequest();
  ASSERT_TRUE(Until([&] { return Active(d->PageLoopListView2.Get()); }));
  EXPECT_EQ(d->PageLoopListView2.Get()->ItemTotalCount(), 2);
  EXPECT_TRUE(Active(d->NextSementButton.Get()));
  EXPECT_TRUE(Active(d->SeamentNameText.Get()));
  EXPECT_EQ(d->SeamentNameText.Get()->text(), "Platinum");
  EXPECT_FALSE(Active(d->NoLeagueObj.Get()));
}

// Another player's card asks for one id; an answer carrying another id is not shown nor kept.
TEST_F(OwnCardTest, ARecordOfAnotherIdLeavesTheCardAsItWas) {
  Serve(Details(2003, "Someone Else"));
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  Frames(4);
  auto* d = w->dataComponent();
  EXPECT_NE(d->NickNameTrelm_EmojiTextPro.Get()->text(), "Someone Else");
  EXPECT_NE(d->IDText.Get()->text(), std::to_string(880000 + 2003));
  EXPECT_EQ(w->detailsCache().count(2003), 0u);
  EXPECT_EQ(w->detailsCache().count(2002), 0u);

  // The answer for the asked id is shown.
  Serve(Details(2002, "Budi"));
  w->Hide();
  Frame();
  w = UserInfoWindow::ShowUserInfo(2002, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_TRUE(Answered(kDetailsPath, 2));
  ASSERT_TRUE(Until([&] { return d->NickNameTrelm_EmojiTextPro.Get()->text() == "Budi"; }));
  EXPECT_EQ(w->detailsCache().count(2002), 1u);
}

// Hiding another player's card puts the plain look back for the next opening: the plain
// background, the common close button at its place, no add button or added mark.
TEST_F(OwnCardTest, HidingAnotherPlayersCardPutsThePlainCloseButtonBack) {
  json p = Details(2004, "Budi");
  p["idCardTheme"] = 2302;
  Serve(p);
  UserInfoWindow* w = UserInfoWindow::ShowUserInfo(2004, static_cast<int32_t>(PlayerInfoType::StrangerInfo), -1);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  auto* d = w->dataComponent();
  ASSERT_TRUE(Until([&] { return w->themeObj() != nullptr; }));
  EXPECT_FALSE(Active(d->CloseButton.Get()));
  Click(d->AddFriendButton.Get());
  EXPECT_TRUE(Active(d->AlreadAddFriendObj.Get()));
  w->Hide();
  Frame();
  EXPECT_EQ(w->themeObj(), nullptr);
  EXPECT_TRUE(d->NoneBGObj.Get()->activeSelf());
  EXPECT_TRUE(d->CloseButton.Get()->gameObject()->activeSelf());
  const auto* close = d->CloseButton.Get()->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(close, nullptr);
  ASSERT_NE(close->sprite(), nullptr);
  EXPECT_EQ(close->sprite()->name(), "btn_common_close");
  const engine::Vector2 at = d->CloseButton.Get()->gameObject()->rectTransform()->anchoredPosition;
  EXPECT_FLOAT_EQ(at.x, 474.0f);
  EXPECT_FLOAT_EQ(at.y, -855.0f);
  EXPECT_FALSE(d->AlreadAddFriendObj.Get()->activeSelf());
  EXPECT_FALSE(d->AddFriendButton.Get()->gameObject()->activeSelf());
  EXPECT_EQ(d->NickNameTrelm_EmojiTextPro.Get()->text(), " ");
  EXPECT_EQ(d->IDText.Get()->text(), "0");
}

}  // namespace
}  // namespace shoptest
