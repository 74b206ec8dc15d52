#pragma once
// The invite-new page opened as the player opens it (the activity listed, the root on its tab,
// the task list answered by the loopback service), with taps through the event system and
// pixels read from the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/ui_renderer.h"
#include "events/invite/draw_new_fixture.h"
#include "events/invite/draw_new_window.h"
#include "hall/hall_window_hooks.h"
#include "support/screenshot.h"

namespace drawnewtest {

using Game::Hall::DrawNewItem;
using Game::Hall::EventDrawNewWindow;

class DrawNewWindowTest : public DrawNewTest {
 protected:
  // How many reports of `eventId` the service has received so far.
  size_t Reports(int eventId) const {
    size_t n = 0;
    for (const auto& b : halltest::HallTest::Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
      n += b.value("eventId", 0) == eventId;
    return n;
  }
  void SetUp() override {
    CopyWindows({"EventDrawNewWindow", "ItemsGetWindow"});
    moreTexts = std::string(R"({"Key": "PassNDays", "value": "Days"},
      {"Key": "CopyInviteCode_1", "value": "one {0}"}, {"Key": "CopyInviteCode_2", "value": "two {0}"},
      {"Key": "CopyInviteCode_3", "value": "three {0}"}, {"Key": "HasAcceptedBindKey", "value": "Bound to {0}"},
      {"Key": "InvitesPeopelNumKey", "value": "Invited {0}/{1}"})") +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreToasts = std::string(R"({"key": "CodeNotExist", "value": "Enter a code", "toastEnum": 0, "showErrorCode": false},
      {"key": "CodeCopySuccess", "value": "Copied", "toastEnum": 0, "showErrorCode": false},
      {"key": "HasAcceptedInvite", "value": "Already accepted", "toastEnum": 0, "showErrorCode": false})") +
                 (moreToasts.empty() ? std::string() : ", " + moreToasts);
    DrawNewTest::SetUp();
  }

  // The root open on the invite-new tab, the task list answered with `info`; the page once shown.
  EventDrawNewWindow* Open(const Json& info) {
    // The activity list and the root window each ask for the task list; every ask gets `info`.
    Standing(EventDrawNewMsgMgr::kInfoPath, Ok(info));
    List(ListAnswer(Json::array({Activity(712, 12, "Invite")}), kBeforeMidnightMs));
    TimeHelper::ClearCooldowns();
    Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, Game::Hall::PageOpen{12});
    EventDrawNewWindow* page = nullptr;
    const bool shown = Until([&] {
      page = dynamic_cast<EventDrawNewWindow*>(Trelm::UIFramwork::UIManager::Instance().GetWindw("EventDrawNewWindow"));
      return page && page->Visible && testsupport::NoRequestInFlight();
    });
    for (int i = 0; i < 4; ++i) Frame();
    return shown ? page : nullptr;
  }
  // The root closed; with `forget`, the invite data is dropped as at a new sign-in, so the next
  // open waits for its task list (else the page shows at once with what is held).
  void CloseRoot(bool forget = true) {
    if (auto* root = Trelm::UIFramwork::UIManager::Instance().GetWindw("EventRootWindow")) root->Hide();
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    if (forget) invite()->OnDestroy();
    TimeHelper::ClearCooldowns();
  }
  static bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  // The step items the list shows now, in order.
  static std::vector<DrawNewItem*> ShownSteps(engine::LoopListView2* list) {
    std::vector<DrawNewItem*> out;
    for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
      if (auto* row = list->GetShownItemByIndex(i))
        for (const char* name : {"Item_0", "Item_1"})
          if (auto* t = row->transform()->Find(name); t && t->gameObject()->activeSelf())
            out.push_back(t->gameObject()->GetComponent<DrawNewItem>());
    return out;
  }
  // A pixel near the left edge of the component, half way up: off its centred label.
  static engine::Color32 EdgeOf(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + 6, r.y + r.height / 2, 1, 1}).front();
  }
  static ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want) {
    if (std::abs(got.r - want.r) <= 12 && std::abs(got.g - want.g) <= 12 && std::abs(got.b - want.b) <= 12)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ")";
  }
};

}  // namespace drawnewtest
