// The full player card over the details API: its fields from a record (every record it hears),
// best wins by the money form, the gender's text and picture, copy, add, delete and the hide.
#include <gtest/gtest.h>

#include <tuple>

#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/vant_helper.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "platform/clipboard.h"
#include "profile_fixture.h"
#include "shop/profile/player_info_window.h"
#include "shop/profile/profile_hooks.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {
namespace {

using Game::Hall::PlayerInfoType;
using Game::Hall::PlayerInfoWindow;
using nlohmann::json;

// Drives one player card through two openings in a single test, first as a friend and then as a
// stranger. The fixture stages window templates, pictures and texts before the signed-in hall
// starts, and Open returns the card once its details request is answered. In between, events are
// dispatched by hand, so the card changes without any server traffic. The steps build on each
// other: the copy check relies on the record dispatched just before it, and the second opening on
// the hide that ends the first.
class PlayerInfoWindowTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyWindows({"PlayerInfoWindow", "SelectWindow"});
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                                              "Assets/GameData/GameHall/Texture/UserInfo"))
      CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    // The base SetUp appends this text to its own list after a comma, so the fragment must neither
    // start nor end with one, and it has to be set before the base runs.
    moreTexts = R"({"Key": "Male", "value": "Man"}, {"Key": "Female", "value": "Woman"}, {"Key": "None", "value": "-"},
      {"Key": "FriendDeleteTips", "value": "Delete this friend?"})";
    ProfileTest::SetUp();
  }
  PlayerInfoWindow* Open(int32_t id, PlayerInfoType type, int64_t gold) {
    // Counted before the card opens, so the wait below is for this opening's own request. On the
    // second opening one request is already on record, and the wait is for number two.
    const size_t before = DetailRequests();
    auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<PlayerInfoWindow>();
    if (!w) return nullptr;
    w->ShowPlayerInfo(id, type, gold);
    return Answered(kDetailsPath, before + 1) ? w : nullptr;
  }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
};

TEST_F(PlayerInfoWindowTest, TheFieldsOfEveryRecordAndTheButtons) {
  json p = Details(4004, "Dewi");
  p["gender"] = 1;
  // The order of the games differs from the order of the checks: each entry is matched by gameId.
  // 10021 fills the Domino fields (4 of 9), 10023 QiuQiu's best win and 10019 Ludo's rate and
  // kills.
  p["gameRatePercentList"] = json::array({{{"gameId", 10021}, {"gameCount", 9}, {"winCount", 4}, {"singleMostWinGold", 2500000}},
                                          {{"gameId", 10023}, {"gameCount", 3}, {"winCount", 1}, {"singleMostWinGold", 900}},
                                          {{"gameId", 10019}, {"gameCount", 5}, {"winCount", 2}, {"killCount", 17}}});
  Serve(p);
  // A gold of -1 leaves the amount to the record, so 1234567 is shown.
  PlayerInfoWindow* w = Open(4004, PlayerInfoType::FriendInfo, -1);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Dewi");
  EXPECT_EQ(TextOf(d->LevelTextPro.Get()), "12");
  EXPECT_EQ(TextOf(d->GoldTextPro.Get()), VantHelper::OptimizeMoney(1234567));
  // Details() derives the shown number as 880000 + id, here 880000 + 4004.
  EXPECT_EQ(TextOf(d->IDText.Get()), "884004");
  EXPECT_EQ(TextOf(d->SignatureTrelm_EmojiTextPro.Get()), "Hello there");
  EXPECT_EQ(TextOf(d->GenderTextPro.Get()), "Man");
  ASSERT_NE(d->GenderImage.Get()->sprite(), nullptr);
  EXPECT_EQ(d->GenderImage.Get()->sprite()->name(), "Male");
  EXPECT_EQ(TextOf(d->DominoWinRateText.Get()), "4 of 9");
  EXPECT_EQ(TextOf(d->DominoMaxWinText.Get()), VantHelper::OptimizeMoney(2500000));
  EXPECT_EQ(TextOf(d->QiuQiuMaxWinText.Get()), VantHelper::OptimizeMoney(900));
  EXPECT_EQ(TextOf(d->LudoWinRateText.Get()), "2 of 5");
  EXPECT_EQ(TextOf(d->LudoKillWinText.Get()), "17");
  EXPECT_FALSE(d->AddFriendButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(d->DeleteFriendButton.Get()->gameObject()->activeSelf());

  // It takes every record it hears, another player's too.
  Game::Hall::PlayerDetailsHttpModel other;
  // Only id, name and gender are set. The empty signature brings up the "No bio yet" text.
  other.id = 5005;
  other.name = "Eko";
  other.gender = 7;
  UIEventControl::Dispatch(UIEventEnum::GetPlayerDetailCallBack, other);
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), "Eko");
  EXPECT_EQ(TextOf(d->SignatureTrelm_EmojiTextPro.Get()), "No bio yet");
  EXPECT_EQ(d->GenderImage.Get()->sprite()->name(), "None") << "a gender outside 0-3 shows None";

  Click(d->CopyIDButton.Get());
  // Copy takes the number of the latest record, which set none, so it gives "0" and not the 884004
  // shown earlier.
  EXPECT_EQ(platform::Clipboard::GetText(), "0");
  EXPECT_EQ(ToastText(), "Copied");

  std::vector<int32_t> deleted;
  // The hook is global and the replacement captures a local vector, so the old one is put back
  // once the deletion is checked.
  auto saved = Game::Hall::ProfileHooks::deleteFriend;
  Game::Hall::ProfileHooks::deleteFriend = [&](int32_t id) { deleted.push_back(id); };
  Click(d->DeleteFriendButton.Get());
  EXPECT_FALSE(d->DeleteFriendButton.Get()->interactable());
  auto* select = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(
      Trelm::UIFramwork::UIManager::Instance().GetWindw("SelectWindow"));
  ASSERT_NE(select, nullptr);
  // The tap on delete only raises the question; confirming it is what reaches the hook.
  select->OnSureClick();
  // Deletion goes by the id the card was opened with, 4004, even though the last record heard was
  // for 5005.
  EXPECT_EQ(deleted, std::vector<int32_t>{4004});
  Game::Hall::ProfileHooks::deleteFriend = saved;
  UIEventControl::Dispatch(UIEventEnum::DeleteFriendSuccess);
  EXPECT_FALSE(w->Visible);
  // Hiding resets the fields: the name becomes a single space, not an empty string, and the
  // numbers "0".
  EXPECT_EQ(TextOf(d->NickNameTrelm_EmojiTextPro.Get()), " ");
  EXPECT_EQ(TextOf(d->GoldTextPro.Get()), "0");
  EXPECT_EQ(TextOf(d->IDText.Get()), "0");

  // A stranger: add, with the added mark and the request through the friends' hook; the opener's gold.
  std::vector<std::tuple<int32_t, int32_t, int32_t>> adds;
  Game::Hall::HallHooks::sendAddFriendRequest = [&](int32_t a, int32_t b, int32_t t) { adds.emplace_back(a, b, t); };
  w = Open(4004, PlayerInfoType::StrangerInfo, 321);
  ASSERT_NE(w, nullptr);
  // An opener's gold of 321 wins over the record, which still says 1234567. The component pointer
  // from the first opening is used again, since the window is reused.
  EXPECT_EQ(TextOf(d->GoldTextPro.Get()), VantHelper::OptimizeMoney(321));
  Click(d->AddFriendButton.Get());
  EXPECT_EQ(adds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{kUserId, 4004, 1}}));
  // The hook here only records the call, so the mark and the hidden button come from the tap
  // itself, not from an answer.
  EXPECT_TRUE(d->AlreadAddFriendObj.Get()->activeSelf());
  EXPECT_FALSE(d->AddFriendButton.Get()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace shoptest
