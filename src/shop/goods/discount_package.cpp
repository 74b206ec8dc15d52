/*
 * Fetches the discounted package over HTTP, checks the answer and stores it for the code that
 * displays it. GetDiscountedPacks sends the request, OnGetDiscountedPacks replaces dataModel and
 * then dispatches GetDiscountPack so that listeners can read the new offer. An answer that fails a
 * check leaves the earlier offer in place and raises no event.
 */
#include "shop/goods/discount_package.h"

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/missing_service.h"
#include "engine/outside_text.h"
#include "hall/hall_hooks.h"
#include "net/http_manager.h"
#include "net/url_define.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

using nlohmann::json;

// Fills a local record and returns it only once everything has parsed, so a bad line halfway
// through the list cannot leave a half-filled offer.
std::optional<DiscountPackDataModel> ReadDiscountPackDataModel(const json& data) {
  if (!data.is_object()) {
    Debuger::Error("discount package: \"data\" is not an object; the offer is kept");
    return std::nullopt;
  }
  DiscountPackDataModel m;
  try {
    core::ReadFieldNoCase(data, "discount", m.discount);
    core::ReadFieldNoCase(data, "spentAmount", m.spentAmount);
    core::ReadFieldNoCase(data, "originalSpentAmount", m.originalSpentAmount);
    auto list = core::FindMemberNoCase(data, "productConfig");
    // An absent or null productConfig is accepted and gives an empty list.
    if (list != data.end() && !list->is_null()) {
      // Thrown as the JSON library's own error type, so this and the line check below end in the
      // same catch as a failed field read.
      if (!list->is_array()) throw json::type_error::create(302, "member \"productConfig\" is not a list", &*list);
      for (const json& p : *list) {
        if (!p.is_object()) throw json::type_error::create(302, "a productConfig line is not an object", &p);
        DiscountPackProductDataModel line;
        core::ReadFieldNoCase(p, "id", line.id);
        core::ReadFieldNoCase(p, "count", line.count);
        core::ReadFieldNoCase(p, "type", line.type);
        m.productConfig.push_back(line);
      }
    }
  } catch (const json::exception& e) {
    Debuger::Error("discount package: {0}; the offer is kept", e.what());
    return std::nullopt;
  }
  return m;
}

void DiscountPackageMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<DiscountPackageDataMgr>();
  // The hook can be called through a copy after this manager is gone; the token then turns the
  // call into nothing.
  auto life = LifeToken();
  HallHooks::getDiscountedPacks = [this, life] {
    if (!life.expired()) GetDiscountedPacks();
  };
}

void DiscountPackageMsgMgr::OnDestroy() {
  // Replaces the lambda that captured this manager, so the hook stays callable without it.
  HallHooks::getDiscountedPacks = core::MissingAction<>("DiscountPackageMsgMgr::GetDiscountedPacks");
  dataMgr = nullptr;
}

// The request body is an empty object. The failure callback does nothing, so a failed request
// keeps the stored offer and raises no event.
void DiscountPackageMsgMgr::GetDiscountedPacks() {
  const std::string url = HttpHead::ServerUrl() + kDiscountedPacksPath;
  Debuger::Log("GetDiscountedPacksRequest url:{0}", url);
  auto life = LifeToken();
  HttpManager::Instance().StartRequestScrect(
      url, nlohmann::ordered_json::object(),
      [this, life](const std::string& text) {
        if (!life.expired()) OnGetDiscountedPacks(text);
      },
      [](const std::string&) {});
}

void DiscountPackageMsgMgr::OnGetDiscountedPacks(const std::string& text) {
  const json j = engine::ParseOutsideJson(text, kDiscountedPacksPath);
  const auto code = core::ResultCode(j);
  if (!code) {
    Debuger::Error("{0}: the answer carries no integer resultCode; dropped", kDiscountedPacksPath);
    return;
  }
  if (*code != 200) {
    Trelm::UIFramwork::ToastManager::ShowToast(*code);
    return;
  }
  auto data = j.find("data");
  // A missing "data" is passed on as JSON null, which the reader rejects as not an object.
  auto model = ReadDiscountPackDataModel(data == j.end() ? json() : *data);
  if (!model) return;
  // Stored before the event goes out, because listeners read the offer from the data manager and
  // not from the event.
  if (dataMgr) dataMgr->dataModel = std::move(*model);
  UIEventControl::Dispatch(UIEventEnum::GetDiscountPack);
}

}  // namespace Game::Hall
