/*
 * Shows the country table as a list of reused row objects and hands the confirmed country on to
 * the login side. The list asks GetItemByIndex for a row and SetItemData fills it; a press travels
 * back through the row's OnSelectClick to the window's Select, which holds the choice. Nothing
 * outside the window is updated until OnConfirmButtonClick writes the choice out. Rows take their
 * mark from selectedCountry() on each refill, so the window's choice has to be up to date before
 * the list is refreshed.
 */
#include "account/area_code_window.h"

#include "account/account_context.h"
#include "account/login_logic_ctrl.h"
#include "account/login_window.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/util/value_extensions.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_manager.h"

using Trelm::UIFramwork::UIManager;

namespace {

void SetActive(const engine::Weak<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

std::shared_ptr<engine::Sprite> AtlasSprite(const std::string& atlas, const std::string& name) {
  return AssetsManager::Instance().LoadAtlasSprite(atlas, name);
}

}  // namespace

// ---- a row ----

void AreaCodeItem::Bind() {
  // SetItemData calls this on each refill of a reused row object. Without the flag every refill
  // would add one more click listener, and a single press would run OnSelectClick several times.
  if (bound_) return;
  bound_ = true;
  iconImage = Bound<engine::Image>("iconImage");
  areaNameText = Bound<Trelm::UGUIPro::TextPro>("areaNameText");
  areaCodeText = Bound<Trelm::UGUIPro::TextPro>("areaCodeText");
  selectImage = Bound<engine::Image>("selectImage");
  if (engine::Button* button = Bound<engine::Button>("selectButton"))
    button->onClick.AddListener(engine::Delegate<void()>(this, &AreaCodeItem::OnSelectClick));
  // The unselected mark is loaded once per row object.
  mdefaultSprite = AtlasSprite(kCommonAtlas, kNotSelected);
}

void AreaCodeItem::SetItemData(std::shared_ptr<CountryConfig> row, int, AreaCodeWindow* window) {
  Bind();
  mWindow = window;
  // The token is kept beside the plain pointer so that OnSelectClick can tell whether the window
  // still exists before it uses mWindow.
  windowLife_ = window ? window->LifeToken() : std::weak_ptr<const void>();
  mCountruCfg = std::move(row);
  if (!mCountruCfg) return;
  if (engine::Text* t = areaNameText.Get()) t->SetText(mCountruCfg->name);
  if (engine::Text* t = areaCodeText.Get()) t->SetText("+" + std::to_string(mCountruCfg->areaCode));
  if (engine::Image* flag = iconImage.Get()) flag->SetSprite(AtlasSprite(LoginWindow::kCountryAtlas, mCountruCfg->flagUrl));
  // The mark is worked out anew by country id, because this object may have shown another country
  // before.
  const auto& selected = window ? window->selectedCountry() : nullptr;
  SetSelected(selected && selected->id == mCountruCfg->id);
}

void AreaCodeItem::SetSelected(bool selected) {
  if (engine::Image* mark = selectImage.Get())
    mark->SetSprite(selected ? AtlasSprite(kCommonAtlas, kSelected) : mdefaultSprite);
}

void AreaCodeItem::OnSelectClick() {
  if (windowLife_.expired() || !mWindow || !mCountruCfg) return;
  mWindow->Select(this);
}

// ---- the window ----

void AreaCodeWindowDataComponent::GeneratorListener(AreaCodeWindow* window) {
  AreaCodeLoopList = Bound<engine::LoopListView2>("AreaCodeLoopList");
  CloseButton = Bound<engine::Button>("CloseButton");
  ConfirmButton = Bound<engine::Button>("ConfirmButton");
  NoSelectButton = Bound<engine::Button>("NoSelectButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseButtonClick(); });
  window->AddButtonClickListener(ConfirmButton.Get(), [window] { window->OnConfirmButtonClick(); });
  // Shown in place of the confirm button while nothing is picked; the empty handler makes a press
  // do nothing.
  window->AddButtonClickListener(NoSelectButton.Get(), [] {});
}

void AreaCodeWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<AreaCodeWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  // The table has to be loaded before InitListView, which is given its length as the row count and
  // a callback that reads it.
  mCountryList = ConfigConter::GetCountryList();
  AreaCodeWindowDataComponent* data = mDataComponent.Get();
  if (engine::LoopListView2* list = data ? data->AreaCodeLoopList.Get() : nullptr) {
    list->InitListView(static_cast<int32_t>(mCountryList.size()),
                       [this](engine::LoopListView2* l, int32_t index) { return GetItemByIndex(l, index); });
  }
}

// Checks the index and the table entry before asking the list for an item, so none is requested
// for an entry that cannot be filled. With 200 countries the valid indexes are 0 to 199; any other
// index gives null, as does an empty entry.
engine::LoopListViewItem2* AreaCodeWindow::GetItemByIndex(engine::LoopListView2* list, int index) {
  if (index < 0 || index >= static_cast<int>(mCountryList.size())) return nullptr;
  const auto& row = mCountryList[static_cast<size_t>(index)];
  if (!row) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* area = item->gameObject()->GetComponent<AreaCodeItem>()) area->SetItemData(row, index, this);
  return item;
}

void AreaCodeWindow::OnShow() {
  WindowBase::OnShow();
  if (AreaCodeWindowDataComponent* data = mDataComponent.Get()) {
    SetActive(data->ConfirmButton, false);
    SetActive(data->NoSelectButton, true);
  }
}

void AreaCodeWindow::Select(AreaCodeItem* item) {
  // Skipped when the same row is pressed again, and also when the earlier row object no longer
  // exists.
  if (AreaCodeItem* previous = mSelectItem.Get(); previous && previous != item) previous->SetSelected(false);
  item->SetSelected(true);
  mSelectItem = item;
  mSelectCountry = item->country();
  if (AreaCodeWindowDataComponent* data = mDataComponent.Get()) {
    SetActive(data->ConfirmButton, true);
    SetActive(data->NoSelectButton, false);
  }
}

void AreaCodeWindow::OnConfirmButtonClick() {
  if (!mSelectCountry) return;
  // A copy, so the calls below all work with the same values even if mSelectCountry is reset
  // meanwhile.
  const CountryConfig country = *mSelectCountry;
  if (auto* user = World::GetExitsDataCtrl<Game::Hall::UserDataMgr>()) user->SetCountry(country.id);
  engine::PlayerPrefs::SetInt(Game::Hall::LoginLogicCtrl::kLastLoginCountryKey, country.id);
  engine::PlayerPrefs::Save();
  if (LoginWindow* login = UIManager::Instance().GetWindw<LoginWindow>()) login->ShowCountry(country);
  account::AccountContext::refreshSignUpCountry(country);
  account::AccountContext::refreshBindPhoneCountry(country);
  Hide();
}

void AreaCodeWindow::OnCloseButtonClick() { Hide(); }

void AreaCodeWindow::OnHide() {
  WindowBase::OnHide();
  // The mark and the choice are cleared before the list is refreshed: a row refilled while
  // mSelectCountry was still set would be marked as picked again.
  if (AreaCodeItem* item = mSelectItem.Get()) item->SetSelected(false);
  mSelectItem.Reset();
  mSelectCountry.reset();
  AreaCodeWindowDataComponent* data = mDataComponent.Get();
  if (engine::LoopListView2* list = data ? data->AreaCodeLoopList.Get() : nullptr) {
    list->MovePanelToItemIndex(0);
    list->RefreshAllShownItem();
  }
}
