// The refresh tip through the window manager's shortcut, from its real template: its texts,
// its two actions under injected taps, and its look on screen.
#include <gtest/gtest.h>

#include "events/root/event_root_fixture.h"
#include "events/tasks/refresh_task_tip_window.h"
#include "support/drawn_text.h"
#include "ui/text/text_pro.h"

namespace eventroottest {
namespace {

using Game::Hall::ReFreshTaskTipWindow;
using Trelm::UIFramwork::UIManager;

// Holds what the tip tests share: the two text entries, one way to open the tip and one way to ask
// whether it shows.
class RefreshTipTest : public EventRootTest {
 protected:
  void SetUp() override {
    // Filled in before the base SetUp runs, so the entries are already there when the fixture is
    // built.
    moreTexts = R"({"Key": "RefreshTitle", "value": "Refresh task"}, {"Key": "RefreshBody", "value": "Pay to refresh"})";
    EventRootTest::SetUp();
  }
  // The title key is fixed; content is looked up as a key only when loadkey is true. A missing
  // window or one of another type comes back as null after a non-fatal failure, because a fatal
  // ASSERT cannot be used in a function that returns a value.
  ReFreshTaskTipWindow* Show(int32_t cost, std::function<void()> sure, std::function<void()> cancel,
                             const std::string& content, bool loadkey) {
    auto* w = dynamic_cast<ReFreshTaskTipWindow*>(
        UIManager::Instance().ShowReFreshUI(cost, std::move(sure), std::move(cancel), "RefreshTitle", content, loadkey));
    EXPECT_NE(w, nullptr);
    return w;
  }
  // A window the manager does not have counts as not shown, the same as one that is hidden.
  static bool Shown() {
    auto* w = UIManager::Instance().GetWindw("ReFreshTaskTipWindow");
    return w && w->Visible;
  }
};

TEST_F(RefreshTipTest, TextsFollowTheKeysAndTheActionsRunBeforeTheTipHides) {
  struct Row {
    const char* content;
    bool loadkey;
    const char* shown;
  };
  // The first two rows pass the same content and differ only in loadkey, so the second must show
  // the key itself. The title is resolved in all three.
  for (const Row row : {Row{"RefreshBody", true, "Pay to refresh"}, Row{"RefreshBody", false, "RefreshBody"},
                        Row{"3 days left", false, "3 days left"}}) {
    SCOPED_TRACE(row.shown);
    ReFreshTaskTipWindow* w = Show(1250, nullptr, nullptr, row.content, row.loadkey);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(d->TitleTextPro->text(), "Refresh task");
    EXPECT_EQ(d->ConentTextPro->text(), row.shown);
    // The cost appears as plain digits, with no grouping or shortening.
    EXPECT_EQ(d->CountTextPro->text(), "1250");
    // Confirming with no action only hides the tip.
    Click(d->SureButton.Get());
    EXPECT_FALSE(Shown());
  }
  // The actions capture this list by reference, so it has to outlive the taps below.
  std::vector<std::string> ran;
  ReFreshTaskTipWindow* w = Show(7, [&] { ran.push_back("sure"); }, [&] { ran.push_back("cancel"); }, "RefreshBody", true);
  ASSERT_NE(w, nullptr);
  Click(w->dataComponent()->CancelButton.Get());
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(Shown());
  // Reopened, the new actions replace the old ones.
  w = Show(9, [&] { ran.push_back("sure again"); }, nullptr, "RefreshBody", true);
  Click(w->dataComponent()->SureButton.Get());
  // Comparing the whole list also proves that the first "sure" never ran and that "cancel" did not
  // run again.
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "sure again"}));
  EXPECT_FALSE(Shown());
}

TEST_F(RefreshTipTest, TheTipOnScreen) {
  ReFreshTaskTipWindow* w = Show(480, nullptr, nullptr, "RefreshBody", true);
  ASSERT_NE(w, nullptr);
  Run(0.5f);
  auto shot = testsupport::Screenshot("refresh_task_tip");
  ASSERT_NE(shot, nullptr);
  auto* d = w->dataComponent();
  EXPECT_TRUE(testsupport::DrawsText(d->TitleTextPro.Get(), "Refresh task", testsupport::Ink::DarkerThan(140)));
  EXPECT_TRUE(testsupport::DrawsText(d->ConentTextPro.Get(), "Pay to refresh", testsupport::Ink::DarkerThan(140)));
  EXPECT_TRUE(testsupport::DrawsText(d->CountTextPro.Get(), "480", testsupport::Ink::DarkerThan(160)));
}

}  // namespace
}  // namespace eventroottest
