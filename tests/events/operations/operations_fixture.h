#pragma once
// The signed-in hall with the activity root over the loopback service, plus the web-page and
// operations windows from the real content and the web-view stand-in that plays the pages:
// tests inject page-finished events and page messages, and run the game's calls into a page in
// Node.js to see what the page received.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/localization.h"
#include "core/settings/settings.h"
#include "device/web_view_tool.h"
#include "events/root/event_root_fixture.h"
#include "platform/stand_in_records.h"
#include "platform/web_view.h"
#include "support/page_calls.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace operationstest {

using eventroottest::Json;

// A page of the service (a page host of the test build).
constexpr const char* kServicePage = "https://act.korvel-test.example/notice/";

inline std::string Enc(const std::string& s) { return testsupport::PageEncode(s); }

using PageCall = testsupport::PageCallSeen;

class OperationsTest : public eventroottest::EventRootTest {
 protected:
  void SetUp() override {
    CopyWindows({"EventNoticeWindow", "EventOperationsWindow", "EventOperationsIntroduceWindow",
                 "OperationsIntroduceWindow", "EventFBHomePageWindow", "H5RPStoreWindow"});
    CopyContent("Assets/GameData/GameHall/Prefabs/Event/webView.prefab");
    moreToasts += std::string(moreToasts.empty() ? "" : ",") +
                  R"({"key": "LoadH5Tips", "value": "Still loading", "toastEnum": 0, "showErrorCode": false},
      {"key": "DoorTicketGetTotalUpperLimit", "value": "All games full", "toastEnum": 0, "showErrorCode": false},
      {"key": "DoorTicketInGameGetUpperLimit", "value": "Full for {0}", "toastEnum": 0, "showErrorCode": false})";
    platform::KeepSecretValues(true);
    EventRootTest::SetUp();
  }
  void TearDown() override {
    EventRootTest::TearDown();
    platform::KeepSecretValues(false);
  }

  template <class T>
  T* Window(const std::string& name) const {
    return dynamic_cast<T*>(Trelm::UIFramwork::UIManager::Instance().GetWindw(name));
  }
  // A page message from `view`'s current page.
  static bool Page(platform::WebView* view, const std::string& pathAndQuery) {
    return view->InjectMessage(std::string("korvel://") + pathAndQuery);
  }

  std::vector<std::vector<PageCall>> RunInPage(const std::vector<std::string>& scripts) {
    return testsupport::RunPageScripts(scripts);
  }
  // What the page got from all the scripts the game evaluated in it, in order.
  std::vector<PageCall> PageCalls(const platform::WebView* view) {
    std::vector<PageCall> out;
    if (view->scripts.empty()) return out;
    for (const auto& run : RunInPage(view->scripts))
      for (const auto& c : run) out.push_back(c);
    return out;
  }
  static std::vector<std::string> Functions(const std::vector<PageCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.function);
    return out;
  }
  static std::string LastToast() {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
  // Every loaded address of the view, in order.
  static std::vector<std::string> Loads(const platform::WebView* view) {
    std::vector<std::string> out;
    for (const auto& c : view->calls())
      if (c.what == "Load") out.push_back(c.detail);
    return out;
  }
};

}  // namespace operationstest

namespace operationstest {

// The operations answer with one operations activity (kind 0) of id `id`.
inline Json OperationsEntry(int32_t id, const std::string& webUrl, const Json& entrances,
                            int64_t endTime = 4102444800000LL) {
  return Json{{"id", id},
              {"activityType", 0},
              {"startTime", 0},
              {"endTime", endTime},
              {"webUrl", webUrl},
              {"entranceConfigs", entrances},
              {"activityGameIds", Json::array({10019, 10021, 10023})}};
}
inline Json Texts(const std::string& content, int32_t language) {
  return Json::array({Json{{"content", content}, {"languageId", language}}});
}
inline Json OperationsAnswer(const Json& entries) {
  return Json{{"resultCode", 200}, {"currentTimestamp", 1798649999999LL}, {"data", entries}};
}
inline int32_t Language() {
  const int l = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  return l == 0 ? 2 : l;
}

}  // namespace operationstest
