#pragma once
// The hall's wardrobe and decoration shop: one tab per skin category (and the exchange shop
// while its period runs), the business-card sub-tabs, a recycled grid of three cells per row
// and the preview panel with the shown skin's actions and prices. The window owns no skin data:
// it reads SkinDataMgr's lists, asks through SkinMsgMgr and redraws on the window events the
// logic raises after the service's answers. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "engine/delegate.h"
#include "shop/skin/skin_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}
namespace Game::Hall {

class HallMsgMgr;
class SkinDataMgr;
class SkinLogicCtrl;
class SkinMsgMgr;
class EmojiSkinItem;
class SkinWindow;
class UserDataMgr;

// The shared base of the grid cells and the quick-emoji cells: the skin it shows, the wait for
// its asset bundle, its corner tag and the reading of its red dot on the service.
class SkinItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  SkinItemBase() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinItemBase(const SkinItemBase& o) : Trelm::UIFramwork::BindingComponent(o) {}

  static constexpr const char* kTagRoot = "Assets/GameData/GameHall/SkinSystem/Tag/";
  static constexpr const char* kTagBundle = "skintag";

  engine::Weak<engine::Transform> skinRootTrans;
  engine::Weak<engine::GameObject> loadingObj;
  engine::Weak<engine::GameObject> redDotObj;
  engine::Weak<Trelm::UGUIPro::TextPro> nameText;
  engine::Weak<engine::Image> emojiIcon;
  engine::Weak<engine::Transform> skinTagRoot;

  SkinDataPtr mSkinData;
  GlobalItemData itemData;
  int32_t tabelType = 0;
  SkinWindow* mSkinWindow = nullptr;
  engine::GameObject* tagObj() const { return tagObj_.Get(); }
  engine::GameObject* skinObj() const { return skinObj_.Get(); }

  virtual void AddDownLoadLinstenr();
  virtual void HandlerSkinItemRedDot();
  virtual void SetData(const SkinDataPtr& data);
  virtual void Release();
  virtual void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  void ShowSkinTag();
  // Subscribes to the finished downloads (once) without the loading mark.
  void ListenForDownloads();
  // Stores the looping tag's play time under the shown skin's goods id.
  void StoreTagTime();
  // The track-0 time of the tag's looping animation; negative without one.
  float TagTrackTime() const;
  bool listening() const { return listening_; }

 protected:
  void Awake() override { Bind(); }
  virtual void Bind();
  void LookUpManagers();
  void ReadItemData();
  bool DiscountEnded() const;
  SkinDataMgr* mSkinDataMgr = nullptr;
  SkinMsgMgr* mSkinMsgMgr = nullptr;
  SkinLogicCtrl* mSkinLogic = nullptr;
  engine::Weak<engine::GameObject> tagObj_;
  engine::Weak<engine::GameObject> skinObj_;
  bool bound_ = false;
  bool listening_ = false;
};

// One grid cell of the skin window.
class SkinItem : public SkinItemBase {
 public:
  SkinItem() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinItem(const SkinItem& o) : SkinItemBase(o) {}

  engine::Weak<engine::GameObject> selectObj;
  engine::Weak<engine::GameObject> lockObj;
  engine::Weak<engine::GameObject> useTagObj;
  engine::Weak<engine::GameObject> selloutObj;
  engine::Weak<engine::GameObject> timeLimitObj;
  engine::Weak<engine::GameObject> cobaObj;
  engine::Weak<engine::Image> icon;
  engine::Weak<engine::Image> qualityTitle;
  engine::Weak<engine::Image> qualityImage;
  engine::Weak<Trelm::UGUIPro::TextPro> timeLimitText;
  engine::Weak<engine::Button> button;
  std::string qualityName = "banzi-lan";

  void SetData(const SkinDataPtr& data, SkinWindow* window);
  void OnButtonClick(bool isAuto);
  void ShowSelect(int32_t goodsId, int32_t itemId, bool isSelect);
  void Release() override;
  void LoadSkinOrImage();
  void SetNameOrCount();
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle) override;
  bool IsSelected() const;

 protected:
  void Bind() override;

 private:
  void SetIcon(const std::shared_ptr<engine::Sprite>& sprite, float w, float h, float x, float y);
  void SetQualitySprites();
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};

// The component of the row template "RowPrefab": its three cells in column order.
class SkinItemRow : public Trelm::UIFramwork::BindingComponent {
 public:
  SkinItemRow() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinItemRow(const SkinItemRow& o) : Trelm::UIFramwork::BindingComponent(o) {}

  std::vector<engine::Weak<SkinItem>> mItemArr;
  std::vector<engine::Weak<EmojiSkinItem>> mEmojiSkinItemArr;
  void Bind();

 protected:
  void Awake() override { Bind(); }

 private:
  bool bound_ = false;
};

// A category tab.
class SkinTabItem : public Trelm::UIFramwork::BindingComponent {
 public:
  SkinTabItem() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinTabItem(const SkinTabItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<engine::Button> mButton;
  engine::Weak<engine::GameObject> selectObj;
  engine::Weak<engine::GameObject> noSelectObj;
  engine::Weak<engine::GameObject> redDotObj;
  SkinTabelEnum mType = SkinTabelEnum::None;
  SkinWindow* mSkinWindow = nullptr;

  void SetData(SkinTabelEnum type, SkinWindow* window);
  void OnButtonClick(bool isAuto);
  void OnSkinRedDotRefersh(const std::any& arg);
  void Release();
  bool RedDotShowing() const;

 protected:
  void Awake() override { Bind(); }
  void Bind();
  void OnDestroy() override { Release(); }

 private:
  bool bound_ = false;
  bool listening_ = false;
};

// A business-card sub-tab (theme, pendant, left and right sticker).
class SkinSubTabelItem : public Trelm::UIFramwork::BindingComponent {
 public:
  SkinSubTabelItem() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinSubTabelItem(const SkinSubTabelItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<engine::GameObject> onObj;
  engine::Weak<engine::GameObject> offObj;
  engine::Weak<engine::GameObject> redDotObj;
  engine::Weak<engine::Button> button;
  SkinTabelEnum mType = SkinTabelEnum::None;
  SkinWindow* mSkinWindow = nullptr;

  void SetData(SkinTabelEnum type, SkinWindow* window);
  void OnButtonClick(bool isAuto);
  void ResetSelectState();
  void OnSkinRedDotRefersh(const std::any& arg);
  void Release();
  bool RedDotShowing() const;

 protected:
  void Awake() override { Bind(); }
  void Bind();
  void OnDestroy() override { Release(); }

 private:
  bool bound_ = false;
  bool listening_ = false;
};

// One price choice under the preview; a tap opens the buy window for it.
class SkinBuyItem : public Trelm::UIFramwork::BindingComponent {
 public:
  SkinBuyItem() = default;
  // A copy (a row copied by the list view) binds its own parts.
  SkinBuyItem(const SkinBuyItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  static constexpr const char* kTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/SkinBuyButtonItem";
  static constexpr float kDiscountDrop = 13.5f;

  engine::Weak<Trelm::UGUIPro::TextPro> originPriceText;
  engine::Weak<Trelm::UGUIPro::TextPro> disCountPriceText;
  engine::Weak<engine::Transform> disCountTrans;
  engine::Weak<engine::Transform> originPriceTrans;
  engine::Weak<engine::Image> icon;
  engine::Weak<engine::Image> icon2;
  engine::Weak<engine::Button> button;
  SkinDataPtr mSkinData;
  BuyData mBuyData;

  void SetData(const SkinDataPtr& skin, const BuyData& buy);
  void OnButtonClick();
  void Release();
  // The currency picture of a price's goods id.
  static std::shared_ptr<engine::Sprite> CurrencySprite(int32_t goodsId);

 protected:
  void Awake() override { Bind(); }
  void Bind();

 private:
  bool bound_ = false;
};

class SkinWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  // Tabs and grid.
  engine::Weak<engine::Transform> TablesRootTrans;
  engine::Weak<engine::Transform> SkinSubTabelRootTrans;
  engine::Weak<engine::GameObject> BusinessCardObj;
  engine::Weak<engine::LoopListView2> SkinScrollViewLoopListView2;
  engine::Weak<engine::Transform> SkinItemContentTrans;
  // Exchange header.
  engine::Weak<engine::GameObject> ExTitleRootObj;
  engine::Weak<Trelm::UGUIPro::TextPro> ExTimeText;
  // Preview panel.
  engine::Weak<engine::Transform> SkinInfoRootTrans;
  engine::Weak<engine::GameObject> LoadingObj;
  engine::Weak<engine::Animator> SkinChangeAnimator;
  engine::Weak<engine::Transform> PedestalTrans;
  engine::Weak<engine::Transform> SkinShowRootTrans;
  engine::Weak<engine::Transform> EmojiShowRootTrans;
  engine::Weak<engine::Image> IconImage;
  engine::Weak<engine::GameObject> SubSkinObj;
  engine::Weak<engine::Image> SkinPendantImage;
  engine::Weak<engine::Image> SkinStickerLeftImage;
  engine::Weak<engine::Image> SkinStickerRightImage;
  engine::Weak<engine::Image> SkinTitleImage;
  engine::Weak<engine::Image> CloseImage;
  engine::Weak<engine::GameObject> HeadHeadCtrl;
  engine::Weak<engine::GameObject> DefautHeadFrameHeadFrameCtrl;
  engine::Weak<engine::GameObject> KorvelDominoTextObj;
  engine::Weak<Trelm::UGUIPro::TextPro> EmojiNameTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> EmojiDesTextPro;
  engine::Weak<engine::Transform> ButtonRootTrans;
  engine::Weak<engine::Button> UseButton;
  engine::Weak<engine::GameObject> UseingObj;
  engine::Weak<engine::GameObject> CobaRootObj;
  engine::Weak<engine::Button> CobaButton;
  engine::Weak<Trelm::UGUIPro::TextPro> CobaTimeTextPro;
  engine::Weak<engine::GameObject> CobaTimeRootObj;
  engine::Weak<Trelm::UGUIPro::TextPro> CobaCountDownTextPro;
  engine::Weak<engine::GameObject> ExItemRootObj;
  engine::Weak<Trelm::UGUIPro::TextPro> ExItemCountRateText;
  engine::Weak<Trelm::UGUIPro::TextPro> ExItemDesText;
  engine::Weak<engine::Image> ExIconImage;
  engine::Weak<Trelm::UGUIPro::TextPro> ExPriceText;
  engine::Weak<engine::GameObject> AlreadyHaveObj;
  engine::Weak<engine::Button> curExcLimitButton;
  engine::Weak<engine::Button> MaxExLimitButton;
  engine::Weak<engine::Button> GoUseButton;
  // Currencies.
  engine::Weak<engine::Transform> CurrencyRootTrans;
  engine::Weak<engine::Button> GoldButton;
  engine::Weak<Trelm::UGUIPro::TextPro> GoldTextPro;
  engine::Weak<engine::Button> DiamondButton;
  engine::Weak<Trelm::UGUIPro::TextPro> DiamondTextPro;
  engine::Weak<engine::Button> PurpleShellButton;
  engine::Weak<Trelm::UGUIPro::TextPro> PurpleShellTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> BlueShellTextPro;
  engine::Weak<engine::Button> ThemeButton;
  engine::Weak<engine::Button> PendantButton;
  engine::Weak<engine::Button> StickerleftButton;
  engine::Weak<engine::Button> StickerRightButton;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> HelpButton;

  void GeneratorListener(SkinWindow* window);
};

class SkinWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t RowItemCount = 3;
  static constexpr const char* kRowTemplate = "RowPrefab";
  static constexpr const char* kSkinShopAtlas = "Assets/GameData/GameHall/Texture/SkinShop/SkinShop";
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kCommonTwoAtlas = "Assets/GameData/GameHall/Texture/CommonTwo/_commontwo";
  static constexpr const char* kEmojiSkinWindow = "EmojiSkinWindow";
  static constexpr float kUseLock = 1.0f;
  // The tab table in the order of the tab children.
  static const std::vector<SkinTabelEnum>& TabTable();
  static const std::vector<SkinTabelEnum>& SubTabTable();

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void JumpToTab(SkinTabelEnum skinType, SkinTabelEnum subType);
  void ShowSkinList(SkinTabelEnum skinType, bool isSubTabel, bool isMoveToIndex0);
  void UpdateSkinShowInfo(const SkinDataPtr& skinData, bool isLoaded);
  void RefershSkinName();
  void RefreshCurrency();

  // Buttons.
  void OnUseClick();
  void OnGoUseClick();
  void OnDiamondClick();
  void OnPurpleShellClick();
  void OnHelpClick();
  void OnCloseClick();
  void OnIconClick();

  // Window state read by the items.
  SkinTabelEnum lastSkinType = SkinTabelEnum::HeadFrame;
  SkinTabItem* lastSelectTab = nullptr;
  SkinSubTabelItem* lastSelectSubTab = nullptr;
  int32_t jumpSubTabelIndex = -1;
  SkinItem* lastSelectItem = nullptr;
  int32_t lastSelectSkinId = 0;
  int32_t lastSelectItemid = 0;
  SkinDataPtr curShowSkinData;
  GlobalItemData curItemData;
  SkinList skinDataList;
  int32_t itemCount = 0;
  std::vector<SkinTabItem*> tabItems;
  std::vector<SkinSubTabelItem*> subTabItems;
  std::vector<engine::Weak<SkinBuyItem>> buyItems;
  std::vector<engine::Weak<engine::GameObject>> loadedShowObjects;
  engine::Weak<engine::GameObject> curShowObj;
  bool isShowing = false;
  engine::Weak<engine::Button> iconButton;
  engine::Event<> OnReleaseItems;
  engine::Event<int32_t, int32_t, bool> OnSelectItem;

  SkinWindowDataComponent* dataComponent() const { return mData.Get(); }
  SkinDataMgr* skinDataMgr() const { return mSkinDataMgr; }
  SkinMsgMgr* skinMsgMgr() const { return mSkinMsgMgr; }
  SkinLogicCtrl* skinLogicCtrl() const { return mSkinLogicCtrl; }
  HallMsgMgr* hallMsgMgr() const;
  void PlayItemClickSound() { PlayClickSound(true); }
  // The quick-emoji skin window, hidden; nothing when it is not open.
  void HideEmojiSkinWindow();
  bool EmojiSkinWindowOpen() const;

 private:
  void RefreshItemList(bool isMoveToIndex0);
  engine::LoopListViewItem2* GetRowItem(engine::LoopListView2* list, int32_t row);
  void ShowLoading();
  void ShowDefaultSkin(int32_t skinId);
  void ShowBusinessCard(const GlobalItemData& item);
  void CreateBuyItems(const SkinDataPtr& skin);
  void CreateExchangeBuyItem(const SkinDataPtr& skin);
  void AddBuyItem(const SkinDataPtr& skin, const BuyData& buy);
  void ReleaseBuyItems();
  void ReleaseShowObjects();
  void ShowExchangeButtons(const SkinData& s);
  void StartCountDown(const SkinDataPtr& skin);
  void CheckSkinExpire();
  void CloseExchangeTabel();
  void RequestShownList();
  engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent);
  void ReadSkinRedDotOfSelectedTab();

  void OnRefershFlushCurrency(const std::any& arg);
  void OnRefershSkinItemList(const std::any& arg);
  void OnBuySkinSuccess(const std::any& arg);
  void OnExchangeItemList(const std::any& arg);
  void OnRefreshShowSkinList(const std::any& arg);

  engine::Weak<SkinWindowDataComponent> mData;
  SkinDataMgr* mSkinDataMgr = nullptr;
  SkinMsgMgr* mSkinMsgMgr = nullptr;
  SkinLogicCtrl* mSkinLogicCtrl = nullptr;
  bool listInited_ = false;
};

// The static help pop-up.
class SkinHelpWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
};
class SkinHelpWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
};

// The player's business card at full size with one part replaced by the previewed one.
class SkinExhibitionWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> ThemeExhibitionRootObj;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Transform> ThemeExhibitionRootTrans;
  engine::Weak<engine::GameObject> DefaultThemeRootObj;
  engine::Weak<engine::Image> BGMapImage;
  engine::Weak<engine::Image> BgTitleImage;
  engine::Weak<engine::Image> CloseImage;
  engine::Weak<engine::Image> InfoBoxImage;
  engine::Weak<engine::Image> TitleImage;
  engine::Weak<engine::Transform> StickerLFRootTrans;
  engine::Weak<engine::Transform> StickerRTRootTrans;
  engine::Weak<engine::Transform> PendantRootTrans;
};
class SkinExhibitionWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void ShowItems(const GlobalItemData& item);

  // Card part (sub-type 4-7) to item id, in the order theme, pendant, left, right sticker.
  std::vector<std::pair<ItemSubType, int32_t>> showItemDic;
  engine::Weak<engine::GameObject> themeObj;
  engine::Weak<engine::GameObject> pendantObj;
  engine::Weak<engine::GameObject> stickerLeftObj;
  engine::Weak<engine::GameObject> stickerRightObj;
  SkinExhibitionWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void ShowDefaultCard();
  void ReleaseParts();
  engine::Weak<SkinExhibitionWindowDataComponent> mData;
  UserDataMgr* mUserData = nullptr;
};

// Registers the skin windows by class name with their data components and the item readers.
// Safe to call again.
void RegisterSkinWindows();

}  // namespace Game::Hall
