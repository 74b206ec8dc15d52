#pragma once
// The championship list window, the hall's entrance to championships: gold and diamonds with
// their shop shortcuts, the carousel of tips turning every ten seconds, and one cell per listed
// championship with its name, entry fee, prize picture, state text, countdown and a mark when the
// player has signed up. A cell opens the details window; the gift button the prize exchange
// window; the rule button the rules window. ChampRoot is the hall's button that opens it. Main
// thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competition/championship/champ_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

class ImgSkin;
class TextSkin;

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class RawImage;
class Text;
}  // namespace engine

namespace Game::Hall {

class ChampionshipDataMgr;
class ChampionshipWindow;

class ChampTips : public engine::MonoBehaviour {
 public:
  static constexpr float kStaySeconds = 10.0f;
  static constexpr const char* kItemTemplate = "Cell";
  enum class TipState : int32_t { Null = 0, None = 1, Stay = 2, Moving = 3 };

  class ChampTip : public engine::MonoBehaviour {
   public:
    void Init();
    void SetData(const std::vector<LanStr>& tip);
    engine::Text* text() const { return text_.Get(); }
    int32_t Index = 0;

   private:
    engine::Weak<engine::Text> text_;
  };

  void Init(ChampionshipDataMgr* dataMgr);
  void Refress();
  void ResetState();
  void OnSnapFinished(engine::LoopListView2* list, engine::LoopListViewItem2* item);
  // Tip number (1-based) of a list index, for any index; 0 without tips.
  static int32_t TipNumber(int32_t index, int32_t count);

  engine::LoopListView2* list() const { return list_.Get(); }
  TipState state = TipState::Null;
  int32_t centred = 0;
  float timer = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t TipsCnt() const;
  // Endless with two tips or more; the plain count otherwise.
  int32_t ListCount() const;
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  ChampionshipDataMgr* data_ = nullptr;
  std::weak_ptr<const void> dataLife_;
  engine::Weak<engine::LoopListView2> list_;
};

class ChampCell : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSkinAtlas = "Assets/GameData/GameHall/Texture/Championship/_Championship";

  void Init();
  void SetData(std::shared_ptr<ChampInfo> info);
  // The texts of the state and the "Reg" mark; also every frame while the cell shows a championship.
  void Refresh();
  void OnClick();

  const std::shared_ptr<ChampInfo>& info() const { return info_; }
  engine::Text* title() const { return title_.Get(); }
  engine::Text* cost() const { return cost_.Get(); }
  engine::Text* tip() const { return tip_.Get(); }
  engine::Text* time() const { return time_.Get(); }
  engine::RawImage* gift() const { return gift_.Get(); }
  engine::GameObject* reg() const { return reg_.Get(); }
  engine::Button* button() const { return button_.Get(); }
  const std::vector<engine::Weak<ImgSkin>>& imgSkins() const { return imgSkins_; }
  const std::vector<engine::Weak<TextSkin>>& textSkins() const { return textSkins_; }

 protected:
  void Update() override;

 private:
  engine::Weak<engine::Text> title_, cost_, tip_, time_;
  engine::Weak<engine::Image> winImg_;
  engine::Weak<engine::RawImage> gift_;
  engine::Weak<engine::GameObject> reg_;
  engine::Weak<engine::Button> button_;
  std::vector<engine::Weak<ImgSkin>> imgSkins_;
  std::vector<engine::Weak<TextSkin>> textSkins_;
  std::string atlas_;
  std::shared_ptr<ChampInfo> info_;
  // The picture a later answer of an earlier championship must not overwrite.
  std::string pictureUrl_;
};

class ChampionshipWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> DiamondText;
  engine::Weak<engine::Button> DiamondAddButton;
  engine::Weak<engine::Text> GoldText;
  engine::Weak<engine::Button> GoldAddButton;
  engine::Weak<engine::Button> RuleButtonPro;
  engine::Weak<engine::Button> GiftButton;
  engine::Weak<engine::LoopListView2> RectLoopListView2;
  engine::Weak<ChampTips> TipsChampTips;
  void GeneratorListener(ChampionshipWindow* window);
};

class ChampionshipWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void RefreshCurrency(const std::any& = {});
  void OnChampRefress(ChampRefressType kind);
  // The cells shown now, in list order.
  std::vector<ChampCell*> ShownCells() const;

  ChampionshipWindowDataComponent* dataComponent() const { return data_.Get(); }
  ChampTips* tips() const;
  engine::LoopListView2* list() const;

 private:
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void SetCellCount();
  engine::Weak<ChampionshipWindowDataComponent> data_;
  ChampionshipDataMgr* dataMgr_ = nullptr;
  std::weak_ptr<const void> dataLife_;
};

// The hall's championship button: a click opens the list window.
class ChampRoot : public engine::MonoBehaviour {
 public:
  void OnClick();

 protected:
  void Start() override;
  void OnDestroy() override;
};

// Kept as a marker of the championship texts; it does nothing.
class ChampFontSkin : public engine::MonoBehaviour {};

// The list window, its cells and the carousel by class name, the hall button's and the skins'
// template readers. Safe to call again.
void RegisterChampionshipWindow();

}  // namespace Game::Hall
