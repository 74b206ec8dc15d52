#pragma once
// The discounted package of gold and diamonds offered by the order API: its record, the data
// manager holding the last successful answer, and the message manager that asks for it. The
// amounts are display texts only. Managers of the hall world. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace Game::Hall {

struct DiscountPackProductDataModel {
  int32_t id = 0;
  int32_t count = 0;
  int32_t type = 0;
};

struct DiscountPackDataModel {
  int32_t discount = 0;
  int64_t spentAmount = 0;
  int64_t originalSpentAmount = 0;
  std::vector<DiscountPackProductDataModel> productConfig;
};

// The record of the answer's "data" (keys matched without regard to letter case); none, with
// one log line, when it is not an object or a member is not of its field's kind.
std::optional<DiscountPackDataModel> ReadDiscountPackDataModel(const nlohmann::json& data);

class DiscountPackageDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  std::optional<DiscountPackDataModel> dataModel;
};

class DiscountPackageMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kDiscountedPacksPath = "/order/goods/discountedPacks";

  void OnCreate() override;
  void OnDestroy() override;

  void GetDiscountedPacks();
  void OnGetDiscountedPacks(const std::string& text);

  DiscountPackageDataMgr* dataMgr = nullptr;
};

}  // namespace Game::Hall
