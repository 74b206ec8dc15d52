#pragma once
// The jackpot rules window: the rule rows of one jackpot type from the rule table, a title in the
// user's language and the first row's content (a text page or a picture page of the rule
// module). The game panels' rules buttons open it and show their type. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/config/config_data.h"
#include "engine/object.h"
#include "hall/rule_windows.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class ScrollRect;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Jackpot {

enum class JackpotRuleType : int32_t { JackpotQiuqiu = 40007, JackpotDomino = 40006 };

class JackpotRuleWindow;

class JackpotRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> titleTextPro;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::ScrollRect> ContentScrollRect;
  engine::Weak<engine::Transform> ContentTrans;
  void GeneratorListener(JackpotRuleWindow* window);
};

class JackpotRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kTextWidth = 806;

  // Opens (or shows) the window and shows the rules of the type.
  static void ShowRules(int32_t ruleType);

  void OnAwake() override;
  void ShowRulesOf(int32_t ruleType);

  JackpotRuleWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<std::shared_ptr<RuleData>>& rows() const { return mRows; }
  const Game::Hall::RuleContent& content() const { return mContent; }
  // The rule type last asked for.
  int32_t ruleType() const { return mType; }

 private:
  void ShowRow(const RuleData& row);
  engine::Weak<JackpotRuleWindowDataComponent> mData;
  std::vector<std::shared_ptr<RuleData>> mRows;
  Game::Hall::RuleContent mContent;
  int32_t mType = 0;
};

// The window's class and its binding's template reader.
void RegisterJackpotRuleWindow();

}  // namespace Game::Jackpot
