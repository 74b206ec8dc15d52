/*
 * Opens the dialogs, toasts and picture windows through ui() and ToastManager, then reads back the
 * texts, sizes and visibility they end up with. Clicks are made by invoking a button's onClick
 * directly, and time moves on only through Run() and Frame(), so a toast's lifetime can be checked
 * just before and just after its end. Two recording windows stand in for windows that are looked
 * up by name; a test first calls the shortcut while the type is unregistered, then registers it
 * and calls again. The log the fixture collects serves as evidence where a call yields no window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_registry.h"
#include "ui/test_windows.h"
#include "ui/window_fixture.h"

namespace {

using namespace Trelm::UIFramwork;
using uiframeworktest::TemplateSpec;

// Stand-ins for the windows of later features that the shortcuts fill by name.
struct ChampCall {
  SelectType type;
  std::string content, confirm, cancel, title;
  bool loadkey;
  engine::TextAnchor alignment;
};
// Records what the shortcut passes on, so a test can check the argument order. Both callbacks are
// dropped, so this window can't be used to test clicks.
class SelectChampWindow : public uiwin::Recorded, public ISelectChampWindow {
 public:
  void Show(SelectType type, const std::string& content, Action, Action, const std::string& confrimTxt,
            const std::string& cancelTxt, bool loadkey, const std::string& title, engine::TextAnchor aligment) override {
    // The values follow the field order of ChampCall, not the parameter order: title comes before
    // loadkey here. Swapping content, confirm, cancel or title would still compile, since all four
    // are strings.
    calls.push_back({type, content, confrimTxt, cancelTxt, title, loadkey, aligment});
  }
  std::vector<ChampCall> calls;
};
// Keeps the confirm callback so that a test can run it later without a button; the cancel callback
// is dropped.
class ReFreshTaskTipWindow : public uiwin::Recorded, public IReFreshTaskTipWindow {
 public:
  void Show(int32_t costCount, Action confrimCallback, Action, const std::string& title, const std::string& content,
            bool loadkey) override {
    cost = costCount;
    // Folds three arguments into one string, so a single comparison covers title, content and the
    // flag, as in "daily_attention/daily_reFreshCost/key".
    text = title + "/" + content + (loadkey ? "/key" : "/text");
    confirm = std::move(confrimCallback);
  }
  int32_t cost = 0;
  std::string text;
  Action confirm;
};

class DialogsTest : public uiframeworktest::WindowTest {
 protected:
  void SetUp() override { Start({TemplateSpec("SelectChampWindow", 151), TemplateSpec("ReFreshTaskTipWindow", 152)}); }
  // Only for a window that is a SelectWindow: the cast gives null for another type, and its result
  // is used at once.
  SelectWindowDataComponent* Data(WindowBase* w) { return dynamic_cast<SelectWindow*>(w)->dataComponent(); }
  Toast* toast() { return ToastManager::Current(); }
  // Before the first toast, and after its object is destroyed, there is no current toast, so the
  // pointer has to be tested first.
  bool Showing() { return toast() && toast()->IsShowing(); }
};

TEST_F(DialogsTest, ButtonLayoutByDialogType) {
  struct Row {
    SelectType type;
    bool sure, cancel;
    float width;
  };
  // Two visible buttons are 380 wide each; with one button or none the width is 460. The width is
  // expected on both buttons, the hidden one included.
  const Row rows[] = {
      {SelectType::NEVERCLOSE, true, false, 460},  {SelectType::NORMAL, true, true, 380},
      {SelectType::ONLYCONFRIM, true, false, 460}, {SelectType::ONLYCANCEL, false, true, 460},
      {SelectType::ONLYGOT, false, false, 460},    {SelectType::NORMALNEVERCLOSECONFRIM, false, false, 460},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    WindowBase* w = ui().ShowUISelect(r.type, "AskQuit");
    ASSERT_NE(w, nullptr);
    auto* d = Data(w);
    EXPECT_EQ(d->SureButton->gameObject()->activeSelf(), r.sure);
    EXPECT_EQ(d->CancelButton->gameObject()->activeSelf(), r.cancel);
    EXPECT_FLOAT_EQ(d->SureButton->gameObject()->rectTransform()->rect().width, r.width);
    EXPECT_FLOAT_EQ(d->CancelButton->gameObject()->rectTransform()->rect().width, r.width);
  }
  EXPECT_EQ(ui().AllWindows().size(), 1u);  // one dialog, re-used
}

// "AskQuit" is a key, and the default title and button labels are looked up as well. The window is
// fetched once: later shows re-use it, so d stays valid through the test.
TEST_F(DialogsTest, TextsComeFromTheLanguageTable) {
  WindowBase* w = ui().ShowUISelect(SelectType::NORMAL, "AskQuit");
  auto* d = Data(w);
  EXPECT_EQ(d->TitleTextPro->text(), "Notice");
  EXPECT_EQ(d->ConentTextPro->text(), "Leave the table?");
  EXPECT_EQ(d->SureTextPro->text(), "OK");
  EXPECT_EQ(d->CancelTextPro->text(), "Cancel");
  EXPECT_EQ(d->ConentTextPro->alignment(), engine::TextAnchor::MiddleCenter);

  // The specify variant shows its content as it stands, while the button labels are still given as
  // keys.
  ui().ShowUISpecifySelect(SelectType::ONLYCONFRIM, "Plain words", {}, {}, "confirm", "cancel");
  EXPECT_EQ(d->ConentTextPro->text(), "Plain words");
  // Passing false for the key flag makes ShowUISelect take the content literally too. The
  // alignment has to change on a window that was centred before.
  ui().ShowUISelect(SelectType::ONLYCONFRIM, "Left words", {}, {}, "confirm", "cancel", false, "CommonTip",
                    engine::TextAnchor::UpperLeft);
  EXPECT_EQ(d->ConentTextPro->alignment(), engine::TextAnchor::UpperLeft);
}

TEST_F(DialogsTest, AClickRunsOnlyTheLatestCallbacksThenHidesTheDialog) {
  std::vector<std::string> ran;
  // The second show comes before any click, so its pair must replace this one. If callbacks piled
  // up, the click below would record "first confirm" too.
  ui().ShowUISelect(SelectType::NORMAL, "AskQuit", [&] { ran.push_back("first confirm"); },
                    [&] { ran.push_back("first cancel"); });
  WindowBase* w = ui().ShowUISelect(SelectType::NORMAL, "AskQuit", [&] { ran.push_back("second confirm"); },
                                    [&] { ran.push_back("second cancel"); });
  auto* d = Data(w);
  GameConnectionState::SetConnected(false);  // the dialog works without the connection
  d->SureButton->onClick.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"second confirm"});
  EXPECT_FALSE(w->Visible);
  // A click hides the dialog without removing it: it can still be found by name and is the same
  // object.
  EXPECT_EQ(ui().GetWindw("SelectWindow"), w);

  // Shown again without callbacks: a click runs nothing of the earlier ones.
  ui().ShowUISelect(SelectType::NORMAL, "AskQuit");
  // onClick is invoked directly, so both buttons can be tried in a row on one showing, whether or
  // not the first click hid the dialog.
  d->CancelButton->onClick.Invoke();
  d->SureButton->onClick.Invoke();
  EXPECT_EQ(ran, std::vector<std::string>{"second confirm"});

  // With no confirm callback given, the cancel one must still land in its own slot.
  ui().ShowUISelect(SelectType::NORMAL, "AskQuit", {}, [&] { ran.push_back("cancel"); });
  d->CancelButton->onClick.Invoke();
  EXPECT_EQ(ran.back(), "cancel");
}

TEST_F(DialogsTest, AConfirmThatOpensTheDialogAgainRunsOnce) {
  int runs = 0;
  // The callback shows the same dialog again while its click is still being handled. The new
  // callback would add 10, so runs would be 11 if that click reached it too; 1 proves that only
  // the old one ran.
  ui().ShowUISelect(SelectType::NORMAL, "AskQuit", [&] {
    ++runs;
    ui().ShowUISelect(SelectType::ONLYCONFRIM, "Plain", [&] { runs += 10; }, {}, "confirm", "cancel", false);
  });
  auto* d = Data(ui().GetWindw("SelectWindow"));
  d->SureButton->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  // The content set from inside the callback has to survive the rest of the click handling.
  EXPECT_EQ(d->ConentTextPro->text(), "Plain");
}

TEST_F(DialogsTest, TheChampionshipThemeOpensTheStyledDialogWhenItExists) {
  UIHooks::selectWindowTheme = [] { return SelectWindowTheme::CHAMPSHIP; };
  // With the themed window unregistered the call gives null, and it does not fall back to the
  // plain SelectWindow, as the lookup below confirms.
  EXPECT_EQ(ui().ShowUISelect(SelectType::NORMAL, "AskQuit"), nullptr);
  EXPECT_TRUE(log.Contains("SelectChampWindow is not available"));
  EXPECT_EQ(ui().GetWindw("SelectWindow"), nullptr);

  WindowRegistry::Register<SelectChampWindow>();
  auto* champ = dynamic_cast<SelectChampWindow*>(
      ui().ShowUISelect(SelectType::ONLYCANCEL, "AskQuit", {}, {}, "confirm", "cancel", true, "CommonTip",
                        engine::TextAnchor::LowerLeft));
  ASSERT_NE(champ, nullptr);
  ASSERT_EQ(champ->calls.size(), 1u);
  EXPECT_EQ(champ->calls[0].type, SelectType::ONLYCANCEL);
  // Although loadkey is true, the raw key arrives: the shortcut hands key and flag on, and leaves
  // the lookup to the window.
  EXPECT_EQ(champ->calls[0].content, "AskQuit");
  EXPECT_EQ(champ->calls[0].title, "CommonTip");
  EXPECT_TRUE(champ->calls[0].loadkey);
  EXPECT_EQ(champ->calls[0].alignment, engine::TextAnchor::LowerLeft);

  // The hook is asked on each show, so changing it takes effect at the next call.
  UIHooks::selectWindowTheme = [] { return SelectWindowTheme::NORMAL; };
  EXPECT_NE(dynamic_cast<SelectWindow*>(ui().ShowUISelect(SelectType::NORMAL, "AskQuit")), nullptr);
}

TEST_F(DialogsTest, TheRefreshTipIsFilledWhenItExists) {
  EXPECT_EQ(ui().ShowReFreshUI(30, {}, {}, "daily_attention", "daily_reFreshCost", true), nullptr);
  EXPECT_TRUE(log.Contains("ReFreshTaskTipWindow is not available"));
  WindowRegistry::Register<ReFreshTaskTipWindow>();
  bool confirmed = false;
  auto* tip = dynamic_cast<ReFreshTaskTipWindow*>(
      ui().ShowReFreshUI(30, [&] { confirmed = true; }, {}, "daily_attention", "daily_reFreshCost", true));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->cost, 30);
  EXPECT_EQ(tip->text, "daily_attention/daily_reFreshCost/key");
  tip->confirm();
  EXPECT_TRUE(confirmed);
  // No expectation follows, so this call only has to return normally.
  ui().ShowEnd(true, false);
}

TEST_F(DialogsTest, ToastsLastTheirKindsDurationAndANewOneReplacesTheOld) {
  // The flag marks the text as a key. This entry lasts 2 s: still there at 1.9 s, gone at 2.1 s.
  // "Long" below lasts 4 s and is tested at 3.9 s and 4.1 s.
  ToastManager::ShowToast("NoNet", true);
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->CurrentText(), "No network");
  Run(1.9f);
  EXPECT_TRUE(Showing());
  Run(0.2f);
  EXPECT_FALSE(Showing());

  ToastManager::ShowToast("Long", true);
  Run(3.9f);
  EXPECT_TRUE(Showing());
  Run(0.2f);
  EXPECT_FALSE(Showing());

  // A plain text follows the kind it is given.
  ToastManager::ShowToast("As it is", ToastEnum::LongToast, false);
  EXPECT_EQ(toast()->CurrentText(), "As it is");
  Run(1.0f);
  // Replaced 1 s later: the new one shows at once for its own 2 s; the old hide is cancelled.
  ToastManager::ShowToast("NoNet", true);
  EXPECT_EQ(toast()->CurrentText(), "No network");
  Run(1.9f);
  EXPECT_TRUE(Showing());
  // Now 2.1 s after the replacement. The old toast, due 4 s after its own start, would have ended
  // only 3 s after it, so this hide belongs to the new one.
  Run(0.2f);
  EXPECT_FALSE(Showing());

  // The content pops in from 0.8.
  ToastManager::ShowToast("NoNet", true);
  EXPECT_FLOAT_EQ(toast()->ContentRootTrans->localScale().x, 0.8f);
  Run(0.35f);
  EXPECT_NEAR(toast()->ContentRootTrans->localScale().x, 1.0f, 1e-5f);
}

TEST_F(DialogsTest, ToastTextsReplacementsAndResultCodes) {
  struct Row {
    std::function<void()> show;
    const char* text;
  };
  // The first non-empty argument fills every placeholder, hence "a and a", and "b and b" when the
  // first is empty. An unknown key gives "noConfig" and an unknown code "Unknown error". With the
  // key flag off, ToastManager leaves the text untouched even when an argument is given, whereas
  // ui().ShowToast with false still looks up "One" and yields "Got 7 coins".
  const Row rows[] = {
      {[] { ToastManager::ShowToast("One", "5", "", true); }, "Got 5 coins"},
      {[] { ToastManager::ShowToast("Two", "a", "b", true); }, "a and a"},
      {[] { ToastManager::ShowToast("Two", "", "b", true); }, "b and b"},
      {[] { ToastManager::ShowToast("Missing", true); }, "noConfig"},
      {[] { ToastManager::ShowToast("Raw xxx", "5", "", false); }, "Raw xxx"},
      {[] { ToastManager::ShowToast(1001); }, "Room is full (1001)"},
      {[] { ToastManager::ShowToast(1002); }, "Try later"},
      {[] { ToastManager::ShowToast(4242); }, "Unknown error"},
      {[this] { ui().MakeSpecifyToast("Typed text", false); }, "Typed text"},
      {[this] { ui().MakeSpecifyToast(1001); }, "Room is full (1001)"},
      {[this] { ui().ShowToast("One", "7", "", false); }, "Got 7 coins"},
  };
  // No time passes between rows, so each toast replaces one that is still showing.
  for (const auto& r : rows) {
    r.show();
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toast()->CurrentText(), r.text);
  }
  EXPECT_TRUE(log.Contains("ShowToast:1001"));
  EXPECT_TRUE(log.Contains("Tost key:Typed text"));
  // A long result code lasts 4 s.
  ToastManager::ShowToast(1002);
  Run(3.9f);
  EXPECT_TRUE(Showing());
}

TEST_F(DialogsTest, ToastCallbacksCountDownEverySecond) {
  std::vector<int> counts;
  // The first call comes one second after the toast appears, not at once: 4 at 1 s, 3 at 2 s, 2 at
  // 3 s and 1 at 4 s. Zero is not reported.
  ToastManager::ShowToast("Long", "", "", true, [&](int32_t n) { counts.push_back(n); });
  Run(4.1f);
  EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1}));

  counts.clear();
  ToastManager::ShowToast("NoNet", "", "", true, [&](int32_t n) { counts.push_back(n); });
  Run(1.1f);
  // A new toast ends the count of the one it replaces.
  ToastManager::ShowToast("NoNet", true);
  Run(2.0f);
  // The 2 s toast reported 2 at its first second and was replaced at 1.1 s. Had its count gone on,
  // a 1 would have followed at 2 s.
  EXPECT_EQ(counts, std::vector<int>{2});
}

TEST_F(DialogsTest, UpdateToastOnlyWhileOneIsOnScreen) {
  ToastManager::UpdateToast("nobody");
  // Updating must not create a toast when there is none.
  EXPECT_EQ(toast(), nullptr);
  ToastManager::ShowToast("NoNet", true);
  ToastManager::UpdateToast("Changed");
  EXPECT_EQ(toast()->CurrentText(), "Changed");
  Run(2.1f);
  ToastManager::UpdateToast("Too late");
  // The toast has been hidden but its object remains, so the old text can still be read and must
  // be unchanged.
  EXPECT_EQ(toast()->CurrentText(), "Changed");
}

TEST_F(DialogsTest, TheToastIsMadeAgainAfterItsObjectWasDestroyed) {
  ToastManager::ShowToast("NoNet", true);
  Toast* first = toast();
  ASSERT_NE(first, nullptr);
  engine::Object::Destroy(first->gameObject());
  // Destroy takes effect with the frame, so Current() is checked after it. From here on, first
  // must not be dereferenced.
  Frame();
  EXPECT_EQ(toast(), nullptr);
  ToastManager::ShowToast("Long", true);
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->CurrentText(), "A long one");
}

TEST_F(DialogsTest, PicturesFitTheWindow) {
  auto* view = ui().PopUpWindow<TextureExhibitWindow>();
  ASSERT_NE(view, nullptr);
  // The layout has to be settled before the area is read, because all expected sizes derive from
  // it.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect area = view->WindowObject->rectTransform()->rect();
  const int W = static_cast<int>(area.width), H = static_cast<int>(area.height);
  ASSERT_GT(W, 0);
  auto* d = view->dataComponent();
  ASSERT_NE(d, nullptr);

  // With false the loading sign shows and the picture stays hidden, even though a texture is
  // passed.
  view->ShowTexture(std::make_shared<engine::Texture2D>(64, 64), false);
  EXPECT_TRUE(d->LoadingTrans->gameObject()->activeSelf());
  EXPECT_FALSE(d->ExhibitRawImage->gameObject()->activeSelf());

  struct Row {
    int tw, th;
    float w, h;
  };
  // Take a window of 1600 by 900. The second row is 400 by 112 after integer division, so its
  // expected half height needs W divisible by 4 and H by 8. The square row needs W to be at least
  // H. The last row is 1000 by 900: filling the width would make it 1440 high, so the height
  // limits it and 1000 by 900 remains.
  const Row rows[] = {
      {W, H, float(W), float(H)},
      {W / 4, H / 8, float(W), float(H) / 2},              // wider: fills the width
      {H / 2, H, float(H) / 2, float(H)},                  // taller: fills the height
      {H, H, float(H), float(H)},                          // square: fills the height
      {W * 10 / 16, H, float(H) * (W * 10 / 16) / H, float(H)},  // fitted to the width it would be too high
  };
  // The same view takes the textures one after another, so a size left over from the previous row
  // would show up here.
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.tw) + "x" + std::to_string(r.th));
    auto tex = std::make_shared<engine::Texture2D>(r.tw, r.th);
    view->ShowTexture(tex, true);
    EXPECT_FALSE(d->LoadingTrans->gameObject()->activeSelf());
    EXPECT_TRUE(d->ExhibitRawImage->gameObject()->activeSelf());
    EXPECT_EQ(d->ExhibitRawImage->texture(), tex);
    const engine::Rect shown = d->ExhibitRawImage->rectTransform()->rect();
    EXPECT_NEAR(shown.width, r.w, 0.01f);
    EXPECT_NEAR(shown.height, r.h, 0.01f);
  }
  EXPECT_TRUE(log.Contains("Screen.width:"));
  d->CloseButton->onClick.Invoke();
  EXPECT_FALSE(view->Visible);
}

TEST_F(DialogsTest, LoadingAndTemplateWindows) {
  auto* loading = ui().PopUpWindow<LoadingWindow>();
  ASSERT_NE(loading, nullptr);
  // With the animation disabled, the content has its full scale right after opening, with no frame
  // run in between.
  EXPECT_TRUE(loading->mDisableAnim);
  EXPECT_FLOAT_EQ(loading->mUIContent->localScale().x, 1.0f);

  auto* temp = ui().PopUpWindow<TempWindow3>();
  ASSERT_NE(temp, nullptr);
  auto* data = temp->WindowObject->GetComponent<TempWindow3DataComponent>();
  ASSERT_NE(data->CloseButton.Get(), nullptr);
  data->CloseButton->onClick.Invoke();
  // Clicking this window's close button leaves it visible, unlike the picture window's.
  EXPECT_TRUE(temp->Visible);
}

}  // namespace
