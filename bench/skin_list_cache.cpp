// A 500-entry decoration list answer (JSON text as the service sends it) mapped onto the
// list record and cached against a cached list of the same 500 entries, beside the JSON
// library alone parsing the same text. Target: the first at most 3x the second.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/outside_text.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_types.h"
#include "support/log_capture.h"

namespace {

// Builds one fixed JSON answer and times two ways through it: parsing alone, and parsing followed
// by mapping and caching. ListText makes the text and Text keeps a single copy that both
// benchmarks read, so their times and byte rates compare directly. The second benchmark fills its
// cache before the timed loop, so each timed pass meets a list that is already stored.
std::string ListText(int count) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // The index mixes the flags: entry 0 cannot be purchased, has the red dot, tag type -1 and an
    // expire time of 0 with permanent validity, while entry 4 is the one equipped entry.
    list.push_back({{"decorationId", 50000 + i},
                    {"goodsId", 1000 + i},
                    {"goodsOneCategoryId", 1},
                    {"goodsTwoCategoryId", 0},
                    {"decorationCanPurchase", i % 3 != 0},
                    {"decorationSpentJsonConfig",
                     {{{"GoodsId", 1}, {"Count", 5000 + i}, {"OriginCount", 6000 + i}, {"discountRate", 0.8}},
                      {{"GoodsId", 2}, {"Count", 20 + i}, {"OriginCount", 25 + i}, {"discountRate", 0}}}},
                    {"hasRedDot", i % 7 == 0},
                    {"tagType", i % 4 == 0 ? -1 : 0},
                    {"decorationSpentDiscountEffectiveTime", 1767000000000LL},
                    {"decorationSpentDiscountExpireTime", 1769000000000LL},
                    {"decorationSpentDiscountRate", "80"},
                    {"possessed", i % 2 == 0},
                    {"equipped", i == 4},
                    {"permanentValidity", i % 5 == 0},
                    {"possessEffectiveTime", 1767000000000LL},
                    {"possessExpireTime", i % 5 == 0 ? 0 : 1770000000000LL}});
  }
  return nlohmann::json{{"oneCategoryId", 1}, {"twoCategoryId", 0}, {"goodsList", list}}.dump();
}

const std::string& Text() {
  static const std::string text = ListText(500);
  return text;
}

void BM_JsonParseOf500EntryList(benchmark::State& state) {
  // The parsed value is a temporary, so the cost of freeing it is timed along with the parse.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_JsonParseOf500EntryList)->Unit(benchmark::kMicrosecond);

void BM_SkinListMapAndCacheOf500Entries(benchmark::State& state) {
  testsupport::LogCapture quiet;
  Game::Hall::SkinDataMgr cache;
  cache.CacheSkinData(Game::Hall::ReadSkinDataHttpModel(engine::ParseOutsideJson(Text(), "bench")));
  for (auto _ : state) {
    auto model = Game::Hall::ReadSkinDataHttpModel(engine::ParseOutsideJson(Text(), "bench"));
    // The model is moved into the call, so every pass has to parse and map a new one; reusing a
    // model would hand over a moved-from object.
    benchmark::DoNotOptimize(cache.CacheSkinData(std::move(model)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_SkinListMapAndCacheOf500Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
