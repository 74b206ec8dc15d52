#pragma once
// The window that runs the update of one bundle module and shows its progress, and the small
// message box it uses. Both come from packaged templates named after their classes and live
// under the entry object's UIRoot, outside the window manager. The driver makes a visible
// window for AllGame at start-up and a hidden one per module of the background chain.
#include <functional>
#include <string>

#include "assets/asset_enums.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Trelm::AssetFramework {

class HotUpdaterManage;

class HotFixWindow : public engine::MonoBehaviour {
 public:
  static constexpr int MAX_RETRY_COUNT = 5;
  static constexpr float kRecheckDelay = 3.0f;

  HotFixWindow();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void UnPackBundle(BundleModuleEnum module);
  void HotFix(BundleModuleEnum module);
  void CheckVersion(BundleModuleEnum module);
  void CheckHotAsset(bool hot, BundleModuleEnum module);
  void StartDownLoad();
  void FinishHotFix();
  void StartUnPackAndHot(BundleModuleEnum module);
  void OnServerInfoError();
  void OnItemError(const std::string& names);
  void RecheckVersion();
  void OnClose();

  void SetModule(BundleModuleEnum module) { m_BundleModule = module; }
  BundleModuleEnum module() const { return m_BundleModule; }
  int retryCount() const { return m_RetryCount; }

  engine::Slider* m_ImageSlider = nullptr;
  engine::Text* m_DownSpeedText = nullptr;
  engine::Text* m_SliderTipsText = nullptr;
  engine::GameObject* m_HotNoticePanel = nullptr;
  engine::Text* m_HotContentTex = nullptr;
  float m_ElapsedTime = 0;
  std::function<void()> UpdateFinishCallBack;

 private:
  engine::Coroutine FinishRoutine();
  void SetSpeed(float megabytesPerSecond);

  int m_RetryCount = 0;
  HotUpdaterManage* m_Updater = nullptr;
  BundleModuleEnum m_BundleModule = BundleModuleEnum::AllGame;
  bool m_Listening = false;
};

// A new listener on one of its buttons replaces the earlier ones.
class HotFixPrompt : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Show(const std::string& title, const std::string& des, std::function<void()> confirmAction,
            std::function<void()> cancleAction, bool showConfirm, bool showCancel, bool isDestroy);
  void AddButtonClickListener(engine::Button* button, std::function<void()> action);

  engine::Text* m_Title = nullptr;
  engine::Text* m_Des = nullptr;
  engine::Button* m_ConfirmBtn = nullptr;
  engine::Button* m_CancleBtn = nullptr;
};

// Template readers of the two components (safe to call more than once).
void RegisterHotFixReaders();

}  // namespace Trelm::AssetFramework
