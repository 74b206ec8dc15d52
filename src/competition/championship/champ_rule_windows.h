#pragma once
// Two windows in the championship's look: the rules of one rule type (its first rule row) and
// the confirm dialog the window manager opens instead of the normal one while a championship
// display is shown at a table. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "hall/rule_windows.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/select_window.h"
#include "ui/framework/window_base.h"

struct RuleData;

namespace engine {
class Button;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class ChampGameRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> titleTextPro;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::ScrollRect> ContentScrollRect;
  engine::Weak<engine::Transform> ContentTrans;
};

class ChampGameRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnHide() override;

  // A rule type without rows changes nothing.
  void ShowRules(int32_t type);
  void ShowRule(const RuleData& row);
  void ReleaseContent();

  ChampGameRuleWindowDataComponent* dataComponent() const { return data_.Get(); }
  engine::GameObject* content() const { return content_.shown(); }
  const std::vector<std::shared_ptr<RuleData>>& rows() const { return rows_; }

 private:
  engine::Weak<ChampGameRuleWindowDataComponent> data_;
  std::vector<std::shared_ptr<RuleData>> rows_;
  RuleContent content_;
};

class SelectChampWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> TitleTextPro, CancelTextPro, SureTextPro, ConentTextPro;
  engine::Weak<engine::Button> CancelButton, SureButton;
};

class SelectChampWindow : public Trelm::UIFramwork::WindowBase, public Trelm::UIFramwork::ISelectChampWindow {
 public:
  static constexpr int32_t kSingleWidth = 460;
  static constexpr int32_t kDoubleWidth = 340;

  void OnAwake() override;
  void OnShow() override;

  void Show(Trelm::UIFramwork::SelectType type, const std::string& content, Trelm::UIFramwork::Action confrimCallback,
            Trelm::UIFramwork::Action cancelCallback, const std::string& confrimTxt, const std::string& cancelTxt,
            bool loadkey, const std::string& title, engine::TextAnchor aligment) override;
  void OnSureClick();
  void OnCancelClick();

  SelectChampWindowDataComponent* dataComponent() const { return data_.Get(); }
  Trelm::UIFramwork::Action confirm, cancel;

 private:
  engine::Weak<SelectChampWindowDataComponent> data_;
};

void RegisterChampRuleWindows();

}  // namespace Game::Hall
