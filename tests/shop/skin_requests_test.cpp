// The decoration requests over the loopback HTTPS service: the exact bodies the client sends,
// what each answer code does (handler, event, toast, log), and the purchases and exchanges the
// stateful service carries out.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "shop/skin_fixture.h"

namespace shoptest {
namespace {


using Game::Hall::SkinMsgMgr;
using Game::Hall::SkinTabelEnum;

// Drives the skin message manager's senders against the loopback service and checks both ends of a
// call: the body that arrived, and the toast, events, cached lists or callback left on the client.
// A test that wants a refusal, a dropped connection or a raw answer sets a fault on the path
// first, then sends, then waits with Answered before it looks. Those waits go by the number of
// requests on a path since the test began, so a test either notes the count beforehand or knows
// how many went out.
class SkinRequestTest : public SkinTest {
 protected:
  void SetUp() override {
    // Filled in before the base SetUp so that the rows are there while it runs. The tests below
    // read two of them back as toasts: 1202 as "Not for sale" and 1203 as "Not yours".
    moreSocketErrors = R"({"Key": 1201, "value": "Not enough to pay", "toastEnum": 0, "showErrorCode": false},
      {"Key": 1202, "value": "Not for sale", "toastEnum": 0, "showErrorCode": false},
      {"Key": 1203, "value": "Not yours", "toastEnum": 0, "showErrorCode": false},
      {"Key": 1205, "value": "The exchange is closed", "toastEnum": 0, "showErrorCode": false})";
    SkinTest::SetUp();
    // The refusal test expects empty event lists for most senders; that only means something for
    // ids that are listened to, so an event a handler newly raises belongs here too.
    for (UIEventEnum id : {UIEventEnum::RefershSkinItemList, UIEventEnum::BuySkinSuccess, UIEventEnum::RefershUseingEmojiList,
                           UIEventEnum::SkinTabelRedDot, UIEventEnum::CancelUseEmoji, UIEventEnum::UseEmojiSuccess,
                           UIEventEnum::ExchangeItemList, UIEventEnum::BuyExItemSuccess, UIEventEnum::ExchangePeriodInfo})
      Listen(id);
  }
  // Fetches every list the window would show, so later answers find their records.
  void LoadLists() {
    // The wait for 5 matches the five sends on one path and counts from the start of the test, so
    // call this before any other goods list request. With an earlier one the wait could end before
    // the last list is in.
    Game::Hall::SkinMsgMgr* m = skinMsg();
    m->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
    m->SendGetSKinItemlistRequest(SkinTabelEnum::Head, ItemSubType::None, true);
    m->SendGetSKinItemlistRequest(SkinTabelEnum::ThemeBusinessCard, ItemSubType::BusinessCardTheme, true);
    m->SendGetSKinItemlistRequest(SkinTabelEnum::ThemeBusinessCard, ItemSubType::BusinessCardPendant, true);
    m->SendGetSKinItemlistRequest(SkinTabelEnum::QuickEmoji, ItemSubType::None, true);
    ASSERT_TRUE(Answered(SkinMsgMgr::kFindGoodsListPath, 5));
    // Drops the events the loading itself raised, so that a test sees only what its own requests
    // cause.
    heardOrder.clear();
  }
  size_t HeardCount(UIEventEnum id) const { return Heard(id).size(); }
};

// Every sender's exact body: keys left out for 0, -1 and None; the emoji bar's free slot and
// replacement; the exchange list's fixed member.
TEST_F(SkinRequestTest, EachRequestSendsItsExactBody) {
  // The body is kept as text, not as parsed JSON, so the order of the keys and the absence of
  // spaces are part of what is checked.
  struct Case {
    const char* what;
    std::function<void(SkinMsgMgr&)> send;
    const char* path;
    const char* body;
  };
  // Left-out keys show best in pairs: category 0 gives only "expanded" while 3 adds "categoryId",
  // and an emoji sent with -1, -1 has no "exchanged" keys while 51, 2 adds both.
  const Case cases[] = {
      {"total red dot", [](SkinMsgMgr& m) { m.SendGetSkinTabelRedDotRequest(0, false); }, SkinMsgMgr::kFindRedDotPath,
       R"({"expanded":false})"},
      {"card red dots", [](SkinMsgMgr& m) { m.SendGetSkinTabelRedDotRequest(3, true); }, SkinMsgMgr::kFindRedDotPath,
       R"({"categoryId":3,"expanded":true})"},
      {"read one", [](SkinMsgMgr& m) { m.SendReadSkinRedDotRequest(3, 5, 36); }, SkinMsgMgr::kReadRedDotPath,
       R"({"oneCategoryId":3,"twoCategoryId":5,"decorationId":36})"},
      {"read a tab", [](SkinMsgMgr& m) { m.SendReadSkinRedDotRequest(1, -1, -1); }, SkinMsgMgr::kReadRedDotPath,
       R"({"oneCategoryId":1})"},
      {"frames", [](SkinMsgMgr& m) { m.SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true); },
       SkinMsgMgr::kFindGoodsListPath, R"({"oneCategoryId":1})"},
      {"pendants",
       [](SkinMsgMgr& m) {
         // The last argument is false here and true for the frames above, yet neither body has a
         // key for it: it stays on the client.
         m.SendGetSKinItemlistRequest(SkinTabelEnum::ThemeBusinessCard, ItemSubType::BusinessCardPendant, false);
       },
       SkinMsgMgr::kFindGoodsListPath, R"({"oneCategoryId":3,"twoCategoryId":5})"},
      {"worn emojis", [](SkinMsgMgr& m) { m.SendGetUserAlreadUseSkinRequest(true); }, SkinMsgMgr::kEquippedListPath,
       R"({"oneCategoryId":16})"},
      {"emoji on a free slot", [](SkinMsgMgr& m) { m.SendUseSkinRequest(51, 2, -1, -1); }, SkinMsgMgr::kEquipPath,
       R"({"equipSerNum":2,"equippedDecorationId":51})"},
      {"emoji replacing one", [](SkinMsgMgr& m) { m.SendUseSkinRequest(52, 2, 51, 2); }, SkinMsgMgr::kEquipPath,
       R"({"equipSerNum":2,"equippedDecorationId":52,"exchangedEquipSerNum":2,"exchangedEquippedDecorationId":51})"},
      {"cancel", [](SkinMsgMgr& m) { m.SendCancelUseSkinRequest(51); }, SkinMsgMgr::kCancelEquipPath,
       R"({"cancelEquippedDecorationId":51})"},
      {"purchase", [](SkinMsgMgr& m) { m.SendBuySkinRequest(11, 2); }, SkinMsgMgr::kPurchasePath,
       R"({"decorationId":11,"currencyGoodsId":2})"},
      {"exchange list", [](SkinMsgMgr& m) { m.SendGetExchangeItemListRequest(std::nullopt, false); },
       SkinMsgMgr::kExchangeListPath, R"({"None":"none"})"},
      // An empty body goes out as the HTTP client sends every empty body.
      {"period", [](SkinMsgMgr& m) { m.SendExchangeShopPeriodInfoRequest(); }, SkinMsgMgr::kPeriodInfoPath,
       R"({"None":"none"})"},
      {"exchange", [](SkinMsgMgr& m) { m.SendBuyExchangeItemRequest(1, 7, 501); }, SkinMsgMgr::kExchangePath,
       R"({"goodsId":1,"mallPeriodId":7,"itemId":501})"},
  };
  for (const auto& c : cases) {
    // Several cases share a path, so the count is taken anew for each; the last text is then this
    // case's own body.
    const size_t before = BodyTexts(c.path).size();
    c.send(*skinMsg());
    ASSERT_TRUE(Answered(c.path, before + 1)) << c.what;
    const auto texts = BodyTexts(c.path);
    // Answered waits for at least the new request; the equal size also rules out a second one sent
    // along with it.
    ASSERT_EQ(texts.size(), before + 1) << c.what;
    EXPECT_EQ(texts.back(), c.body) << c.what;
  }
}

// A refused answer shows its code's toast and reports what the table names; the caches keep
// what they had. Transport failures reach only the purchase and the exchange.
TEST_F(SkinRequestTest, RefusalsAndTransportFailuresReachOnlyTheirHandlers) {
  LoadLists();
  // A copy of the list, taken while the service still answers normally, to hold against the list
  // after all the failures.
  const auto framesBefore = skinData()->GetSkinDataList(1);
  struct Case {
    const char* what;
    const char* path;
    std::function<void(SkinMsgMgr&)> send;
    // Events after a refusal and after a dropped connection.
    std::vector<std::pair<UIEventEnum, std::string>> onRefusal, onDrop;
  };
  auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  const Case cases[] = {
      {"red dots", SkinMsgMgr::kFindRedDotPath, [](SkinMsgMgr& m) { m.SendGetSkinTabelRedDotRequest(0, true); }, {}, {}},
      {"item list", SkinMsgMgr::kFindGoodsListPath,
       [](SkinMsgMgr& m) { m.SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true); }, {}, {}},
      {"wear", SkinMsgMgr::kEquipPath, [](SkinMsgMgr& m) { m.SendUseSkinRequest(13, 0, -1, -1); }, {}, {}},
      {"cancel", SkinMsgMgr::kCancelEquipPath, [](SkinMsgMgr& m) { m.SendCancelUseSkinRequest(51); }, {}, {}},
      {"purchase", SkinMsgMgr::kPurchasePath, [](SkinMsgMgr& m) { m.SendBuySkinRequest(11, 2); }, {},
       {{UIEventEnum::BuySkinSuccess, "false"}}},
      {"exchange list", SkinMsgMgr::kExchangeListPath,
       [](SkinMsgMgr& m) { m.SendGetExchangeItemListRequest(std::nullopt, false); }, {}, {}},
      {"period", SkinMsgMgr::kPeriodInfoPath, [](SkinMsgMgr& m) { m.SendExchangeShopPeriodInfoRequest(); }, {}, {}},
  };
  // Turns what was heard into pairs that compare with the table: a bool payload becomes "true" or
  // "false", any other an empty string. The payload is the latest for that id, so an id heard
  // twice would show its last value both times.
  auto events = [&] {
    std::vector<std::pair<UIEventEnum, std::string>> out;
    for (UIEventEnum id : heardOrder) {
      const auto heard = Heard(id);
      const std::any& a = heard.back();
      out.emplace_back(id, a.type() == typeid(bool) ? flag(std::any_cast<bool>(a)) : std::string());
    }
    return out;
  };
  for (const auto& c : cases) {
    // The fault has to be in place before the send. Code 1202 is used for every sender because its
    // toast text is known from SetUp.
    decoration->SetFault(c.path, Refuse(1202));
    heardOrder.clear();
    const size_t before = RequestsOf(c.path);
    c.send(*skinMsg());
    ASSERT_TRUE(Answered(c.path, before + 1)) << c.what;
    EXPECT_EQ(ToastText(), "Not for sale") << c.what;
    EXPECT_EQ(events(), c.onRefusal) << c.what;

    // Replaces the refusal on the same path. The count was taken before the first send, so this
    // second request is awaited as before + 2.
    decoration->SetFault(c.path, Drop());
    heardOrder.clear();
    c.send(*skinMsg());
    ASSERT_TRUE(Answered(c.path, before + 2)) << c.what;
    EXPECT_EQ(events(), c.onDrop) << c.what;
    // Takes the fault away before the next row, so that a later request on this path gets its
    // normal answer.
    decoration->ClearFaults();
  }
  // Nothing above replaced a cached record or marked anything owned.
  const auto framesAfter = skinData()->GetSkinDataList(1);
  ASSERT_EQ(framesAfter.size(), framesBefore.size());
  // Compares the pointers, not the fields: the very same records must still be in the list, in the
  // same order.
  for (size_t i = 0; i < framesAfter.size(); ++i) EXPECT_EQ(framesAfter[i], framesBefore[i]);
  EXPECT_FALSE(Player().items[0].possessed);
}

// Answers the client cannot read: each is one log line and changes nothing.
TEST_F(SkinRequestTest, UnreadableAnswersChangeNothing) {
  LoadLists();
  const auto frames = skinData()->GetSkinDataList(1);
  // Each row breaks one level deeper: the text, the code's presence, the code's type, the data,
  // the goods list. The two rows with a bad code carry an empty list for category 1, so accepting
  // them would empty the cached frames and show in the size.
  const struct {
    const char* what;
    const char* raw;
  } answers[] = {
      {"not JSON", "<html>busy</html>"},
      {"no code", R"({"data": {"oneCategoryId": 1, "goodsList": []}})"},
      {"code as text", R"({"resultCode": "200", "data": {"oneCategoryId": 1, "goodsList": []}})"},
      {"data a list", R"({"resultCode": 200, "data": [1, 2]})"},
      {"goods list a number", R"({"resultCode": 200, "data": {"oneCategoryId": 7, "goodsList": 5}})"},
  };
  for (const auto& a : answers) {
    decoration->SetFault(SkinMsgMgr::kFindGoodsListPath, Raw(a.raw));
    const size_t before = RequestsOf(SkinMsgMgr::kFindGoodsListPath);
    skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
    ASSERT_TRUE(Answered(SkinMsgMgr::kFindGoodsListPath, before + 1)) << a.what;
    const auto now = skinData()->GetSkinDataList(1);
    ASSERT_EQ(now.size(), frames.size()) << a.what;
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], frames[i]) << a.what;
  }
  // A list whose entries and fields are partly wrong keeps the good entries and defaults.
  decoration->SetFault(SkinMsgMgr::kFindGoodsListPath,
                       Raw(R"({"resultCode": 200, "data": {"OneCategoryId": 2, "goodsList": [
        7, {"DecorationId": 21, "goodsid": 1201, "possessed": "yes", "hasRedDot": true, "possessExpireTime": 1e40}]}})"));
  // The answer above also varies the case of its keys ("OneCategoryId", "goodsid"), and the checks
  // below need them found all the same.
  skinMsg()->SendGetSKinItemlistRequest(SkinTabelEnum::Head, ItemSubType::None, true);
  ASSERT_TRUE(Answered(SkinMsgMgr::kFindGoodsListPath, RequestsOf(SkinMsgMgr::kFindGoodsListPath)));
  const auto heads = skinData()->GetSkinDataList(2);
  // The bare 7 is dropped and the object after it is kept, so one bad entry does not cost the rest
  // of the list.
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0]->decorationId, 21);
  EXPECT_EQ(heads[0]->goodsId, 1201);
  // "yes" is not a bool, so the field falls back to false instead of counting as owned.
  EXPECT_FALSE(heads[0]->possessed);
  EXPECT_TRUE(heads[0]->hasRedDot);
  // 1e40 is far beyond a 64-bit integer, so the expiry becomes the default 0 rather than an
  // overflowed time.
  EXPECT_EQ(heads[0]->possessExpireTime, 0);
}

// The read-red-dot callback runs after any code, never after a transport failure; a 200 clears
// the tab's dot and asks for the total again.
TEST_F(SkinRequestTest, TheReadCallbackFollowsEveryAnsweredCode) {
  std::vector<std::string> got;
  // Notes the three ids of each run, as in "3/5/36", so that the end of the test can check which
  // reads called back and in what order.
  auto cb = [&](int32_t a, int32_t b, int32_t c) {
    got.push_back(std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c));
  };
  skinMsg()->SendGetSkinTabelRedDotRequest(3, true);
  ASSERT_TRUE(Answered(SkinMsgMgr::kFindRedDotPath, 1));
  // The dot must be on at first, or finding it off after the read would prove nothing.
  ASSERT_TRUE(skinData()->GetSkinTabelRedDotStateByIndex(5));
  const size_t totals = RequestsOf(SkinMsgMgr::kFindRedDotPath);

  skinMsg()->SendReadSkinRedDotRequest(3, 5, 36, cb);
  ASSERT_TRUE(Answered(SkinMsgMgr::kReadRedDotPath, 1));
  // The new total is asked for only once the read's answer is handled, so waiting for it also
  // makes sure the dot's state below is final.
  ASSERT_TRUE(Answered(SkinMsgMgr::kFindRedDotPath, totals + 1));
  EXPECT_FALSE(skinData()->GetSkinTabelRedDotStateByIndex(5));
  // Without "categoryId" this is the request for all dots, not a repeat of the card category's.
  EXPECT_EQ(Bodies(SkinMsgMgr::kFindRedDotPath).back(), nlohmann::json({{"expanded", false}}));

  decoration->SetFault(SkinMsgMgr::kReadRedDotPath, Refuse(1203));
  skinMsg()->SendReadSkinRedDotRequest(1, 0, 11, cb);
  ASSERT_TRUE(Answered(SkinMsgMgr::kReadRedDotPath, 2));
  EXPECT_EQ(ToastText(), "Not yours");

  decoration->SetFault(SkinMsgMgr::kReadRedDotPath, Drop());
  skinMsg()->SendReadSkinRedDotRequest(2, -1, -1, cb);
  ASSERT_TRUE(Answered(SkinMsgMgr::kReadRedDotPath, 3));
  // The dropped read would have added "2/-1/-1"; the refused one is there with the ids it was sent
  // with.
  EXPECT_EQ(got, (std::vector<std::string>{"3/5/36", "1/0/11"}));
}

}  // namespace
}  // namespace shoptest
