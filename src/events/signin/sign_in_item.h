#pragma once
// One day slot of the seven-day sign page: the day, its reward amount (day 7 shows two, gold
// first), the signed mark, and for today's slot the glow, the bright plate and the click that
// collects (once: the click goes with it). Fields are child paths of the slot's template
// ("imageBg", "textDay", "textNumber", "alreadySignIn", "signEffect"; "textNumber" has the child
// "TextNumber" for day 7's second amount). Main thread only.
#include <functional>

#include "engine/object.h"
#include "events/signin/event_sign_records.h"
#include "ui/framework/binding_component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class SignInItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/EventDailySign/EventDailySign";
  static constexpr int32_t kLastDay = 7;
  // Gold, which day 7 shows first.
  static constexpr int32_t kGoldId = 1;

  engine::Weak<engine::Image> imageBg;
  engine::Weak<Trelm::UGUIPro::TextPro> textDay;
  engine::Weak<Trelm::UGUIPro::TextPro> textNumber;
  engine::Weak<Trelm::UGUIPro::TextPro> textNumberSecond;
  engine::Weak<engine::GameObject> alreadySignIn;
  engine::Weak<engine::GameObject> signEffect;
  // Sends the day's sign; set by the page.
  std::function<void()> clickCollect;

  void Bind();
  void SetItemData(const SignListInfo* info, const UserSignInfo& userSignInfo);
  // Takes the click away from the slot (nothing when it has none).
  void RemoveButtonCompnent();
  void ShowNormalLook();
  // Whether the slot can be clicked now.
  bool Clickable() const;
  int32_t day() const { return day_; }

 private:
  int32_t day_ = 0;
};

void RegisterSignInItem();

}  // namespace Game::Hall
