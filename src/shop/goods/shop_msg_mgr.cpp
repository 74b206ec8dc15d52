/*
 * Carries the goods list between the hall connection and the logic controller: a request goes out
 * through a hook, and the answer's bytes are decoded, logged and passed on. The listener and the
 * hook are both set in OnCreate and taken back in OnDestroy.
 */
#include "shop/goods/shop_msg_mgr.h"

#include "core/log/debuger.h"
#include "core/util/missing_service.h"
#include "hall/hall_hooks.h"
#include "net/decode_body.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "shop/goods/shop_logic_ctrl.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

void ShopMsgMgr::OnCreate() {
  HallNetEvnentCtrl::AddListener(D::GoodsList, [this](const auto& b) { OnGetGoodsListResponse(b); });
  // The hook is a global that can be copied and called later, so it checks the life token before
  // touching this manager.
  auto life = LifeToken();
  HallHooks::sendGetGoodsList = [this, life] {
    if (!life.expired()) SendGetGoodsList();
  };
}

void ShopMsgMgr::OnDestroy() {
  HallNetEvnentCtrl::RemoveListener(D::GoodsList);
  HallHooks::sendGetGoodsList = core::MissingAction<>("ShopMsgMgr::SendGetGoodsList");
}

void ShopMsgMgr::SendGetGoodsList() {
  H::GoodsListRequest req;
  // Without a network manager the request is dropped; nothing here queues or repeats it.
  if (NetWorkManager* net = NetWorkManager::Instance()) net->SendMsg(SocketMsgType::hallMsg, D::GoodsList, req);
}

void ShopMsgMgr::OnGetGoodsListResponse(const std::vector<uint8_t>& body) {
  H::GoodsListResponse rsp;
  if (!net::DecodeBody(body, rsp, "GoodsList")) return;
  for (const auto& g : rsp.goods())
    Debuger::ColorLog(LogColor::Cyan, "goods id:{0} type:{1} num:{2} price:{3} sort:{4}", g.id(),
                      static_cast<int>(g.type()), g.num(), g.price(), g.sort());
  Debuger::ColorLog(LogColor::Cyan, "GoodsList count:{0}", rsp.goods_size());
  if (auto* logic = World::GetExitsLogicCtrl<ShopLogicCtrl>()) logic->OnGetGoodslistSuccess(rsp);
}

}  // namespace Game::Hall
