/*
 * Plays the decoration shop as HTTP routes over per-token player states held in memory. Each
 * request is opened by the protected-request reader, checked against the fault set for its path,
 * and, unless a fault replaces the answer, passed to a handler that changes the player and returns
 * a code with data. The handlers take no lock themselves: the route lambda holds State's mutex
 * around the whole call. Refusals are ordinary replies with a code other than 200 in the JSON.
 */
#include "loopback/game_servers_decoration.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "loopback/game_servers_account.h"

namespace loopback {

using nlohmann::json;

namespace {

// These paths serve as the routes and also as the keys of the faults and applied maps, so SetFault
// and Applied must be given exactly the same text.
constexpr const char* kFindRedDot = "/decoration/redDot/findRedDot";
constexpr const char* kReadRedDot = "/decoration/redDot/readRedDotItem";
constexpr const char* kGoodsList = "/decoration/goods/findGoodsList";
constexpr const char* kEquippedList = "/decoration/goods/findAccountEquippedGoodsList";
constexpr const char* kEquip = "/decoration/goods/equipGoods";
constexpr const char* kCancel = "/decoration/goods/cancelEquipGoods";
constexpr const char* kPurchase = "/decoration/commodity/purchaseCommodity";
constexpr const char* kExchangeList = "/decoration/exchange/mall/findGoodsList";
constexpr const char* kPeriod = "/decoration/exchange/mall/findMallPeriodInfo";
constexpr const char* kExchange = "/decoration/exchange/mall/purchaseGoods";

// The code goes into the JSON body; 200 reads "success" and every other code "refused".
HttpReply Answer(std::int32_t code, json data) {
  return HttpReply::Json(
      json{{"resultCode", code}, {"resultMsg", code == 200 ? "success" : "refused"}, {"data", std::move(data)}}.dump());
}

// Without a discount rate, OriginCount repeats the price and the rate is 0.0. With a price of 80,
// a rate of "0.2" and an origin of 100, the entry carries Count 80, OriginCount 100 and 0.2. The
// rate must be empty or start with a number, since std::stod throws otherwise.
json ItemJson(const DecorationItem& i) {
  json prices = json::array();
  for (const auto& [currency, price] : i.prices)
    prices.push_back(json{{"GoodsId", currency},
                          {"Count", price},
                          {"OriginCount", i.discountRate.empty() ? price : i.discountOrigin},
                          {"discountRate", i.discountRate.empty() ? 0.0 : std::stod(i.discountRate)}});
  return json{{"decorationId", i.decorationId},
              {"goodsId", i.goodsId},
              {"goodsOneCategoryId", i.oneCategoryId},
              {"goodsTwoCategoryId", i.twoCategoryId},
              {"decorationCanPurchase", i.canPurchase},
              {"decorationSpentJsonConfig", prices},
              {"possessed", i.possessed},
              {"equipped", i.equipped},
              {"permanentValidity", i.permanentValidity},
              {"possessExpireTime", i.possessExpireTime},
              {"hasRedDot", i.hasRedDot},
              {"tagType", i.tagType},
              {"decorationSpentDiscountRate", i.discountRate},
              {"decorationSpentDiscountEffectiveTime", i.discountEffectiveTime},
              {"decorationSpentDiscountExpireTime", i.discountExpireTime},
              {"possessEffectiveTime", i.possessEffectiveTime}};
}

// A finished value of 0 or 1 forces exchangeFinished; a negative one derives it from the player's
// own count, so 3 of 3 gives true and 2 of 3 false. The global count plays no part in this flag.
json ExchangeJson(const ExchangeEntry& e) {
  return json{{"goodsId", e.goodsId},
              {"itemId", e.itemId},
              {"goodsType", e.goodsType},
              {"goodsCount", e.goodsCount},
              {"goodsPrice", e.goodsPrice},
              {"singleExchangeLimit", e.singleExchangeLimit},
              {"singleExchangeCount", e.singleExchangeCount},
              {"globalExchangeLimit", e.globalExchangeLimit},
              {"globalExchangeCount", e.globalExchangeCount},
              {"goodsOneCategoryId", e.oneCategoryId},
              {"goodsTwoCategoryId", e.twoCategoryId},
              {"possessed", e.possessed},
              {"equipped", e.equipped},
              {"permanentValidity", e.permanentValidity},
              {"exchangeFinished", e.finished >= 0 ? e.finished == 1 : e.singleExchangeCount >= e.singleExchangeLimit}};
}

json PeriodJson(const MallPeriod& p) {
  return json{{"effectiveTime", p.effectiveTime}, {"expireTime", p.expireTime}, {"id", p.id}, {"opened", p.opened}};
}

// A missing key and a value of another type both give the fallback: "5" sent as a string reads as
// -1 by default.
std::int32_t Int(const json& body, const char* key, std::int32_t fallback = -1) {
  auto it = body.find(key);
  return it != body.end() && it->is_number_integer() ? it->get<std::int32_t>() : fallback;
}

}  // namespace

struct DecorationServer::State {
  mutable std::mutex mu;
  DecorationPlayer newPlayer;
  std::map<std::string, DecorationPlayer> players;
  std::map<std::string, DecorationFault> faults;
  // Requests per path that a handler answered with 200; refused and faulted ones are not counted.
  std::map<std::string, std::int32_t> applied;
  std::vector<std::string> problems;

  // Creates the player from a copy of newPlayer on the first request of a token, so later changes
  // to newPlayer do not reach players who already exist. The caller must hold mu for as long as it
  // uses the reference.
  DecorationPlayer& PlayerOf(const std::string& token) {
    auto it = players.find(token);
    if (it == players.end()) it = players.emplace(token, newPlayer).first;
    return it->second;
  }
};

namespace {

// The answer of one request: (code, data); the handler changes the player's state itself.
using Handler = std::function<std::pair<std::int32_t, json>(DecorationPlayer&, const json& body)>;

// Counts red dots either as one total for the category asked for or, when expanded, as a list
// split by subcategory or by main category.
std::pair<std::int32_t, json> RedDots(DecorationPlayer& p, const json& body) {
  const std::int32_t category = Int(body, "categoryId", 0);
  const bool expanded = body.value("expanded", false);
  // A 0 in either argument matches every category at that level, so dotsOf(0, 0) counts all the
  // player's dots.
  auto dotsOf = [&](std::int32_t one, std::int32_t two) {
    std::int32_t n = 0;
    for (const auto& i : p.items)
      if (i.hasRedDot && (one == 0 || i.oneCategoryId == one) && (two == 0 || i.twoCategoryId == two)) ++n;
    return n;
  };
  json results = json::array();
  auto add = [&](std::int32_t id, std::int32_t n) {
    results.push_back(json{{"categoryId", id}, {"hasRedDot", n > 0}, {"redDotItemCount", n}});
  };
  if (!expanded) {
    add(category, category == 3 ? dotsOf(3, 0) : dotsOf(category, 0));
  } else if (category == 3) {
    // Category 3 expands into its second-level categories 4 to 7; any other category expands into
    // the fixed main ones below, whatever was asked for.
    for (std::int32_t two : {4, 5, 6, 7}) add(two, dotsOf(3, two));
  } else {
    for (std::int32_t one : {1, 2, 3, 15, 16}) add(one, dotsOf(one, 0));
  }
  return {200, json{{"redDotResults", results}}};
}

// Clears dots at the width the request gives: oneCategoryId alone clears the whole category,
// twoCategoryId narrows it, and decorationId narrows it to one decoration. A second category below
// 1 and a decoration id of -1 mean no filter. The first category has to match exactly, so 0 is not
// a wildcard here.
std::pair<std::int32_t, json> ReadRedDot(DecorationPlayer& p, const json& body) {
  const std::int32_t one = Int(body, "oneCategoryId", 0);
  const std::int32_t two = Int(body, "twoCategoryId", -1);
  const std::int32_t did = Int(body, "decorationId", -1);
  for (auto& i : p.items) {
    if (i.oneCategoryId != one) continue;
    if (two >= 1 && i.twoCategoryId != two) continue;
    if (did != -1 && i.decorationId != did) continue;
    i.hasRedDot = false;
  }
  return {200, nullptr};
}

// A twoCategoryId of 0 lists the whole main category, but oneCategoryId is compared as it stands,
// unlike in RedDots, where 0 means all.
std::pair<std::int32_t, json> GoodsList(DecorationPlayer& p, const json& body) {
  const std::int32_t one = Int(body, "oneCategoryId", 0);
  const std::int32_t two = Int(body, "twoCategoryId", 0);
  json list = json::array();
  for (const auto& i : p.items)
    if (i.oneCategoryId == one && (two == 0 || i.twoCategoryId == two)) list.push_back(ItemJson(i));
  return {200, json{{"oneCategoryId", one}, {"twoCategoryId", two}, {"goodsList", list}}};
}

// Lists only what sits in emojiSlots; decorations of other categories show their state through the
// equipped flag in GoodsList.
std::pair<std::int32_t, json> EquippedList(DecorationPlayer& p, const json&) {
  json list = json::array();
  for (const auto& [slot, did] : p.emojiSlots)
    for (const auto& i : p.items)
      if (i.decorationId == did) list.push_back(json{{"GoodsId", i.goodsId}, {"decorationId", did}, {"equipSerNum", slot}});
  return {200, json{{"equippedGoodsList", list}}};
}

// The pointer leads into p.items, so it holds only while that list is not resized; the handlers
// change items in place.
DecorationItem* Find(DecorationPlayer& p, std::int32_t did) {
  for (auto& i : p.items)
    if (i.decorationId == did) return &i;
  return nullptr;
}

// Every refusal comes before the first change, so a refused request leaves the player as it was.
// Category 16 goes into numbered slots and allows several at once, while any other category pair
// has one equipped item at a time.
std::pair<std::int32_t, json> Equip(DecorationPlayer& p, const json& body) {
  const std::int32_t did = Int(body, "equippedDecorationId");
  DecorationItem* item = Find(p, did);
  if (!item) return {DecorationServer::kUnknown, nullptr};
  if (!item->possessed) return {DecorationServer::kNotOwned, nullptr};
  if (item->oneCategoryId == 16) {
    const std::int32_t slot = Int(body, "equipSerNum", 0);
    // Slots run from 0 to 7, and a request without equipSerNum lands in slot 0.
    if (slot < 0 || slot > 7) return {DecorationServer::kUnknown, nullptr};
    const std::int32_t replaced = Int(body, "exchangedEquippedDecorationId");
    if (replaced != -1)
      if (DecorationItem* old = Find(p, replaced)) old->equipped = false;
    // Takes the item out of its former slot first, so it never fills two: moving decoration 42
    // from slot 2 to slot 5 erases slot 2. It also means that equipping into its current slot
    // finds no occupant to displace.
    for (auto it = p.emojiSlots.begin(); it != p.emojiSlots.end();)
      it = it->second == did ? p.emojiSlots.erase(it) : std::next(it);
    // The occupant loses its flag before its slot is overwritten; afterwards its id could no
    // longer be found there.
    if (auto at = p.emojiSlots.find(slot); at != p.emojiSlots.end())
      if (DecorationItem* old = Find(p, at->second)) old->equipped = false;
    p.emojiSlots[slot] = did;
  } else {
    // Clears the whole pair, the chosen item included, so the flag has to be set after this loop.
    for (auto& i : p.items)
      if (i.oneCategoryId == item->oneCategoryId && i.twoCategoryId == item->twoCategoryId) i.equipped = false;
  }
  item->equipped = true;
  return {200, json{{"equippedDecorationId", did}}};
}

// An unknown decoration and one that is not equipped get the same code. The slot loop finds
// nothing for items outside the emoji category.
std::pair<std::int32_t, json> Cancel(DecorationPlayer& p, const json& body) {
  const std::int32_t did = Int(body, "cancelEquippedDecorationId");
  DecorationItem* item = Find(p, did);
  if (!item || !item->equipped) return {DecorationServer::kNotOwned, nullptr};
  item->equipped = false;
  for (auto it = p.emojiSlots.begin(); it != p.emojiSlots.end();)
    it = it->second == did ? p.emojiSlots.erase(it) : std::next(it);
  return {200, json{{"cancelEquippedDecorationId", did}}};
}

// Takes the price from the matching balance and makes the item permanent. With 500 gold and a
// price of 300 in currency 1, 200 remain; a second purchase is refused as kNotForSale because the
// item is now owned.
std::pair<std::int32_t, json> Purchase(DecorationPlayer& p, const json& body) {
  DecorationItem* item = Find(p, Int(body, "decorationId"));
  if (!item) return {DecorationServer::kUnknown, nullptr};
  if (!item->canPurchase || item->possessed) return {DecorationServer::kNotForSale, nullptr};
  const std::int32_t currency = Int(body, "currencyGoodsId");
  // An item can have prices in several currencies; the request picks one by id, and a currency the
  // item has no price for is refused as not for sale.
  auto price = std::find_if(item->prices.begin(), item->prices.end(), [&](const auto& pr) { return pr.first == currency; });
  if (price == item->prices.end()) return {DecorationServer::kNotForSale, nullptr};
  // Only currencies 1 and 2 have a balance here. A price listed in any other currency ends as
  // kNotEnough.
  std::int64_t* balance = currency == 1 ? &p.gold : currency == 2 ? &p.diamond : nullptr;
  if (!balance || *balance < price->second) return {DecorationServer::kNotEnough, nullptr};
  *balance -= price->second;
  item->possessed = true;
  item->permanentValidity = true;
  return {200, nullptr};
}

std::pair<std::int32_t, json> ExchangeList(DecorationPlayer& p, const json&) {
  json list = json::array();
  for (const auto& e : p.exchange) list.push_back(ExchangeJson(e));
  return {200, json{{"goodsList", list}, {"mallPeriodInfo", PeriodJson(p.period)}}};
}

std::pair<std::int32_t, json> Period(DecorationPlayer& p, const json&) { return {200, PeriodJson(p.period)}; }

// Spends shells on the entry that matches both goodsId and itemId, then grants what its goodsType
// stands for. All checks come before the spending, so a refusal costs nothing.
std::pair<std::int32_t, json> Exchange(DecorationPlayer& p, const json& body) {
  // A request without mallPeriodId reads as -1 and is refused unless the period's id is -1 too.
  if (!p.period.opened || Int(body, "mallPeriodId") != p.period.id) return {DecorationServer::kPeriodClosed, nullptr};
  const std::int32_t goodsId = Int(body, "goodsId");
  const std::int32_t itemId = Int(body, "itemId");
  for (auto& e : p.exchange) {
    if (e.goodsId != goodsId || e.itemId != itemId) continue;
    // Either limit is enough to refuse, and the limits are tested before the shells: a player
    // short of shells at a used-up entry gets kLimitReached.
    if (e.singleExchangeCount >= e.singleExchangeLimit || e.globalExchangeCount >= e.globalExchangeLimit)
      return {DecorationServer::kLimitReached, nullptr};
    if (p.shells < e.goodsPrice) return {DecorationServer::kNotEnough, nullptr};
    p.shells -= e.goodsPrice;
    // Both counts rise by one per exchange, however many goods goodsCount grants.
    ++e.singleExchangeCount;
    ++e.globalExchangeCount;
    // For types 1 and 2 goodsCount is added to the balance: an entry of type 1 with a price of 10
    // and a count of 500 takes 10 shells and adds 500 gold.
    if (e.goodsType == 1) p.gold += e.goodsCount;
    if (e.goodsType == 2) p.diamond += e.goodsCount;
    if (e.goodsType == 900001 || e.goodsType == 900002) {
      // A skin good: the player owns the decoration from now on (for good for a permanent one).
      e.possessed = true;
      e.permanentValidity = e.goodsType == 900002;
      // Decorations are matched by goodsId, so every item that shares it becomes owned.
      for (auto& i : p.items)
        if (i.goodsId == goodsId) {
          i.possessed = true;
          // Permanence is never taken back: a type 900001 good leaves an already permanent item
          // permanent.
          i.permanentValidity = i.permanentValidity || e.goodsType == 900002;
        }
    }
    return {200, json{{"goodsId", goodsId}, {"itemId", itemId}}};
  }
  return {DecorationServer::kUnknown, nullptr};
}

}  // namespace

DecorationServer::DecorationServer(LoopbackService& service, const TestRsaKey& key) : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  auto open = ProtectedRequestReader(weak, key);
  // Binds each path to its handler; all routes share the lambda below, so faults, counting and
  // locking work the same for each of them.
  const std::pair<const char*, Handler> routes[] = {
      {kFindRedDot, RedDots},   {kReadRedDot, ReadRedDot},     {kGoodsList, GoodsList}, {kEquippedList, EquippedList},
      {kEquip, Equip},          {kCancel, Cancel},             {kPurchase, Purchase},   {kExchangeList, ExchangeList},
      {kPeriod, Period},        {kExchange, Exchange}};
  for (const auto& [path, handler] : routes) {
    // The lambda captures its own string, which it needs later as the key for the fault and
    // applied lookups.
    std::string p = path;
    service.OnHttp(p, [weak, open, p, handler = handler](const HttpRequestRecord& r) {
      auto o = open(r);
      auto st = weak.lock();
      // A request that does not open and a server that is already gone get the same reply, before
      // any player is touched.
      if (!o || !st) return UnreadableRequestReply();
      std::lock_guard lock(st->mu);
      // Stays at its defaults when no fault is set for the path, so the checks below need no
      // separate case for that.
      DecorationFault fault;
      if (auto f = st->faults.find(p); f != st->faults.end()) fault = f->second;
      HttpReply reply;
      // Returns before the handler runs and before the delay is set. The blank body only gives the
      // connection something to break off in.
      if (fault.refuseConnection) {
        reply = HttpReply::Json(std::string(64, ' '));
        reply.closeMidBody = true;
        return reply;
      }
      // Raw text wins over a code, and a code wins over the handler. In the first two cases the
      // player's state is not changed and nothing is counted.
      if (fault.raw) {
        reply = HttpReply::Json(*fault.raw);
      } else if (fault.code) {
        reply = Answer(*fault.code, nullptr);
      } else {
        // PlayerOf may add the player here, so even a request that is then refused creates an
        // entry for its token.
        auto [code, data] = handler(st->PlayerOf(o->accessToken), o->body);
        if (code == 200) ++st->applied[p];
        reply = Answer(code, std::move(data));
      }
      reply.delay = std::chrono::milliseconds(fault.delayMs);
      // Set after the handler has run: a purchase is already paid for and counted when its reply
      // breaks off, which lets a test check how the client recovers.
      if (fault.applyThenDrop) reply.closeMidBody = true;
      return reply;
    });
  }
}

void DecorationServer::SetNewPlayer(DecorationPlayer player) {
  std::lock_guard lock(state_->mu);
  state_->newPlayer = std::move(player);
}

// A token that has sent no request yet gets a copy of newPlayer, without an entry being created
// for it.
DecorationPlayer DecorationServer::Player(const std::string& token) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->players.find(token);
  return it == state_->players.end() ? state_->newPlayer : it->second;
}

// Makes the hall server report the same balances the shop spends from, so a refresh after a
// purchase shows the reduced amount. The callback keeps only a weak reference and returns nullopt
// once this server is gone.
void DecorationServer::AnswerCurrencyRefresh(HallServer& hall) const {
  std::weak_ptr<State> weak = state_;
  hall.OnCurrencyRefresh([weak](const std::string& token) -> std::optional<HallBalances> {
    auto st = weak.lock();
    if (!st) return std::nullopt;
    std::lock_guard lock(st->mu);
    auto it = st->players.find(token);
    const DecorationPlayer& p = it == st->players.end() ? st->newPlayer : it->second;
    // The exchange shop is paid in purple shells.
    return HallBalances{p.gold, p.diamond, 0, p.shells};
  });
}

// Replaces the whole player, slots and exchange counts included; the applied counts belong to the
// paths and stay.
void DecorationServer::SetPlayer(const std::string& token, DecorationPlayer player) {
  std::lock_guard lock(state_->mu);
  state_->players[token] = std::move(player);
}

// Replaces the earlier fault of the path and stays in force for every request until it is replaced
// or ClearFaults is called.
void DecorationServer::SetFault(const std::string& path, DecorationFault fault) {
  std::lock_guard lock(state_->mu);
  state_->faults[path] = std::move(fault);
}

void DecorationServer::ClearFaults() {
  std::lock_guard lock(state_->mu);
  state_->faults.clear();
}

// A path that has not succeeded yet, or is not a route at all, gives 0.
std::int32_t DecorationServer::Applied(const std::string& path) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->applied.find(path);
  return it == state_->applied.end() ? 0 : it->second;
}

std::vector<std::string> DecorationServer::Problems() const {
  std::lock_guard lock(state_->mu);
  return state_->problems;
}

}  // namespace loopback
