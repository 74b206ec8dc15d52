// The FAQ page and the customer-service window: the page address and its encoded values, the
// page's show after it finished, its messages; the service accounts pushed as a real frame,
// the note of the language, adding a friend; on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "account/heads/head_ctrl.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"
#include "hall/cus_ser_window.h"
#include "hall/faq_window.h"
#include "hall/feedback_fixture.h"
#include "hall/hall_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "support/drawn_text.h"
#include "ui/framework/ui_hooks.h"

namespace halltest {
namespace {

using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;
using Trelm::UGUIPro::LocalizationManager;
namespace D = KorvelDomino::Dictionary;

// Shared ground for the page and service-window tests. Click sounds land in `sounds` and friend
// requests in `calls`, so a test can compare what a window asked for without either action being
// carried out.
class FaqCusSerTest : public FeedbackTest {
 protected:
  void SetUp() override {
    CopyWindows({"FAQWindow", "CusSerWindow", "LoginFeedBackWindow"});
    // The iterator lists one folder level and throws if the folder is missing, so a wrong content
    // path ends the setup here rather than showing up later as a missing sprite.
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                             "Assets/GameData/GameHall/Texture/Common"))
      CopyContent("Assets/GameData/GameHall/Texture/Common/" + f.path().filename().string());
    FeedbackTest::SetUp();
    // Assigned after the base setup, so this recorder replaces any value the base may have put in
    // the hook. It keeps the path and drops the other two arguments.
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
    // The string built here is the exact form the tests look up: own id, the other account's idx,
    // then the type, separated by single spaces.
    HallHooks::sendAddFriendRequest = [this](int32_t self, int32_t idx, int32_t type) {
      calls.push_back("addFriend " + std::to_string(self) + " " + std::to_string(idx) + " " + std::to_string(type));
    };
    WorldManager::RestSetWorld(WorldEnum::HallWorld);
  }
  // The pointer belongs to the window passed in, so a test that hides and reopens the page asks
  // for it again instead of keeping the old one.
  platform::WebView* View(FAQWindow* w) const { return w->dataComponent()->webView.Get(); }
  std::vector<std::string> sounds;
};

TEST_F(FaqCusSerTest, ThePageAddressCarriesTheStatusTheLanguageAndTheEncodedFileName) {
  const std::string base = URLDefine::FaqUrl();
  // Language 0 falls back to lang=2, while 1, 2 and 3 pass through unchanged. The third row shows
  // why the name is encoded: left raw, "my faq&x=1.json" would split at the ampersand into a file
  // name "my faq" and a separate parameter x. An empty name still keeps its key.
  struct Row {
    bool hasNew;
    int language;
    std::string file;
    std::string query;
  } rows[] = {{true, 1, "faq_en.json", "?redDotStatus=1&lang=1&filename=faq_en.json"},
              {false, 0, "faq_en.json", "?redDotStatus=0&lang=2&filename=faq_en.json"},
              {false, 2, "my faq&x=1.json", "?redDotStatus=0&lang=2&filename=my%20faq%26x%3D1.json"},
              {true, 3, "", "?redDotStatus=1&lang=3&filename="}};
  for (const auto& r : rows) EXPECT_EQ(FAQWindow::PageUrl(r.hasNew, r.language, r.file), base + r.query) << r.file;

  // Both values are set before the window opens, because the address is checked straight after
  // opening. The opened page also carries a region parameter, which PageUrl alone does not add.
  fbData()->HasNewMsg = true;
  fbData()->faqFileName = "a b&c.json";
  auto* w = UIManager::Instance().PopUpWindow<FAQWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(View(w)->url(), base + "?redDotStatus=1&lang=1&filename=a%20b%26c.json&region=356");
  EXPECT_FALSE(View(w)->bouncesEnabled());
  EXPECT_FALSE(View(w)->backButtonEnabled());
  EXPECT_FALSE(View(w)->toolbarShown());
  EXPECT_EQ(View(w)->BackgroundColor().a, 0.0f);
}

TEST_F(FaqCusSerTest, AFinishedPageShowsAfterAMomentUnlessTheWindowWasHiddenFirst) {
  auto* w = UIManager::Instance().PopUpWindow<FAQWindow>();
  platform::WebView* view = View(w);
  EXPECT_EQ(view->Alpha(), 0.0f);
  EXPECT_TRUE(w->dataComponent()->MaoObj->activeSelf());
  // Finishing the page does not reveal it at once. It is still transparent after 0.1 s and opaque
  // by 0.2 s, so the delay lies between the two, and MaoObj stays up until the page shows.
  view->FinishPage(200, view->url());
  Run(0.1f);
  EXPECT_EQ(view->Alpha(), 0.0f);
  Run(0.1f);
  EXPECT_EQ(view->Alpha(), 1.0f);
  EXPECT_TRUE(view->Visible());
  EXPECT_FALSE(w->dataComponent()->MaoObj->activeSelf());

  // Hidden before the moment passes: stays hidden, its cache cleared.
  w->Hide();
  Frame();
  w = UIManager::Instance().PopUpWindow<FAQWindow>();
  view = View(w);
  // Counted after reopening, so a clear caused by the first hide cannot be mistaken for the one
  // expected from the second.
  const int cleared = view->cacheCleared();
  view->FinishPage(200, view->url());
  w->Hide();
  // Longer than the 0.2 s within which the first page appeared, so a delayed show that survived
  // the hide would have fired by now.
  Run(0.3f);
  EXPECT_EQ(view->Alpha(), 0.0f);
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(view->cacheCleared(), cleared + 1);
  // A page finishing while hidden is not heard.
  view->FinishPage(200, view->url());
  Run(0.3f);
  EXPECT_EQ(view->Alpha(), 0.0f);
}

TEST_F(FaqCusSerTest, PageMessagesOpenTheConversationOrPlayTheClick) {
  auto* w = UIManager::Instance().PopUpWindow<FAQWindow>();
  platform::WebView* view = View(w);
  ASSERT_TRUE(view->InjectMessage("korvel://PlaySound"));
  EXPECT_EQ(sounds, std::vector<std::string>{"Assets/GameData/Sounds/click"});
  ASSERT_TRUE(view->InjectMessage("korvel://OnFaceBookButtonClick"));
  // Right after the message both windows are visible, and the page is gone 0.05 s later: the
  // conversation opens first and the page leaves behind it.
  EXPECT_THAT(VisibleNames(), ::testing::Contains("FAQWindow"));
  EXPECT_THAT(VisibleNames(), ::testing::Contains("LoginFeedBackWindow"));
  Run(0.05f);
  EXPECT_THAT(VisibleNames(), ::testing::Not(::testing::Contains("FAQWindow")));
  // Hidden, the page is no longer heard.
  view->InjectMessage("korvel://PlaySound");
  EXPECT_EQ(sounds.size(), 1u);
}

// Builds a reply whose values follow from the index, so entry 1 has idx 9001, pretty id 880001,
// face 31 and ornament 41. Accounts 0 and 1 differ in name length, sex and friendship, which lets
// a reply of two cover both branches of each. The two notes are present whatever the count, even
// zero.
KorvelDomino::Hall::FindCustomerServiceRsp ServiceAnswer(int accounts) {
  KorvelDomino::Hall::FindCustomerServiceRsp rsp;
  for (int i = 0; i < accounts; ++i) {
    auto* p = rsp.add_playerinfos();
    p->set_idx(9000 + i);
    p->set_prettyid(880000 + i);
    p->set_nickname(i == 0 ? "ServiceTeamAlpha" : "Beta");
    p->set_signature(std::string(200, 's'));
    p->set_sex(i == 0 ? 2 : 1);
    p->set_faceurl("https://cdn.example/face" + std::to_string(i) + ".png");
    p->set_faceid(30 + i);
    p->set_ornamentid(40 + i);
    p->set_isfriend(i == 1);
  }
  auto* en = rsp.add_notecontent();
  en->set_languageid(1);
  en->set_content("We answer within a day.");
  auto* id = rsp.add_notecontent();
  id->set_languageid(2);
  id->set_content("Kami menjawab dalam sehari.");
  return rsp;
}

TEST_F(FaqCusSerTest, ServiceAccountsFillTheEntriesAndCanBeAdded) {
  auto* w = UIManager::Instance().PopUpWindow<CusSerWindow>();
  ASSERT_NE(w, nullptr);
  // The request must have gone out exactly once before the answer is pushed; until then the
  // entries stay hidden.
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::FindCustomerService) == 1; }));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(w->Entry(i)->gameObject()->activeSelf());
  Push(kHallMsg, D::FindCustomerService, ServiceAnswer(2));
  CusSerItem* a = w->Entry(0);
  CusSerItem* b = w->Entry(1);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FALSE(w->Entry(2)->gameObject()->activeSelf());
  EXPECT_EQ(a->ID->text(), "880000");
  EXPECT_EQ(a->Name->text(), VantHelper::OptimizeName("ServiceTeamAlpha", 9));
  // The expected name above comes from the same helper the window is compared with, so this line
  // makes sure that the helper really shortened it.
  EXPECT_NE(a->Name->text(), "ServiceTeamAlpha");
  EXPECT_EQ(a->Sign->text(), VantHelper::OptimizeTxt(std::string(200, 's'), 150));
  EXPECT_EQ(a->SexImage->sprite()->name(), "Female");
  EXPECT_EQ(b->SexImage->sprite()->name(), "Male");
  EXPECT_TRUE(a->AddBtn->gameObject()->activeSelf());
  EXPECT_FALSE(b->AddBtn->gameObject()->activeSelf());
  EXPECT_FALSE(a->Grey->activeSelf());
  // Each account's head (face and animated head) and frame.
  for (auto [entry, i] : {std::pair{a, 0}, std::pair{b, 1}}) {
    const auto* head = entry->HeadImage->GetComponent<Game::Hall::HeadCtrl>();
    const auto* frame = entry->Frame->GetComponent<Game::Hall::HeadFrameCtrl>();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(head->headUrl(), "https://cdn.example/face" + std::to_string(i) + ".png");
    EXPECT_EQ(head->dynamicId(), 30 + i);
    EXPECT_EQ(frame->frameId(), 40 + i);
  }
  EXPECT_EQ(w->dataComponent()->DescText->text(), "We answer within a day.");

  a->AddBtn->onClick.Invoke();
  // The request carries the idx 9000, not the 880000 displayed on the entry. The button gives way
  // to the grey mark without any reply being pushed.
  EXPECT_TRUE(Called("addFriend " + std::to_string(kUserId) + " 9000 1"));
  EXPECT_TRUE(a->Grey->activeSelf());
  EXPECT_FALSE(a->AddBtn->gameObject()->activeSelf());
  // The click report is waited for, since it need not have arrived when the handler returns.
  ASSERT_TRUE(Until([&] { return !Report(CusSerItem::kAddClick).is_null(); }));
  EXPECT_EQ(Report(CusSerItem::kAddClick)["eventType"], 1);

  // More than three accounts: the first three, with a line.
  Push(kHallMsg, D::FindCustomerService, ServiceAnswer(5));
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(w->Entry(i)->gameObject()->activeSelf());
  EXPECT_EQ(w->Entry(2)->ID->text(), "880002");
  EXPECT_TRUE(log.Contains("FindCustomerServiceRsp: 5 accounts, the first 3 shown"));
}

TEST_F(FaqCusSerTest, TheServiceWindowOnScreen) {
  auto* w = UIManager::Instance().PopUpWindow<CusSerWindow>();
  Push(kHallMsg, D::FindCustomerService, ServiceAnswer(2));
  Run(0.6f);
  // The folder is relative to the working directory; creating it again when it already exists is
  // not an error.
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/cus_ser_window.png"));
  using testsupport::DrawsText;
  using testsupport::Ink;
  EXPECT_TRUE(DrawsText(w->Entry(0)->ID.Get(), "880000", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(w->Entry(1)->Name.Get(), "Beta", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(w->dataComponent()->DescText.Get(), "We answer within a day.", Ink::DarkerThan(140)));
}

}  // namespace
}  // namespace halltest
