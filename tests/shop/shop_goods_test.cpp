// The goods catalogue and the discount package against the signed-in hall over loopback: the
// hall server's goods list on WSS, the order API's discounted package on HTTPS.
#include <gtest/gtest.h>

#include "hall/hall_hooks.h"
#include "net/net_event_ctrl.h"
#include "support/world_reset.h"
#include "engine/component.h"
#include "shop_fixture.h"
#include "support/log_capture.h"

namespace shoptest {
namespace {

using Game::Hall::DiscountPackageMsgMgr;

// Adds the two shop events to the listened set, plus small helpers. Each test first installs the
// answers with ServeGoods or ServeDiscount, then sends the request, then waits on an event, an
// answer count or a log line before it reads the data objects.
class ShopGoodsTest : public ShopTest {
 protected:
  // Both events must be listened to before a test sends its first request, because the tests
  // compare exact Heard() counts and a missed event would shift each later count.
  void SetUp() override {
    ShopTest::SetUp();
    Listen(UIEventEnum::GetShopDataCallBack);
    Listen(UIEventEnum::GetDiscountPack);
  }
  // Waits until the hall server has received at least n catalogue requests. The bound is a
  // minimum, so a further request does not fail the wait.
  bool GoodsRequests(size_t n) {
    return Until([&] { return FramesOf(halltest::kHallMsg, D::GoodsList) >= n; });
  }
  // Reduces a goods list to its ids in list order, so that one vector comparison checks filtering
  // and sorting together.
  static std::vector<int32_t> Ids(const std::vector<C::Goods>& list) {
    std::vector<int32_t> out;
    for (const auto& g : list) out.push_back(g.id());
    return out;
  }
  // Runs the hall's preloading to its end.
  void PreLoad() {
    // The local component exists just to give PreLoadNetData a MonoBehaviour to work with.
    struct Host : engine::MonoBehaviour {};
    auto* mono = engine::GameObject::Create("Host")->AddComponent<Host>();
    logic()->PreLoadNetData(mono);
    // Twelve frames are a fixed allowance, not a condition on the outcome. Callers still wait with
    // Until or Answered for the network answers they need.
    for (int i = 0; i < 12; ++i) Frame(0);
  }
};

TEST_F(ShopGoodsTest, ThePreloadingAsksForTheCatalogueAndTheAnswerFillsTheListsSortedWithPropsLeftOut) {
  // Before the first answer both optionals are unset. That differs from an answer that holds no
  // rewards, which leaves a set but empty list.
  EXPECT_FALSE(shopData()->FirstChargeInfo().has_value());
  EXPECT_FALSE(shopData()->shopData().has_value());
  H::GoodsListResponse answer;
  answer.set_command(D::GoodsList);
  *answer.add_goods() = Good(1, C::Coin, 10000, 99, 3);
  *answer.add_goods() = Good(2, C::Jewel, 50, 199, 2);
  *answer.add_goods() = Good(3, C::Coin, 50000, 499, 1);
  *answer.add_goods() = Good(4, C::Prop, 1, 9, 0);
  *answer.add_goods() = Good(5, C::Coin, 120000, 999, 2);
  *answer.add_goods() = Good(6, C::Jewel, 10, 49, 1);
  *answer.add_goods() = Good(7, C::Coin, 7, 1, 2);  // same Sort as 5: stays after it
  auto* first = answer.add_firstchangereward();
  first->set_type(C::Coin);
  first->set_num(5000);
  // Both answers have to be in place before PreLoad, since the preloading sends both requests
  // itself.
  ServeGoods(answer);
  ServeDiscount(R"({"resultCode": 200, "data": {"discount": 30}})");

  PreLoad();
  ASSERT_TRUE(GoodsRequests(1));
  ASSERT_TRUE(Until([&] { return !Heard(UIEventEnum::GetShopDataCallBack).empty(); }));
  // The request is an empty body: nothing but the frame's type and command.
  for (const auto& f : script->hall().Frames())
    if (f.frame.type == halltest::kHallMsg && f.frame.command == D::GoodsList) {
      EXPECT_TRUE(f.frame.body.empty());
    }
  // The last argument of Good is the sort key. Among the coins, key 1 gives id 3, key 2 gives 5
  // and then 7 in arrival order, and key 3 gives 1. The prop has key 0, so it would stand first if
  // it were let into a list.
  EXPECT_EQ(Ids(shopData()->GoldList()), (std::vector<int32_t>{3, 5, 7, 1}));
  EXPECT_EQ(Ids(shopData()->DiamondsList()), (std::vector<int32_t>{6, 2}));
  ASSERT_TRUE(shopData()->FirstChargeInfo().has_value());
  ASSERT_EQ(shopData()->FirstChargeInfo()->size(), 1u);
  EXPECT_EQ((*shopData()->FirstChargeInfo())[0].num(), 5000);
  // The preloading asked for the discount package too (no discount gift held).
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath));
  // Exactly one body: the preloading may not ask for the package twice.
  ASSERT_EQ(Bodies(DiscountPackageMsgMgr::kDiscountedPacksPath).size(), 1u);
  // The empty object, as the protected request writes a body without members.
  EXPECT_EQ(Bodies(DiscountPackageMsgMgr::kDiscountedPacksPath)[0], nlohmann::json({{"None", "none"}}));
  ASSERT_TRUE(discountData()->dataModel.has_value());
  EXPECT_EQ(discountData()->dataModel->discount, 30);
}

// Enters through DynamicSelectWorld instead of the preloading, then asks a second time to see that
// nothing of the first answer is merged into the second.
TEST_F(ShopGoodsTest, TheWorldSelectionAsksForTheCatalogueAndANewAnswerReplacesTheOldWhole) {
  H::GoodsListResponse one;
  *one.add_goods() = Good(1, C::Coin, 10000, 99, 1);
  *one.add_goods() = Good(2, C::Jewel, 50, 199, 1);
  ServeGoods(one);
  H::MatchInfo running;
  running.set_roomid(77);
  running.set_gameid(10021);
  logic()->DynamicSelectWorld(&running);
  // Heard() accumulates over the whole test, so the first answer is awaited as size 1 and the
  // second as size 2.
  ASSERT_TRUE(Until([&] { return Heard(UIEventEnum::GetShopDataCallBack).size() == 1; }));
  EXPECT_EQ(Ids(shopData()->GoldList()), (std::vector<int32_t>{1}));

  // The second catalogue has no jewel and no first charge reward. A jewel left over from the first
  // answer would therefore show up in DiamondsList.
  H::GoodsListResponse two;
  *two.add_goods() = Good(9, C::Coin, 1, 1, 1);
  ServeGoods(two);
  shopMsg()->SendGetGoodsList();
  ASSERT_TRUE(Until([&] { return Heard(UIEventEnum::GetShopDataCallBack).size() == 2; }));
  EXPECT_EQ(Ids(shopData()->GoldList()), (std::vector<int32_t>{9}));
  EXPECT_TRUE(shopData()->DiamondsList().empty());
  // Once a catalogue has arrived the optional is set even when it carries no reward, so
  // has_value() tells "answered" and empty() tells "no rewards".
  ASSERT_TRUE(shopData()->FirstChargeInfo().has_value());
  EXPECT_TRUE(shopData()->FirstChargeInfo()->empty());
}

// The blocks build on each other: each starts from the lists and the event count that the one
// before it left behind, so they cannot be reordered without changing the numbers.
TEST_F(ShopGoodsTest, BadCataloguesLogOnceAndKeepWhatWasThere) {
  H::GoodsListResponse good;
  *good.add_goods() = Good(1, C::Coin, 10000, 99, 1);
  ServeGoods(good);
  shopMsg()->SendGetGoodsList();
  ASSERT_TRUE(Until([&] { return Heard(UIEventEnum::GetShopDataCallBack).size() == 1; }));

  {  // bytes that are no goods list: nothing changes, no event
    testsupport::LogCapture log;
    script->hall().ScriptAnswer(D::GoodsList, std::string("\x12\xff\xff", 3));
    shopMsg()->SendGetGoodsList();
    // A body that cannot be decoded raises no event, so the log line is the one sign that the
    // answer has been handled. The checks below must come after it.
    ASSERT_TRUE(Until([&] { return log.Contains("GoodsList: the body does not decode"); }));
    EXPECT_EQ(Ids(shopData()->GoldList()), (std::vector<int32_t>{1}));
    EXPECT_EQ(Heard(UIEventEnum::GetShopDataCallBack).size(), 1u);
  }
  {  // unknown goods types are left out with one line; the known ones are listed
    testsupport::LogCapture log;
    H::GoodsListResponse odd;
    *odd.add_goods() = Good(2, static_cast<C::GoodsType>(17), 1, 1, 1);
    *odd.add_goods() = Good(3, C::Coin, 1, 1, 2);
    ServeGoods(odd);
    shopMsg()->SendGetGoodsList();
    // One unknown entry does not spoil the answer: the event still comes, and id 3 replaces the
    // earlier id 1.
    ASSERT_TRUE(Until([&] { return Heard(UIEventEnum::GetShopDataCallBack).size() == 2; }));
    EXPECT_EQ(Ids(shopData()->GoldList()), (std::vector<int32_t>{3}));
    EXPECT_TRUE(log.Contains("goods of unknown types left out"));
  }
  {  // an empty catalogue: empty lists
    ServeGoods(H::GoodsListResponse{});
    shopMsg()->SendGetGoodsList();
    // An empty catalogue counts as a successful answer. It raises the third event and clears id 3,
    // unlike the undecodable body, which kept the old list.
    ASSERT_TRUE(Until([&] { return Heard(UIEventEnum::GetShopDataCallBack).size() == 3; }));
    EXPECT_TRUE(shopData()->GoldList().empty());
    EXPECT_TRUE(shopData()->DiamondsList().empty());
  }
}

TEST_F(ShopGoodsTest, TheGoodsHandlerAndTheRequestHookLiveWithTheHallWorld) {
  EXPECT_TRUE(HallNetEvnentCtrl::HasListener(D::GoodsList));
  // Resetting the worlds takes the handler registration with it; the check before this line shows
  // that it was there.
  testsupport::ResetWorlds();
  EXPECT_FALSE(HallNetEvnentCtrl::HasListener(D::GoodsList));
  testsupport::LogCapture log;
  // The hooks stay callable after the reset. With the hall world gone, each call has to end in a
  // log line naming the request.
  Game::Hall::HallHooks::sendGetGoodsList();
  Game::Hall::HallHooks::getDiscountedPacks();
  EXPECT_TRUE(log.Contains("ShopMsgMgr::SendGetGoodsList"));
  EXPECT_TRUE(log.Contains("DiscountPackageMsgMgr::GetDiscountedPacks"));
}

// One later discount answer and the state expected after it. The rows run in order against the
// same model, so discount depends on the rows before as well as on the row itself.
struct DiscountCase {
  const char* what;
  std::string answer;
  bool event;
  int32_t discount;  // of the model afterwards (the first answer's 30 when kept)
  // An empty string means that the toast is not checked for this row, not that none may be shown.
  std::string toast;
};

TEST_F(ShopGoodsTest, DiscountAnswersReplaceTheOfferOnlyOnSuccess) {
  // The keys are deliberately mixed, such as "Discount" beside "originalSpentAmount" and "id"
  // beside "ID". All must reach the model, so the reading may not depend on the case of the first
  // letters.
  ServeDiscount(R"({"resultCode": 200, "data": {"Discount": 30, "SpentAmount": 99, "originalSpentAmount": 199,
                    "productConfig": [{"id": 1, "count": 100000, "type": 1}, {"ID": 2, "Count": 50, "Type": 2}]}})");
  discountMsg()->GetDiscountedPacks();
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath));
  ASSERT_TRUE(discountData()->dataModel.has_value());
  // This reference points into the current model and is used only until the next request. The
  // later checks read dataModel afresh, because a new answer may replace it.
  const auto& m = *discountData()->dataModel;
  EXPECT_EQ(m.discount, 30);
  EXPECT_EQ(m.spentAmount, 99);
  EXPECT_EQ(m.originalSpentAmount, 199);
  ASSERT_EQ(m.productConfig.size(), 2u);
  EXPECT_EQ(m.productConfig[1].id, 2);
  EXPECT_EQ(m.productConfig[1].count, 50);
  EXPECT_EQ(m.productConfig[1].type, 2);
  ASSERT_EQ(Heard(UIEventEnum::GetDiscountPack).size(), 1u);

  // Each of the first four rows carries unusable data or no success code and must leave 30
  // standing. The last one succeeds with an empty productConfig, which is a valid list.
  const std::vector<DiscountCase> cases = {
      {"refused", R"({"resultCode": 4301, "data": {"discount": 50}})", false, 30, "Offer closed"},
      {"data not an object", R"({"resultCode": 200, "data": [1, 2]})", false, 30, ""},
      {"productConfig not a list", R"({"resultCode": 200, "data": {"discount": 50, "productConfig": 3}})", false, 30, ""},
      {"no code", R"({"data": {"discount": 50}})", false, 30, ""},
      {"new offer", R"({"resultCode": 200, "data": {"discount": 45, "productConfig": []}})", true, 45, ""},
  };
  // Both counters start at one for the answer above. asked grows with each row and heard only on
  // rows with an event, so after the five rows they are 6 and 2.
  size_t asked = 1, heard = 1;
  for (const auto& c : cases) {
    ServeDiscount(c.answer);
    discountMsg()->GetDiscountedPacks();
    // Waiting for the answer with this exact number keeps an earlier answer on the same path from
    // satisfying the wait.
    ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, ++asked)) << c.what;
    if (c.event) ++heard;
    EXPECT_EQ(Heard(UIEventEnum::GetDiscountPack).size(), heard) << c.what;
    ASSERT_TRUE(discountData()->dataModel.has_value()) << c.what;
    EXPECT_EQ(discountData()->dataModel->discount, c.discount) << c.what;
    if (!c.toast.empty()) {
      EXPECT_EQ(ToastText(), c.toast) << c.what;
    }
  }
  // A transport failure changes nothing and shows nothing new.
  peer->service.OnHttp(DiscountPackageMsgMgr::kDiscountedPacksPath, [](const loopback::HttpRequestRecord&) {
    // The body is a complete, successful offer of 99, so a changed discount would mean that the
    // cut transfer had been accepted.
    loopback::HttpReply r = loopback::HttpReply::Json(R"({"resultCode": 200, "data": {"discount": 99}})");
    r.closeMidBody = true;
    return r;
  });
  discountMsg()->GetDiscountedPacks();
  ASSERT_TRUE(Answered(DiscountPackageMsgMgr::kDiscountedPacksPath, ++asked));
  // 45 is the value from the last row of the table, the most recent offer that was accepted.
  EXPECT_EQ(discountData()->dataModel->discount, 45);
  EXPECT_EQ(Heard(UIEventEnum::GetDiscountPack).size(), heard);
}

}  // namespace
}  // namespace shoptest
