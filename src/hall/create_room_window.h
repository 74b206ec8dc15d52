#pragma once
// The hall's friend-room window. Its join page is a six-digit number pad that joins a friend
// room by its number; its create page lists the room options of Domino or Ludo as rows of
// toggles, value labels and cost tags built from the game handle's rows, remembers the
// player's choices per game and row, and sends the create request. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/world_manager.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"
#include "hall/base_handle.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Game::Hall {

// The base of the room-option panels (the create page and the friend-room rule update): the
// current selections (one per option row, in row order) and the value labels (type-1 rows, in
// creation order), which the game handles change, and the one layout of option rows both pages
// share: titles, toggles of up to four per line, value labels, cost tags and separator lines,
// each kind copied from its template into its own pool and reused on every layout.
class CreateRoomBase : public Trelm::UIFramwork::WindowBase {
 public:
  std::vector<int32_t> selection;
  std::vector<engine::Weak<engine::Text>> valueLabels;

  static constexpr int32_t kColumns = 4;

  // The row element kinds, each with its own pool.
  enum class Element { Title = 0, MultiToggle, SingleToggle, Line, ToggleGroup, ValueLabel, CostTag, Count };

  // Sets value label `index` to `text` when it shows another text; false without that label.
  bool SetValueLabel(size_t index, const std::string& text);
  // The label's text, empty without that label.
  std::string ValueLabel(size_t index) const;

  // Rebuilds the option rows from the current game's handle.
  virtual void RebuildRows() {}

  // Whether the last layout ran to its end.
  bool built() const { return mBuilt; }
  // The live toggles of the layout, in creation order.
  const std::vector<engine::Weak<engine::Toggle>>& toggles() const { return mToggles; }
  // The shown elements of a kind, in the order they were taken.
  std::vector<engine::GameObject*> Shown(Element kind) const;

 protected:
  // The template of an element kind and the parent its copies go under (none: nothing laid out).
  virtual engine::Transform* TemplateOf(Element) const { return nullptr; }
  virtual engine::Transform* RowParent() const { return nullptr; }
  // The width a row title's text takes.
  virtual float TitleTextWidth(engine::Text* label, const std::string& text) const;
  // A toggle of the layout changed (after the layout has bound it).
  virtual void OnOptionToggle(bool, int32_t /*row*/, int32_t /*choice*/, int32_t /*choiceCount*/, bool /*single*/) {}
  // A toggle handler whose calls end when the window is destroyed.
  engine::UIEvent<bool>::Handler OwnedHandler(std::function<void(bool)> f) const;

  // Lays out `rows` with the handle's measures, titles at x = `titleX`, skipping the rows the
  // handle hides, then applies `selection` through the toggles so the handle sees every
  // choice. `selection` is first padded with 0 to one entry per row (never cut: a handle may
  // keep more entries than rows). `owner` names the page in log lines.
  void LayoutRows(BaseHandle* handle, const std::vector<Row>& rows, float titleX, const char* owner);
  void ResetElements();
  engine::GameObject* Take(Element kind, float x, float y);
  // The element templates are copied, never shown themselves.
  void HideTemplates();

  bool mBuilt = false;

 private:
  std::array<std::vector<engine::Weak<engine::GameObject>>, static_cast<size_t>(Element::Count)> mPools;
  std::array<size_t, static_cast<size_t>(Element::Count)> mUsed{};
  std::vector<engine::Weak<engine::Toggle>> mToggles;
  // The created toggles of each shown type-0 row (index = row index).
  std::vector<std::vector<engine::Weak<engine::Toggle>>> mRowToggles;
};

// The element template a data component with the seven row templates names for a kind.
template <class Data>
engine::Transform* RowTemplateOf(const Data* d, CreateRoomBase::Element kind) {
  if (!d) return nullptr;
  using E = CreateRoomBase::Element;
  switch (kind) {
    case E::Title: return d->TitleTagTrans.Get();
    case E::MultiToggle: return d->ToggleTagTrans.Get();
    case E::SingleToggle: return d->ToggleTagTwoTrans.Get();
    case E::Line: return d->LineTagTrans.Get();
    case E::ToggleGroup: return d->ToggleGroupTrans.Get();
    case E::ValueLabel: return d->CntTagTrans.Get();
    case E::CostTag: return d->DiaTagTrans.Get();
    case E::Count: break;
  }
  return nullptr;
}

class CreateRoomWindow;

class CreateRoomWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Text> GoldText;
  engine::Weak<engine::Button> GoldAddButton;
  engine::Weak<engine::Text> DiamondText;
  engine::Weak<engine::Button> DiamondAddButton;
  engine::Weak<engine::Button> RuleButtonPro;
  engine::Weak<engine::Toggle> JoinToggle;
  engine::Weak<engine::Toggle> CreateToggle;
  engine::Weak<engine::GameObject> CreatePageObj;
  engine::Weak<engine::Transform> GameListTrans;
  engine::Weak<engine::Toggle> DominoToggle;
  engine::Weak<engine::Toggle> LudoToggle;
  engine::Weak<engine::Transform> ToggleTagTrans;
  engine::Weak<engine::Transform> ToggleTagTwoTrans;
  engine::Weak<engine::Transform> ToggleGroupTrans;
  engine::Weak<engine::Transform> TitleTagTrans;
  engine::Weak<engine::Transform> CntTagTrans;
  engine::Weak<engine::Transform> LineTagTrans;
  engine::Weak<engine::Transform> DiaTagTrans;
  engine::Weak<engine::ScrollRect> ScrollViewScrollRect;
  engine::Weak<engine::Transform> CenterTrans;
  engine::Weak<engine::Button> CreateRoomButton;
  engine::Weak<engine::GameObject> JoinPageObj;
  engine::Weak<engine::Transform> InputParTrans;
  engine::Weak<engine::Transform> NumberParTrans;
  void GeneratorListener(CreateRoomWindow* window);
};

class CreateRoomWindow : public CreateRoomBase {
 public:
  static constexpr const char* kJoinCooldownKey = "JoinRoomByNumber";
  static constexpr float kJoinCooldown = 0.5f;
  static constexpr float kCreateLock = 1.0f;
  static constexpr int32_t kDigits = 6;
  static constexpr float kTitleX = -400;
  static constexpr int32_t kJoinReportId = 10173;
  static constexpr int32_t kFriendRoomRuleType = 40004;
  static constexpr int32_t kShopCoinEntry = 14;
  static constexpr int32_t kShopDiamondEntry = 9;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // Resets the window and picks page and game: with `remembered`, the page shown last (a game
  // other than -1 picks the join page); without, the create page on `game` (0 Domino, 1 Ludo,
  // -1 the game shown last).
  void SelectInitialToggles(bool remembered, int32_t game);
  // The option rows of a game, with the saved choices.
  void SelectGame(GameID gameId);
  void RebuildRows() override;
  void OnCreateClick();
  void OnCloseClick();
  // A key of the number pad by its index.
  void OnNumberKey(int32_t key);

  // The number entered so far.
  std::string Input() const;
  CreateRoomWindowDataComponent* dataComponent() const { return mData.Get(); }
  GameID gameId() const { return mGameId; }
  BaseHandle* handle() const { return mHandle; }
  // The key of a saved choice: the game's enumerator name and the row index.
  static std::string ChoiceKey(GameID gameId, size_t row);

 private:
  void OnJoinToggle(bool isOn);
  void OnCreateToggle(bool isOn);
  void OnDominoToggle(bool isOn);
  void OnLudoToggle(bool isOn);
  void OnOptionToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, bool single) override;
  void OnConfigChanged(const std::any&);
  // Turns a toggle on so that its change handler runs even when it was on.
  static void SwitchOn(engine::Toggle* toggle);
  void ClearInput();
  void SetInput(const std::string& number);
  void ScrollToTop();
  engine::Transform* TemplateOf(Element kind) const override;
  engine::Transform* RowParent() const override;
  void StopListening();

  engine::Weak<CreateRoomWindowDataComponent> mData;
  GameID mGameId = GameID::DOMINO;
  BaseHandle* mHandle = nullptr;
  std::vector<Row> mRows;
  std::vector<engine::Weak<engine::Text>> mDigitSlots;
  bool mListening = false;
};

}  // namespace Game::Hall
