// The language the web pages are asked in: notice and operations pages name Indonesian (2)
// when no language is chosen, the web store passes the raw id on (0 included). Each page is
// opened the way the player opens it (the root's notice tab, the hall's operations hand-over,
// the hall's RP button) in each language the client can be switched to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app_config.h"
#include "core/localization.h"
#include "engine/ui/selectable.h"
#include "events/operations/event_notice_window.h"
#include "events/operations/event_operations_window.h"
#include "events/operations/h5_rp_store_window.h"
#include "events/operations/operations_fixture.h"
#include "events/operations/page_address.h"
#include "events/root/event_root_window.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "net/url_define.h"
#include "shop/install_shop.h"

namespace operationstest {
namespace {

using Game::Hall::EventNoticeWindow;
using Game::Hall::EventOperationsWindow;
using Game::Hall::H5RPStoreWindow;
using Game::Hall::HallWindowLinks;
using Game::Hall::PageOpen;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

// The query value of `name` in `address` ("" when it has none).
std::string QueryValue(const std::string& address, const std::string& name) {
  const size_t q = address.find('?');
  if (q == std::string::npos) return "";
  size_t at = q + 1;
  while (at < address.size()) {
    const size_t end = std::min(address.find('&', at), address.size());
    const std::string pair = address.substr(at, end - at);
    if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
    at = end + 1;
  }
  return "";
}

class PageLanguageTest : public OperationsTest {
 protected:
  void SetUp() override {
    extraWindows.push_back(uiframeworktest::TemplateSpec("ShopWindow", 50));
    OperationsTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    Game::Hall::InstallEvents();
    // India keeps English: the other languages need the other region.
    AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  }
  void TearDown() override {
    LocalizationManager::Instance().SetLanguage(LanguageType::English);
    AppConfig::Instance().AppRegion = AppRegion::India;
    OperationsTest::TearDown();
  }
  // The notice page's address as the root's notice tab loads it.
  std::string NoticeAddress() {
    Json notice = Activity(731, 5, "Notice");
    notice["webUrl"] = std::string(kServicePage) + "lang";
    List(ListAnswer(Json::array({notice})));
    TimeHelper::ClearCooldowns();
    HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, PageOpen{5});
    Frame();
    auto* notices = Window<EventNoticeWindow>("EventNoticeWindow");
    const std::string address = notices ? notices->currentUrl : std::string();
    if (auto* root = Window<Game::Hall::EventRootWindow>("EventRootWindow")) root->Hide();
    Frame();
    return address;
  }
  // The operations page's address as the hall's hand-over opens it.
  std::string OperationsAddress() {
    HallWindowLinks::Open(Game::Hall::HallWindowNames::OperationsWeb,
                          Game::Hall::WebOpen{std::string(kServicePage) + "op", true, 0});
    Frame();
    auto* w = Window<EventOperationsWindow>("EventOperationsWindow");
    const std::string address = w && w->View() && !Loads(w->View()).empty() ? Loads(w->View()).back() : std::string();
    if (w) w->Hide();
    Frame();
    return address;
  }
  // The store's address as the hall's RP button opens it.
  std::string StoreAddress() {
    auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
    if (!hall) hall = UIManager::Instance().PopUpWindow<Game::Hall::HallWindow>();
    if (!hall) return "";
    engine::Button* rp = hall->dataComponent()->RPButton.Get();
    rp->gameObject()->SetActive(true);
    Click(rp);
    auto* w = Window<H5RPStoreWindow>("H5RPStoreWindow");
    const std::string address = w && w->View() && !Loads(w->View()).empty() ? Loads(w->View()).back() : std::string();
    UIManager::Instance().DestroyWindow("H5RPStoreWindow");
    Frame();
    return address;
  }
};

// No language chosen (id 0) cannot be reached in the running client once a table is loaded,
// so the rule is read alone for it; the chosen languages go the player's way.
TEST_F(PageLanguageTest, PagesAskForTheChosenLanguageAndIndonesianForNone) {
  struct Rule {
    LanguageType language;
    int page, store;
  };
  for (const Rule& r : {Rule{LanguageType::None, 2, 0}, Rule{LanguageType::English, 1, 1},
                        Rule{LanguageType::Indonesia, 2, 2}, Rule{LanguageType::Chinese, 3, 3}}) {
    EXPECT_EQ(Game::Hall::PageLanguageId(r.language), r.page) << static_cast<int>(r.language);
    EXPECT_EQ(Game::Hall::StoreLanguageId(r.language), r.store) << static_cast<int>(r.language);
  }

  struct Row {
    LanguageType language;
    const char* lang;
  };
  for (const Row& row : {Row{LanguageType::Indonesia, "2"}, Row{LanguageType::English, "1"}}) {
    SCOPED_TRACE(row.lang);
    LocalizationManager::Instance().SetLanguage(row.language);
    ASSERT_EQ(LocalizationManager::Instance().CurrentLanguage(), row.language);
    const std::string notice = NoticeAddress();
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(QueryValue(notice, "lang"), row.lang) << notice;
    const std::string page = OperationsAddress();
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(QueryValue(page, "lang"), row.lang) << page;
    const std::string store = StoreAddress();
    ASSERT_EQ(store.rfind(URLDefine::RpShoppingUrl() + "?", 0), 0u) << store;
    EXPECT_EQ(QueryValue(store, "lang"), row.lang) << store;
  }
}

}  // namespace
}  // namespace operationstest
