#pragma once
// The rules windows: the game rules with a game tab strip and a topic tab strip, and the rules
// of one rule type with one strip. Contents come from the rule table (text in the current
// language) or from the rule module's picture pages; each window shows one content object at a
// time and returns it to the object pool before showing another. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
class TabMenu;
class TabItemBase;

namespace Game::Hall {

// Rule types of the rule table.
enum class RuleType : int32_t {
  Rank = 40001,
  Seament = 40002,
  GameRule = 40003,
  FriendRoomRule = 40004,
  DrawNewRule = 40005,
  JackpotDomino = 40006,
  JackpotQiuqiu = 40007,
};

// The one content object of a rules window: a text page or a picture page of the rule module.
class RuleContent {
 public:
  static constexpr const char* kTextTemplate = "Assets/GameData/HotAsset/RuleModule/Config/TextContent";
  static constexpr const char* kPageRoot = "Assets/GameData/HotAsset/RuleModule/";

  // "Assets/GameData/HotAsset/RuleModule/<first>/<second>_EN" (English) or "_IN".
  static std::string PagePath(int32_t firstId, int32_t secondId);
  // The text of the current language: English for English, Indonesian otherwise.
  static const std::string& Text(const std::string& english, const std::string& indonesian);
  // A tab title: Indonesian for Indonesian, English otherwise.
  static const std::string& TabTitle(const std::string& english, const std::string& indonesian);

  // Releases what is shown, then shows the text (when `indonesian` is not empty) or the page;
  // the object becomes the scroll view's content. A page that cannot be loaded leaves nothing.
  void Show(engine::ScrollRect* scroll, engine::Transform* root, const std::string& english,
            const std::string& indonesian, int32_t firstId, int32_t secondId);
  void Release();
  engine::GameObject* shown() const { return mShown.Get(); }

 private:
  engine::Weak<engine::GameObject> mShown;
};

class GameRuleWindow;

class GameRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<TabMenu> MainTabMenu;
  engine::Weak<TabMenu> SubTabMenu;
  engine::Weak<engine::ScrollRect> ContentScrollRect;
  engine::Weak<engine::Transform> ContentRootTrans;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(GameRuleWindow* window);
};

class GameRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kTabIconAtlas = "Assets/GameData/GameHall/Texture/RuleTabIcons/RuleTabIcons";
  static constexpr int32_t kSixDevilTab = 400032;

  // Opens (or shows) the window on a game and topic.
  static GameRuleWindow* Open(int32_t gameId, int32_t topicIndex);

  void OnAwake() override;
  void OnHide() override;
  void OpenForGame(int32_t gameId, int32_t topicIndex);

  GameRuleWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<std::shared_ptr<RuleData>>& rows() const { return mRows; }
  int32_t mainIndex() const { return mMain; }
  const RuleContent& content() const { return mContent; }

 private:
  void SetupMainTab(TabItemBase* tab);
  void OnMainTab(TabItemBase* tab);
  void OnTopicTab(TabItemBase* tab);
  engine::Weak<GameRuleWindowDataComponent> mData;
  std::vector<std::shared_ptr<RuleData>> mRows;
  int32_t mMain = 0;
  RuleContent mContent;
};

class RuleWindow;

class RuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<TabMenu> TabMenu_;
  engine::Weak<engine::ScrollRect> ContentScrollRect;
  engine::Weak<engine::Transform> ContentRootTrans;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(RuleWindow* window);
};

class RuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kExpRankTab = 400012;

  void OnAwake() override;
  void OnHide() override;
  void ShowRules(RuleType type, int32_t tabIndex);

  RuleWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<std::shared_ptr<RuleData>>& rows() const { return mRows; }
  const RuleContent& content() const { return mContent; }

 private:
  void OnTab(TabItemBase* tab);
  engine::Weak<RuleWindowDataComponent> mData;
  std::vector<std::shared_ptr<RuleData>> mRows;
  RuleContent mContent;
};

}  // namespace Game::Hall
