#pragma once
// The service team's player accounts (up to three entries) with the note of the current
// language, asked for on every show; each account can be added as a friend.
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace KorvelDomino::Hall {
class FindCustomerServiceRsp;
}
namespace KorvelDomino::User {
class CustomerServicePlayerInfo;
}
namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Game::Hall {

// The account's gender as its sprite in the common atlas is named.
enum class Sex : int32_t { None = 0, Male = 1, Female = 2, Unknow = 3 };
const char* SexName(int32_t sex);

class CusSerWindow;

// One entry; its parts are found below it by name.
class CusSerItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr int kNameLimit = 9;
  static constexpr int kSignLimit = 150;
  static constexpr int32_t kAddFriendNormal = 1;
  static constexpr int32_t kAddClick = 10160;

  void Setup(CusSerWindow* window);
  // None: the entry hides.
  void SetData(const KorvelDomino::User::CustomerServicePlayerInfo* info);
  void OnAddClick();

  engine::Weak<engine::Button> AddBtn;
  engine::Weak<engine::GameObject> Grey;
  engine::Weak<engine::GameObject> HeadImage;
  engine::Weak<engine::GameObject> Frame;
  engine::Weak<Trelm::UGUIPro::TextPro> ID;
  // What the player wrote: emoji texts in their player form (markup shown as written).
  engine::Weak<engine::Text> Name;
  engine::Weak<engine::Image> SexImage;
  engine::Weak<engine::Text> Sign;
  int32_t idx = -1;

 private:
  CusSerWindow* window_ = nullptr;
};

class CusSerWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<CusSerItem> _0CusSerItem;
  engine::Weak<CusSerItem> _1CusSerItem;
  engine::Weak<CusSerItem> _2CusSerItem;
  engine::Weak<Trelm::UGUIPro::TextPro> DescText;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(CusSerWindow* window);
};

class CusSerWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr size_t kEntries = 3;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  void SetData(const KorvelDomino::Hall::FindCustomerServiceRsp& answer);

  CusSerWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }
  CusSerItem* Entry(size_t i) const;

 private:
  void ShowNote();
  engine::Weak<CusSerWindowDataComponent> mDataComponent;
  // (languageId, content) of the last answer.
  std::vector<std::pair<int32_t, std::string>> notes_;
};

}  // namespace Game::Hall
