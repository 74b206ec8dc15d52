// The service's push after a completed store payment, on the signed-in hall's connection.
#include <gtest/gtest.h>

#include "core/localization.h"
#include "hall/hall_fixture.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/toast.h"

namespace halltest {
namespace {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::ToastManager;

class PaySuccessPushTest : public SignedInHallTest {};

// An empty toast means that a toast without text is shown, not that none appears.
struct PayCase {
  const char* what;
  LanguageType language;
  std::vector<std::pair<int32_t, std::string>> entries;
  std::string toast;
};

TEST_F(PaySuccessPushTest, ShowsTheCurrentLanguagesEntryAndRefreshesTheBalancesOnce) {
  const std::vector<PayCase> cases = {
      {"English", LanguageType::English, {{2, "Pembayaran berhasil"}, {1, "Payment done"}}, "Payment done"},
      {"the first of two", LanguageType::English, {{3, "支付成功"}, {1, "Paid"}, {1, "Paid again"}}, "Paid"},
      {"no entry for the language", LanguageType::English, {{3, "支付成功"}}, ""},
  };
  // Read once before the loop, so a change by any of the pushes would show in every later case.
  const int64_t gold = user()->gold();
  for (const auto& c : cases) {
    LocalizationManager::Instance().SetLanguage(c.language);
    ASSERT_EQ(LocalizationManager::Instance().CurrentLanguage(), c.language) << c.what;
    // Puts a known text on screen first. The case without a matching entry can then tell a toast
    // replaced by an empty one from a push that did nothing.
    ToastManager::ShowToast("before", false);
    H::PaySuccessToastPub pub;
    for (const auto& [id, text] : c.entries) {
      auto* t = pub.add_toast();
      t->set_languageid(id);
      t->set_content(text);
    }
    // Earlier cases have already sent refreshes, so each case counts from its own start.
    const size_t refreshes = FramesOf(kHallMsg, D::FlushCurrency);
    Push(kHallMsg, D::PaySuccessToastPub, pub);
    // Read without running a frame: the toast is up as soon as the push has been handled.
    auto* toast = ToastManager::Current();
    ASSERT_NE(toast, nullptr) << c.what;
    EXPECT_TRUE(toast->IsShowing()) << c.what;
    EXPECT_EQ(toast->CurrentText(), c.toast) << c.what;
    ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, D::FlushCurrency) > refreshes; })) << c.what;
    // The wait above ends at the first refresh. These further frames give a second one time to
    // appear before the exact count.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(FramesOf(kHallMsg, D::FlushCurrency), refreshes + 1) << c.what;
    // The refresh request is the empty currency request; the balance is not touched by the push.
    EXPECT_EQ(user()->gold(), gold) << c.what;
  }
}

}  // namespace
}  // namespace halltest
