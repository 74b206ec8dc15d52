#pragma once
// The window that says which Android permissions the game is about to ask for, and why,
// before the system dialog shows. Accept hides it and then runs the confirm action; Close only
// hides it.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PermissionWindow;

class PermissionWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> nameTextPro;
  engine::Weak<engine::Text> ExplainTextPro;
  engine::Weak<engine::GameObject> WriteObj;
  engine::Weak<engine::GameObject> ReadObj;
  engine::Weak<engine::GameObject> VideoObj;
  engine::Weak<engine::GameObject> LineObj;
  engine::Weak<engine::Button> AcceptButton;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::RectTransform> CenterBg;
  void GeneratorListener(PermissionWindow* window);
};

// The Android permission names and the share targets of the share and permission code.
struct PermissionDefine {
  static constexpr const char* WriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* ReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr const char* RecordAudio = "android.permission.RECORD_AUDIO";
};

struct ShareDefine {
  static constexpr const char* FacebookPackage = "com.facebook.katana";
  static constexpr const char* FacebookShareTarget = "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias";
  static constexpr const char* MessengerPackage = "com.facebook.orca";
  static constexpr const char* MessengerShareTarget = "com.facebook.messenger.intents.ShareIntentHandler";
  static constexpr const char* WhatsAppPackage = "com.whatsapp";
  static constexpr const char* WhatsAppShareTarget = "com.whatsapp.contact.picker.ContactPicker";
  static constexpr const char* FacebookScheme = "fbauth2://";
  static constexpr const char* MessengerScheme = "fb-messenger-api://";
  static constexpr const char* WhatsAppScheme = "Whatsapp://";
};

class PermissionWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  // Fills the window, opened before through the window manager.
  void SetPermissionInfo(const std::vector<std::string>& permissions, const std::string& titleKey,
                         const std::string& explainKey, std::function<void()> onAccept);
  void OnAcceptButtonClick();
  void OnCloseButtonClick();

  PermissionWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }
  std::function<void()> onAccept;

 private:
  engine::Weak<PermissionWindowDataComponent> mDataComponent;
};

namespace device {
// Registers the device layer's windows by class name and their data components' template
// readers. Safe to call again.
void RegisterDeviceWindows();
}  // namespace device
