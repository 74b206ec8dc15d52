#pragma once
// The two reward tables of the ranks (what each band of places wins in the Global and the Exp
// rank), opened from the own row's gift bags, and the rank rules page (a web view). Each table
// window rebuilds its rows on every showing and on every table answer while shown (the old rows
// are released first, so a table never shows twice) and releases them when hidden. Main thread.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "competition/ranks/rank_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace platform {
class WebView;
struct WebViewMessage;
}  // namespace platform
class SkinComponentBase;

namespace Game::Hall {

class RankDataMgr;

// A row of a reward table: the first reward's picture, and the band's text.
class RankRewardItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kPictureSize = 256.0f;
  virtual void SetData(const RankReward& row) = 0;
  // Releases the picture, then gives the row back to its pool.
  void Release();
  void LoadSkinSuccess(SkinComponentBase* skin);
  SkinComponentBase* skin() const { return mSkin; }

 protected:
  void LoadPicture(const Reward& reward);
  SkinComponentBase* mSkin = nullptr;
  engine::Weak<engine::GameObject> mSkinObject;
};

class RankGloablRewardItem : public RankRewardItemBase {
 public:
  static constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/RankGloablRewardItem";
  void SetData(const RankReward& row) override;
};

class RankExpRewardItem : public RankRewardItemBase {
 public:
  static constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/RankExpRewardItem";
  void SetData(const RankReward& row) override;
};

class RankRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Button* CloseButton() const;
  engine::Transform* ContentTrans() const { return BoundTransform("ContentTrans"); }
};
class RankGlobalRewardWindowDataComponent : public RankRewardWindowDataComponent {};
class RankExpRewardWindowDataComponent : public RankRewardWindowDataComponent {};

// The table window of one rank type.
class RankRewardWindowBase : public Trelm::UIFramwork::WindowBase {
 public:
  void OnShow() override;
  void OnHide() override;
  void ShowRewardList(const std::any& arg = {});
  const std::vector<engine::Weak<RankRewardItemBase>>& rows() const { return mRows; }

 protected:
  void Create(RankType type);
  virtual const char* Template() const = 0;
  virtual UIEventEnum Event() const = 0;
  virtual bool MovesToTop() const = 0;
  void ReleaseRows();
  RankDataMgr* mData = nullptr;
  RankType mType = RankType::Global;
  engine::Weak<RankRewardWindowDataComponent> mBinding;
  std::vector<engine::Weak<RankRewardItemBase>> mRows;
  bool mListening = false;
};

class RankGlobalRewardWindow : public RankRewardWindowBase {
 public:
  void OnAwake() override;

 protected:
  const char* Template() const override { return RankGloablRewardItem::kTemplate; }
  UIEventEnum Event() const override { return UIEventEnum::RankGlobalRewardList; }
  bool MovesToTop() const override { return true; }
};

class RankExpRewardWindow : public RankRewardWindowBase {
 public:
  void OnAwake() override;

 protected:
  const char* Template() const override { return RankExpRewardItem::kTemplate; }
  UIEventEnum Event() const override { return UIEventEnum::RankExpRewardList; }
  bool MovesToTop() const override { return false; }
};

class RankRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {};

class RankRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kClickSound = "Assets/GameData/Sounds/click";
  static constexpr float kFadeSeconds = 0.4f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  // Loads the page and lets it show once it has finished.
  void OpenPage(const std::string& address);

  bool pageRequested() const { return mPageRequested; }
  platform::WebView* View() const;

 private:
  void OnPageFinished(int status, const std::string& url);
  void OnMessage(platform::WebView* view, const platform::WebViewMessage& message);
  void Unsubscribe();
  bool mPageRequested = false;
};

void RegisterRankRewardWindows();

}  // namespace Game::Hall
