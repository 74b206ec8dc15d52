#pragma once
// The prize exchange windows of championships: the exchange window with its goods and record
// tabs, the prize window a goods cell opens, and the winner form the prize window's send button
// opens. The exchange flow is not joined up yet: the goods grid and the record list provide no
// cells, the prize window does not show its goods and the form neither collects nor sends its
// data. Main thread only.
#include <cstdint>
#include <memory>

#include "competition/championship/champ_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class LoopGridView;
class LoopGridViewItem;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Toggle;
}  // namespace engine

namespace Game::Hall {

class ChampionshipDataMgr;
class ChampExchangeWindow;
class ChampRewardWindow;
class ChampWinnerInfoWindow;

class ChampGoodsComp : public engine::MonoBehaviour {
 public:
  class GoodsCell : public engine::MonoBehaviour {
   public:
    void Init();
    void SetData(std::shared_ptr<ChampGoods> goods);
    void OnClick();
    engine::Weak<engine::Text> title, cnt;
    engine::Weak<engine::Image> img;
    engine::Weak<engine::Button> btn;
    engine::Weak<engine::GameObject> mask;
    std::shared_ptr<ChampGoods> goods;

   protected:
    void OnDestroy() override;
  };
  void Init();
  engine::LoopGridView* grid() const { return grid_.Get(); }

 private:
  ChampionshipDataMgr* data_ = nullptr;
  engine::Weak<engine::LoopGridView> grid_;
};

class ChampRecordComp : public engine::MonoBehaviour {
 public:
  class RecordCell : public engine::MonoBehaviour {
   public:
    void Init();
    void SetData(const ChampRecord& record);
    engine::Weak<engine::Text> time, tittle, name, desc, myName, myPhone, myMail, myAddress;
    engine::Weak<engine::Button> btn;
    engine::Weak<engine::GameObject> more;
    ChampRecord record;
  };
  void Init();
  engine::LoopListView2* list() const { return list_.Get(); }

 private:
  ChampionshipDataMgr* data_ = nullptr;
  engine::Weak<engine::LoopListView2> list_;
};

class ChampExchangeWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Toggle> RewardsToggle, RecordToggle;
  engine::Weak<ChampGoodsComp> RewardsChampRewardsComp;
  engine::Weak<ChampRecordComp> RecordChampRecordComp;
  void GeneratorListener(ChampExchangeWindow* window);
};

class ChampExchangeWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  // Goods tab on: the grid shows and the records hide; off the other way round.
  void ShowGoods(bool goods);
  ChampExchangeWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<ChampExchangeWindowDataComponent> data_;
};

class ChampRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Image> IconImage;
  engine::Weak<engine::Text> NameText, DescText, CountText;
  engine::Weak<engine::Button> SendBtnButtonPro;
  engine::Weak<engine::GameObject> maskObj;
  void GeneratorListener(ChampRewardWindow* window);
};

class ChampRewardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void SetGoods(std::shared_ptr<ChampGoods> goods) { goods_ = std::move(goods); }
  const std::shared_ptr<ChampGoods>& goods() const { return goods_; }
  ChampRewardWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<ChampRewardWindowDataComponent> data_;
  std::shared_ptr<ChampGoods> goods_;
};

class ChampWinnerInfoWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> NameText;
  engine::Weak<engine::InputField> PhoneInput;
  engine::Weak<engine::Button> CountryButton;
  engine::Weak<engine::Text> AreacodeTextPro;
  engine::Weak<engine::Image> CountryImage;
  engine::Weak<engine::Text> EmailText, AdressText;
  engine::Weak<engine::Button> SendBtnButtonPro;
  void GeneratorListener(ChampWinnerInfoWindow* window);
};

class ChampWinnerInfoWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  ChampWinnerInfoWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<ChampWinnerInfoWindowDataComponent> data_;
};

// The three windows and their components by class name. Safe to call again.
void RegisterChampExchangeWindows();

}  // namespace Game::Hall
