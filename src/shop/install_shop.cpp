#include "shop/install_shop.h"

#include "assets/hotupdate/hot_update_context.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_logic_ctrl.h"

namespace Game::Hall {

void InstallShop() {
  // Decorations: the hall world's skin managers, and the business-card colours reloaded with
  // the skin module's item table.
  LinkSkinWorld();
  Trelm::AssetFramework::HotUpdateContext::reloadSkinTable = [] { SkinConfigConter::Reload(); };
}

}  // namespace Game::Hall
