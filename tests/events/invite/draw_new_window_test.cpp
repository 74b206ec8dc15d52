// The invite-new page as the player reaches it: the activity listed, the root opened on its
// tab, the task list answered by the loopback service; taps injected through the event system,
// the rows made by the real list views from the packed template, the page captured and read
// back by pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/ui/ui_renderer.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/invite/draw_new_fixture.h"
#include "events/invite/draw_new_window_fixture.h"
#include "events/invite/draw_new_record_window.h"
#include "events/invite/draw_new_window.h"
#include "hall/hall_window_hooks.h"
#include "platform/clipboard.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "support/screenshot.h"

namespace drawnewtest {
namespace {

using Game::Hall::DrawNewItem;
using Game::Hall::DrawNewReward;
using Game::Hall::EventDrawNewWindow;
using Trelm::UIFramwork::UIManager;

constexpr engine::Color32 kTabOn{245, 184, 51, 255};
constexpr engine::Color32 kGet{64, 191, 89, 255};

TEST_F(DrawNewWindowTest, TheStartSideFollowsTheRedDotsAndTheLastSideSaved) {
  struct Case {
    bool inviteRed, acceptRed;
    int saved;  // -1: never saved
    bool accept;
  } cases[] = {{true, false, 0, false}, {false, true, 1, true}, {true, true, 1, false},
               {true, true, -1, true},  {false, false, 1, false}, {false, false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inviteRed) + std::to_string(c.acceptRed) + std::to_string(c.saved));
    if (c.saved < 0)
      engine::PlayerPrefs::DeleteKey(EventDrawNewWindow::kLastViewKey);
    else
      engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, c.saved);
    heardOrder.clear();
    const int report = c.accept ? EventDrawNewWindow::kReportAccept : EventDrawNewWindow::kReportInvite;
    const size_t reported = Reports(report);
    EventDrawNewWindow* w = Open(Info(Steps({{1, 0}}), Json(), false, c.inviteRed, c.acceptRed));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->isAcceptView, c.accept);
    auto* d = w->dataComponent();
    EXPECT_EQ(Active(d->AcceptObj.Get()), c.accept);
    EXPECT_EQ(Active(d->InviteObj.Get()), !c.accept);
    EXPECT_EQ(Active(d->InviteRedObj.Get()), c.inviteRed);
    EXPECT_EQ(Active(d->AcceptRedObj.Get()), c.acceptRed);
    EXPECT_TRUE(Until([&] { return Reports(report) == reported + 1; }));
    CloseRoot();
  }
  // The side last shown survives a restart of the preferences.
  EventDrawNewWindow* w = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(w, nullptr);
  Click(w->dataComponent()->InviteButton.Get());
  EXPECT_FALSE(w->isAcceptView);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  engine::PlayerPrefs::Unload(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EventDrawNewWindow::kLastViewKey, -1), 1);
  Click(w->dataComponent()->AcceptButton.Get());
  EXPECT_TRUE(w->isAcceptView);
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  engine::PlayerPrefs::Unload(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EventDrawNewWindow::kLastViewKey, -1), 0);
}

TEST_F(DrawNewWindowTest, ALinkCodeOpensTheAcceptSideOnceAndABoundPlayerIsTold) {
  invite()->SetLinkCode("5550123");
  EventDrawNewWindow* w = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isAcceptView);
  EXPECT_EQ(w->dataComponent()->CodeInput->text(), "5550123");
  EXPECT_TRUE(invite()->LinkCode.empty());
  EXPECT_TRUE(Active(w->dataComponent()->InputObj.Get()));
  // The accept side's reward before binding: the first of the answer's.
  DrawNewReward* reward = w->dataComponent()->DrawNewReward_.Get();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->ItemDataId, 2);
  EXPECT_EQ(reward->showWidth, 200);
  EXPECT_EQ(reward->showHeadOffset, 45);
  // Confirm sends the code as typed.
  Click(w->dataComponent()->ConfirmButton.Get());
  ASSERT_TRUE(Answered(EventDrawNewMsgMgr::kBindPath));
  EXPECT_EQ(Bodies(EventDrawNewMsgMgr::kBindPath).back().body, Json({{"code", "5550123"}}));
  // The bind's answer shows its rewards.
  Frame();
  auto* got = UIManager::Instance().GetWindw("ItemsGetWindow");
  ASSERT_TRUE(got && got->Visible);
  got->Hide();
  Frame();
  // Reopened without a link: the start view (nothing saved says accept), an empty input refused.
  CloseRoot();
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 0);
  w = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(w, nullptr);
  w->dataComponent()->CodeInput->SetText("");
  Click(w->dataComponent()->ConfirmButton.Get());
  EXPECT_EQ(ToastText(), "Enter a code");
  RunLive(0.3f);
  EXPECT_EQ(CountOf(EventDrawNewMsgMgr::kBindPath), 1u);
  CloseRoot();

  // A bound player with a link: told so, the accept side with an empty input.
  invite()->SetLinkCode("777");
  w = Open(Info(Steps({{1, 0}}), Steps({{21, 1}}), true));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ToastText(), "Already accepted");
  EXPECT_TRUE(w->isAcceptView);
  EXPECT_EQ(w->dataComponent()->CodeInput->text(), "");
  EXPECT_TRUE(Active(w->dataComponent()->AcceptedObj.Get()));
  EXPECT_FALSE(Active(w->dataComponent()->InputObj.Get()));
  EXPECT_EQ(w->dataComponent()->BindedTextPro->text(), "Bound to 777001");
}

TEST_F(DrawNewWindowTest, StepsFillTwoPerRowWithTheirTextsAmountsAndButtons) {
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
  Json steps = Json::array();
  for (int i = 0; i < 5; ++i) {
    Json s = drawnewtest::Step(100 + i, i == 1 ? 1 : (i == 2 ? 2 : 0), i == 3 ? 9 : 1, 3);
    if (i == 0)
      s["rewards"] = Json::array({Json{{"id", 1}, {"count", 2500}, {"expireTime", -1}},
                                  Json{{"id", 1001}, {"count", 1}, {"expireTime", 4320}}});
    if (i == 4) s["content"] = Json::array({Json{{"content", "Nur Indonesia"}, {"languageId", 2}}});
    steps.push_back(s);
  }
  EventDrawNewWindow* w = Open(Info(steps, Json()));
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->isAcceptView);
  EXPECT_EQ(w->inviteRows, 3);
  auto* list = w->dataComponent()->InvitesLoopListView2.Get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemTotalCount(), 3);
  const auto shown = ShownSteps(list);
  ASSERT_EQ(shown.size(), 5u);
  // The last row shows its first step only.
  auto* lastRow = list->GetShownItemByIndex(list->ShownItemCount() - 1);
  ASSERT_NE(lastRow, nullptr);
  EXPECT_FALSE(lastRow->transform()->Find("Item_1")->gameObject()->activeSelf());
  EXPECT_EQ(shown[0]->cnt->text(), "Invite {0}(1/3)");
  EXPECT_EQ(shown[3]->cnt->text(), "Invite {0}(3/3)");  // progress capped at the target
  // No text in this language: the step's own text is not written.
  EXPECT_EQ(shown[4]->cnt->text().find("Nur"), std::string::npos);
  EXPECT_EQ(shown[0]->rewards[0]->Num->text(), VantHelper::OptimizeMoney(2500));
  EXPECT_EQ(shown[0]->rewards[1]->Num->text(), "3 Days");
  EXPECT_TRUE(Active(shown[0]->rewards[1].Get()));
  EXPECT_FALSE(Active(shown[0]->rewards[2].Get()));
  EXPECT_TRUE(Active(shown[0]->GreyBtn.Get()));
  EXPECT_FALSE(shown[0]->GreyBtn->IsInteractable());
  EXPECT_TRUE(Active(shown[1]->GetBtn.Get()));
  EXPECT_TRUE(Active(shown[2]->Cover.Get()));
  // Every shown icon hangs its release on the close action.
  const auto hooked = [&](EventDrawNewWindow* page) {
    size_t n = 0;
    for (DrawNewItem* item : ShownSteps(page->dataComponent()->InvitesLoopListView2.Get()))
      for (const auto& r : item->rewards)
        if (Active(r.Get())) n += page->closeAction.Contains({r.Get(), &DrawNewReward::Release}) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(hooked(w), 6u);

  ASSERT_NE(testsupport::Screenshot("draw_new_invite_side"), nullptr);
  EXPECT_TRUE(Near(EdgeOf(w->dataComponent()->ChoiceInviteObj->transform()), kTabOn));
  EXPECT_TRUE(Near(EdgeOf(shown[1]->GetBtn.Get()), kGet));
  // The grey button is drawn dimmed, as a button that takes no taps: grey, not green.
  const engine::Color32 grey = EdgeOf(shown[0]->GreyBtn.Get());
  EXPECT_LT(std::abs(grey.r - grey.g), 16) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);
  EXPECT_LT(std::abs(grey.g - grey.b), 24) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);

  // A claim tap sends the step with its side; the answer of the invite side refreshes the list.
  Queue(EventDrawNewMsgMgr::kRewardPath,
        Ok(Json{{"rewards", Json::array({Json{{"id", 1}, {"count", 500}, {"expireTime", -1}}})},
                {"taskId", 101},
                {"type", 1},
                {"redPoint", false}}));
  Click(shown[1]->GetBtn.Get());
  ASSERT_TRUE(Answered(EventDrawNewMsgMgr::kRewardPath));
  Frame();
  EXPECT_EQ(Bodies(EventDrawNewMsgMgr::kRewardPath).back().body, Json({{"id", 101}, {"type", 1}}));
  auto* got = UIManager::Instance().GetWindw("ItemsGetWindow");
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->Visible);
  const auto after = ShownSteps(list);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_TRUE(Active(after[1]->Cover.Get()));
  got->Hide();
  Frame();

  // Hiding releases every icon and unhooks it; the next show hooks each again once.
  CloseRoot();
  EXPECT_EQ(w->closeAction.Count(), 0u);
  w = Open(Info(steps, Json()));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(hooked(w), 6u);
}

TEST_F(DrawNewWindowTest, AClaimOfTheOtherSideOnlyShowsTheRewards) {
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 0);
  EventDrawNewWindow* w = Open(Info(Steps({{1, 1}, {2, 0}}), Steps({{21, 1}}), true));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isAcceptView);
  const auto before = ShownSteps(w->dataComponent()->AcceptedLoopListView2.Get());
  ASSERT_EQ(before.size(), 1u);
  Claim(Ok(Json{{"rewards", Json::array({Json{{"id", 1}, {"count", 5}, {"expireTime", -1}}})},
                {"taskId", 1},
                {"type", 1},
                {"redPoint", false}}),
        1, 1);
  Frame();
  auto* got = UIManager::Instance().GetWindw("ItemsGetWindow");
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(got->Visible);
  EXPECT_TRUE(w->isAcceptView);
  // The accept list is as it was.
  const auto now = ShownSteps(w->dataComponent()->AcceptedLoopListView2.Get());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_TRUE(Active(now[0]->GetBtn.Get()));
  got->Hide();
  Frame();
  ASSERT_NE(testsupport::Screenshot("draw_new_accept_side"), nullptr);
  EXPECT_TRUE(Near(EdgeOf(w->dataComponent()->ChoiceAcceptObj->transform()), kTabOn));
  EXPECT_TRUE(Near(EdgeOf(now[0]->GetBtn.Get()), kGet));
}

TEST_F(DrawNewWindowTest, CopyPutsOneOfTheThreeTextsWithTheOwnCodeOnTheClipboard) {
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
  EventDrawNewWindow* w = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->dataComponent()->NumTextPro->text(), "123456789");
  EXPECT_EQ(w->dataComponent()->TargetTextPro->text(), "Invited 2/10");
  const size_t reported = Reports(EventDrawNewWindow::kReportCopy);
  const char* texts[] = {"one 123456789", "two 123456789", "three 123456789"};
  for (const engine::Component* button : {static_cast<const engine::Component*>(w->dataComponent()->CopyButton.Get()),
                                          static_cast<const engine::Component*>(w->codeButton.Get())}) {
    ASSERT_NE(button, nullptr);
    engine::Random::InitState(4242);
    const int r = engine::Random::Range(0, 100);
    engine::Random::InitState(4242);
    platform::Clipboard::SetText("");
    Click(button);
    EXPECT_EQ(platform::Clipboard::GetText(), texts[r % 3]);
    EXPECT_EQ(ToastText(), "Copied");
  }
  // Each tap reports once; the reports travel to the service on their own.
  EXPECT_TRUE(Until([&] { return Reports(EventDrawNewWindow::kReportCopy) == reported + 2; }));
}

TEST_F(DrawNewWindowTest, TheStartRowOfTheLastClaimableStep) {
  const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {9, 3}};
  for (auto [index, row] : table) EXPECT_EQ(EventDrawNewWindow::StartRow(index), row) << index;
  // On the page: the claimable sixth step starts the list at its second row.
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
  Json steps = Json::array();
  for (int i = 0; i < 12; ++i) steps.push_back(drawnewtest::Step(300 + i, i == 5 ? 1 : 0));
  EventDrawNewWindow* w = Open(Info(steps, Json()));
  ASSERT_NE(w, nullptr);
  auto* list = w->dataComponent()->InvitesLoopListView2.Get();
  // The second row (each 200 high) at the top of the viewport.
  auto* scroll = list->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_TRUE(scroll && scroll->content.Get());
  EXPECT_FLOAT_EQ(scroll->content.Get()->anchoredPosition.y, 200.0f);
}

}  // namespace
}  // namespace drawnewtest

namespace drawnewtest {
namespace {

using Game::Hall::DrawNewRecordItem;
using Game::Hall::DrawNewRecordWindow;

class DrawNewRecordTest : public DrawNewWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"DrawNewRecordWindow"});
    DrawNewWindowTest::SetUp();
  }
  static Json Record(std::int64_t prettyId, const std::string& name, const std::string& time, const std::string& head = "") {
    return Json{{"accountId", prettyId + 1},  {"prettyId", prettyId}, {"headImg", head}, {"ornamentID", 0},
                {"faceDynamicID", 0},          {"name", name},         {"level", 7},     {"assistTime", time}};
  }
  DrawNewRecordWindow* Records() {
    return dynamic_cast<DrawNewRecordWindow*>(UIManager::Instance().GetWindw("DrawNewRecordWindow"));
  }
  std::vector<DrawNewRecordItem*> Rows(DrawNewRecordWindow* w) {
    std::vector<DrawNewRecordItem*> out;
    auto* list = w->dataComponent()->RecordLoopListView2.Get();
    for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
      if (auto* item = list->GetShownItemByIndex(i)) out.push_back(item->gameObject()->GetComponent<DrawNewRecordItem>());
    return out;
  }
};

TEST_F(DrawNewRecordTest, TheRecordsShowTheHeldListUntilTheAnswerAndEachBinderWithTheLocalDate) {
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
  EventDrawNewWindow* page = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(page, nullptr);
  // Nobody yet: the note, no titles and no list.
  Queue(EventDrawNewMsgMgr::kRecordPath, Ok(Json::array()));
  Click(page->dataComponent()->RecordButton.Get());
  ASSERT_TRUE(Answered(EventDrawNewMsgMgr::kRecordPath));
  Frame();
  DrawNewRecordWindow* w = Records();
  ASSERT_TRUE(w && w->Visible);
  EXPECT_TRUE(Active(w->dataComponent()->NoMsgObj.Get()));
  EXPECT_FALSE(Active(w->dataComponent()->TitleObj.Get()));
  EXPECT_FALSE(Active(w->dataComponent()->RecordLoopListView2.Get()));
  w->Hide();
  Frame();

  // Two binders; a name with markup shows its characters; an empty head address and a time that is
  // not a number do not stop the row.
  testsupport::LogCapture log;
  Queue(EventDrawNewMsgMgr::kRecordPath,
        Ok(Json::array({Record(88001, "<color=red>x</color>", "86400000"), Record(88002, "Budi", "soon")})));
  Click(page->dataComponent()->RecordButton.Get());
  // Every show asks again.
  ASSERT_TRUE(Answered(EventDrawNewMsgMgr::kRecordPath, 2));
  Frame();
  EXPECT_FALSE(Active(w->dataComponent()->NoMsgObj.Get()));
  EXPECT_TRUE(Active(w->dataComponent()->TitleObj.Get()));
  auto rows = Rows(w);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->ID->text(), "ID:88001");
  EXPECT_EQ(rows[0]->Level->text(), "7");
  // The zone of the fixture is UTC+7: one day after 1970 began is the 2nd there.
  EXPECT_EQ(rows[0]->Time->text(), "02/01/1970");
  EXPECT_EQ(rows[1]->Time->text(), "");
  EXPECT_TRUE(log.Contains("the bind time is not a number"));
  ASSERT_NE(testsupport::Screenshot("draw_new_records"), nullptr);
  EXPECT_TRUE(Near(EdgeOf(rows[1]), engine::Color32{237, 230, 250, 255}));
  EXPECT_TRUE(testsupport::DrawsText(rows[1]->ID.Get(), "ID:88002", testsupport::Ink::DarkerThan(140)));
  // Markup off: the name keeps its characters as text (the player-text form breaks every tag).
  EXPECT_NE(rows[0]->Name->text().find("color=red>x"), std::string::npos);
  EXPECT_NE(rows[0]->Name->text(), "x");

  // The date is local: a day's worth of ms reads 01/01/1970 at UTC-5 and 02/01/1970 at UTC.
  for (auto [offsetHours, want] : {std::pair{-5, "01/01/1970"}, std::pair{0, "02/01/1970"}}) {
    TimeHelper::Clock zone;
    zone.utcOffsetSeconds = [h = offsetHours](int64_t) { return int64_t{h * 3600}; };
    TimeHelper::SetClock(zone);
    EXPECT_EQ(DrawNewRecordItem::BindDate("86400000"), want) << offsetHours;
  }
}

}  // namespace
}  // namespace drawnewtest
