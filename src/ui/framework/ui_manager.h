#pragma once
// The window manager: owns every window of the client. It opens a window by the name of its
// class, loads the template through the assets facade (the window configuration gives the
// path), instantiates it under the single UI root, attaches the window object and drives its
// lifecycle. It keeps the registry of created windows, the visible windows in the order they
// became visible, a first-in-first-out queue of windows shown one after another, and the
// single-mask rule (only the topmost visible window shows its background mask). Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/type_name.h"
#include "engine/object.h"
#include "ui/framework/window_config.h"
#include "ui/framework/window_registry.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
enum class TextAnchor;
}  // namespace engine

namespace Trelm::UIFramwork {

class WindowBase;
enum class SelectType : int32_t;

class UIManager {
 public:
  static constexpr const char* mWindowConfigPath = "Assets/GameData/GameHall/Data/CfgData/WindowConfig.asset";
  static constexpr const char* kLoadingWindow = "LoadingWindow";
  static constexpr const char* kForceUpdateWindow = "ForceUpdateWindow";

  using Callback = std::function<void()>;

  static UIManager& Instance();

  // Finds the UI root and camera ("GameMain/UIRoot", "GameMain/UICamera") and loads the
  // window configuration.
  void AutoInit();
  // Destroys every window (the loading and keep-open windows included) and clears the registry.
  void AutoRelease();
  // Per frame: OnUpdate of every visible window that asks for it, last shown first.
  void OnUpdate();

  // ---- opening ----
  template <class T>
  T* PopUpWindow();
  // By the runtime class of `window`; the object is used only when no window of its name is
  // registered.
  WindowBase* PopUpWindow(std::shared_ptr<WindowBase> window);
  // By class name: the registered window, or a new one from the window registry.
  WindowBase* VisibleWindow(const std::string& windowName);

  // ---- lookups ----
  // The registered window of that name, visible or hidden.
  WindowBase* GetWindw(const std::string& winName) const;
  // The first visible window of class T (hidden ones are not found).
  template <class T>
  T* GetWindw() const;
  int32_t VisibleWindowCount() const { return static_cast<int32_t>(mVisibleWindowList.size()); }
  // Fewer than 3 windows are visible.
  bool IsBackToHall() const { return mVisibleWindowList.size() < 3; }
  const std::vector<std::shared_ptr<WindowBase>>& VisibleWindows() const { return mVisibleWindowList; }
  const std::vector<std::shared_ptr<WindowBase>>& AllWindows() const { return mAllWindowList; }

  // ---- hiding and destroying ----
  void HideWindow(WindowBase* window);
  void HideWindow(const std::string& name);
  template <class T>
  void HideWindow() {
    HideWindow(core::ShortName<T>());
  }
  void DestroyWindow(WindowBase* window);
  void DestroyWindow(const std::string& wndName);
  template <class T>
  void DestroyWindow() {
    DestroyWindow(core::ShortName<T>());
  }
  // Empties the queue and destroys every window but the loading window (unless included),
  // the names in `filterWndlist` and keep-open windows.
  void DestroyAllWindow(bool isContainLoaing = false, const std::vector<std::string>* filterWndlist = nullptr);
  // Hides every visible window not named (none named: all), except keep-open windows.
  void CloseAllWindowExcept(const std::vector<std::string>& names);
  // The same, and "ForceUpdateWindow" is never hidden.
  void CloseAllDialogWindow(const std::vector<std::string>& names);

  // ---- the pop-up queue ----
  // Queues a new T with its show callback; with `single`, nothing is queued when a T waits.
  template <class T>
  void PushWindowToStack(PopStackCallback showCallBack = {}, bool single = false);
  // By class name through the window registry; false (logged) when no class has that name.
  bool PushWindowToStack(const std::string& windowName, PopStackCallback showCallBack, bool single = false);
  void StartPopFirstStackWindow();
  template <class T>
  void PushAndPopStackWindow(PopStackCallback showCallBack = {}, bool single = false) {
    PushWindowToStack<T>(std::move(showCallBack), single);
    StartPopFirstStackWindow();
  }
  // Shows the next queued window; false (and the queue stops) when it is empty.
  bool PopStackWindow();
  void PopNextStackWindow(WindowBase* windowBase);
  void ClearStackWindows() { mWindowStack.clear(); }
  // Removes the most recently queued T.
  template <class T>
  void ClearStackWindow();
  size_t StackWindowCount() const { return mWindowStack.size(); }
  bool StartPopStackWndStatus() const { return mStartPopStackWndStatus; }

  // ---- masks ----
  void SortWindowMaskVisible();
  // The visible window whose mask the single-mask rule shows: the first one the rule looks at
  // (transform, object and canvas present), replaced by any later one with an active mask
  // object and a higher sorting order, or an equal order and a higher sibling index.
  WindowBase* MaskHolder() const;
  void SetLastWindowMaskVisible(bool isVisible);

  // ---- templates ----
  engine::GameObject* TempLoadWindow(const std::string& wndName, engine::Transform* parent = nullptr);

  // ---- shortcuts ----
  WindowBase* ShowUISelect(SelectType type, const std::string& content, Callback confrimCallback = {},
                           Callback cancelCallback = {}, const std::string& confrimTxt = "confirm",
                           const std::string& cancelTxt = "cancel", bool loadkey = true,
                           const std::string& title = "CommonTip", engine::TextAnchor aligment = DefaultAlignment());
  WindowBase* ShowUISpecifySelect(SelectType type, const std::string& content, Callback confrimCallback,
                                  Callback cancelCallback, const std::string& confrimTxt,
                                  const std::string& cancelTxt);
  void MakeSpecifyToast(const std::string& key, bool loadKey = true);
  void MakeSpecifyToast(int32_t key);
  void ShowToast(const std::string& key, const std::string& replaceStr1 = "", const std::string& replaceStr2 = "",
                 bool loadKey = true);
  // There is no end-effect window: nothing happens.
  void ShowEnd(bool isLudo, bool iswin);
  WindowBase* ShowReFreshUI(int32_t costCount, Callback confrimCallback, Callback cancelCallback,
                            const std::string& title, const std::string& content, bool loadkey);

  // Forgets every window, the queue and the configuration without running any window step
  // (the state of a fresh process).
  void ResetState();

  engine::Transform* UiRoot() const { return m_UiRoot.Get(); }
  engine::Camera* UICamera() const { return m_UICamera.Get(); }
  const std::shared_ptr<WindowCofnig>& WindowConfig() const { return mWindowConfig; }

 private:
  UIManager() = default;
  static engine::TextAnchor DefaultAlignment();

  std::shared_ptr<WindowBase> Find(const std::string& name) const;
  WindowBase* InitializeWindow(std::shared_ptr<WindowBase> windowBase, const std::string& wndName);
  WindowBase* ShowWindow(const std::string& winName);
  // The registered window of that name shown again, or a new one made by `make` and opened.
  WindowBase* Open(const std::string& name, const WindowFactory& make);
  // The queue continuation of hiding and destroying.
  void ContinueStack(WindowBase* window);
  void RemoveVisible(WindowBase* window);
  void Release(std::shared_ptr<WindowBase> window);
  void Enqueue(std::shared_ptr<WindowBase> window, const std::string& name, PopStackCallback showCallBack, bool single);
  template <class T>
  static std::shared_ptr<WindowBase> Make() {
    return std::make_shared<T>();
  }

  std::shared_ptr<WindowCofnig> mWindowConfig;
  engine::Weak<engine::Transform> m_UiRoot;
  engine::Weak<engine::Camera> m_UICamera;
  std::unordered_map<std::string, std::shared_ptr<WindowBase>> mAllWindowDic;
  std::vector<std::shared_ptr<WindowBase>> mAllWindowList;
  std::vector<std::shared_ptr<WindowBase>> mVisibleWindowList;
  std::vector<std::shared_ptr<WindowBase>> mWindowStack;
  bool mStartPopStackWndStatus = false;
  // Destroyed windows are kept until the next frame: a window may be destroyed from inside
  // one of its own handlers or tween callbacks.
  std::vector<std::shared_ptr<WindowBase>> mRetired;
};

}  // namespace Trelm::UIFramwork

#include "ui/framework/window_base.h"

namespace Trelm::UIFramwork {

template <class T>
T* UIManager::PopUpWindow() {
  static_assert(std::is_base_of_v<WindowBase, T>);
  return dynamic_cast<T*>(Open(core::ShortName<T>(), &Make<T>));
}

template <class T>
T* UIManager::GetWindw() const {
  const std::string& name = core::ShortName<T>();
  for (const auto& w : mVisibleWindowList)
    if (w && w->Name == name) return dynamic_cast<T*>(w.get());
  return nullptr;
}

template <class T>
void UIManager::PushWindowToStack(PopStackCallback showCallBack, bool single) {
  static_assert(std::is_base_of_v<WindowBase, T>);
  Enqueue(Make<T>(), core::ShortName<T>(), std::move(showCallBack), single);
}

template <class T>
void UIManager::ClearStackWindow() {
  const std::string& name = core::ShortName<T>();
  for (auto it = mWindowStack.rbegin(); it != mWindowStack.rend(); ++it) {
    if ((*it)->Name == name) {
      mWindowStack.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace Trelm::UIFramwork
