// The discount package pop-up against the signed-in hall: pushed by name as the hall pushes it,
// its packed template, the order API's answers on the loopback HTTPS port, the red dot of a
// badge registered for it, the buy button tapped through the event system, and the pop-up on
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "shop/goods/discount_package_window.h"
#include "screen_pixels.h"
#include "shop_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "support/ui_builders.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::DiscountPackageMsgMgr;
using Game::Hall::DiscountPackageWindow;
using Trelm::UIFramwork::UIManager;

constexpr const char* kOffer = R"({"resultCode": 200, "data": {"discount": 30, "spentAmount": 99,
    "productConfig": [{"id": 1, "count": 100000, "type": 1}, {"id": 2, "count": 50, "type": 2}]}})";

class DiscountPackageWindowTest : public ShopTest {
 protected:
  void SetUp() override {
    CopyWindows({"DiscountPackageWindow"});
    ShopTest::SetUp();
    if (HasFatalFailure()) return;
    // A badge standing for the discount package, as the hall's entries carry it.
    auto* go = testsupport::PlaceUI("DiscountDot", uiRoot->transform(), {0, 0}, {60, 60});
    go->SetActive(false);
    badge = testsupport::PlaceUI("Dot", go->transform(), {10, 10}, {30, 30});
    badge->AddComponent<engine::Image>();
    dot = go->AddComponent<RedDotItem>();
    dot->Go_RedDot = badge;
    dot->redDotTypes = {RedDotType::DiscountPackGift};
    go->SetActive(true);
    Frame();
  }

  // The hall's push by name; the pop-up as it shows. The first frame after it may already
  // handle the order API's answer, so `settle` false reads the window before any frame.
  DiscountPackageWindow* Open(bool settle = true) {
    EXPECT_TRUE(Game::Hall::HallWindowLinks::Push(Game::Hall::HallWindowNames::DiscountPackage));
    if (settle) Run(0.3f);
    return Window();
  }
  DiscountPackageWindow* Window() const {
    auto* w = UIManager::Instance().GetWindw<DiscountPackageWindow>();
    return w && w->Visible ? w : nullptr;
  }
  void Close() {
    ASSERT_NE(Window(), nullptr);
    Click(Window()->dataComponent()->CloseButton.Get());
    Run(0.3f);
    ASSERT_EQ(Window(), nullptr);
  }
  struct Labels {
    std::string discount, gold, diamonds;
    bool operator==(const Labels&) const = default;
  };
  Labels Shown() const {
    DiscountPackageWindow* w = Window();
    if (!w) return {"?", "?", "?"};
    auto* d = w->dataComponent();
    return {d->DiscountText->text(), d->GoldText->text(), d->DiomandText->text()};
  }
  // The paths of the HTTPS requests the service received after the first `from`.
  std::vector<std::string> PathsSince(size_t from) const {
    std::vector<std::string> out;
    const auto all = peer->service.HttpRequests();
    for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].path);
    return out;
  }
  size_t Asked() const { return Bodies(DiscountPackageMsgMgr::kDiscountedPacksPath).size(); }
  static std::string OpenedKey(int32_t user) { return "IsDiscountPackOpened" + std::to_string(user); }

  engine::GameObject* badge = nullptr;
  RedDotItem* dot = nullptr;
};

TEST_F(DiscountPackageWindowTest, TheFirstOpeningByAPlayerClearsTheirRedDotForGood) {
  ServeDiscount(kOffer);
  ASSERT_EQ(engine::PlayerPrefs::GetInt(OpenedKey(kUserId), 0), 0);
  EXPECT_TRUE(badge->activeSelf());
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OpenedKey(kUserId), 0), 1);
  EXPECT_FALSE(badge->activeSelf());
  Close();
  // A second opening leaves it as it is.
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OpenedKey(kUserId), 0), 1);
  EXPECT_FALSE(badge->activeSelf());
  Close();
  // Another player on the same phone has not opened it yet.
  user()->SetId(1002);
  RedDotManager::Instance().RefreshRedDot(RedDotType::DiscountPackGift);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OpenedKey(1002), 0), 0);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OpenedKey(1002), 0), 1);
  EXPECT_FALSE(badge->activeSelf());
  user()->SetId(kUserId);
}

// The hall's gift button reaches the real pop-up.
TEST_F(DiscountPackageWindowTest, TheHallsGiftButtonOpensThePopUpWithTheOffer) {
  ServeDiscount(kOffer);
  auto* hall = UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  Click(hall->dataComponent()->PackGiftButton.Get());
  ASSERT_TRUE(Until([&] { return Window() != nullptr; }));
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 1));
  EXPECT_EQ(Shown(), (Labels{"30%", "100K", "50"}));
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(DiscountPackageWindowTest, EveryShowAsksAgainAndTheAnswerFillsTheLabels) {
  ServeDiscount(kOffer);
  // Before any answer: the template's texts, and the request on its way.
  ASSERT_FALSE(discountData()->dataModel.has_value());
  ASSERT_NE(Open(false), nullptr);
  EXPECT_EQ(Shown(), (Labels{"--%", "--", "--"}));
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 1));
  EXPECT_EQ(Shown(), (Labels{"30%", "100K", "50"}));
  EXPECT_EQ(Asked(), 1u);
  Close();

  // A changed offer arriving while the pop-up is closed; the next show paints the kept offer
  // before its own answer, and asks again.
  ServeDiscount(R"({"resultCode": 200, "data": {"discount": 45,
      "productConfig": [{"id": 2, "count": 7}, {"id": 9, "count": 1}, {"id": 1, "count": 2500000}, {"id": 2, "count": 80}]}})");
  discountMsg()->GetDiscountedPacks();
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 2));
  ServeDiscount(R"({"resultCode": 200, "data": {"discount": 60, "productConfig": [{"id": 1, "count": 900}]}})");
  ASSERT_NE(Open(false), nullptr);
  // Entries of unknown ids are skipped, a later entry of an id wins.
  EXPECT_EQ(Shown(), (Labels{"45%", "2.5M", "80"}));
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 3));
  // The answer's event repaints what it carries; the diamonds keep the earlier text.
  EXPECT_EQ(Shown(), (Labels{"60%", "900", "80"}));
  EXPECT_EQ(Asked(), 3u);
}

TEST_F(DiscountPackageWindowTest, TheBuyTapOnlyReportsItselfAndRestsTheButtonHalfASecond) {
  ServeDiscount(kOffer);
  ASSERT_NE(Open(false), nullptr);
  engine::Button* buy = Window()->dataComponent()->BuyButton.Get();
  // Before the answer there is no offer to buy: nothing at all.
  Window()->OnBuyClick();
  EXPECT_TRUE(buy->interactable());
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 1));
  EXPECT_TRUE(Report(DiscountPackageWindow::kBuyClickEvent).is_null());

  auto hallFrames = [&] {
    size_t n = 0;
    for (const auto& f : script->hall().Frames()) n += f.frame.type == halltest::kHallMsg;
    return n;
  };
  const size_t frames = hallFrames();
  const size_t requests = peer->service.HttpRequests().size();
  const int64_t gold = user()->gold(), diamonds = user()->diamond();
  Click(buy);
  EXPECT_FALSE(buy->interactable());
  Run(0.4f);
  EXPECT_FALSE(buy->interactable());
  Run(0.2f);
  EXPECT_TRUE(buy->interactable());
  ASSERT_TRUE(Until([&] { return !Report(DiscountPackageWindow::kBuyClickEvent).is_null(); }));
  const auto report = Report(DiscountPackageWindow::kBuyClickEvent);
  EXPECT_EQ(report.value("eventType", 0), 1) << report.dump();
  EXPECT_TRUE(report["ext"].is_null()) << report.dump();
  // The report is all that left the client: no hall frame, no other request, no balance moved.
  Run(0.5f);
  EXPECT_EQ(hallFrames(), frames);
  EXPECT_EQ(PathsSince(requests), std::vector<std::string>{Game::Hall::HallMsgMgr::kBuryingPointPath});
  EXPECT_EQ(user()->gold(), gold);
  EXPECT_EQ(user()->diamond(), diamonds);
  EXPECT_NE(Window(), nullptr);
}

TEST_F(DiscountPackageWindowTest, ThePopUpOnScreenShowsTheOffer) {
  ServeDiscount(kOffer);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, 1));
  engine::Canvas::ForceUpdateCanvases();
  auto* d = Window()->dataComponent();
  EXPECT_TRUE(testsupport::DrawsText(d->DiscountText.Get(), "30%", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(d->GoldText.Get(), "100K", testsupport::Ink::DarkerThan(120)));
  EXPECT_TRUE(testsupport::DrawsText(d->DiomandText.Get(), "50", testsupport::Ink::DarkerThan(120)));

  auto shot = testsupport::Screenshot("shop_discount_package");
  ASSERT_NE(shot, nullptr);
  auto image = [&](const char* path) {
    return Window()->FindPanel()->Find(path)->gameObject()->GetComponent<engine::Image>();
  };
  // The red discount badge, the gold and diamond icons on their rows, the green buy button.
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("DiscountBadge"), 0.04f, 0.5f), engine::Color32(219, 51, 56, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("GoldRow/GoldIcon"), 0.5f, 0.5f), engine::Color32(242, 184, 26, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("DiamondRow/DiamondIcon"), 0.5f, 0.5f), engine::Color32(64, 140, 242, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, d->BuyButton.Get(), 0.05f, 0.5f), engine::Color32(51, 158, 92, 255)));
  EXPECT_TRUE(NearColour(PixelOf(*shot, image("GoldRow"), 0.98f, 0.5f), engine::Color32(255, 237, 179, 255)));
}

}  // namespace
}  // namespace shoptest
