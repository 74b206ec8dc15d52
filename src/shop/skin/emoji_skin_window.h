#pragma once
// The quick-emoji tab of the skin window: a recycled grid of the shop's quick emojis beside the
// eight quick-chat slots, with buttons to put the selected emoji into an empty slot, to swap it
// with a slot's emoji, or to take it out. The slots' contents always come from the skin data
// (the service's answers), which quick chat reads too. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shop/skin/skin_window.h"

namespace Game::Hall {

class EmojiSkinWindow;

enum class EmojiCfgStateEnum : int32_t { None = 0, CanAdd = 1, CanReplace = 2 };

// One grid cell: a quick emoji of the shop.
class EmojiSkinItem : public SkinItemBase {
 public:
  EmojiSkinItem() = default;
  // A copy (a row copied by the list view) binds its own parts.
  EmojiSkinItem(const EmojiSkinItem& o) : SkinItemBase(o) {}

  engine::Weak<engine::Image> qualityImage;
  engine::Weak<engine::GameObject> selectObj;
  engine::Weak<engine::GameObject> lockObj;
  engine::Weak<engine::GameObject> usedTagObj;
  engine::Weak<engine::GameObject> cobaObj;
  engine::Weak<engine::Button> button;
  EmojiSkinWindow* mWindow = nullptr;

  void SetData(const SkinDataPtr& skin, EmojiSkinWindow* window, SkinWindow* skinWindow);
  void OnButtonClick(bool silent);
  void SelectSkin(int32_t goodsId);
  void Release() override;

 protected:
  void Bind() override;
};

// One of the eight slots.
class EmojiCfgItem : public SkinItemBase {
 public:
  EmojiCfgItem() = default;
  EmojiCfgItem(const EmojiCfgItem& o) : SkinItemBase(o) {}

  int32_t emojiID = -1;
  int32_t mSlotIndex = 0;
  EmojiCfgStateEnum state = EmojiCfgStateEnum::CanAdd;
  engine::Weak<engine::Button> replaceBtnObj;
  engine::Weak<engine::Button> addBtnObj;
  engine::Weak<engine::GameObject> selectObj;
  engine::Weak<engine::Button> deleteBtnObj;
  EmojiSkinWindow* mWindow = nullptr;

  void SetState(EmojiCfgStateEnum state, int32_t index, EmojiSkinWindow* window);
  void SetData(int32_t goodsId, int32_t index, EmojiSkinWindow* window);
  void AddEmojiToConfigClick();
  void OnReplaceEmojiClick();
  void OnCancelUseButtonClick();
  void Release() override;

 protected:
  void Bind() override;
};

class EmojiSkinWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> ScrollViewRootLoopListView2;
  engine::Weak<engine::Transform> SkinItemContentTrans;
  engine::Weak<engine::Transform> RightRootTrans;
};

class EmojiSkinWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kRowCount = 3;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void RefreshSkinList(const std::any& arg);
  void BuildSkinList(bool scrollToTop);
  void RefersEmojiCfgList(const std::any& arg);
  void SelectFirst();
  void OnUseEmojiSuccess(const std::any& arg);
  void OnCancelUseEmoji(const std::any& arg);
  void OnRefreshShowSkinList(const std::any& arg);
  // The slots for the emoji selected in the grid.
  void ShowSlotsFor(EmojiSkinItem* selected);
  void Select(int32_t goodsId);

  EmojiSkinWindowDataComponent* dataComponent() const { return mData.Get(); }
  SkinWindow* mSkinWindow = nullptr;
  int32_t mSkinCount = 0;
  SkinList mEMojiSkinDsataList;
  std::vector<EmojiCfgItem*> mCfgItems;
  SkinDataMgr* mSkinDataMgr = nullptr;
  SkinMsgMgr* mSkinMsgMgr = nullptr;
  EmojiSkinItem* mSelectedItem = nullptr;
  int32_t mUsedGoodsId = 0;
  std::vector<EmojiSkinItem*> mReleaseSkinItems;
  std::vector<EmojiCfgItem*> mReleaseCfgItems;
  std::vector<EmojiSkinItem*> mSelectAction;
  bool mIsFirstShow = false;
  bool mEmptyShop = false;
  int32_t mSelectGoodsId = 0;

 private:
  engine::LoopListViewItem2* GetRowItem(engine::LoopListView2* list, int32_t row);
  void RunReleaseSkinItems();
  void RunReleaseCfgItems();
  engine::Weak<EmojiSkinWindowDataComponent> mData;
};

void RegisterEmojiSkinWindow();

}  // namespace Game::Hall
