#pragma once
// The signed-in hall with the shop layer installed as the client installs it: its goods,
// discount-package, bankrupt and level-up managers in the hall world, the hall server on the
// loopback WSS port and the order API on its HTTPS port.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "hall/hall_fixture.h"
#include "support/drawn_text.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/hall.pb.h"
#include "shop/goods/discount_package.h"
#include "shop/goods/shop_data_mgr.h"
#include "shop/goods/shop_logic_ctrl.h"
#include "shop/goods/shop_msg_mgr.h"
#include "shop/install_shop.h"
#include "ui/framework/toast.h"

namespace shoptest {

namespace C = KorvelDomino::Config;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

class ShopTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallShop();
    CopyWindows({"BankruptWindow"});
    moreTexts = R"({"Key": "CollectBtn", "value": "Collect"}, {"Key": "NoNet", "value": "No network"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    moreSocketErrors = R"({"Key": 4301, "value": "Offer closed", "toastEnum": 0, "showErrorCode": false})" +
                       (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    HallTest::SetUp();
    // The fixture put the account and hall hooks back to their stand-ins; the client installs
    // them once at start.
    Game::Hall::InstallShop();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    calls.clear();
  }

  static C::Goods Good(int32_t id, C::GoodsType type, int64_t num, int32_t price, int32_t sort) {
    C::Goods g;
    g.set_id(id);
    g.set_type(type);
    g.set_num(num);
    g.set_price(price);
    g.set_sort(sort);
    g.set_name("pack " + std::to_string(id));
    return g;
  }
  // The hall server answers every goods-list request with this catalogue.
  void ServeGoods(const H::GoodsListResponse& answer) {
    script->hall().ScriptAnswer(D::GoodsList, answer.SerializeAsString());
  }
  // The order API answers the discount-package request with this text (status 200).
  void ServeDiscount(std::string text) {
    peer->service.OnHttp(Game::Hall::DiscountPackageMsgMgr::kDiscountedPacksPath,
                         [text = std::move(text)](const loopback::HttpRequestRecord&) {
                           return loopback::HttpReply::Json(text);
                         });
  }

  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
  }
  engine::EventSystem* es = nullptr;

  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }

  Game::Hall::ShopDataMgr* shopData() const { return World::GetExitsDataCtrl<Game::Hall::ShopDataMgr>(); }
  Game::Hall::ShopMsgMgr* shopMsg() const { return World::GetExitsMsg<Game::Hall::ShopMsgMgr>(); }
  Game::Hall::DiscountPackageDataMgr* discountData() const {
    return World::GetExitsDataCtrl<Game::Hall::DiscountPackageDataMgr>();
  }
  Game::Hall::DiscountPackageMsgMgr* discountMsg() const {
    return World::GetExitsMsg<Game::Hall::DiscountPackageMsgMgr>();
  }
};

}  // namespace shoptest
