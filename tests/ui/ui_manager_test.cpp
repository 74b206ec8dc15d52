/*
 * Drives UIManager through opening, hiding, queueing and destroying windows, and checks which are
 * visible, in what order, and which one shows its mask. The templates must be set up by StartWith
 * or Start before a window is opened. The tests then act through ui() and read the outcome from
 * the manager's lists, the mask holder and a shared journal in which the test windows note their
 * calls. Fades and the removal of destroyed objects need time to pass, hence the Run and Frame
 * calls between steps.
 */
#include "ui/framework/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/trelm_ui_main.h"
#include "ui/framework/ui_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"
#include "ui/test_windows.h"
#include "ui/ui_shaders.h"
#include "ui/window_fixture.h"

namespace {

using namespace Trelm::UIFramwork;
using uiframeworktest::TemplateSpec;
using Names = std::vector<std::string>;

class UIManagerTest : public uiframeworktest::WindowTest {
 protected:
  // The journal is shared between tests, so entries left by an earlier one are dropped first.
  UIManagerTest() { uiwin::Journal().clear(); }
  // The number beside a name becomes the sorting order of that window's canvas. Mid has an
  // inactive mask and NoGroup lacks its canvas group. uiwin::Missing has no template here, and the
  // tests expect its opening to fail.
  void StartWith(std::vector<TemplateSpec> extra = {}) {
    std::vector<TemplateSpec> specs = {
        {"PopA", 150}, {"PopB", 120}, {"PopC", 150}, {"Full", 5},    TemplateSpec("Mid", 150).InactiveMask(),
        {"Stay", 130}, {"PassWindow", 150}, {"ForceUpdateWindow", 160}, {"Ticking", 110}, {"Broken", 150},
        TemplateSpec("NoGroup", 150).NoRootGroup(),
    };
    specs.insert(specs.end(), extra.begin(), extra.end());
    Start(specs);
  }
};

TEST_F(UIManagerTest, OnlyTheTopmostVisibleWindowShowsItsMask) {
  StartWith();
  struct Row {
    const char* what;
    std::function<void(UIManager&)> open;
    const char* holder;
  };
  // Canvas order decides first and sibling position second. PopA at 150 beats PopB at 120
  // whichever opened first, while PopA and PopC, both at 150, leave the mask to the one shown
  // last. Mid is at 150 too, but its mask is inactive, so PopB keeps it at 120.
  const Row rows[] = {
      {"120 then 150", [](UIManager& m) { m.PopUpWindow<uiwin::PopB>(); m.PopUpWindow<uiwin::PopA>(); }, "PopA"},
      {"150 then 120", [](UIManager& m) { m.PopUpWindow<uiwin::PopA>(); m.PopUpWindow<uiwin::PopB>(); }, "PopA"},
      {"equal orders, later sibling", [](UIManager& m) { m.PopUpWindow<uiwin::PopA>(); m.PopUpWindow<uiwin::PopC>(); }, "PopC"},
      {"equal orders, other way", [](UIManager& m) { m.PopUpWindow<uiwin::PopC>(); m.PopUpWindow<uiwin::PopA>(); }, "PopA"},
      {"re-shown window goes last",
       [](UIManager& m) {
         // Showing PopA again makes it the last sibling, so at equal order it wins the mask back
         // from PopC.
         m.PopUpWindow<uiwin::PopA>();
         m.PopUpWindow<uiwin::PopC>();
         m.HideWindow<uiwin::PopA>();
         m.PopUpWindow<uiwin::PopA>();
       },
       "PopA"},
      {"inactive mask never takes it", [](UIManager& m) { m.PopUpWindow<uiwin::PopB>(); m.PopUpWindow<uiwin::Mid>(); }, "PopB"},
      {"hiding the top hands it down",
       [](UIManager& m) {
         m.PopUpWindow<uiwin::PopB>();
         m.PopUpWindow<uiwin::PopA>();
         m.HideWindow<uiwin::PopA>();
       },
       "PopB"},
      {"destroying the top hands it down",
       [](UIManager& m) {
         // The mask moves on within the destroying call: PopB is expected to hold it before a
         // frame has run.
         m.PopUpWindow<uiwin::PopB>();
         m.PopUpWindow<uiwin::PopA>();
         m.DestroyWindow<uiwin::PopA>();
       },
       "PopB"},
      {"the lower one hidden and shown again",
       [](UIManager& m) {
         // Shown again, PopB is the last sibling, yet 120 is still below 150 and PopA keeps the
         // mask.
         m.PopUpWindow<uiwin::PopA>();
         m.PopUpWindow<uiwin::PopB>();
         m.HideWindow<uiwin::PopB>();
         m.PopUpWindow<uiwin::PopB>();
       },
       "PopA"},
      {"the visible lower one opened again",
       [](UIManager& m) {
         // Opening a visible window runs its show once more, which must not light the lower
         // window's mask.
         m.PopUpWindow<uiwin::PopA>();
         m.PopUpWindow<uiwin::PopB>();
         m.PopUpWindow<uiwin::PopB>();
       },
       "PopA"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.open(ui());
    EXPECT_EQ(MaskHolder(), r.holder);
    // The show fades do not bring a hidden mask back.
    Run(0.5f);
    EXPECT_EQ(MaskHolder(), r.holder);
    // The rows share one manager, so each has to leave it empty. Windows that stay open by their
    // own setting, such as Stay, would survive this call, so no row here opens one.
    ui().DestroyAllWindow(true);
    Frame();
    ASSERT_TRUE(ui().AllWindows().empty());
  }
}

TEST_F(UIManagerTest, TheMaskHoldersMaskFadesInAsItsShowAsks) {
  StartWith();
  // The expectations below hold under the single mask rule, so the settings must have switched it
  // on.
  ASSERT_TRUE(UIDefine::SingleMask());
  struct Row {
    const char* what;
    std::function<WindowBase*(UIManager&)> open;
  };
  const Row rows[] = {
      {"the first pop-up", [](UIManager& m) -> WindowBase* { return m.PopUpWindow<uiwin::PopA>(); }},
      {"a higher pop-up over a lower one",
       [](UIManager& m) -> WindowBase* {
         m.PopUpWindow<uiwin::PopB>();
         return m.PopUpWindow<uiwin::PopA>();
       }},
      {"a pop-up shown again",
       [](UIManager& m) -> WindowBase* {
         m.PopUpWindow<uiwin::PopA>();
         m.HideWindow<uiwin::PopA>();
         return m.PopUpWindow<uiwin::PopA>();
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    WindowBase* w = r.open(ui());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MaskHolder(), w->Name);
    // The fade starts at 0.8 and not at 0: it is still between 0.8 and 1 after Run(0.1f) and has
    // reached 1 after 0.4 in total.
    EXPECT_FLOAT_EQ(w->mUIMask->alpha, 0.8f);
    Run(0.1f);
    EXPECT_GT(w->mUIMask->alpha, 0.8f);
    EXPECT_LT(w->mUIMask->alpha, 1.0f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(w->mUIMask->alpha, 1.0f);
    // In the second row PopB is still visible under PopA, and its mask has to be at 0 even after
    // its own show fade has had time to end.
    for (const auto& other : ui().VisibleWindows())
      if (other.get() != w) EXPECT_FLOAT_EQ(other->mUIMask->alpha, 0.0f) << other->Name;
    ui().DestroyAllWindow(true);
    Frame();
  }
}

TEST_F(UIManagerTest, OnHookEmptyIsTheWindowsUpdate) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  ASSERT_NE(a, nullptr);
  // Opening has already written Awake and Show, so they are cleared to leave just what OnHookEmpty
  // causes.
  uiwin::Journal().clear();
  a->OnHookEmpty();
  EXPECT_EQ(uiwin::Journal(), Names{"PopA.Update"});
}

TEST_F(UIManagerTest, OpeningAVisibleWindowShowsItAgainWithoutASecondEntry) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(uiwin::Journal(), (Names{"PopA.Awake", "PopA.Show"}));
  // The count rises with each show, even of a window that is already visible, but one hide sets it
  // to 0 instead of taking one off: 1, 2, then 0.
  EXPECT_EQ(a->mShowCount, 1);
  EXPECT_EQ(ui().PopUpWindow<uiwin::PopA>(), a);
  EXPECT_EQ(a->mShowCount, 2);
  EXPECT_EQ(VisibleNames(), Names{"PopA"});
  EXPECT_EQ(uiwin::Journal().back(), "PopA.Show");

  ui().HideWindow(a);
  EXPECT_EQ(a->mShowCount, 0);
  EXPECT_FALSE(a->Visible);
  EXPECT_FALSE(a->WindowObject->activeSelf());
  EXPECT_EQ(ui().GetWindw("PopA"), a);
  // By name, the registered (hidden) window comes back with the same object.
  EXPECT_EQ(ui().VisibleWindow("PopA"), a);
  EXPECT_TRUE(a->WindowObject->activeSelf());
  EXPECT_EQ(a->mShowCount, 1);
}

TEST_F(UIManagerTest, WindowsAreAttachedUnderTheUIRootWithTheirCanvasOnTheUICamera) {
  StartWith();
  auto* b = ui().PopUpWindow<uiwin::PopB>();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name, "PopA");
  EXPECT_EQ(a->WindowTransform->parent(), uiRoot->transform());
  EXPECT_EQ(a->Canvas->worldCamera.Get(), uiCamera->GetComponent<engine::Camera>());
  EXPECT_EQ(a->Canvas->sortingOrder, 150);
  // Sibling position follows the latest show. PopA starts out after PopB; once PopB is hidden and
  // shown again it moves past PopA, and the list of visible names changes in step.
  EXPECT_GT(a->WindowTransform->GetSiblingIndex(), b->WindowTransform->GetSiblingIndex());
  ui().HideWindow(b);
  ui().PopUpWindow<uiwin::PopB>();
  EXPECT_GT(b->WindowTransform->GetSiblingIndex(), a->WindowTransform->GetSiblingIndex());
  EXPECT_EQ(VisibleNames(), (Names{"PopA", "PopB"}));
}

TEST_F(UIManagerTest, StartingTheFrameworkMakesTheGamesShadersKnown) {
  StartWith();
  // The test registers no shader itself, so a successful lookup means that the start did it.
  auto grey = engine::Shader::Find(UIShaders::kUIGrey);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->name(), "UI/UIGrey");
  EXPECT_TRUE(engine::Material(grey).IsGrey()) << "drawn grey";
  auto text = engine::Shader::Find(UIShaders::kTextPro);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), "TextPro/Text");
  EXPECT_FALSE(engine::Material(text).IsGrey());
}

TEST_F(UIManagerTest, TheGenericGetterMissesAHiddenWindowThatTheNameFinds) {
  StartWith();
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  EXPECT_EQ(ui().GetWindw<uiwin::PopA>(), a);
  ui().HideWindow<uiwin::PopA>();
  // A null from the typed getter does not prove that the window was never created, since it also
  // answers null for a hidden one. The lookup by name returns null only for PopB, which was not
  // opened.
  EXPECT_EQ(ui().GetWindw<uiwin::PopA>(), nullptr);
  EXPECT_EQ(ui().GetWindw("PopA"), a);
  EXPECT_EQ(ui().GetWindw("PopB"), nullptr);
}

TEST_F(UIManagerTest, QueuedPopUpsShowOneAfterAnother) {
  StartWith();
  std::vector<std::string> shown;
  auto record = [&](WindowBase* w) { shown.push_back(w->Name); };
  // Nothing from the queue is showing yet, so PopA opens within this call and its callback runs.
  // PopB then has to wait, and the count of 1 below is PopB alone, because an opened window has
  // left the queue.
  ui().PushAndPopStackWindow<uiwin::PopA>(record);
  ui().PushAndPopStackWindow<uiwin::PopB>(record);
  ui().PushAndPopStackWindow<uiwin::PopB>(record, true);  // already waiting: not queued again
  EXPECT_EQ(shown, Names{"PopA"});
  EXPECT_EQ(VisibleNames(), Names{"PopA"});
  EXPECT_EQ(ui().StackWindowCount(), 1u);
  auto* a = ui().GetWindw("PopA");
  // PopStack is set on a window that the queue opened and is cleared when it closes. The listener
  // is already empty after its one call.
  EXPECT_TRUE(a->PopStack);
  EXPECT_FALSE(a->PopStackListener);

  // Hiding is enough to advance the queue: PopB opens inside this call, with no frame in between.
  // The status stays true although nothing is waiting, because PopB itself is still open.
  ui().HideWindow<uiwin::PopA>();
  EXPECT_EQ(shown, (Names{"PopA", "PopB"}));
  EXPECT_EQ(VisibleNames(), Names{"PopB"});
  EXPECT_FALSE(a->PopStack);
  EXPECT_TRUE(ui().StartPopStackWndStatus());

  // The last one closing empties the queue and stops it.
  ui().DestroyWindow<uiwin::PopB>();
  EXPECT_FALSE(ui().StartPopStackWndStatus());
  EXPECT_TRUE(VisibleNames().empty());

  // A window opened directly is no part of the queue: closing it pops nothing.
  ui().PushWindowToStack<uiwin::PopC>(record);
  ui().PopUpWindow<uiwin::PopA>();
  ui().HideWindow<uiwin::PopA>();
  // PopC is still waiting: PushWindowToStack only queues, and neither that call nor the closing of
  // PopA starts the queue.
  EXPECT_EQ(ui().StackWindowCount(), 1u);
  ui().ClearStackWindow<uiwin::PopC>();
  EXPECT_EQ(ui().StackWindowCount(), 0u);
}

TEST_F(UIManagerTest, AQueuedWindowThatCannotOpenIsSkipped) {
  StartWith();
  std::vector<std::string> shown;
  auto record = [&](WindowBase* w) { shown.push_back(w->Name); };
  ui().PushWindowToStack<uiwin::Missing>(record);
  ui().PushWindowToStack<uiwin::Broken>(record);
  ui().PushWindowToStack<uiwin::PopA>(record);
  ui().PushWindowToStack<uiwin::Missing>(record);
  // Nothing opens before this call. Missing and Broken fail, are logged and dropped without their
  // callbacks, and the same call goes on to PopA. The second Missing stays queued behind it.
  ui().StartPopFirstStackWindow();
  EXPECT_EQ(shown, Names{"PopA"});
  EXPECT_TRUE(log.Contains("没有加载到 Missing界面 请检查窗口名称是否正确"));
  EXPECT_TRUE(log.Contains("Broken cannot start"));
  EXPECT_EQ(ui().GetWindw("Missing"), nullptr);
  EXPECT_EQ(ui().GetWindw("Broken"), nullptr);

  // Closing PopA brings up the last Missing, which fails as well. The queue must end empty and
  // stopped instead of waiting for a window that will not open.
  ui().HideWindow<uiwin::PopA>();
  EXPECT_EQ(ui().StackWindowCount(), 0u);
  EXPECT_FALSE(ui().StartPopStackWndStatus());
  EXPECT_FALSE(ui().PopStackWindow());
}

TEST_F(UIManagerTest, DestroyAllKeepsTheLoadingWindowKeepOpenWindowsAndListedNames) {
  StartWith();
  // Called twice. LoadingWindow and Stay survive the first round, so the second one merely shows
  // them again, while the others are created anew.
  auto openAll = [&] {
    ui().PopUpWindow<LoadingWindow>();
    ui().PopUpWindow<uiwin::Stay>();
    ui().PopUpWindow<uiwin::PopA>();
    ui().PopUpWindow<uiwin::PopB>();
    ui().PopUpWindow<uiwin::Full>();
    ui().HideWindow<uiwin::Full>();  // hidden windows are destroyed too
  };
  openAll();
  // The waiting entry checks that the queue is emptied too, and that PopC does not open while the
  // other windows are closing.
  ui().PushWindowToStack<uiwin::PopC>();
  ui().DestroyAllWindow(false, nullptr);
  EXPECT_EQ(VisibleNames(), (Names{"LoadingWindow", "Stay"}));
  EXPECT_EQ(ui().AllWindows().size(), 2u);
  EXPECT_EQ(ui().StackWindowCount(), 0u);
  // Destroyed last-created first.
  Names destroyed;
  for (const auto& j : uiwin::Journal())
    if (j.ends_with(".Destroy")) destroyed.push_back(j);
  // Full comes first although it was hidden, because it was created last.
  EXPECT_EQ(destroyed, (Names{"Full.Destroy", "PopB.Destroy", "PopA.Destroy"}));

  openAll();
  // Passing true gives up the loading window as well. Stay remains by its own setting and PopB
  // because it is listed.
  const std::vector<std::string> keep = {"PopB"};
  ui().DestroyAllWindow(true, &keep);
  EXPECT_EQ(VisibleNames(), (Names{"Stay", "PopB"}));
  EXPECT_EQ(ui().GetWindw("LoadingWindow"), nullptr);
  Frame();
  // Once the frame has passed, the root is left with just the objects of Stay and PopB.
  EXPECT_EQ(uiRoot->transform()->childCount(), 2);
}

TEST_F(UIManagerTest, CloseAllDialogsKeepsTheForceUpdateWindowAndKeepOpenWindows) {
  StartWith();
  // Elements of a braced list are evaluated left to right, so the windows open in the written
  // order, which the visible names below depend on.
  for (auto* w : std::initializer_list<WindowBase*>{ui().PopUpWindow<uiwin::PopA>(), ui().PopUpWindow<uiwin::Stay>(),
                                                    ui().PopUpWindow<uiwin::ForceUpdateWindow>(),
                                                    ui().PopUpWindow<uiwin::PopB>()})
    ASSERT_NE(w, nullptr);
  ui().CloseAllDialogWindow({});
  EXPECT_EQ(VisibleNames(), (Names{"Stay", "ForceUpdateWindow"}));
  EXPECT_NE(ui().GetWindw("PopA"), nullptr);  // hidden, not destroyed

  ui().PopUpWindow<uiwin::PopA>();
  ui().PopUpWindow<uiwin::PopB>();
  // ForceUpdateWindow survived CloseAllDialogWindow but does not survive this call, which spares
  // the listed names and windows that stay open by their own setting.
  ui().CloseAllWindowExcept({"PopB"});
  EXPECT_EQ(VisibleNames(), (Names{"Stay", "PopB"}));
  ui().CloseAllWindowExcept({});
  EXPECT_EQ(VisibleNames(), Names{"Stay"});
}

TEST_F(UIManagerTest, BackToHallWithFewerThanThreeVisibleWindows) {
  StartWith();
  // The answer changes between two and three visible windows: none, one and two give true, three
  // gives false.
  EXPECT_TRUE(ui().IsBackToHall());
  ui().PopUpWindow<uiwin::PopA>();
  EXPECT_TRUE(ui().IsBackToHall());
  ui().PopUpWindow<uiwin::PopB>();
  EXPECT_EQ(ui().VisibleWindowCount(), 2);
  EXPECT_TRUE(ui().IsBackToHall());
  ui().PopUpWindow<uiwin::PopC>();
  EXPECT_EQ(ui().VisibleWindowCount(), 3);
  EXPECT_FALSE(ui().IsBackToHall());
}

TEST_F(UIManagerTest, HidingAPopUpInTheHallRefreshesTheTaskRedDot) {
  StartWith();
  int refreshes = 0;
  UIEventControl::EventHandler h([&](const std::any& arg) {
    EXPECT_FALSE(arg.has_value());
    ++refreshes;
  });
  UIEventControl::AddListener(UIEventEnum::TaskRedDotRefersh, h);
  struct Row {
    const char* what;
    WorldEnum world;
    std::function<void(UIManager&)> act;
    int refreshes;
  };
  // A refresh depends on the world, on the window hidden and on how many stay visible. With three
  // pop-ups open, hiding PopC leaves two and gives one refresh; with Stay open as well it leaves
  // three and gives none. PassWindow and Full give none even when nothing else is open.
  const Row rows[] = {
      {"last pop-up in the hall", WorldEnum::HallWorld,
       [](UIManager& m) { m.PopUpWindow<uiwin::PopA>(); m.HideWindow<uiwin::PopA>(); }, 1},
      {"two left visible", WorldEnum::HallWorld,
       [](UIManager& m) {
         m.PopUpWindow<uiwin::PopA>(); m.PopUpWindow<uiwin::PopB>(); m.PopUpWindow<uiwin::PopC>();
         m.HideWindow<uiwin::PopC>();
       }, 1},
      {"three left visible", WorldEnum::HallWorld,
       [](UIManager& m) {
         m.PopUpWindow<uiwin::PopA>(); m.PopUpWindow<uiwin::PopB>(); m.PopUpWindow<uiwin::PopC>();
         m.PopUpWindow<uiwin::Stay>();
         m.HideWindow<uiwin::PopC>();
       }, 0},
      {"the pass window", WorldEnum::HallWorld,
       [](UIManager& m) { m.PopUpWindow<uiwin::PassWindow>(); m.HideWindow<uiwin::PassWindow>(); }, 0},
      {"a full-screen window", WorldEnum::HallWorld,
       [](UIManager& m) { m.PopUpWindow<uiwin::Full>(); m.HideWindow<uiwin::Full>(); }, 0},
      {"outside the hall", WorldEnum::DominoWorld,
       [](UIManager& m) { m.PopUpWindow<uiwin::PopA>(); m.HideWindow<uiwin::PopA>(); }, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    WorldManager::curWorldEnum = r.world;
    refreshes = 0;
    r.act(ui());
    EXPECT_EQ(refreshes, r.refreshes);
    ui().DestroyAllWindow(true);
    // Stay survives DestroyAllWindow, so the manager is also made to forget it; otherwise it would
    // count as visible in the next row.
    ui().AutoRelease();
    refreshes = 0;
  }
  // The handler refers to the local counter, so it has to leave the process-wide bus before the
  // test returns.
  UIEventControl::RemoveListener(UIEventEnum::TaskRedDotRefersh, h);
}

TEST_F(UIManagerTest, UpdatesVisibleWindowsThatAskLastShownFirst) {
  StartWith({{"Other", 140}});
  // Behaves like Ticking under a second name. VisibleWindow gets only a string, so the class must
  // be registered under that name before it can be created.
  class Other : public uiwin::Ticking {};
  WindowRegistry::Register("Other", [] { return std::shared_ptr<WindowBase>(std::make_shared<Other>()); });
  ui().PopUpWindow<uiwin::Ticking>();
  ui().PopUpWindow<uiwin::PopA>();
  ui().VisibleWindow("Other");
  uiwin::Journal().clear();
  ui().OnUpdate();
  // Updates run from the last shown window back to the first. PopA lies between the two and is
  // visible, but it does not ask for updates and so is absent.
  EXPECT_EQ(uiwin::Journal(), (Names{"Other.Update", "Ticking.Update"}));
  ui().HideWindow<uiwin::Ticking>();
  uiwin::Journal().clear();
  ui().OnUpdate();
  EXPECT_EQ(uiwin::Journal(), Names{"Other.Update"});
}

TEST_F(UIManagerTest, FailedOpeningsLogAndLeaveTheRegistryAsItWas) {
  StartWith();
  // There are three ways to fail: Missing has no configured path, Broken fails while starting, and
  // NoSuchClass is unknown to the registry. Each returns null and leaves no entry in either list.
  EXPECT_EQ(ui().PopUpWindow<uiwin::Missing>(), nullptr);
  EXPECT_TRUE(log.Contains("WindowConfig no exits Missing Path GetPath fialed!"));
  EXPECT_TRUE(log.Contains("没有加载到 Missing界面 请检查窗口名称是否正确"));
  EXPECT_EQ(ui().PopUpWindow<uiwin::Broken>(), nullptr);
  EXPECT_TRUE(log.Contains("Broken cannot start"));
  EXPECT_EQ(ui().VisibleWindow("NoSuchClass"), nullptr);
  EXPECT_TRUE(log.Contains("no window class named NoSuchClass"));
  EXPECT_TRUE(ui().AllWindows().empty());
  EXPECT_TRUE(ui().VisibleWindows().empty());
  // Unknown names and null pointers have to be tolerated; there is no result to check, so getting
  // past these calls is the test.
  ui().HideWindow("NoSuchClass");
  ui().DestroyWindow(static_cast<WindowBase*>(nullptr));
  ui().HideWindow(static_cast<WindowBase*>(nullptr));

  // Without its canvas group the window cannot switch visibility.
  log.Clear();
  // Unlike the failures above, the window is still returned here, with an error logged and Visible
  // left false.
  auto* w = ui().PopUpWindow<uiwin::NoGroup>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log.Contains("CanvasGroup is Null!NoGroup"));
  EXPECT_FALSE(w->Visible);
}

TEST_F(UIManagerTest, VisibleWindowByNameUsesTheRegistryAndPassedObjectsAreUsedOnce) {
  StartWith();
  // Creation from a bare name needs the class registered first; the typed PopUpWindow calls in the
  // other tests do without it.
  WindowRegistry::Register<uiwin::PopA>();
  auto* a = ui().VisibleWindow("PopA");
  ASSERT_NE(dynamic_cast<uiwin::PopA*>(a), nullptr);
  auto fresh = std::make_shared<uiwin::PopA>();
  EXPECT_EQ(ui().PopUpWindow(fresh), a);
  EXPECT_TRUE(fresh->Name.empty());  // not used: a window of that name is registered
  auto b = std::make_shared<uiwin::PopB>();
  // No window named PopB exists yet, so the passed object itself becomes the registered one and
  // the same pointer comes back.
  EXPECT_EQ(ui().PopUpWindow(b), b.get());
  EXPECT_EQ(ui().GetWindw("PopB"), b.get());
}

TEST_F(UIManagerTest, ReleaseDestroysAllButTheKeptWindowsAndForgetsEveryWindow) {
  StartWith();
  ui().PopUpWindow<LoadingWindow>();
  ui().PopUpWindow<uiwin::Stay>();
  ui().PopUpWindow<uiwin::PopA>();
  ui().AutoRelease();
  EXPECT_TRUE(ui().AllWindows().empty());
  EXPECT_TRUE(ui().VisibleWindows().empty());
  EXPECT_EQ(ui().GetWindw("LoadingWindow"), nullptr);
  EXPECT_NE(std::find(uiwin::Journal().begin(), uiwin::Journal().end(), "PopA.Destroy"), uiwin::Journal().end());
  // Stay is forgotten without being destroyed: it is gone from both lists, yet it has written no
  // Destroy entry, whereas PopA has.
  EXPECT_EQ(std::find(uiwin::Journal().begin(), uiwin::Journal().end(), "Stay.Destroy"), uiwin::Journal().end());
}

}  // namespace

namespace {

using namespace Trelm::UIFramwork;

class UIManagerMaskTest : public uiframeworktest::WindowTest {};

TEST_F(UIManagerMaskTest, TheLastWindowsMaskIsSwitchedOnlyWithMoreThanOneVisible) {
  Start({uiframeworktest::TemplateSpec("PopA", 150), uiframeworktest::TemplateSpec("PopB", 120)});
  auto* a = ui().PopUpWindow<uiwin::PopA>();
  Run(0.5f);  // past the mask's fade-in
  // With a single window visible the call changes nothing, so PopA's mask stays at 1.
  ui().SetLastWindowMaskVisible(false);
  EXPECT_FLOAT_EQ(a->mUIMask->alpha, 1.0f);
  auto* b = ui().PopUpWindow<uiwin::PopB>();
  EXPECT_FLOAT_EQ(b->mUIMask->alpha, 0.0f);
  // The call acts on the window shown last, not on the one holding the mask. PopB, at 120 under
  // PopA's 150, starts with its mask at 0, goes to 1 and back, while PopA's stays at 1 throughout.
  ui().SetLastWindowMaskVisible(true);
  EXPECT_FLOAT_EQ(b->mUIMask->alpha, 1.0f);
  ui().SetLastWindowMaskVisible(false);
  EXPECT_FLOAT_EQ(b->mUIMask->alpha, 0.0f);
  EXPECT_FLOAT_EQ(a->mUIMask->alpha, 1.0f);
}

TEST_F(UIManagerMaskTest, DestroyingTheUIMainComponentReleasesTheWindows) {
  Start({uiframeworktest::TemplateSpec("PopA", 150)});
  auto* main = uiRoot->AddComponent<TrelmUIMain>();
  ui().PopUpWindow<uiwin::PopA>();
  // Destroying the component, not a call on the manager, has to trigger the release. The result is
  // read after a frame, once the destruction has been carried out.
  engine::Object::Destroy(main);
  Frame();
  EXPECT_TRUE(ui().AllWindows().empty());
  EXPECT_EQ(uiwin::Journal().back(), "PopA.Destroy");
}

}  // namespace
