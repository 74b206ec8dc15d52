/*
 * Builds the JSON bodies of the decoration requests and routes what comes back. The Send methods
 * all go through Post, which checks that the manager still lives, splits the text into code and
 * data, and runs the lambda given by the caller. Those lambdas touch no state of the manager
 * itself: they convert the data with the readers of skin_types and pass the result to the logic
 * controller, which they look up when the answer arrives. Hooks installed at creation let other
 * parts of the program start three of the requests without knowing this class, and OnDestroy takes
 * them back.
 */
#include "shop/skin/skin_msg_mgr.h"

#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/missing_service.h"
#include "device/device_context.h"
#include "engine/outside_text.h"
#include "hall/hall_hooks.h"
#include "net/http_helper.h"
#include "net/http_manager.h"
#include "net/url_define.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "ui/framework/toast.h"

namespace Game::Hall {

using nlohmann::json;
using nlohmann::ordered_json;
using Trelm::UIFramwork::ToastManager;

namespace {

// Looked up at answer time instead of being captured with the request, because the controller can
// go away while a request is under way. The result can be null, so callers test it before use.
SkinLogicCtrl* Logic() { return World::GetExitsLogicCtrl<SkinLogicCtrl>(); }
SkinDataMgr* Data() { return World::GetExitsDataCtrl<SkinDataMgr>(); }

// An answer without a code shows nothing, which lets callers pass the optional on unchecked.
void Toast(const std::optional<int32_t>& code) {
  if (code) ToastManager::ShowToast(*code);
}

}  // namespace

// The hooks are global and hold a raw this, so each lambda also keeps a life token and does
// nothing once the token has expired. A new hook needs the same test here and its counterpart in
// OnDestroy.
void SkinMsgMgr::OnCreate() {
  auto life = LifeToken();
  HallHooks::sendExchangeShopPeriodInfo = [this, life] {
    if (!life.expired()) SendExchangeShopPeriodInfoRequest();
  };
  HallHooks::sendGetUserAlreadUseSkin = [this, life](bool defaultSelect) {
    if (!life.expired()) SendGetUserAlreadUseSkinRequest(defaultSelect);
  };
  device::DeviceContext::skinTabRedDotRequest = [this, life](int32_t tab, bool expanded) {
    if (!life.expired()) SendGetSkinTabelRedDotRequest(tab, expanded);
  };
}

// Replaces the same three hooks that OnCreate set, so that none of them goes on holding a pointer
// to this manager.
void SkinMsgMgr::OnDestroy() {
  HallHooks::sendExchangeShopPeriodInfo = core::MissingAction<>("SkinMsgMgr::SendExchangeShopPeriodInfoRequest");
  HallHooks::sendGetUserAlreadUseSkin = core::MissingAction<bool>("SkinMsgMgr::SendGetUserAlreadUseSkinRequest");
  device::DeviceContext::skinTabRedDotRequest = device::MissingCall<int32_t, bool>("skinTabRedDotRequest");
}

// The shared path of the requests. Exactly one of two things happens while the manager lives:
// onAnswer runs for any text received, even one that is not usable JSON, or onTransportFailure
// runs when the request itself failed. Passing nullptr for the latter means that a failed request
// is only logged. If the manager is gone, neither runs.
void SkinMsgMgr::Post(const char* path, const ordered_json& body, AnswerAction onAnswer,
                      std::function<void()> onTransportFailure) {
  auto life = LifeToken();
  // The callbacks run after this call has returned, so they own a copy of the path for their log
  // lines.
  std::string where = path;
  HttpManager::Instance().StartRequestScrect(
      HttpHead::DecorationServerUrl() + path, body,
      [life, where, onAnswer = std::move(onAnswer)](const std::string& text) {
        if (life.expired()) return;
        Answer a;
        const json j = engine::ParseOutsideJson(text, where);
        a.code = core::ResultCode(j);
        // Data is filled only beside a valid code. With a code but no "data" member it stays a
        // null JSON value, so handlers that need an object or a list check for it themselves.
        if (a.code) {
          auto data = j.find("data");
          if (data != j.end()) a.data = *data;
        } else {
          Debuger::Error("{0}: the answer carries no integer resultCode: {1}", where, HttpHelper::RedactForLog(text));
        }
        // Also called without a code, so that each request decides for itself whether an
        // unreadable answer is dropped or reported.
        onAnswer(a);
      },
      [life, where, onTransportFailure](const std::string& error) {
        if (life.expired()) return;
        Debuger::Warn("{0}: the request failed: {1}", where, engine::LogText(error, 256));
        if (onTransportFailure) onTransportFailure();
      });
}

void SkinMsgMgr::SendGetSkinTabelRedDotRequest(int32_t categoryId, bool expanded) {
  Debuger::ColorLog(LogColor::Cyan, "SendGetSkinTabelRedDotRequest categoryId:{0} expanded:{1}", categoryId, expanded);
  ordered_json body = ordered_json::object();
  // Category 0 stands for no particular category: the member is then left out of the body instead
  // of being sent as 0.
  if (categoryId != 0) body["categoryId"] = categoryId;
  body["expanded"] = expanded;
  Post(kFindRedDotPath, body, [](const Answer& a) {
    if (!a.code) return;
    if (*a.code != 200) return Toast(a.code);
    Debuger::Log("findRedDot: {0}", HttpHelper::RedactValueForLog(a.data));
    if (auto* logic = Logic()) logic->OnGetRedDotResult(true, ReadSkinRedDotModel(a.data));
  }, nullptr);
}

// Marks red dots as read. The value -1 for the second category or the decoration leaves that
// member out. The callback gets the ids as they were passed in, and it runs for a refused or
// unreadable answer too, but not when the request failed in transport, so it is no sign of
// success.
void SkinMsgMgr::SendReadSkinRedDotRequest(int32_t oneCategoryId, int32_t twoCategoryId, int32_t decorationId,
                                           ReadCallback callback) {
  Debuger::ColorLog(LogColor::Cyan, "SendReadSkinRedDotRequest one:{0} two:{1} did:{2}", oneCategoryId, twoCategoryId,
                    decorationId);
  ordered_json body = ordered_json::object();
  body["oneCategoryId"] = oneCategoryId;
  if (twoCategoryId != -1) body["twoCategoryId"] = twoCategoryId;
  if (decorationId != -1) body["decorationId"] = decorationId;
  auto life = LifeToken();
  Post(kReadRedDotPath, body, [this, life, oneCategoryId, twoCategoryId, decorationId, callback](const Answer& a) {
    if (a.code && *a.code == 200) {
      // The narrower category wins when there is one: with one 3 and two 12 the state of 12 is
      // modified, with one 3 and two -1 that of 3.
      if (auto* data = Data()) data->ModifySkinTabelRedDotStateByIndex(twoCategoryId >= 1 ? twoCategoryId : oneCategoryId);
      // Asks for the red dots again without a category, so the service's view follows the local
      // change. Post tested the token before this lambda, and it is tested again because the data
      // update ran in between.
      if (!life.expired()) SendGetSkinTabelRedDotRequest(0, false);
    } else {
      Toast(a.code);
    }
    if (callback) callback(oneCategoryId, twoCategoryId, decorationId);
  }, nullptr);
}

// The subtype None asks for the whole tab by leaving twoCategoryId out. isMoveToIndex0 is not
// sent: it travels in the lambda and reaches CacheSkinData together with the list.
void SkinMsgMgr::SendGetSKinItemlistRequest(SkinTabelEnum tabelEnum, ItemSubType subType, bool isMoveToIndex0) {
  Debuger::ColorLog(LogColor::Cyan, "SendGetSKinItemlistRequest tab:{0} subType:{1}", static_cast<int32_t>(tabelEnum),
                    static_cast<int32_t>(subType));
  ordered_json body = ordered_json::object();
  body["oneCategoryId"] = static_cast<int32_t>(tabelEnum);
  if (subType != ItemSubType::None) body["twoCategoryId"] = static_cast<int32_t>(subType);
  Post(kFindGoodsListPath, body, [isMoveToIndex0](const Answer& a) {
    if (!a.code) return;
    if (*a.code != 200) {
      Toast(a.code);
      Debuger::Error("Error:{0}", HttpHelper::RedactValueForLog(a.data));
      return;
    }
    // Without this test ReadSkinDataHttpModel would turn other data into an empty model, and that
    // would be cached as if the service had listed nothing.
    if (!a.data.is_object()) {
      Debuger::Error("findGoodsList: \"data\" is not an object; dropped");
      return;
    }
    Debuger::Log("findGoodsList: {0}", HttpHelper::RedactValueForLog(a.data));
    if (auto* logic = Logic()) logic->CacheSkinData(ReadSkinDataHttpModel(a.data), isMoveToIndex0);
  }, nullptr);
}

// Always asks for the QuickEmoji category. defaultSelect stays on this side and is handed on with
// the answer.
void SkinMsgMgr::SendGetUserAlreadUseSkinRequest(bool defaultSelect) {
  Debuger::ColorLog(LogColor::Cyan, "SendGetUserAlreadUseSkinRequest defaultSelect:{0}", defaultSelect);
  ordered_json body = ordered_json::object();
  body["oneCategoryId"] = static_cast<int32_t>(SkinTabelEnum::QuickEmoji);
  Post(kEquippedListPath, body, [defaultSelect](const Answer& a) {
    if (!a.code) return;
    if (*a.code != 200) return Toast(a.code);
    auto list = core::FindMemberNoCase(a.data, "equippedGoodsList");
    if (list == a.data.end() || !list->is_array()) {
      Debuger::Error("findAccountEquippedGoodsList: no list of equipped goods; dropped");
      return;
    }
    // The logic takes the list as JSON text, so it is serialised again here. An empty list is a
    // valid answer and goes on as "[]".
    if (auto* logic = Logic()) logic->OnGetUsingEmojiResult(true, list->dump(), defaultSelect);
  }, nullptr);
}

void SkinMsgMgr::SendUseSkinRequest(int32_t curUseSkinDid, int32_t emojiIndex, int32_t originEmojiDid,
                                    int32_t originEmojiIndex) {
  Debuger::ColorLog(LogColor::Cyan, "SendUseSkinRequest did:{0} slot:{1} replaced:{2} at {3}", curUseSkinDid, emojiIndex,
                    originEmojiDid, originEmojiIndex);
  ordered_json body = ordered_json::object();
  body["equipSerNum"] = emojiIndex;
  body["equippedDecorationId"] = curUseSkinDid;
  if (originEmojiDid != -1) body["exchangedEquipSerNum"] = originEmojiIndex;
  if (originEmojiIndex != -1) body["exchangedEquippedDecorationId"] = originEmojiDid;
  Post(kEquipPath, body, [](const Answer& a) {
    if (!a.code) return;
    auto* logic = Logic();
    // A refusal is reported with id 0, as there is no decoration to name. An answer without a
    // code, or a failed request, reports nothing to the logic.
    if (*a.code != 200) {
      if (logic) logic->OnUseSkinResult(false, 0);
      return Toast(a.code);
    }
    int32_t did = 0;
    // The id is taken from the answer and not from the request, so what the logic marks as worn is
    // what the service confirmed.
    if (auto v = core::ReadNumber<int32_t>(a.data, "equippedDecorationId"))
      did = *v;
    else
      return (void)Debuger::Error("equipGoods: no decoration id in the answer; dropped");
    if (logic) logic->OnUseSkinResult(true, did);
  }, nullptr);
}

// Follows the same pattern as putting an item on: a refusal gives false and 0, a success gives the
// id named in the answer.
void SkinMsgMgr::SendCancelUseSkinRequest(int32_t curUseSkinDid) {
  Debuger::ColorLog(LogColor::Cyan, "SendCancelUseSkinRequest did:{0}", curUseSkinDid);
  ordered_json body = ordered_json::object();
  body["cancelEquippedDecorationId"] = curUseSkinDid;
  Post(kCancelEquipPath, body, [](const Answer& a) {
    if (!a.code) return;
    auto* logic = Logic();
    if (*a.code != 200) {
      if (logic) logic->OnCancelSkinResult(false, 0);
      return Toast(a.code);
    }
    auto did = core::ReadNumber<int32_t>(a.data, "cancelEquippedDecorationId");
    if (!did) return (void)Debuger::Error("cancelEquipGoods: no decoration id in the answer; dropped");
    if (logic) logic->OnCancelSkinResult(true, *did);
  }, nullptr);
}

// Unlike the plain queries, a purchase tells the logic about each outcome, since the logic holds a
// purchase mark until it hears back. Refusal and failure are kept apart: a refusal is a definite
// no, while a lost or unreadable answer leaves the outcome open.
void SkinMsgMgr::SendBuySkinRequest(int32_t skinid, int32_t currencyid) {
  Debuger::ColorLog(LogColor::Cyan, "SendBuySkinRequest did:{0} currency:{1}", skinid, currencyid);
  ordered_json body = ordered_json::object();
  body["decorationId"] = skinid;
  body["currencyGoodsId"] = currencyid;
  Post(kPurchasePath, body, [](const Answer& a) {
    auto* logic = Logic();
    if (!a.code) {
      // Whether the service carried it out is unknown: reported as a failed purchase.
      if (logic) logic->OnBuySkinResult(false);
      return;
    }
    if (*a.code != 200) {
      Toast(a.code);
      if (logic) logic->OnBuySkinRefused();
      return;
    }
    if (logic) logic->OnBuySkinResult(true);
  }, [] {
    if (auto* logic = Logic()) logic->OnBuySkinResult(false);
  });
}

// refershCache is not sent. It is kept until the list arrives and goes to CacheExchangeData with
// it, so the logic can tie the fresh list to an earlier exchange.
void SkinMsgMgr::SendGetExchangeItemListRequest(std::optional<SkinExItemBuyHttpModel> refershCache, bool isMoveToIndex0) {
  Debuger::ColorLog(LogColor::Cyan, "SendGetExchangeItemListRequest refresh:{0}", refershCache.has_value());
  ordered_json body = ordered_json::object();
  body["None"] = "none";
  Post(kExchangeListPath, body, [refershCache, isMoveToIndex0](const Answer& a) {
    if (!a.code) return;
    if (*a.code != 200) return Toast(a.code);
    if (!a.data.is_object()) return (void)Debuger::Error("exchange list: \"data\" is not an object; dropped");
    if (auto* logic = Logic()) logic->CacheExchangeData(ReadSkinExchangeData(a.data), refershCache, isMoveToIndex0);
  }, nullptr);
}

void SkinMsgMgr::SendExchangeShopPeriodInfoRequest() {
  Debuger::ColorLog(LogColor::Cyan, "SendExchangeShopPeriodInfoRequest");
  Post(kPeriodInfoPath, ordered_json::object(), [](const Answer& a) {
    if (!a.code) return;
    if (*a.code != 200) return Toast(a.code);
    // Stops here because the reader would otherwise produce a default period, which the logic
    // would store in place of a real one.
    if (!a.data.is_object()) return (void)Debuger::Error("exchange period: \"data\" is not an object; dropped");
    if (auto* logic = Logic()) logic->CacheMallPeriodInfo(ReadMallPeriodInfo(a.data));
  }, nullptr);
}

// Each outcome ends in BuyExShopItemResult while the logic exists. The error code tells them
// apart: 404 is set here, not read from the answer, and means the outcome is unknown (no code, or
// a failed request); 0 with false means the service refused. The ids are filled only on success.
void SkinMsgMgr::SendBuyExchangeItemRequest(int32_t goodsId, int32_t mallPeriodId, int32_t itemid) {
  Debuger::ColorLog(LogColor::Cyan, "SendBuyExchangeItemRequest goodsId:{0} period:{1} itemId:{2}", goodsId, mallPeriodId,
                    itemid);
  ordered_json body = ordered_json::object();
  body["goodsId"] = goodsId;
  body["mallPeriodId"] = mallPeriodId;
  body["itemId"] = itemid;
  Post(kExchangePath, body, [](const Answer& a) {
    auto* logic = Logic();
    if (!logic) return;
    if (!a.code) return logic->BuyExShopItemResult(false, 404, {});
    if (*a.code != 200) {
      Toast(a.code);
      return logic->BuyExShopItemResult(false, 0, {});
    }
    logic->BuyExShopItemResult(true, 0, ReadSkinExItemBuy(a.data));
  }, [] {
    if (auto* logic = Logic()) logic->BuyExShopItemResult(false, 404, {});
  });
}

}  // namespace Game::Hall
