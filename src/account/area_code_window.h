#pragma once
// The country picker behind the phone logins: a recycled list of the country table's rows
// (flag, name, "+area code"). Picking a row marks it; confirming writes the country into the
// account record and the preference "lasetLoginCountry" and updates the open phone windows.
// Every opening starts at the top with nothing picked.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

struct CountryConfig;
namespace engine {
class Button;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Sprite;
class Text;
}  // namespace engine

class AreaCodeWindow;

// One row; its fields are child paths of the row template, as with a window's data component.
class AreaCodeItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kSelected = "guojia_xuanzhong";
  static constexpr const char* kNotSelected = "guojia_weixuanzhong";

  engine::Weak<engine::Image> iconImage;
  engine::Weak<Trelm::UGUIPro::TextPro> areaNameText;
  engine::Weak<Trelm::UGUIPro::TextPro> areaCodeText;
  engine::Weak<engine::Image> selectImage;

  void SetItemData(std::shared_ptr<CountryConfig> row, int index, AreaCodeWindow* window);
  void OnSelectClick();
  void SetSelected(bool selected);
  const std::shared_ptr<CountryConfig>& country() const { return mCountruCfg; }

 private:
  void Bind();
  bool bound_ = false;
  AreaCodeWindow* mWindow = nullptr;
  std::weak_ptr<const void> windowLife_;
  std::shared_ptr<CountryConfig> mCountruCfg;
  std::shared_ptr<engine::Sprite> mdefaultSprite;
};

class AreaCodeWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> AreaCodeLoopList;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> ConfirmButton;
  engine::Weak<engine::Button> NoSelectButton;
  void GeneratorListener(AreaCodeWindow* window);
};

class AreaCodeWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // A row was picked.
  void Select(AreaCodeItem* item);
  void OnConfirmButtonClick();
  void OnCloseButtonClick();

  const std::shared_ptr<CountryConfig>& selectedCountry() const { return mSelectCountry; }
  const std::vector<std::shared_ptr<CountryConfig>>& countries() const { return mCountryList; }
  AreaCodeWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  engine::LoopListViewItem2* GetItemByIndex(engine::LoopListView2* list, int index);
  engine::Weak<AreaCodeWindowDataComponent> mDataComponent;
  std::vector<std::shared_ptr<CountryConfig>> mCountryList;
  engine::Weak<AreaCodeItem> mSelectItem;
  std::shared_ptr<CountryConfig> mSelectCountry;
};
