/*
 * Opens, shows, hides and destroys windows by name, and runs a queue that opens waiting windows
 * one after another. Open either shows the window already held under a name or builds a new one,
 * which then enters the name table, the list of all windows and the visible list. Hiding takes a
 * window off the visible list only; destroying takes it off all three and parks it until the next
 * OnUpdate. Both can advance the queue, and changes to the visible list are followed by a new sort
 * of the background masks. AutoInit has to run before the first window is opened, since it
 * supplies the path table, root and camera.
 */
#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <exception>

#include "assets/assets_manager.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/resources/scriptable_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_generator.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_define.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/window_base.h"
#include "ui/framework/window_templates.h"
#include "ui/ui_shaders.h"

namespace Trelm::UIFramwork {

namespace {

std::string ErrorText(const std::exception& e) { return e.what(); }

void ResetPlacement(engine::Transform* t) {
  t->SetLocalScale(engine::Vector3::one());
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetRotation(engine::Quaternion::identity());
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

UIManager& UIManager::Instance() {
  // Allocated once and not deleted, so no destructor of the manager runs at process exit.
  static UIManager* instance = new UIManager();
  return *instance;
}

engine::TextAnchor UIManager::DefaultAlignment() { return engine::TextAnchor::MiddleCenter; }

void UIManager::AutoInit() {
  UIShaders::Register();
  RegisterWindowTemplateReaders();
  RegisterFrameworkWindows();
  engine::SettingsRegistry::Register<WindowCofnig>();
  engine::GameObject* root = engine::GameObject::Find("GameMain/UIRoot");
  m_UiRoot = root ? root->transform() : nullptr;
  engine::GameObject* cam = engine::GameObject::Find("GameMain/UICamera");
  m_UICamera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  // The cast gives null when the asset is missing or of another type; InitializeWindow then logs
  // an error and opens nothing.
  mWindowConfig = std::dynamic_pointer_cast<WindowCofnig>(AssetsManager::Instance().LoadScriptbleObject(mWindowConfigPath));
}

void UIManager::AutoRelease() {
  // Must come before the tables are cleared: the walk goes through mAllWindowList and
  // DestroyWindow looks each name up in mAllWindowDic.
  DestroyAllWindow(false, nullptr);
  mAllWindowDic.clear();
  mAllWindowList.clear();
  // The windows kept by the destroy walk (loading, keep-open) leave the manager too, so none
  // is updated or counted as visible after the release.
  mVisibleWindowList.clear();
}

// Only drops the references; no window gets OnHide or OnDestroy, and no object is handed back to
// the assets manager.
void UIManager::ResetState() {
  mWindowConfig.reset();
  m_UiRoot.Reset();
  m_UICamera.Reset();
  mAllWindowDic.clear();
  mAllWindowList.clear();
  mVisibleWindowList.clear();
  mWindowStack.clear();
  mStartPopStackWndStatus = false;
  mRetired.clear();
}

void UIManager::OnUpdate() {
  // Windows destroyed since the last update are let go here, when the callbacks that destroyed
  // them have normally returned.
  mRetired.clear();
  // Walks backwards because an update may close windows. With three visible, if the update at
  // index 2 closes two of them, index 1 is out of range and skipped, and index 0 still runs. The
  // local shared pointer keeps the window alive during its own update.
  for (size_t i = mVisibleWindowList.size(); i-- > 0;) {
    if (i >= mVisibleWindowList.size()) continue;  // windows closed by an earlier update
    std::shared_ptr<WindowBase> w = mVisibleWindowList[i];
    if (w && w->AllowUpdate) w->OnUpdate();
  }
}

std::shared_ptr<WindowBase> UIManager::Find(const std::string& name) const {
  auto it = mAllWindowDic.find(name);
  return it == mAllWindowDic.end() ? nullptr : it->second;
}

// The factory runs only for a name not yet held. This outer catch covers an exception from the
// factory; InitializeWindow and ShowWindow catch their own.
WindowBase* UIManager::Open(const std::string& name, const WindowFactory& make) {
  try {
    if (Find(name)) return ShowWindow(name);
    return InitializeWindow(make ? make() : nullptr, name);
  } catch (const std::exception& e) {
    UiError(ErrorText(e));
    return nullptr;
  }
}

WindowBase* UIManager::PopUpWindow(std::shared_ptr<WindowBase> window) {
  if (!window) return nullptr;
  // The name comes from the dynamic class, so there is one window per class: if one is already
  // held, it is shown and returned, and the object passed in is dropped.
  const std::string name = core::ShortTypeName(typeid(*window));
  return Open(name, [&window] { return window; });
}

WindowBase* UIManager::VisibleWindow(const std::string& windowName) {
  return Open(windowName, [&windowName]() -> std::shared_ptr<WindowBase> {
    auto w = WindowRegistry::Create(windowName);
    if (!w) UiError("no window class named " + windowName);
    return w;
  });
}

WindowBase* UIManager::InitializeWindow(std::shared_ptr<WindowBase> windowBase, const std::string& wndName) {
  if (!windowBase) return nullptr;
  try {
    std::string path;
    if (mWindowConfig) {
      path = mWindowConfig->GetWindowPath(wndName);
    } else {
      UiError("WindowConfig no exits " + wndName + " Path GetPath fialed!");
    }
    // An empty path is not sent to the assets manager; it ends in the same error return as a
    // failed load.
    engine::GameObject* obj =
        path.empty() ? nullptr : AssetsManager::Instance().InstansObj(path, m_UiRoot.Get(), true, true, true);
    if (!obj) {
      UiError("没有加载到 " + wndName + "界面 请检查窗口名称是否正确");
      return nullptr;
    }
    ResetPlacement(obj->transform());
    windowBase->WindowObject = obj;
    windowBase->WindowTransform = obj->transform();
    if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->worldCamera = m_UICamera.Get();
    windowBase->Name = wndName;
    obj->transform()->SetAsLastSibling();

    // The object, transform and name are set by now, so the callbacks can use them. The window is
    // not in the tables yet: a lookup of its name from OnAwake or OnShow does not find it.
    windowBase->OnAwake();
    windowBase->SetVisible(true);
    windowBase->OnShow();

    // Open found no window of this name, so one found now can have been registered while the
    // callbacks above ran. The newer window takes its place.
    if (auto old = Find(wndName)) {
      if (old->WindowObject) AssetsManager::Instance().ReleaseObj(old->WindowObject.Get(), true, 0, true);
      mAllWindowDic.erase(wndName);
      std::erase(mAllWindowList, old);
      std::erase(mVisibleWindowList, old);
      UiError("mAllWindow Dic Alread Contains key:" + wndName);
      Release(old);
    }
    mAllWindowDic[wndName] = windowBase;
    mAllWindowList.push_back(windowBase);
    mVisibleWindowList.push_back(windowBase);
    SortWindowMaskVisible();
    return windowBase.get();
  } catch (const std::exception& e) {
    UiError(ErrorText(e));
    return nullptr;
  }
}

WindowBase* UIManager::ShowWindow(const std::string& winName) {
  try {
    std::shared_ptr<WindowBase> w = Find(winName);
    if (!w) {
      UiError(winName + "窗口不存在,无法显示 建议使用 PopUpWnd() 方法进行弹出");
      return nullptr;
    }
    if (engine::GameObject* obj = w->WindowObject.Get()) {
      if (!w->Visible) {
        mVisibleWindowList.push_back(w);
        // Last in the visible list and last among its siblings, a window shown again comes back in
        // front of those with an equal sorting order.
        obj->transform()->SetAsLastSibling();
        w->SetVisible(true);
      }
      // Already on screen, the show runs again (tween and show count). The masks are sorted
      // after the show: its tween sets the window's own mask, which only the holder keeps.
      w->OnShow();
      SortWindowMaskVisible();
    }
    return w.get();
  } catch (const std::exception& e) {
    UiError(ErrorText(e));
    return nullptr;
  }
}

WindowBase* UIManager::GetWindw(const std::string& winName) const { return Find(winName).get(); }

void UIManager::RemoveVisible(WindowBase* window) {
  std::erase_if(mVisibleWindowList, [window](const std::shared_ptr<WindowBase>& w) { return w.get() == window; });
}

void UIManager::HideWindow(WindowBase* window) {
  if (!window) return;
  try {
    if (window->Visible) {
      // Leaves the visible list before the masks are sorted, so that the mask can pass to a window
      // that stays. The name table still holds the window, and a later Open shows the same object
      // again.
      RemoveVisible(window);
      window->SetVisible(false);
      SortWindowMaskVisible();
      window->OnHide();
    }
    // Outside the Visible test, so a queued window that was already hidden can still let the next
    // one in.
    ContinueStack(window);
  } catch (const std::exception& e) {
    UiError(ErrorText(e));
  }
}

void UIManager::HideWindow(const std::string& name) { HideWindow(Find(name).get()); }

void UIManager::ContinueStack(WindowBase* window) {
  if (mStartPopStackWndStatus && window && window->PopStack) {
    // Cleared before the pop so that one window advances the queue once: hiding it and then
    // destroying it opens one successor, not two.
    window->PopStack = false;
    PopStackWindow();
  }
}

void UIManager::DestroyWindow(WindowBase* window) {
  if (!window) return;
  // Keep the object alive through its own destroy steps.
  std::shared_ptr<WindowBase> keep = Find(window->Name);
  // A window the manager does not hold under its name still gets the steps below, but the tables
  // stay untouched and it is not retired.
  if (keep.get() != window) keep = nullptr;
  try {
    if (keep) {
      // Taken out before OnHide and OnDestroy run, so opening the same name from those callbacks
      // builds a new window instead of showing the one being destroyed.
      mAllWindowDic.erase(window->Name);
      std::erase(mAllWindowList, keep);
      RemoveVisible(window);
      SortWindowMaskVisible();
      window->SetVisible(false);
    }
    window->OnHide();
    window->OnDestroy();
    if (window->WindowObject) AssetsManager::Instance().ReleaseObj(window->WindowObject.Get(), true, 0, true);
    ContinueStack(window);
  } catch (const std::exception& e) {
    UiError(ErrorText(e));
  }
  // Placed after the catch, so a held window is retired even when one of its callbacks threw.
  if (keep) Release(std::move(keep));
}

void UIManager::DestroyWindow(const std::string& wndName) { DestroyWindow(Find(wndName).get()); }

void UIManager::Release(std::shared_ptr<WindowBase> window) {
  window->EndLife();
  // Parked rather than freed, because the caller may be a method of this very window.
  mRetired.push_back(std::move(window));
}

void UIManager::DestroyAllWindow(bool isContainLoaing, const std::vector<std::string>* filterWndlist) {
  // Emptied first: otherwise destroying a window opened from the queue would make ContinueStack
  // open the next one in the middle of the walk.
  mWindowStack.clear();
  for (size_t i = mAllWindowList.size(); i-- > 0;) {
    // One destroy can remove further windows, so the index is checked against the current size.
    if (i >= mAllWindowList.size()) continue;
    std::shared_ptr<WindowBase> w = mAllWindowList[i];
    if (!w) continue;
    if (!isContainLoaing && w->Name == kLoadingWindow) continue;
    if (filterWndlist && Contains(*filterWndlist, w->Name)) continue;
    if (w->mKeepOpen) continue;
    DestroyWindow(w->Name);
  }
}

// Collects first and hides afterwards, because HideWindow changes mVisibleWindowList. A window
// that the queue opens meanwhile is not in the copy and stays. mKeepOpen is read just before each
// hide, so a change made by an earlier OnHide counts.
void UIManager::CloseAllWindowExcept(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<WindowBase>> toHide;
  for (const auto& w : mVisibleWindowList)
    if (w && !Contains(names, w->Name)) toHide.push_back(w);
  for (const auto& w : toHide)
    if (!w->mKeepOpen) HideWindow(w.get());
}

void UIManager::CloseAllDialogWindow(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<WindowBase>> toHide;
  for (const auto& w : mVisibleWindowList)
    if (w && !Contains(names, w->Name) && w->Name != kForceUpdateWindow) toHide.push_back(w);
  for (const auto& w : toHide)
    if (!w->mKeepOpen) HideWindow(w.get());
}

void UIManager::Enqueue(std::shared_ptr<WindowBase> window, const std::string& name, PopStackCallback showCallBack,
                        bool single) {
  if (single) {
    // Compares with waiting entries only; a window of that name already on screen does not prevent
    // queueing.
    for (const auto& w : mWindowStack) {
      if (w->Name == name) {
        UiColorLog(LogColor::Magenta, name + " 压堆栈去重");
        return;
      }
    }
  }
  window->Name = name;
  window->PopStackListener = std::move(showCallBack);
  mWindowStack.push_back(std::move(window));
}

// True means the class is registered, also when `single` dropped the entry as a duplicate.
bool UIManager::PushWindowToStack(const std::string& windowName, PopStackCallback showCallBack, bool single) {
  auto window = WindowRegistry::Create(windowName);
  if (!window) {
    UiError("no window class named " + windowName);
    return false;
  }
  Enqueue(std::move(window), windowName, std::move(showCallBack), single);
  return true;
}

// Pushing alone opens nothing; this starts the run. While it lasts further calls do nothing, and
// entries pushed meanwhile wait their turn.
void UIManager::StartPopFirstStackWindow() {
  if (mStartPopStackWndStatus) return;
  mStartPopStackWndStatus = true;
  PopStackWindow();
}

bool UIManager::PopStackWindow() {
  // An entry that cannot be opened is dropped and the next one is tried, so a broken window
  // never stalls the queue.
  while (!mWindowStack.empty()) {
    std::shared_ptr<WindowBase> entry = mWindowStack.front();
    // First in, first out. The entry leaves before Open runs, so a pop triggered by the window's
    // callbacks starts at the following one. With A, B, C queued and B lacking a template, closing
    // A drops B and opens C.
    mWindowStack.erase(mWindowStack.begin());
    PopStackCallback callback = std::move(entry->PopStackListener);
    entry->PopStackListener = nullptr;
    WindowBase* shown = Open(entry->Name, [&entry] { return entry; });
    if (!shown) continue;
    // Set on the window returned, not on the entry: when the name was already held, Open gives the
    // existing window. The listener is called once and then cleared.
    shown->PopStack = true;
    shown->PopStackListener = callback;
    if (shown->PopStackListener) shown->PopStackListener(shown);
    shown->PopStackListener = nullptr;
    return true;
  }
  // The queue has run dry, so the next StartPopFirstStackWindow can begin a new run.
  mStartPopStackWndStatus = false;
  return false;
}

void UIManager::PopNextStackWindow(WindowBase* windowBase) {
  if (windowBase) ContinueStack(windowBase);
}

namespace {
// The windows the single-mask rule looks at.
bool TakesPartInMaskRule(const std::shared_ptr<WindowBase>& w) {
  return w && w->WindowTransform && w->WindowObject && w->Canvas;
}
}  // namespace

void UIManager::SortWindowMaskVisible() {
  if (!UIDefine::SingleMask()) return;
  WindowBase* holder = MaskHolder();
  // The holder's mask is not hidden first: that would stop the fade-in of its show.
  for (const auto& w : mVisibleWindowList)
    if (TakesPartInMaskRule(w) && w.get() != holder) w->SetMaskVisible(false);
  if (holder) holder->SetMaskVisible(true);
}

// The first window taking part becomes the candidate whatever its mask; a later one needs an
// active mask and a higher order, or the same order and a higher sibling index. Take A (order 100,
// sibling 3), B (100, 5) and C (200, 6, mask off): B beats A on the sibling index, C is passed
// over, and B is the holder. Null when no window takes part.
WindowBase* UIManager::MaskHolder() const {
  WindowBase* candidate = nullptr;
  int32_t order = 0;
  int siblingIndex = 0;
  for (const auto& w : mVisibleWindowList) {
    if (!TakesPartInMaskRule(w)) continue;
    const int32_t o = w->Canvas->sortingOrder;
    const int s = w->WindowTransform->GetSiblingIndex();
    if (!candidate) {
      candidate = w.get();
    } else {
      engine::GameObject* mask = w->mUIMask ? w->mUIMask->gameObject() : nullptr;
      if (!mask || !mask->activeSelf()) continue;
      if (!(o > order || (o == order && s > siblingIndex))) continue;
      candidate = w.get();
    }
    order = o;
    siblingIndex = s;
  }
  return candidate;
}

void UIManager::SetLastWindowMaskVisible(bool isVisible) {
  if (!UIDefine::SingleMask() || mVisibleWindowList.size() <= 1) return;
  // The back of the list is the window shown most recently, which need not be the one with the
  // highest sorting order.
  if (auto& last = mVisibleWindowList.back()) last->SetMaskVisible(isVisible);
}

// The object enters none of the manager's tables, so no window callbacks run and DestroyAllWindow
// does not reach it; releasing it is up to the caller.
engine::GameObject* UIManager::TempLoadWindow(const std::string& wndName, engine::Transform*) {
  std::string path = mWindowConfig ? mWindowConfig->GetWindowPath(wndName) : std::string();
  if (path.empty()) return nullptr;
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(path, m_UiRoot.Get(), true, true, true);
  if (obj) ResetPlacement(obj->transform());
  return obj;
}

}  // namespace Trelm::UIFramwork
