#pragma once
// The season pass's rows and reward cells: the level row (a free and a paid half), the box row,
// the task row (weekly with buttons and bars, or cycle with its times) and the reward cells of
// the reward window and of the paid-track window. Each row is bound by its list's provider
// with the record it shows, hooks its release to the window's release action (once, however
// often a recycled row is bound) and sends its own claim. Fields are parts of the row
// template (BindingComponent paths named as the fields; lists as "Cnt0", "Cnt1", ...).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "core/util/items.h"
#include "engine/object.h"
#include "events/pass/pass_item_base.h"
#include "events/pass/pass_records.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class PassWindow;
class PassRewardWindow;
class UpgradePassWindow;

// The item tip of a typed reward: "<type> : <name>", English for language id 1, else Indonesian.
std::string PassItemTip(const GlobalItemData& item);

class PassGetItems : public PassItemBase {
 public:
  static constexpr float kWidth = 140, kHeight = 122, kHeadOffset = 28;
  PassGetItems() = default;
  PassGetItems(const PassGetItems& o) : PassItemBase(o) {}

  engine::Weak<engine::Text> Num;
  PassRewardWindow* window = nullptr;

  void SetItemData(PassRewardWindow* owner, const PassItem& item);
  void ItemShow() override;
  void Release() override;

 protected:
  void Bind() override;
};

class PassTaskItem : public PassItemBase {
 public:
  static constexpr std::int32_t kGoReport = 10029;
  static constexpr std::int32_t kGetReport = 10021;
  PassTaskItem() = default;
  PassTaskItem(const PassTaskItem& o) : PassItemBase(o) {}

  engine::Weak<engine::Text> ExpNum;
  std::vector<engine::Weak<engine::Text>> Cnt;
  engine::Weak<engine::Button> GoBtn, GetBtn;
  engine::Weak<engine::GameObject> Cover;
  std::vector<engine::Weak<engine::GameObject>> Slider_;
  std::vector<engine::Weak<engine::Text>> text_progress;
  std::vector<engine::Weak<engine::Image>> image_progress, grey_progress;
  engine::Weak<engine::GameObject> Times;
  engine::Weak<engine::Text> TimeNum;
  PassWindow* window = nullptr;
  Tasks task;
  bool isCycle = false;

  void SetItemData(PassWindow* owner, const Tasks& group, bool cycle);
  void ItemShow() override;
  void Release() override;
  // The bar of one condition: completeCount / count within 0..1 (a count of 0 or less is full).
  static float Progress(const TaskCnt& c);

 protected:
  void Bind() override;
};

class PassPayItem : public PassItemBase {
 public:
  PassPayItem() = default;
  PassPayItem(const PassPayItem& o) : PassItemBase(o) {}

  engine::Weak<engine::Text> ItemName, AddNum;
  PassPayItemInfo info;
  std::int32_t index = 0;
  UpgradePassWindow* window = nullptr;

  void SetItemData(UpgradePassWindow* owner, const PassPayItemInfo& item, std::int32_t slot);
  void ItemShow() override;
  void Release() override;

 protected:
  void Bind() override;
};

class PassLevelItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kWidth = 140, kHeight = 126, kHeadOffset = 28;
  static constexpr std::int32_t kClaimReport = 10022;
  PassLevelItem() = default;
  PassLevelItem(const PassLevelItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<engine::Button> FreeBtn;
  engine::Weak<engine::Image> FreeIcon;
  engine::Weak<engine::Transform> FreeRoot;
  engine::Weak<engine::RectTransform> FreeHeadCover;
  engine::Weak<engine::Text> FreeNum;
  engine::Weak<engine::GameObject> FreeCover, FreeLoading;
  engine::Weak<engine::Text> LevelNum;
  engine::Weak<engine::Button> PayBtn;
  engine::Weak<engine::Image> PayIcon;
  engine::Weak<engine::Transform> PayRoot;
  engine::Weak<engine::RectTransform> PayHeadCover;
  engine::Weak<engine::Text> PayNum;
  engine::Weak<engine::GameObject> PayCover, PayLoading;
  engine::Weak<engine::GameObject> UnLevelBg, LockLine, LockIcon, FreeEffect;
  engine::Weak<engine::ParticleSystem> FreeEdge;
  engine::Weak<engine::GameObject> PayEffect;
  engine::Weak<engine::ParticleSystem> PayStar, PaySweep, PayEdge;
  engine::Weak<engine::Animator> LockEffect;
  engine::Weak<engine::GameObject> DinGuang;
  engine::Weak<engine::GameObject> freeIconObject;
  std::int32_t freeItemId = 0;
  engine::Weak<engine::GameObject> payIconObject;
  std::int32_t payItemId = 0;
  PassWindow* window = nullptr;
  GlobalItemData freeItem, payItem;
  LevelRewards level;
  PassDataClass info;

  void SetItemData(PassWindow* owner, const LevelRewards& row, const PassDataClass& data, bool playUnlock);
  void RegisterLevelEffect();
  void ShowFreeIcon();
  void ShowPayIcon();
  void OnLockAnimationEnd(engine::Transform* t);
  void Release();
  void FreeDownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void PayDownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void OnFreeClick();
  void OnPayClick();
  bool FreeClaimable() const;
  bool PayClaimable() const;

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override;
  void Bind();
  bool bound_ = false;

 private:
  void OnClick(bool paid);
  void ShowHalf(bool paid);
  void Listen(bool paid, bool on);
  bool listeningFree_ = false, listeningPay_ = false;
};

class PassBoxItem : public Trelm::UIFramwork::BindingComponent {
 public:
  PassBoxItem() = default;
  PassBoxItem(const PassBoxItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<engine::Text> BoxNum;
  engine::Weak<engine::GameObject> UnLevelBg;
  engine::Weak<engine::Button> BoxBtn;
  engine::Weak<engine::GameObject> BoxEffect;
  std::int64_t boxGold = 0;
  std::int32_t activityId = 0;

  void SetItemData(PassWindow* owner, std::int64_t gold, std::int32_t activity);
  void OnBoxClick();

 protected:
  void Awake() override { Bind(); }
  void Bind();
  bool bound_ = false;
};

}  // namespace Game::Hall
