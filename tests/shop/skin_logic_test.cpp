// The decoration logic against the stateful loopback service: purchases and exchanges the
// service carries out (one at a time, lost answers, refusals), wearing and taking off, the
// exchange shop's icon steps and period, and the delayed refresh after rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "hall/hall_world.h"
#include "net/protocol/hall.pb.h"
#include "shop/skin_fixture.h"

namespace shoptest {
namespace {

using Game::Hall::SkinDataPtr;
using Game::Hall::SkinMsgMgr;
using Game::Hall::SkinTabelEnum;

constexpr std::int32_t kFlushCurrency = 30;

class SkinLogicTest : public SkinTest {
 protected:
  void SetUp() override {
    moreSocketErrors = R"({"Key": 1201, "value": "Not enough to pay", "toastEnum": 0, "showErrorCode": false})";
    SkinTest::SetUp();
    for (UIEventEnum id : {UIEventEnum::RefershSkinItemList, UIEventEnum::BuySkinSuccess, UIEventEnum::RefershUseingEmojiList,
                           UIEventEnum::CancelUseEmoji, UIEventEnum::UseEmojiSuccess, UIEventEnum::ExchangeItemList,
                           UIEventEnum::BuyExItemSuccess, UIEventEnum::ExchangePeriodInfo})
      Listen(id);
  }
  void LoadList(SkinTabelEnum tab, ItemSubType sub = ItemSubType::None) {
    const size_t before = RequestsOf(SkinMsgMgr::kFindGoodsListPath);
    skinMsg()->SendGetSKinItemlistRequest(tab, sub, true);
    ASSERT_TRUE(Answered(SkinMsgMgr::kFindGoodsListPath, before + 1));
  }
  SkinDataPtr Cached(int32_t did) const { return skinData()->GetSkinDataByDid(did); }
  std::vector<bool> BuyEvents() const {
    std::vector<bool> out;
    for (const auto& a : Heard(UIEventEnum::BuySkinSuccess)) out.push_back(std::any_cast<bool>(a));
    return out;
  }
  size_t CurrencyFrames() const { return Sent<KorvelDomino::Hall::FlushCurrencyRequest>(halltest::kHallMsg, kFlushCurrency).size(); }
  bool OwnedAtService(int32_t did) const {
    for (const auto& i : Player().items)
      if (i.decorationId == did) return i.possessed;
    return false;
  }
  // Frames until the purchase's answer is handled.
  bool PurchaseSettled() {
    return Until([&] { return !skinLogic()->PurchaseInFlight() && testsupport::NoRequestInFlight(); });
  }
};

// A purchase sends only the decoration and a listed currency; ownership and balances come
// from the service: the event, the currency refresh and the next list follow its answer.
TEST_F(SkinLogicTest, APurchaseIsTheServicesAndTheNextListShowsIt) {
  LoadList(SkinTabelEnum::HeadFrame);
  SkinDataPtr frame = Cached(11);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->decorationSpentJsonConfig.front().GoodsId, 2);  // diamonds moved to the front

  // A currency the service did not list for it sends nothing.
  skinLogic()->BuySkin(*frame, 1004);
  Run(0.2f);
  const size_t frames = CurrencyFrames();
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 0u);

  skinLogic()->BuySkin(*frame, 2);
  ASSERT_TRUE(PurchaseSettled());
  EXPECT_EQ(BuyEvents(), std::vector<bool>{true});
  EXPECT_FALSE(frame->possessed);  // the client marks nothing owned itself
  ASSERT_TRUE(Until([&] { return CurrencyFrames() == frames + 1; }));
  EXPECT_EQ(Player().diamond, 480);
  // The refresh brings the service's balances to the player.
  ASSERT_TRUE(Until([&] { return user()->diamond() == 480; }));
  EXPECT_EQ(user()->gold(), Player().gold);
  EXPECT_EQ(Bodies(SkinMsgMgr::kPurchasePath).back(), nlohmann::json({{"decorationId", 11}, {"currencyGoodsId", 2}}));
  LoadList(SkinTabelEnum::HeadFrame);
  ASSERT_NE(Cached(11), nullptr);
  EXPECT_TRUE(Cached(11)->possessed);
}

// Refused, refused connection, carried out but the answer lost: each clears the mark so the
// next purchase goes out; only the transport failures raise the failure event.
TEST_F(SkinLogicTest, PurchaseOutcomesFollowTheServicesAnswer) {
  LoadList(SkinTabelEnum::Head);
  SkinDataPtr head = Cached(21);
  ASSERT_NE(head, nullptr);
  auto poor = Player();
  poor.diamond = 10;
  decoration->SetPlayer(kAccessToken, poor);
  const size_t frames = CurrencyFrames();

  // Refused: the code's toast, no event, still not owned.
  skinLogic()->BuySkin(*head, 2);
  ASSERT_TRUE(PurchaseSettled());
  EXPECT_EQ(ToastText(), "Not enough to pay");
  EXPECT_TRUE(BuyEvents().empty());
  Run(0.2f);
  EXPECT_EQ(CurrencyFrames(), frames);
  LoadList(SkinTabelEnum::Head);
  EXPECT_FALSE(Cached(21)->possessed);

  // The connection drops before anything is done.
  decoration->SetFault(SkinMsgMgr::kPurchasePath, Drop());
  skinLogic()->BuySkin(*Cached(21), 1);
  ASSERT_TRUE(PurchaseSettled());
  EXPECT_EQ(BuyEvents(), std::vector<bool>{false});
  EXPECT_FALSE(OwnedAtService(21));

  // The service carries it out, then the connection drops: failure reported, and the next
  // list shows it owned.
  decoration->SetFault(SkinMsgMgr::kPurchasePath, ApplyThenDrop());
  skinLogic()->BuySkin(*Cached(21), 1);
  ASSERT_TRUE(PurchaseSettled());
  EXPECT_EQ(BuyEvents(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(OwnedAtService(21));
  LoadList(SkinTabelEnum::Head);
  EXPECT_TRUE(Cached(21)->possessed);
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), 3u);
}

// A double tap: the second purchase before the answer (even one that is 2 s late) sends
// nothing, so the player is charged once and hears one result.
TEST_F(SkinLogicTest, OnePurchaseIsInFlightAtATime) {
  LoadList(SkinTabelEnum::HeadFrame);
  for (int delayMs : {0, 2000}) {
    auto p = StartingPlayer();
    decoration->SetPlayer(kAccessToken, p);
    decoration->SetFault(SkinMsgMgr::kPurchasePath, Late(delayMs));
    const size_t before = RequestsOf(SkinMsgMgr::kPurchasePath);
    const size_t events = BuyEvents().size();
    SkinDataPtr frame = Cached(11);
    ASSERT_NE(frame, nullptr);
    skinLogic()->BuySkin(*frame, 2);
    skinLogic()->BuySkin(*frame, 2);
    ASSERT_TRUE(PurchaseSettled()) << delayMs;
    Run(0.5f);
    EXPECT_EQ(RequestsOf(SkinMsgMgr::kPurchasePath), before + 1) << delayMs;
    EXPECT_EQ(BuyEvents().size(), events + 1) << delayMs;
    EXPECT_EQ(Player().diamond, 480) << delayMs;  // charged once
  }
  EXPECT_TRUE(log.Contains("a purchase is already on its way"));
}

// Exchanges: one in flight; a lost answer reads the list again in place (order kept) since
// the service may have carried it out; a refusal raises nothing.
TEST_F(SkinLogicTest, ExchangesAreOneAtATimeAndALostAnswerRereadsTheList) {
  skinMsg()->SendGetExchangeItemListRequest(std::nullopt, false);
  ASSERT_TRUE(Answered(SkinMsgMgr::kExchangeListPath, 1));
  ASSERT_EQ(skinData()->MallPeriodInfo.id, 7);
  const auto shown = skinData()->ExchangeDataList();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->diamondIconIndex, 1);
  EXPECT_EQ(shown[1]->goldIconIndex, 1);

  decoration->SetFault(SkinMsgMgr::kExchangePath, ApplyThenDrop(300));
  skinLogic()->BuyExShopItem(2, 502);
  skinLogic()->BuyExShopItem(1, 501);
  EXPECT_TRUE(log.Contains("goodsid:1  itemid:501 兑换物品兑换中，请勿重复兑换！"));
  ASSERT_TRUE(Until([&] { return !skinLogic()->ExchangeInFlight(); }));
  ASSERT_TRUE(Answered(SkinMsgMgr::kExchangeListPath, 2));
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kExchangePath), 1u);
  const auto b = Bodies(SkinMsgMgr::kExchangePath).back();
  EXPECT_EQ(b, nlohmann::json({{"goodsId", 2}, {"mallPeriodId", 7}, {"itemId", 502}}));
  std::vector<bool> ex;
  for (const auto& a : Heard(UIEventEnum::BuyExItemSuccess)) ex.push_back(std::any_cast<bool>(a));
  EXPECT_EQ(ex, std::vector<bool>{false});
  // The shown list keeps its order and shows the exchange the service did.
  const auto after = skinData()->ExchangeDataList();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0]->itemId, 501);
  EXPECT_EQ(after[1]->itemId, 502);
  EXPECT_EQ(after[1]->singleExchangeCount, 1);
  EXPECT_TRUE(after[1]->exchangeFinished);
  EXPECT_EQ(Player().shells, 200);

  // A refusal: no event, the list read again.
  decoration->SetFault(SkinMsgMgr::kExchangePath, Refuse(1201));
  skinLogic()->BuyExShopItem(1, 501);
  ASSERT_TRUE(Until([&] { return !skinLogic()->ExchangeInFlight(); }));
  ASSERT_TRUE(Answered(SkinMsgMgr::kExchangeListPath, 3));
  EXPECT_EQ(Heard(UIEventEnum::BuyExItemSuccess).size(), 1u);
}

// Icon steps of exchange entries at the edges of each step.
TEST_F(SkinLogicTest, ExchangeEntriesGetTheirIconSteps) {
  struct Case {
    int32_t type;
    int64_t count;
    int32_t step;
  };
  const Case cases[] = {{2, 100, 1}, {2, 101, 2}, {2, 500, 2}, {2, 501, 3}, {2, 1000, 3}, {2, 1001, 4},
                        {1, 10000000, 1}, {1, 10000001, 2}, {1, 50000001, 3}, {1, 100000000, 3}, {1, 100000001, 4}};
  auto p = StartingPlayer();
  p.exchange.clear();
  int32_t n = 0;
  for (const auto& c : cases) p.exchange.push_back({++n, 600 + n, c.type, c.count, 1, 1});
  decoration->SetPlayer(kAccessToken, p);
  skinMsg()->SendGetExchangeItemListRequest(std::nullopt, true);
  ASSERT_TRUE(Answered(SkinMsgMgr::kExchangeListPath, 1));
  const auto list = skinData()->ExchangeDataList();
  ASSERT_EQ(list.size(), std::size(cases));
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(c.type == 2 ? list[i]->diamondIconIndex : list[i]->goldIconIndex, c.step) << c.type << " " << c.count;
    EXPECT_EQ(c.type == 2 ? list[i]->goldIconIndex : list[i]->diamondIconIndex, 0) << c.type << " " << c.count;
    EXPECT_TRUE(list[i]->isExItem);
  }
  EXPECT_EQ(std::any_cast<bool>(Heard(UIEventEnum::ExchangeItemList).back()), true);
}

// The period: none (2, nothing sent), open (1), passed (0 once, with one period request, then 2).
TEST_F(SkinLogicTest, ThePeriodExpiresOnce) {
  auto* logic = skinLogic();
  EXPECT_EQ(logic->GetExShopIsExpire(), 2);
  Run(0.1f);
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPeriodInfoPath), 0u);
  TimeHelper::SetServerTime(1800000000000);
  skinData()->MallPeriodInfo = {1767000000000, 1800000060000, 7, true};
  EXPECT_EQ(logic->GetExShopIsExpire(), 1);
  TimeHelper::SetServerTime(1800000120000);
  auto p = StartingPlayer();
  p.period = {0, 0, 0, false};
  decoration->SetPlayer(kAccessToken, p);
  EXPECT_EQ(logic->GetExShopIsExpire(), 0);
  EXPECT_FALSE(skinData()->MallPeriodInfo.opened);
  EXPECT_EQ(logic->GetExShopIsExpire(), 2);
  ASSERT_TRUE(Answered(SkinMsgMgr::kPeriodInfoPath, 1));
  EXPECT_EQ(RequestsOf(SkinMsgMgr::kPeriodInfoPath), 1u);
  EXPECT_TRUE(log.Contains("兑换商城已到期，自动关闭兑换商城"));
  EXPECT_EQ(Heard(UIEventEnum::ExchangePeriodInfo).size(), 1u);
}

// Wearing by type: the field of the signed-in player, the previous mark cleared in that list
// only, a currency refresh for frames and heads; an emoji is the bar's and forces a redraw.
TEST_F(SkinLogicTest, WearingWritesThePlayersFieldAndClearsOnlyItsList) {
  LoadList(SkinTabelEnum::HeadFrame);
  LoadList(SkinTabelEnum::ThemeBusinessCard, ItemSubType::BusinessCardTheme);
  LoadList(SkinTabelEnum::ThemeBusinessCard, ItemSubType::BusinessCardPendant);
  LoadList(SkinTabelEnum::QuickEmoji);
  auto p = Player();
  for (auto& i : p.items) i.possessed = true;
  decoration->SetPlayer(kAccessToken, p);

  struct Case {
    int32_t did;
    std::function<int32_t()> field;
    int32_t value;
    size_t currencyFrames;
  };
  auto* u = user();
  const Case cases[] = {
      {36, [u] { return u->pendantID(); }, 2502, 0},
      {32, [u] { return u->themeID(); }, 2302, 0},
      {11, [u] { return u->frameid(); }, 1001, 1},
  };
  size_t frames = CurrencyFrames();
  for (const auto& c : cases) {
    const size_t before = RequestsOf(SkinMsgMgr::kEquipPath);
    const size_t redraws = Heard(UIEventEnum::RefershSkinItemList).size();
    skinMsg()->SendUseSkinRequest(c.did, 0, -1, -1);
    ASSERT_TRUE(Answered(SkinMsgMgr::kEquipPath, before + 1)) << c.did;
    EXPECT_EQ(c.field(), c.value) << c.did;
    EXPECT_TRUE(Cached(c.did)->equipped) << c.did;
    EXPECT_EQ(Heard(UIEventEnum::RefershSkinItemList).size(), redraws + 1) << c.did;
    EXPECT_FALSE(std::any_cast<bool>(Heard(UIEventEnum::RefershSkinItemList).back())) << c.did;
    frames += c.currencyFrames;
    ASSERT_TRUE(Until([&] { return CurrencyFrames() == frames; })) << c.did;
  }
  // The pendant replaced the worn one of its own list; the theme list's mark moved there only.
  EXPECT_FALSE(Cached(35)->equipped);
  EXPECT_FALSE(Cached(31)->equipped);
  EXPECT_FALSE(Cached(12)->equipped);
  EXPECT_TRUE(Cached(36)->equipped);

  // A quick emoji: the bar's event and a forced redraw of the next list, no field written.
  skinMsg()->SendUseSkinRequest(51, 3, -1, -1);
  ASSERT_TRUE(Answered(SkinMsgMgr::kEquipPath, 4));
  ASSERT_EQ(Heard(UIEventEnum::UseEmojiSuccess).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(Heard(UIEventEnum::UseEmojiSuccess).back()), 30001);
  EXPECT_TRUE(skinLogic()->ForceRefersh);

  // The bar read back: slots 0-7, then taking the emoji off: events 89 then 102.
  skinMsg()->SendGetUserAlreadUseSkinRequest(true);
  ASSERT_TRUE(Answered(SkinMsgMgr::kEquippedListPath, 1));
  ASSERT_EQ(skinData()->CurUseEmojiSkinList().size(), 8u);
  EXPECT_EQ(skinData()->CurUseEmojiSkinList()[3].GoodsId, 30001);
  EXPECT_EQ(skinData()->GetAlreadyUseEmojiDataIndex(30001), 3);
  heardOrder.clear();
  skinMsg()->SendCancelUseSkinRequest(51);
  ASSERT_TRUE(Answered(SkinMsgMgr::kCancelEquipPath, 1));
  EXPECT_EQ(heardOrder, (std::vector<UIEventEnum>{UIEventEnum::RefershUseingEmojiList, UIEventEnum::CancelUseEmoji}));
  EXPECT_EQ(std::any_cast<int32_t>(Heard(UIEventEnum::CancelUseEmoji).back()), 30001);
  EXPECT_EQ(skinData()->GetAlreadyUseEmojiDataIndex(30001), -1);
  EXPECT_EQ(Trelm::Chat::EmojiDefine::usingEmojiIds, std::vector<int32_t>(8, -1));
}

// After rewards: 0.3 s later the total red dot, then (no skin window) the open exchange
// shop's list or the frame list, then the expanded dots of all and of the business card.
TEST_F(SkinLogicTest, TheRefreshAfterRewardsRunsInOrderAfterItsDelay) {
  for (bool shopOpen : {true, false}) {
    // Requests of the sign-in still under way would land in the cleared record.
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    peer->service.ClearRecord();
    log.Clear();
    skinData()->MallPeriodInfo.opened = shopOpen;
    Game::Hall::HallHooks::refershSkinList();
    Run(0.25f);
    EXPECT_TRUE(peer->service.HttpRequests().empty()) << shopOpen;
    Run(0.1f);
    ASSERT_TRUE(Until([&] { return peer->service.HttpRequests().size() >= 4 && testsupport::NoRequestInFlight(); }));
    // The order the client sent them in (requests may reach the service in another order).
    std::vector<std::string> order;
    for (const auto& l : log.lines())
      if (l.message.find("SendGet") != std::string::npos) order.push_back(l.message.substr(l.message.find("SendGet")));
    ASSERT_EQ(order.size(), 4u) << shopOpen;
    EXPECT_NE(order[0].find("SendGetSkinTabelRedDotRequest categoryId:0 "), std::string::npos) << order[0];
    EXPECT_NE(order[1].find(shopOpen ? "SendGetExchangeItemListRequest" : "SendGetSKinItemlistRequest tab:1 subType:0"),
              std::string::npos)
        << order[1];
    EXPECT_NE(order[2].find("SendGetSkinTabelRedDotRequest categoryId:0 "), std::string::npos) << order[2];
    EXPECT_NE(order[3].find("SendGetSkinTabelRedDotRequest categoryId:3 "), std::string::npos) << order[3];
    std::multiset<std::string> paths;
    for (const auto& r : peer->service.HttpRequests()) paths.insert(r.path);
    const std::string list = shopOpen ? SkinMsgMgr::kExchangeListPath : SkinMsgMgr::kFindGoodsListPath;
    EXPECT_EQ(paths, (std::multiset<std::string>{SkinMsgMgr::kFindRedDotPath, list, SkinMsgMgr::kFindRedDotPath,
                                                 SkinMsgMgr::kFindRedDotPath}))
        << shopOpen;
    std::vector<nlohmann::json> dots = Bodies(SkinMsgMgr::kFindRedDotPath);
    EXPECT_NE(std::find(dots.begin(), dots.end(), nlohmann::json({{"categoryId", 3}, {"expanded", true}})), dots.end());
  }
}

// The hall's preloading, one step per frame, reaches the decoration service: the shop goods
// first, then the red dots with the next list forced, last the exchange period and the worn
// emojis; their answers fill the caches.
TEST_F(SkinLogicTest, TheHallPreloadingAsksForDecorationsInItsOrder) {
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  peer->service.ClearRecord();
  log.Clear();
  skinLogic()->ForceRefersh = false;
  skinData()->MallPeriodInfo = {};
  skinData()->SetCurUseEmojiSkinList({});
  struct Host : engine::MonoBehaviour {};
  auto* mono = engine::GameObject::Create("Host")->AddComponent<Host>();
  logic()->PreLoadNetData(mono);
  // Which step each decoration request went out in (the frame count when its send was logged).
  std::vector<std::pair<std::string, int>> sent;
  for (int frame = 0; frame < 10; ++frame) {
    for (const auto& l : log.lines())
      for (const char* what : {"sendGetGoodsList", "SendGetSkinTabelRedDotRequest", "SendExchangeShopPeriodInfoRequest",
                               "SendGetUserAlreadUseSkinRequest"}) {
        // The goods list is the hall frame of command 12 the shop's manager sends.
        const bool goods = std::string_view(what) == "sendGetGoodsList";
        if (l.message.find(goods ? "SendMsg:  hallMsg  cmd: 12 " : what) != std::string::npos &&
            std::none_of(sent.begin(), sent.end(), [&](const auto& e) { return e.first == what; }))
          sent.emplace_back(what, frame);
      }
    Frame(0);
  }
  std::vector<std::string> order;
  for (const auto& [what, frame] : sent) order.push_back(what);
  ASSERT_EQ(order, (std::vector<std::string>{"sendGetGoodsList", "SendGetSkinTabelRedDotRequest",
                                             "SendExchangeShopPeriodInfoRequest", "SendGetUserAlreadUseSkinRequest"}));
  EXPECT_LT(sent[0].second, sent[1].second);  // a later step than the red dots
  EXPECT_TRUE(skinLogic()->ForceRefersh);
  EXPECT_TRUE(log.Contains("SendGetSkinTabelRedDotRequest categoryId:0 expanded:False"));
  EXPECT_TRUE(log.Contains("SendGetUserAlreadUseSkinRequest defaultSelect:True"));
  ASSERT_TRUE(Answered(SkinMsgMgr::kFindRedDotPath) && Answered(SkinMsgMgr::kPeriodInfoPath) &&
              Answered(SkinMsgMgr::kEquippedListPath));
  EXPECT_EQ(Bodies(SkinMsgMgr::kFindRedDotPath).front(), nlohmann::json({{"expanded", false}}));
  EXPECT_EQ(Bodies(SkinMsgMgr::kEquippedListPath).front(), nlohmann::json({{"oneCategoryId", 16}}));
  // The answers: the service's period and the emoji bar of eight slots.
  EXPECT_TRUE(skinData()->MallPeriodInfo.opened);
  EXPECT_EQ(skinData()->MallPeriodInfo.id, StartingPlayer().period.id);
  EXPECT_EQ(skinData()->CurUseEmojiSkinList().size(), 8u);
}

// The exchange shop's period is shown as local "dd/MM HH:mm" in the phone's time zone.
TEST_F(SkinLogicTest, ThePeriodTimesAreLocalDayMonthHoursMinutes) {
  skinData()->MallPeriodInfo.effectiveTime = 1767000000000;
  skinData()->MallPeriodInfo.expireTime = 1767225599000;
  const struct {
    int32_t offset;
    const char *start, *expire;
  } zones[] = {{7 * 3600, "29/12 16:20", "01/01 06:59"}, {-3 * 3600, "29/12 06:20", "31/12 20:59"}};
  for (const auto& z : zones) {
    TimeHelper::Clock clock = TimeHelper::CurrentClock();
    clock.utcOffsetSeconds = [offset = z.offset](int64_t) { return offset; };
    clock.isDaylightSaving = [](int64_t) { return false; };
    TimeHelper::SetClock(clock);
    EXPECT_EQ(skinLogic()->GetExShopStartTime(), z.start) << z.offset;
    EXPECT_EQ(skinLogic()->GetExShopExpireTime(), z.expire) << z.offset;
  }
  TimeHelper::ResetClock();
}

// The delayed step outlives the hall world: when the hall goes within 0.3 s nothing is sent.
TEST_F(SkinLogicTest, TheDelayedRefreshDoesNothingOnceTheHallIsGone) {
  // The sign-in's requests reach the service first; only what follows is recorded.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  peer->service.ClearRecord();
  Game::Hall::HallHooks::refershSkinList();
  Run(0.1f);
  World* hall = nullptr;
  for (World* w : WorldManager::mWorldList)
    if (dynamic_cast<Game::Hall::HallWorld*>(w)) hall = w;
  ASSERT_NE(hall, nullptr);
  WorldManager::DestroyWorld<Game::Hall::HallWorld>(hall, false, false);
  Run(0.5f);
  Run(0.1f);
  // Whatever was sent has reached the service before its absence is read.
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

}  // namespace
}  // namespace shoptest
