// The web-view bridge through the web-view stand-in: pages play their part by message
// addresses, the game's calls into pages are run by Node.js, relayed requests go to a
// loopback HTTPS service, and pictures become real PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/crypto/primitives.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/time_helper.h"
#include "device/device_context.h"
#include "device/mobile_native_api.h"
#include "device/sound_fixture.h"
#include "device/web_view_tool.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/net/url.h"
#include "engine/resources/texture2d.h"
#include "loopback/test_rsa_key.h"
#include "net/http_manager.h"
#include "net/net_context.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "platform/stand_in_records.h"
#include "platform/web_view.h"
#include "support/command_line.h"
#include "support/page_calls.h"
#include "support/protected_http_peer.h"
#include "ui/framework/toast.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The constructor sets the version type to TEST, and under that type the bridge listens to this
// host, so messages from a view showing this page are acted on. Tests that want a message refused
// load another address instead.
constexpr const char* kPage = "https://act.korvel-test.example/plovList/";

// A small picture as a page sends it: PNG bytes in Base64.
std::string PictureBase64(int w, int h) {
  // All pixels get one opaque colour. PNG is lossless, so a test can decode the written file and
  // compare any pixel with that colour, as the ShareImage test does at (3, 3).
  engine::Texture2D t(w, h);
  // The cast comes before the product, so the multiplication is done in size_t and not in int.
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32(200, 30, 90, 255));
  t.SetPixels32(px);
  t.Apply();
  const auto png = t.EncodeToPNG();
  return core::crypto::Base64Encode(png.data(), png.size());
}

// Escapes a value for use in a message's query. Without it a value's own '&', '=' or '?' would be
// read as part of the message: "Help me & win" has to arrive as one argument.
std::string Enc(const std::string& s) { return testsupport::PageEncode(s); }

using testsupport::PageCallSeen;

// The constructor only replaces hooks and resets the platform records; the scene, the
// configuration and the view come later from StartPage. A test calls that itself, so it can first
// set things the start depends on, such as extra texts, or build the scene with its own window
// template.
class WebViewToolTest : public SoundTest {
 protected:
  // Each replaced feature hook writes one line of text into `hooks`, so a test compares the calls,
  // their arguments and their order as a plain list of strings. The lambdas hold `this`, so they
  // must be gone before the fixture is; Saved sees to that.
  WebViewToolTest() {
    // Tests compare these values word for word with what the page or the game's toast shows, so a
    // change here has to be made in the expectations too.
    extraToasts = R"({"key": "UpdateLatestVersion", "value": "Please update to the latest version", "toastEnum": 0, "showErrorCode": false},
      {"key": "InstallFacebook", "value": "Install Facebook first", "toastEnum": 0, "showErrorCode": false},
      {"key": "InstallWhatsApp", "value": "Install WhatsApp first", "toastEnum": 0, "showErrorCode": false},
      {"key": "SaveImageSuccess", "value": "Saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "SaveImageFail", "value": "Not saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "NotFoundGooglePlay", "value": "No store app", "toastEnum": 0, "showErrorCode": false})";
    CopyContent("Assets/GameData/GameHall/Data/TxtData/GoToTask.txt");
    // Has to come before the first hook is assigned: Saved copies the current hooks when it is
    // constructed, and created later it would keep and restore the test's own lambdas.
    saved_ = std::make_unique<Saved>();
    // The tests run the page calls, the token of GetUserInfo too.
    platform::KeepSecretValues(true);
    // These records are static and shared by the whole process, so they are emptied here lest
    // calls, scripts or opened addresses of an earlier test be counted in this one.
    platform::AndroidBridge::Reset();
    platform::MediaGallery::Reset();
    // The gallery is a folder below the data directory. Pngs() looks at the data directory's own
    // entries without descending, so pictures copied into the gallery are not counted as written
    // files.
    platform::MediaGallery::script.galleryRoot = (dataDir.path() / "Gallery").string();
    MobileNativeAPI::Instance().ResetState();
    engine::Application::openedURLs.clear();
    // This id comes back in the expectations: as "idx" in GetUserInfo and as the sender in "friend
    // 5 1234 3".
    net::NetContext::userId = [] { return 5; };
    core::HelperContext::versionType = [] { return VersionType::TEST; };
    // Done after the version type is replaced, so nothing cached under the former type is carried
    // into the test. Saved keeps the same order when it puts the type back.
    HttpHead::ResetCache();
    core::HelperContext::accountToken = [] { return std::string("tok-5"); };
    // Fields without a value still leave their separators, so a missing argument can be told from
    // a shifted one: a message with just idx=78 is recorded as "share 78|||0|0 / ||".
    device::DeviceContext::sendShareMessage = [this](const device::SharePlayer& p, const device::ChatShare& s) {
      hooks.push_back("share " + std::to_string(p.Idx) + "|" + p.nickName + "|" + p.faceUrl + "|" +
                      std::to_string(p.faceDynamicID) + "|" + std::to_string(p.ornamentID) + " / " + s.Msg + "|" +
                      s.ImgUrl + "|" + s.Url);
    };
    device::DeviceContext::sendFriendRequest = [this](int32_t from, int32_t to, int32_t kind) {
      hooks.push_back("friend " + std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(kind));
    };
    // `ext` is a pointer because a report may have no extra data; null is recorded as "none",
    // which no JSON dump can produce.
    device::DeviceContext::reportEvent = [this](int32_t id, int32_t type, const json* ext) {
      hooks.push_back("report " + std::to_string(id) + " " + std::to_string(type) + " " + (ext ? ext->dump() : "none"));
    };
    device::DeviceContext::refreshCurrency = [this] { hooks.push_back("currency"); };
    device::DeviceContext::eventRedPointInfoRequest = [this](bool only) {
      hooks.push_back(std::string("redpoints ") + (only ? "true" : "false"));
    };
    device::DeviceContext::skinTabRedDotRequest = [this](int32_t tab, bool flag) {
      hooks.push_back("skindots " + std::to_string(tab) + " " + (flag ? "true" : "false"));
    };
    device::DeviceContext::gotoTask = [this](int32_t id, const std::string& close) {
      hooks.push_back("goto " + std::to_string(id) + " " + close);
    };
    // This hook and the one for POST only record the request; nothing is sent. RelayTest replaces
    // both after StartPage to reach a real service.
    device::DeviceContext::htmlGetRequest = [this](const std::string& url, const platform::WebViewPage&,
                                                   const std::string& key) { hooks.push_back("get " + url + " " + key); };
    // The body is dumped with its keys in sorted order, as nlohmann::json keeps objects by
    // default, so expected lines must list them that way: "param1" before "season".
    device::DeviceContext::htmlPostRequest = [this](const std::string& url, const platform::WebViewPage&,
                                                    const json& body, const std::string& key) {
      hooks.push_back("post " + url + " " + body.dump() + " " + key);
    };
  }
  // Members are destroyed after this body, in reverse order of declaration. `saved_` is declared
  // last and so goes first: the former hooks are back before `hooks`, into which the test's
  // lambdas write, is destroyed.
  ~WebViewToolTest() override {
    platform::KeepSecretValues(false);
    platform::AndroidBridge::Reset();
  }

  // The order matters: the scene first, then the configuration tables, then the bridge, and last
  // the view whose messages the bridge handles. `view` stays null until this has run, unless a
  // test makes the view itself.
  void StartPage(const std::string& url = kPage) {
    StartSound();
    ConfigConter::LoadAllConfig();
    WebViewTool::Install();
    view = MakeView("1001", url);
  }
  // Wires a new view to the bridge before loading the address, so no message can come in unheard.
  // The game object owns the component: the returned pointer is valid until that object is
  // destroyed, and the caller has nothing to delete.
  platform::WebView* MakeView(const std::string& name, const std::string& url) {
    auto* v = engine::GameObject::Create(name)->AddComponent<platform::WebView>();
    v->OnMessageReceived.Add(engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>(
        [](platform::WebView* w, const platform::WebViewMessage& m) { WebViewTool::Instance().HandleWebMessage(w, m); }));
    v->Load(url);
    return v;
  }
  // A true result means that the message was delivered to the view, not that the bridge acted on
  // it: unknown paths and messages from foreign pages return true as well. Tests therefore check
  // the hooks, scripts or log afterwards. Without `v` the message comes from the fixture's own
  // view.
  bool Page(const std::string& pathAndQuery, platform::WebView* v = nullptr) {
    return (v ? v : view)->InjectMessage(std::string("korvel://") + pathAndQuery);
  }

  // Runs each script in Node.js with the page's functions (and alert) recording their calls.
  std::vector<std::vector<PageCallSeen>> RunInPage(const std::vector<std::string>& scripts) {
    return testsupport::RunPageScripts(scripts);
  }
  // The page received exactly one call of `function` whose single argument is `argument`
  // (null: called without one).
  void ExpectOneCall(const std::string& script, const std::string& function, const json* argument) {
    // The script is executed and the recorded argument compared as JSON, so key order and the
    // style of escaping do not matter. A failed ASSERT here leaves this helper alone; the calling
    // test goes on.
    SCOPED_TRACE(script);
    auto runs = RunInPage({script});
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 1u) << script;
    EXPECT_EQ(runs[0][0].function, function);
    if (argument) {
      ASSERT_EQ(runs[0][0].args.size(), 1u);
      EXPECT_EQ(runs[0][0].args[0], *argument);
    } else {
      EXPECT_TRUE(runs[0][0].args.empty());
    }
  }
  // Returns an empty string when no script was sent, since calling back() on an empty vector is
  // undefined. The comparison that follows then fails in the normal way.
  std::string LastScript() const { return view->scripts.empty() ? std::string() : view->scripts.back(); }

  // Not owned. After DestroyImmediate on its game object this pointer must not be used again; take
  // an engine::Weak beforehand if the view is still needed for a check.
  platform::WebView* view = nullptr;
  std::vector<std::string> hooks;

 private:
  // Every hook this test replaces, put back afterwards.
  struct Saved {
    // The default initialisers do the saving: each member copies the present hook at construction,
    // and the destructor writes the copies back. A hook newly replaced in the constructor needs a
    // line in both places, or it leaks into later tests.
    decltype(device::DeviceContext::sendShareMessage) share = device::DeviceContext::sendShareMessage;
    decltype(device::DeviceContext::sendFriendRequest) friendRequest = device::DeviceContext::sendFriendRequest;
    decltype(device::DeviceContext::reportEvent) report = device::DeviceContext::reportEvent;
    decltype(device::DeviceContext::refreshCurrency) currency = device::DeviceContext::refreshCurrency;
    decltype(device::DeviceContext::eventRedPointInfoRequest) redPoints = device::DeviceContext::eventRedPointInfoRequest;
    decltype(device::DeviceContext::skinTabRedDotRequest) skinDots = device::DeviceContext::skinTabRedDotRequest;
    decltype(device::DeviceContext::gotoTask) gotoTask = device::DeviceContext::gotoTask;
    decltype(device::DeviceContext::htmlGetRequest) get = device::DeviceContext::htmlGetRequest;
    decltype(device::DeviceContext::htmlPostRequest) post = device::DeviceContext::htmlPostRequest;
    decltype(net::NetContext::userId) userId = net::NetContext::userId;
    decltype(core::HelperContext::accountToken) token = core::HelperContext::accountToken;
    decltype(core::HelperContext::webViewRegion) region = core::HelperContext::webViewRegion;
    decltype(core::HelperContext::versionType) versionType = core::HelperContext::versionType;
    ~Saved() {
      core::HelperContext::versionType = versionType;
      HttpHead::ResetCache();
      device::DeviceContext::sendShareMessage = share;
      device::DeviceContext::sendFriendRequest = friendRequest;
      device::DeviceContext::reportEvent = report;
      device::DeviceContext::refreshCurrency = currency;
      device::DeviceContext::eventRedPointInfoRequest = redPoints;
      device::DeviceContext::skinTabRedDotRequest = skinDots;
      device::DeviceContext::gotoTask = gotoTask;
      device::DeviceContext::htmlGetRequest = get;
      device::DeviceContext::htmlPostRequest = post;
      net::NetContext::userId = userId;
      core::HelperContext::accountToken = token;
      core::HelperContext::webViewRegion = region;
      // These two are plain values, not hooks, and are changed by the test of Load and keyboard
      // avoidance. 356 is the number that the region India adds to an address there.
      platform::WebView::appRegion = 356;
      platform::WebView::keyboardAvoidance = true;
    }
  };
  std::unique_ptr<Saved> saved_;
};

TEST_F(WebViewToolTest, PlaySoundPlaysTheClickTheBonusOrNothing) {
  StartPage();
  // A missing soundType counts as 1, the click. A number without a sound and a text that is no
  // number both stay silent, and neither falls back to the click.
  struct Case {
    const char* message;
    const char* sound;  // null: nothing plays
  } cases[] = {
      {"PlaySound", SoundTest::kClick},
      {"PlaySound?soundType=1", SoundTest::kClick},
      {"PlaySound?soundType=2", SoundTest::kBonus},
      {"PlaySound?soundType=3", nullptr},
      {"PlaySound?soundType=two", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The cases follow one another without time passing, so a cooldown left by the case before
    // could silence this one. With it cleared, silence can be put down to the soundType.
    TimeHelper::ClearCooldowns();
    // Emptying the pooled sources keeps the previous case's sound out of the count and lets the
    // new one be looked for in the first source.
    for (auto& info : manager->sourcePool) info.source->SetClip(nullptr);
    ASSERT_TRUE(Page(c.message));
    if (c.sound) {
      ASSERT_EQ(Playing(), 1);
      EXPECT_EQ(manager->sourcePool[0].source->clip(), manager->GetAudioClip(c.sound));
      EXPECT_EQ(manager->sourcePool[0].priority, 5);
    } else {
      EXPECT_EQ(Playing(), 0);
    }
  }
}

TEST_F(WebViewToolTest, GetUserInfoAnswersWithTheAccountAndDeviceAsJson) {
  StartPage();
  AppConfig::Instance().appVersion = "2.3.1";
  // The quotes in the id check that it is written as a JSON string with escapes; pasted in raw,
  // they would end the string early and break the script.
  AppConfig::Instance().DeviceId = "dev-\"x\"";
  TimeHelper::SetServerTime(1700000123456);
  ASSERT_TRUE(Page("GetUserInfo"));
  ASSERT_EQ(view->scripts.size(), 1u);
  // The timespan is read back from the helper rather than repeated as a literal, so the check
  // needs the server time to be the same at the message and at this line.
  const json expected = {{"idx", 5},
                         {"token", "tok-5"},
                         {"appVersion", "2.3.1"},
                         {"timespan", TimeHelper::GetServerTimeMs()},
                         {"deviceType", 1},
                         {"deviceId", "dev-\"x\""}};
  ExpectOneCall(view->scripts[0], "GetUserInfo", &expected);
}

TEST_F(WebViewToolTest, PageCallsAreOneCallWithTheIntendedJsonWhateverTheTextHolds) {
  StartPage();
  // Each text would break out of, or damage, a string literal if it were pasted into the script
  // unescaped: quotes of all three kinds, backslashes, a closing script tag, line ends and a
  // template placeholder.
  const std::vector<std::string> texts = {
      "plain",
      "quote \" and ' and `",
      "back\\slash \\\" \\u0041",
      "\");alert(1);//",
      "');alert(1);//",
      "</script><script>alert(1)</script>",
      "line\u2028separator\u2029paragraph",
      "new\nline\r\nand\ttab",
      "${alert(1)}",
  };
  // The scripts are gathered and run in one go, so their positions matter: the nine texts take 0
  // to 8, GetUserInfo takes 9 and ReFreshPage comes last at 10.
  std::vector<std::string> scripts;
  for (const auto& t : texts) {
    const json arg = {{"content", t}};
    WebViewTool::Instance().SendDataToHtml(view, PageFunction::ShowToastTip, &arg);
    scripts.push_back(LastScript());
    // Nothing that could end a script element or a line of an old engine is left raw.
    EXPECT_EQ(LastScript().find("</"), std::string::npos) << t;
    // These bytes are U+2028 in UTF-8, which older JavaScript engines take for a line end inside a
    // string literal.
    EXPECT_EQ(LastScript().find("\xE2\x80\xA8"), std::string::npos) << t;
    EXPECT_EQ(LastScript().find('\n'), std::string::npos) << t;
  }
  // The token of the player reaches GetUserInfo through the same writer.
  core::HelperContext::accountToken = [] { return std::string("\");alert('t');//</script>\u2028"); };
  ASSERT_TRUE(Page("GetUserInfo"));
  scripts.push_back(LastScript());
  // Called without an argument, the writer must produce empty parentheses, not a null or an empty
  // object.
  WebViewTool::Instance().SendDataToHtml(view, PageFunction::ReFreshPage);
  scripts.push_back(LastScript());
  EXPECT_EQ(LastScript(), "ReFreshPage();");

  const auto runs = RunInPage(scripts);
  ASSERT_EQ(runs.size(), scripts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    // The page's alert is recorded as well, so an alert(1) that escaped from its string would
    // appear as a second call and fail this count.
    ASSERT_EQ(runs[i].size(), 1u) << scripts[i];
    EXPECT_EQ(runs[i][0].function, "ShowToastTip");
    ASSERT_EQ(runs[i][0].args.size(), 1u);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro's arguments.
    EXPECT_EQ(runs[i][0].args[0], (json{{"content", texts[i]}}));
  }
  ASSERT_EQ(runs[texts.size()].size(), 1u);
  EXPECT_EQ(runs[texts.size()][0].args[0]["token"], "\");alert('t');//</script>\u2028");
  ASSERT_EQ(runs.back().size(), 1u);
  EXPECT_EQ(runs.back()[0].function, "ReFreshPage");
}

TEST_F(WebViewToolTest, FeatureMessagesReachTheirHooksWithExactArguments) {
  StartPage();
  // An empty list means that the message must have no effect at all; a partly filled call would
  // show up as a line.
  struct Case {
    std::string message;
    std::vector<std::string> hooks;
  };
  // The messages differ in how they take bad values. FriendHelp and AddFriend are dropped when a
  // number is missing or malformed, such as idx=7x, 12.5 or ornamentID=gold. DoBuriedPoint counts
  // a missing or malformed id as 0 and still reports, but an `ext` that is no JSON drops it. A '+'
  // in a value arrives as a space, so "Ana+Bel" becomes "Ana Bel".
  const std::vector<Case> cases = {
      {"FriendHelp?idx=77&nickName=Ana+Bel&faceDynamicID=12&faceUrl=" + Enc("https://x.example/f.png") +
           "&ornamentID=4&describeContent=" + Enc("Help me & win") + "&pictureUrl=p.png&eventUrl=" + Enc("https://e/?a=1"),
       {"share 77|Ana Bel|https://x.example/f.png|12|4 / Help me & win|p.png|https://e/?a=1"}},
      {"FriendHelp?idx=78", {"share 78|||0|0 / ||"}},
      {"FriendHelp?nickName=NoIdx", {}},
      {"FriendHelp?idx=7x", {}},
      {"FriendHelp?idx=7&ornamentID=gold", {}},
      {"AddFriend?toId=1234", {"friend 5 1234 3"}},
      {"AddFriend?toId=12.5", {}},
      {"AddFriend", {}},
      {"DoBuriedPoint?eventId=301&eventType=1&ext=" + Enc(R"({"page":"pass","n":2})"),
       {R"(report 301 1 {"n":2,"page":"pass"})"}},
      {"DoBuriedPoint?eventId=abc&eventType=3", {"report 0 3 none"}},
      {"DoBuriedPoint", {"report 0 0 none"}},
      {"DoBuriedPoint?eventId=1&ext=" + Enc("{broken"), {}},
      {"CollectTaskRewards", {"currency", "redpoints true", "skindots 0 false"}},
      {"TaskGo?taskId=2", {"goto 2 EventRootWindow"}},
      {"NoSuchPath?x=1", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // One view serves all the cases, so both records are emptied first; otherwise a dropped
    // message would be blamed for the lines of the case before.
    hooks.clear();
    view->scripts.clear();
    ASSERT_TRUE(Page(c.message));
    EXPECT_EQ(hooks, c.hooks);
    // None of these messages answers into the page; their whole effect is in the hooks.
    EXPECT_TRUE(view->scripts.empty());
  }
}

TEST_F(WebViewToolTest, TaskGoForAnUnknownTaskShowsTheUpdateHintInThePageOnly) {
  StartPage();
  // Taken before the messages so that the later comparison shows no window of the game was opened:
  // the hint belongs in the page.
  auto before = VisibleNames();
  // A taskId that is no number is treated like an unknown task and gets the hint. Leaving taskId
  // out altogether, as at the end of this test, gives no hint either.
  for (const char* m : {"TaskGo?taskId=999", "TaskGo?taskId=soon"}) {
    SCOPED_TRACE(m);
    hooks.clear();
    view->scripts.clear();
    ASSERT_TRUE(Page(m));
    EXPECT_TRUE(hooks.empty());
    const json expected = {{"content", "Please update to the latest version"}};
    ExpectOneCall(LastScript(), "ShowToastTip", &expected);
    EXPECT_EQ(VisibleNames(), before);
  }
  view->scripts.clear();
  ASSERT_TRUE(Page("TaskGo"));
  EXPECT_TRUE(view->scripts.empty());
}

// The event root window of the activities, as far as the bridge sees it.
class EventRootWindow : public Trelm::UIFramwork::WindowBase {};

TEST_F(WebViewToolTest, UpdateSoftwareHidesTheRootWindowThenOpensTheStoreOrSaysThereIsNone) {
  // Does not go through StartPage, because the scene has to be built with a template for the root
  // window, which StartPage does not pass. The remaining steps are repeated here except for the
  // bridge's Install.
  StartSound({uiframeworktest::TemplateSpec(WebViewTool::kEventRootWindow)});
  ConfigConter::LoadAllConfig();
  view = MakeView("1001", kPage);
  // Without the store app a store address opens nothing and brings a toast. A foreign scheme or a
  // missing address opens nothing and shows no toast, even with the store installed.
  struct Case {
    const char* what;
    std::string message;
    bool storeInstalled;
    const char* opened;  // null: nothing opened
    bool toast;
  } cases[] = {
      {"store app there", "UpdateSoftware?updateUrl=" + Enc("market://details?id=com.korvel"), true,
       "market://details?id=com.korvel", false},
      {"https with the store", "UpdateSoftware?updateUrl=" + Enc("https://play.google.com/store/apps"), true,
       "https://play.google.com/store/apps", false},
      {"no store app", "UpdateSoftware?updateUrl=" + Enc("market://details?id=com.korvel"), false, nullptr, true},
      {"another scheme", "UpdateSoftware?updateUrl=" + Enc("intent://evil#Intent;end"), true, nullptr, false},
      {"no address", "UpdateSoftware", true, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Application::openedURLs.clear();
    // Another package is installed in both variants, so the outcome depends on the store's own
    // package and not on the list being empty.
    platform::AndroidBridge::installedPackages = c.storeInstalled
                                                     ? std::vector<std::string>{"com.whatsapp", WebViewTool::kStorePackage}
                                                     : std::vector<std::string>{"com.whatsapp"};
    // The message hides the window in every case, so it has to be opened again for the next one.
    ASSERT_NE(ui().PopUpWindow<EventRootWindow>(), nullptr);
    // Lets the opening finish before the visible names are read; the same wait after the message
    // gives the hiding its time.
    Run(0.5f);
    ASSERT_EQ(VisibleNames(), std::vector<std::string>{WebViewTool::kEventRootWindow});
    log.Clear();
    ASSERT_TRUE(Page(c.message));
    Run(0.5f);
    // Holds for the refused addresses too: hiding the window does not depend on whether anything
    // can be opened.
    EXPECT_TRUE(VisibleNames().empty());
    EXPECT_EQ(engine::Application::openedURLs,
              c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    auto* toast = Trelm::UIFramwork::ToastManager::Current();
    EXPECT_EQ(toast && toast->IsShowing() && toast->CurrentText() == "No store app", c.toast);
    // A toast still on screen would be found by the next case and counted as its own.
    if (toast) toast->HideToast();
  }
}

TEST_F(WebViewToolTest, AgreeSavePhotoAsksForTheStoragePermissions) {
  StartPage();
  // Drops the calls made while the scene started, so the last call examined below belongs to this
  // message.
  platform::AndroidBridge::ClearCalls();
  // At this API level the two storage permissions are the ones to ask for; the SavePhoto test
  // shows level 33 being satisfied by the images permission instead.
  platform::AndroidBridge::script.apiLevel = 30;
  ASSERT_TRUE(Page("AgreeSavePhoto"));
  const auto calls = platform::AndroidBridge::CallTexts();
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls.back().find("vantRequestPermission"), std::string::npos);
  EXPECT_NE(calls.back().find("android.permission.WRITE_EXTERNAL_STORAGE"), std::string::npos);
  EXPECT_NE(calls.back().find("android.permission.READ_EXTERNAL_STORAGE"), std::string::npos);
}

TEST_F(WebViewToolTest, MessagesFromPagesOffTheServiceHostsDoNothing) {
  StartPage();
  // Most entries change a single part of the service's address: the scheme, the host, text put
  // before or after the host, a user name, or a port. A check that merely searched for the host's
  // name in the address would let several of them pass. The empty one is a view that has loaded no
  // page.
  const std::vector<std::string> origins = {
      "http://act.korvel-test.example/plovList/",
      "https://other.example/plovList/",
      "https://evilact.korvel-test.example/plovList/",
      "https://act.korvel-test.example.evil.example/",
      "https://user@act.korvel-test.example/plovList/",
      "https://act.korvel-test.example:8443/plovList/",
      "",
  };
  for (const auto& origin : origins) {
    SCOPED_TRACE(origin);
    platform::WebView* v = MakeView("other", origin);
    if (!origin.empty()) v->FinishPage(200, origin);
    hooks.clear();
    // Makes sure that PlaySound stays silent because of the page and not because of a running
    // cooldown.
    TimeHelper::ClearCooldowns();
    log.Clear();
    // From a page of the service each of these leaves a trace: scripts for GetUserInfo and the
    // unknown task, hook lines for AddFriend and CollectTaskRewards, and a sound. The five
    // messages must therefore give five refusals in the log and nothing else.
    for (const char* m : {"GetUserInfo", "AddFriend?toId=9", "CollectTaskRewards", "PlaySound", "TaskGo?taskId=999"})
      ASSERT_TRUE(Page(m, v));
    EXPECT_TRUE(v->scripts.empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(log.Count("is not one of the service's pages"), 5u);
    // The refusal must not carry the account token into the log.
    EXPECT_FALSE(log.Contains("tok-5"));
  }
  // A page that navigates away from the service is no longer listened to.
  view->FinishPage(200, "https://other.example/");
  ASSERT_TRUE(Page("GetUserInfo"));
  EXPECT_TRUE(view->scripts.empty());
  view->FinishPage(200, "https://www.korvel-test.example/share/en");
  ASSERT_TRUE(Page("GetUserInfo"));
  // Exactly one script: the answer to the message sent after the return. The one refused before it
  // was dropped, not kept for later.
  EXPECT_EQ(view->scripts.size(), 1u);
}

// Every listed host is a page host of some build; a client listens only to those of its own
// version type (and to the pre-release pages while its pre-release switch is on).
TEST_F(WebViewToolTest, OnlyThePageHostsOfTheBuildsVersionTypeAreListenedTo) {
  StartPage();
  struct Case {
    VersionType type;
    bool preRelease;
    const char* page;
    bool allowed;
  };
  // The table pairs a build with its own hosts and with those of other builds. The pre-release
  // host appears twice with the same build, refused with the switch off and accepted with it on,
  // so the switch alone makes the difference.
  const Case cases[] = {
      {VersionType::RELEASE, false, "https://act.korvel-release.example/plovList/", true},
      {VersionType::RELEASE, false, "https://www.korvel-release.example/share/en", true},
      {VersionType::RELEASE, false, "https://act.korvel-test.example/plovList/", false},
      {VersionType::RELEASE, false, "https://www.korvel-dev.example/share/en", false},
      {VersionType::RELEASE, false, "https://act.korvel-pre.example/plovFAQ3/", false},
      {VersionType::RELEASE, true, "https://act.korvel-pre.example/plovFAQ3/", true},
      {VersionType::TEST, false, "https://act.korvel-test.example/plovList/", true},
      {VersionType::TEST, false, "https://act.korvel-release.example/plovList/", false},
      {VersionType::DEV, false, "https://act.korvel-dev.example/plovList/", true},
      {VersionType::DEV, false, "https://www.korvel-test.example/share/en", false},
  };
  // Saved does not cover this hook, so the test keeps the former one itself and puts it back at
  // the end.
  const auto preRelease = net::NetContext::preRelease;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " type " + std::to_string(static_cast<int>(c.type)) +
                 (c.preRelease ? " pre-release" : ""));
    const VersionType type = c.type;
    // Captured by value, because the hook stays installed until the fixture restores it, which is
    // after this function's locals are gone.
    core::HelperContext::versionType = [type] { return type; };
    const bool pre = c.preRelease;
    net::NetContext::preRelease = [pre] { return net::PreRelease{pre, "", ""}; };
    // Asks the check directly and then sends a real message through a view, so that the rule and
    // its use in the message handler are both covered.
    EXPECT_EQ(WebViewTool::IsAllowedPage(c.page), c.allowed);
    platform::WebView* v = MakeView("typed", c.page);
    ASSERT_TRUE(Page("GetUserInfo", v));
    EXPECT_EQ(v->scripts.size(), c.allowed ? 1u : 0u);
    // Removes the view made for this case; the fixture's own view is not touched.
    engine::Object::DestroyImmediate(v->gameObject());
  }
  net::NetContext::preRelease = preRelease;
}

// A real web view runs a page's scripts as soon as its navigation starts, before the page has
// finished loading: a message is judged by the page that sent it, whichever way the view got
// there (the game's load, or the page's own navigation).
TEST_F(WebViewToolTest, AMessageIsJudgedByThePageThatSentItFromTheStartOfItsNavigation) {
  StartPage();
  struct Case {
    const char* what;
    std::function<void()> navigate;
    bool listened;
  };
  // Both ways of leaving a page are tried, the page's own navigation and the game's load, each
  // with a foreign target and with one inside the service. FinishPage is left out on purpose of
  // the case, as the message comes before it.
  const Case cases[] = {
      {"the page navigates to another host", [&] { view->StartPage("https://other.example/"); }, false},
      {"the game loads another host", [&] { view->Load("https://other.example/"); }, false},
      {"the page navigates within the service", [&] { view->StartPage("https://act.korvel-test.example/b/"); }, true},
      {"the game loads a page of the service", [&] { view->Load("https://act.korvel-test.example/c/"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the view back to a finished page of the service, so each case starts from a page that
    // is listened to and the change can come from the navigation alone.
    view->Load(kPage);
    view->FinishPage(200, view->url());
    std::vector<std::string> started;
    // Kept in a variable because the same delegate is needed again to unsubscribe. It refers to
    // `started`, which ends with this iteration, so it must be removed before then.
    auto onStart = engine::Delegate<void(const std::string&)>([&started](const std::string& u) { started.push_back(u); });
    view->OnPageStarted += onStart;
    c.navigate();
    view->OnPageStarted -= onStart;
    // Either kind of navigation must raise the start event once.
    ASSERT_EQ(started.size(), 1u);
    view->scripts.clear();
    log.Clear();
    // The new page's script talks before its page-finished event.
    ASSERT_TRUE(Page("GetUserInfo"));
    EXPECT_EQ(view->scripts.size(), c.listened ? 1u : 0u);
    EXPECT_EQ(log.Contains("is not one of the service's pages"), !c.listened);
    EXPECT_FALSE(log.Contains("tok-5"));
  }
}

TEST_F(WebViewToolTest, BadMessagesAreLoggedAndDropped) {
  StartPage();
  // `raw` is the complete address, scheme included, unlike the messages given to Page, which adds
  // the scheme. A null `line` means that the log is not checked for that case.
  struct Case {
    const char* what;
    std::string raw;
    const char* line;
  } cases[] = {
      {"another scheme", "https://GetUserInfo", "not a message address"},
      {"broken escape", "korvel://AddFriend?toId=%4", "broken escape"},
      {"non-UTF-8 argument", "korvel://AddFriend?toId=1&nickName=%FF%FE", "is not UTF-8 text"},
      {"no path", "korvel://?toId=1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.clear();
    log.Clear();
    // The result is left unchecked, since an address with another scheme need not be taken as a
    // message at all; what counts is that neither a hook nor a script follows.
    view->InjectMessage(c.raw);
    EXPECT_TRUE(hooks.empty());
    EXPECT_TRUE(view->scripts.empty());
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << log.All();
    }
  }
  // A key given twice keeps its first value.
  hooks.clear();
  // With toId=1 and toId=2 the request goes to 1, and the repetition is logged. The message itself
  // is still carried out.
  ASSERT_TRUE(Page("AddFriend?toId=1&toId=2"));
  EXPECT_EQ(hooks, std::vector<std::string>{"friend 5 1 3"});
  EXPECT_TRUE(log.Contains("'toId' is given twice"));
  // A long raw message is logged cut, with its length.
  log.Clear();
  // The padding is 5000 characters, and not even 300 of them in a row may appear in the log. The
  // type 3 plays nothing, so the message has no other effect.
  ASSERT_TRUE(Page("PlaySound?soundType=3&pad=" + std::string(5000, 'a')));
  EXPECT_FALSE(log.Contains(std::string(300, 'a')));
  EXPECT_TRUE(log.Contains("bytes)"));
}

TEST_F(WebViewToolTest, RequestServeInfoChecksItsArgumentsAndTheAddress) {
  StartPage();
  // The base has a port and a path, so that each part of the address can be varied on its own in
  // the cases below. Saved does not cover it, hence the Reset at the end of the test.
  URLDefine::testApiBase = "https://api.korvel-test.example:8443/api";
  HttpHead::ResetCache();
  const std::string base = URLDefine::testApiBase;
  struct Case {
    std::string message;
    std::vector<std::string> hooks;
  };
  // A type of 1 goes out as POST, with "param1" added to the page's own object; 0 and 2 go out as
  // GET. A missing key is passed on as "empty", a missing type drops the message, and so does a
  // body that is no JSON object, such as [1,2]. Addresses must match in scheme, host and port and
  // lie below the base path by whole segments: "/apix" begins with the same letters as "/api" but
  // is refused.
  const std::vector<Case> cases = {
      {"RequestServeInfo?requestUrl=" + Enc(base + "/pass/info") + "&requestType=1&onlyKey=k1&requestParam=" +
           Enc(R"({"season":3})"),
       {"post " + base + R"(/pass/info {"param1":"1","season":3} k1)"}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/pass/info?x=1") + "&requestType=0",
       {"get " + base + "/pass/info?x=1 empty"}},
      {"RequestServeInfo?requestUrl=" + Enc(base) + "&requestType=2&onlyKey=z", {"get " + base + " z"}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/pass/info"), {}},
      {"RequestServeInfo?requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/x") + "&requestType=1&requestParam=" + Enc("{nope"), {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/x") + "&requestType=1&requestParam=" + Enc("[1,2]"), {}},
      {"RequestServeInfo?requestUrl=" + Enc("https://other.example:8443/api/x") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc("https://api.korvel-test.example:9443/api/x") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc("http://api.korvel-test.example:8443/api/x") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc("https://api.korvel-test.example:8443/apix") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc("https://api.korvel-test.example:8443/other") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/../admin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/%2E%2E/admin") + "&requestType=1", {}},
      // Escaped separators, escapes of escapes, backslashes and path parameters hide the same.
      {"RequestServeInfo?requestUrl=" + Enc(base + "/..%2f..%2fadmin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/..%2F%2e%2e%2Fadmin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/%252e%252e/admin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/..\\..\\admin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/x%5c..%5cadmin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/..;/admin") + "&requestType=1", {}},
      {"RequestServeInfo?requestUrl=" + Enc(base + "/pass%3binfo") + "&requestType=1", {}},
      // Dots inside a name are no segment of their own.
      {"RequestServeInfo?requestUrl=" + Enc(base + "/pass/v1.2..x") + "&requestType=0",
       {"get " + base + "/pass/v1.2..x empty"}},
      {"RequestServeInfo?requestUrl=" + Enc("https://u:p@api.korvel-test.example:8443/api/x") + "&requestType=1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    hooks.clear();
    ASSERT_TRUE(Page(c.message));
    EXPECT_EQ(hooks, c.hooks);
  }
  // Puts the address back before dropping the cache, so nothing derived from this test's base is
  // left behind.
  URLDefine::Reset();
  HttpHead::ResetCache();
}

// The relay as the events feature wires it: HttpManager sends, the answer comes back to the
// bridge with the web view it belongs to.
class RelayTest : public WebViewToolTest {
 protected:
  // Replaces the two recording hooks that the fixture installed with real sending. The peer has to
  // exist before the path is appended, because the API base must already hold its address at that
  // point.
  void StartRelay() {
    StartPage();
    peer = std::make_unique<testsupport::ProtectedHttpPeer>(dataDir.path());
    URLDefine::testApiBase += "/api";
    HttpHead::ResetCache();
    // The page travels through HttpManager as std::any and comes out by any_cast, which throws
    // when the type differs; the hooks below must therefore store exactly a WebViewPage.
    auto back = [](const std::string& answer, const std::string& url, const std::any& v, const std::string& key) {
      WebViewTool::Instance().SendServeInfoToHtml(answer, url, std::any_cast<platform::WebViewPage>(v), key);
    };
    // `back` is captured by value, because the hook is called long after this function has
    // returned.
    device::DeviceContext::htmlGetRequest = [back](const std::string& url, const platform::WebViewPage& v,
                                                   const std::string& key) {
      HttpManager::Instance().SendHttpGet(url, std::any(v), back, key, {});
    };
    device::DeviceContext::htmlPostRequest = [back](const std::string& url, const platform::WebViewPage& v,
                                                    const json& body, const std::string& key) {
      HttpManager::Instance().StartRequestScrect(url, std::any(v), body, back, key, {});
    };
    // The closing script tag in the answer checks that text from the service is escaped on its way
    // into the page, just as text from the game is.
    peer->service.SetJson("/api/pass/info", R"({"resultCode":200,"data":{"level":7,"name":"</script>"}})");
    peer->service.SetJson("/api/pass/html", "<html>not json</html>");
  }
  // Runs frames until the condition holds and returns whether it did. Callers assert the result,
  // so an answer that does not come fails the test there.
  bool Until(const std::function<bool()>& done) {
    return testsupport::FramesUntil([this] { Frame(); }, done);
  }
  // Builds on the current base, so it gives the peer's address once StartRelay has run.
  std::string Api(const std::string& path) const { return URLDefine::testApiBase + path; }

  std::unique_ptr<testsupport::ProtectedHttpPeer> peer;
};

TEST_F(RelayTest, APostCarriesThePagesBodyAndTheAnswerComesBackToThePage) {
  StartRelay();
  ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/info")) + "&requestType=1&onlyKey=season&requestParam=" +
                   Enc(R"({"season":3,"tag":"a b"})")));
  ASSERT_TRUE(Until([&] { return !view->scripts.empty(); }));
  const auto requests = peer->service.HttpRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // The body is protected on its way, so it has to be opened with the test key before it can be
  // compared. It holds the page's two values and the added "param1".
  const auto opened = loopback::OpenProtectedRequest(requests[0], loopback::TestRsaKey::Shared());
  EXPECT_EQ(opened.body, (json{{"season", 3}, {"tag", "a b"}, {"param1", "1"}}));
  // The service's answer is nested as JSON under "serveInfo", not as a string, together with the
  // address and the key, by which the page can match it to its request.
  const json expected = {{"serveInfo", {{"resultCode", 200}, {"data", {{"level", 7}, {"name", "</script>"}}}}},
                         {"requestUrl", Api("/pass/info")},
                         {"onlyKey", "season"}};
  ExpectOneCall(view->scripts[0], "RequestServeInfo", &expected);
  // The answer is logged by its address and size, not its content.
  size_t lines = 0;
  // Picks out the lines that report an answer being handed to a page. There must be exactly one,
  // naming the address and holding none of the answer's fields; "level" serves as the probe.
  for (const auto& l : log.lines()) {
    if (l.message.find("传递给H5页面的数据=") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(l.message.find(Api("/pass/info")), std::string::npos) << l.message;
    EXPECT_EQ(l.message.find("level"), std::string::npos) << l.message;
  }
  EXPECT_EQ(lines, 1u);
}

// The answer carries the player's data for the page that asked: when the view shows another
// page by the time it arrives (even another page of the service), it is dropped.
TEST_F(RelayTest, AnAnswerReachesOnlyThePageThatAskedWhileItIsShown) {
  StartRelay();
  struct Case {
    const char* what;
    std::function<void()> navigate;
  };
  // Two of the three targets are pages of the service that the bridge would listen to. Being on an
  // allowed host is thus not enough for an answer: it has to be the very page that asked.
  const Case cases[] = {
      {"the page navigates to another host", [&] { view->StartPage("https://other.example/"); }},
      {"the game loads another page of the service", [&] { view->Load("https://act.korvel-test.example/b/"); }},
      {"the page navigates within the service and finishes", [&] {
         view->StartPage("https://act.korvel-test.example/c/");
         view->FinishPage(200, "https://act.korvel-test.example/c/");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the asking page afresh, since the case before left the view somewhere else.
    view->Load(kPage);
    view->scripts.clear();
    peer->service.ClearRecord();
    log.Clear();
    ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/info")) + "&requestType=0&onlyKey=n"));
    // Navigates directly after the message, before the test runs another frame, so the page is
    // gone by the time the answer is handled.
    c.navigate();
    ASSERT_TRUE(Until([&] { return log.Contains("that asked is no longer shown"); }));
    // A few more frames after the refusal, to show that no script follows late.
    Frames(5);
    EXPECT_TRUE(view->scripts.empty());
    EXPECT_FALSE(log.Contains("传递给H5页面的数据"));
  }
  // The page still shown gets its answer.
  view->Load(kPage);
  view->scripts.clear();
  ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/info")) + "&requestType=0&onlyKey=n"));
  ASSERT_TRUE(Until([&] { return !view->scripts.empty(); }));
}

TEST_F(RelayTest, AGetWithoutKeyAnswersEmptyAndANonJsonAnswerGivesThePageNothing) {
  StartRelay();
  ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/info")) + "&requestType=0"));
  ASSERT_TRUE(Until([&] { return !view->scripts.empty(); }));
  auto requests = peer->service.HttpRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  auto runs = RunInPage({view->scripts[0]});
  ASSERT_EQ(runs[0].size(), 1u);
  // The page did not send a key, yet it gets one back: the word "empty", the same value that the
  // request was sent with.
  EXPECT_EQ(runs[0][0].args[0]["onlyKey"], "empty");

  view->scripts.clear();
  ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/html")) + "&requestType=0&onlyKey=h"));
  // The record was not cleared, so the count of two includes the first GET. Waiting for the log
  // line as well makes sure that the answer was handled before the scripts are checked.
  ASSERT_TRUE(Until([&] { return peer->service.HttpRequests().size() == 2 && log.Contains("is no JSON"); }));
  Frames(5);
  EXPECT_TRUE(view->scripts.empty());
}

TEST_F(RelayTest, RequestsOffTheApiAreNeverSentAndALateAnswerForAGoneViewIsDropped) {
  StartRelay();
  // The port is read from the running peer, so the addresses below can differ from the API in a
  // single part.
  const std::string port = std::to_string(engine::ParseUrl(URLDefine::testApiBase)->port);
  // In turn: another host name for the same machine, another port, another scheme, and a path
  // outside the base. "localhost" is refused although it leads to the same machine, as hosts are
  // compared by name.
  const std::vector<std::string> elsewhere = {"https://localhost:" + port + "/api/pass/info",
                                              "https://127.0.0.1:1/api/pass/info",
                                              "http://127.0.0.1:" + port + "/api/pass/info",
                                              "https://127.0.0.1:" + port + "/pass/info"};
  for (const std::string& url : elsewhere) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(url) + "&requestType=1"));
  }
  // Proving that nothing was sent takes some time to pass; without these frames the check could
  // run before a request had the chance to leave.
  Frames(20);
  EXPECT_TRUE(peer->service.HttpRequests().empty());
  EXPECT_TRUE(view->scripts.empty());

  // The page's web view goes while its request is out.
  peer->service.ClearRecord();
  // A second view is used so that the fixture's own one survives the test.
  platform::WebView* other = MakeView("1002", kPage);
  ASSERT_TRUE(Page("RequestServeInfo?requestUrl=" + Enc(Api("/pass/info")) + "&requestType=0", other));
  // The view goes before the test runs another frame. The request still reaches the service, as
  // the next wait shows, so the answer really does arrive for a view that no longer exists.
  engine::Object::DestroyImmediate(other->gameObject());
  ASSERT_TRUE(Until([&] { return peer->service.HttpRequests().size() == 1; }));
  Frames(20);
  EXPECT_FALSE(log.Contains("传递给H5页面的数据"));
}

class PictureTest : public WebViewToolTest {
 protected:
  // Lists the data directory itself and not its subfolders, so pictures in the gallery folder are
  // left out.
  std::vector<fs::path> Pngs() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dataDir.path()))
      if (e.path().extension() == ".png") out.push_back(e.path());
    return out;
  }
  // Pngs() returns a finished list, so files are removed after the directory walk and not during
  // it.
  void ClearPngs() {
    for (const auto& p : Pngs()) fs::remove(p);
  }
};

TEST_F(PictureTest, CleanBase64GivesTheSameBytesForADataAddressAndUrlSafeText) {
  const std::string standard = PictureBase64(5, 3) + "";
  std::string urlSafe = standard;
  // Swaps the two characters that differ between the standard and the URL form of Base64.
  for (char& c : urlSafe) c = c == '+' ? '-' : c == '/' ? '_' : c;
  const std::string dataAddress = "data:image/png;base64," + standard;
  std::string spaced = standard;
  // In a query an unescaped '+' is read as a space, so this is what a page's picture looks like
  // when it was sent without escaping.
  for (char& c : spaced) c = c == '+' ? ' ' : c;
  const auto expected = core::crypto::Base64Decode(standard);
  ASSERT_TRUE(expected);
  for (const std::string& text : {dataAddress, urlSafe, spaced, standard}) {
    const auto bytes = core::crypto::Base64Decode(WebViewTool::CleanBase64(text));
    ASSERT_TRUE(bytes) << text;
    EXPECT_EQ(*bytes, *expected);
  }
  // Traced: the text up to and including the first comma goes as the data prefix, leaving
  // "ab%2C,cd". Then the '%' and the remaining comma are dropped, which gives "ab2Ccd". The "%2C"
  // is not decoded here; just its percent sign goes.
  EXPECT_EQ(WebViewTool::CleanBase64("data:x;base64,ab%2C,cd"), "ab2Ccd");
}

TEST_F(PictureTest, ShareImageWritesAPngAndSharesItToTheChosenApp) {
  // Set before StartPage, because the scene and the texts are set up there.
  extraTexts = R"({"Key": "SegmentShare", "value": "Share it"})";
  StartPage();
  platform::AndroidBridge::installedPackages = {"com.whatsapp"};
  // Answers the game's question whether an app is installed by the package in the first argument,
  // so one app counts as present and any other as missing.
  platform::AndroidBridge::Define(platform::AndroidBridge::kCustomActivity, "VerifyTargetAppIsAlreayInstalled", true,
                                  [](const platform::JavaArgs& a) -> platform::JavaValue {
                                    return std::get<std::string>(a.at(0)) == "com.whatsapp";
                                  });
  const std::string picture = Enc(PictureBase64(8, 6));
  // An empty string in `shared` differs from null: for type 3 the share call is made with an empty
  // package, while null means that no share call is made. Type 4 is unknown and does neither, nor
  // does it bring a toast.
  struct Case {
    const char* type;
    const char* shared;  // the share call's package, or null
    const char* toast;   // the page's toast text, or null
  } cases[] = {
      {"1", nullptr, "Install Facebook first"},
      {"2", "com.whatsapp", nullptr},
      {"3", "", nullptr},
      {"4", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ClearPngs();
    view->scripts.clear();
    platform::AndroidBridge::ClearCalls();
    clock.Advance(0.01);
    ASSERT_TRUE(Page(std::string("ShareImage?width=8&height=6&shareType=") + c.type + "&picUrl=" + picture));
    const auto pngs = Pngs();
    // The picture is written in every case, even where the app is missing or the type unknown, so
    // the file alone does not tell that something was shared.
    ASSERT_EQ(pngs.size(), 1u);
    EXPECT_EQ(pngs[0].parent_path(), fs::path(engine::Application::persistentDataPath));
    // The name must consist of digits alone; find_first_not_of returns npos when no other
    // character occurs.
    EXPECT_EQ(pngs[0].stem().string().find_first_not_of("0123456789"), std::string::npos);
    const auto bytes = testsupport::ReadFileBytes(pngs[0]);
    // Decoding the file shows that it is a real picture of the right size and colour and not
    // merely the received bytes under a PNG name.
    auto decoded = engine::Texture2D::Decode("shared", bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 8);
    EXPECT_EQ(decoded->GetPixel32(3, 3), engine::Color32(200, 30, 90, 255));
    std::string shareCall;
    for (const auto& t : platform::AndroidBridge::CallTexts())
      if (t.find("NativeSystemShareImage") != std::string::npos) shareCall = t;
    if (c.shared) {
      EXPECT_NE(shareCall.find(pngs[0].string()), std::string::npos) << shareCall;
      // The package is searched for with its quotes, so for type 3 this looks for an empty quoted
      // argument.
      EXPECT_NE(shareCall.find(std::string("\"") + c.shared + "\""), std::string::npos) << shareCall;
    } else {
      EXPECT_EQ(shareCall, "");
    }
    if (c.toast) {
      const json expected = {{"content", c.toast}};
      ExpectOneCall(LastScript(), "ShowToastTip", &expected);
    } else {
      EXPECT_TRUE(view->scripts.empty());
    }
  }
  // The WhatsApp share names its activity; the system share has neither package nor target.
  ClearPngs();
  platform::AndroidBridge::ClearCalls();
  ASSERT_TRUE(Page("ShareImage?width=8&height=6&shareType=2&picUrl=" + picture));
  bool named = false;
  for (const auto& t : platform::AndroidBridge::CallTexts())
    named |= t.find("com.whatsapp.contact.picker.ContactPicker") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(PictureTest, BadPicturesFailLikeANonIntegerWithoutAFile) {
  StartPage();
  const std::string good = Enc(PictureBase64(4, 4));
  // The picture itself is 4097 wide, while the message that carries it claims 4 by 4. It checks
  // that the decoded size is judged too and not just the width and height arguments.
  engine::Texture2D big(4097, 2);
  const auto bigPng = big.EncodeToPNG();
  const std::string tooWide = Enc(core::crypto::Base64Encode(bigPng.data(), bigPng.size()));
  // The failures come from different stages: missing arguments, numbers that are malformed or out
  // of range, text that is no Base64, Base64 that holds no picture, and a real picture that is too
  // large. The outcome is the same for all: no file, no share call and no answer to the page.
  const std::vector<std::string> messages = {
      "ShareImage?width=4&height=4&shareType=3",
      "ShareImage?width=4&height=4&picUrl=" + good,
      "ShareImage?width=four&height=4&shareType=3&picUrl=" + good,
      "ShareImage?width=0&height=4&shareType=3&picUrl=" + good,
      "ShareImage?width=4097&height=4&shareType=3&picUrl=" + good,
      "ShareImage?width=4&height=4&shareType=x&picUrl=" + good,
      "ShareImage?width=4&height=4&shareType=3&picUrl=" + Enc("not base64 !!"),
      "ShareImage?width=4&height=4&shareType=3&picUrl=" + Enc(core::crypto::Base64Encode(
                                                               reinterpret_cast<const uint8_t*>("plain text"), 10)),
      "ShareImage?width=4&height=4&shareType=3&picUrl=" + tooWide,
      "SavePhoto?width=4&picUrl=" + good,
      "SavePhoto?width=4&height=-1&picUrl=" + good,
  };
  for (const auto& m : messages) {
    // The trace is cut, since the messages carry whole pictures.
    SCOPED_TRACE(m.substr(0, 80));
    platform::AndroidBridge::ClearCalls();
    ASSERT_TRUE(Page(m));
    EXPECT_TRUE(Pngs().empty());
    for (const auto& t : platform::AndroidBridge::CallTexts()) EXPECT_EQ(t.find("Share"), std::string::npos) << t;
    EXPECT_TRUE(view->scripts.empty());
  }
  // Text above 16 MiB is refused before it is decoded.
  log.Clear();
  // Calls the bridge directly instead of sending a message of this size. 16 * 1024 * 1024 + 4 is
  // 16777220 characters, a multiple of four, so the text is well-formed Base64 and its length is
  // the one reason to refuse it.
  WebViewTool::Instance().ShareFuction(view, std::string(16u * 1024u * 1024u + 4u, 'A'), "3", 4, 4);
  EXPECT_TRUE(Pngs().empty());
  EXPECT_TRUE(log.Contains("is more than"));
}

TEST_F(PictureTest, SavePhotoAsksForThePermissionOrSavesIntoTheGalleryAndTellsThePage) {
  StartPage();
  const std::string picture = Enc(PictureBase64(6, 6));
  // `granted` holds the permissions the player has given and `saveError` the gallery's failure,
  // empty for success. At API level 33 the images permission is enough, without the two storage
  // permissions.
  struct Case {
    const char* what;
    int api;
    std::set<std::string> granted;
    std::string saveError;
    const char* answer;  // the page's call: "tip", or the toast text
  } cases[] = {
      {"not permitted", 30, {}, "", "tip"},
      {"permitted", 30, {WebViewTool::kWritePermission, WebViewTool::kReadPermission}, "", "Saved"},
      {"gallery fails", 30, {WebViewTool::kWritePermission, WebViewTool::kReadPermission}, "disk full", "Not saved"},
      {"API 33 with the images permission", 33, {"android.permission.READ_MEDIA_IMAGES"}, "", "Saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPngs();
    view->scripts.clear();
    platform::AndroidBridge::script.apiLevel = c.api;
    platform::AndroidBridge::script.grantedPermissions = c.granted;
    platform::MediaGallery::script.saveError = c.saveError;
    clock.Advance(0.01);
    ASSERT_TRUE(Page("SavePhoto?width=6&height=6&picUrl=" + picture));
    // One frame passes before the answer is checked, so the result of the saving has had its turn.
    Frame();
    if (std::string(c.answer) == "tip") {
      // Without the permission the page is called with no argument, and the picture is not
      // written.
      ExpectOneCall(LastScript(), "SavePhotoTip", nullptr);
      EXPECT_TRUE(Pngs().empty());
      continue;
    }
    // Expected for the failing gallery as well: the file is written first and then handed to the
    // gallery, whose error changes only the text the page gets.
    ASSERT_EQ(Pngs().size(), 1u);
    const json expected = {{"content", c.answer}};
    ExpectOneCall(LastScript(), "ShowToastTip", &expected);
  }
  // ClearPngs does not reach into the gallery folder, so the pictures saved by the successful
  // cases are still there at the end.
  ASSERT_FALSE(fs::is_empty(platform::MediaGallery::GalleryRoot()));
}

TEST_F(WebViewToolTest, CallsIntoAGoneWebViewAreDroppedAndPagesNeverCloseThemselves) {
  StartPage();
  // False tells the view to stay open. It is checked once on the bridge and once through the
  // view's own closing question.
  EXPECT_FALSE(WebViewTool::Instance().OnWebViewShouldClose(view));
  view->OnShouldClose = [](platform::WebView* v) { return WebViewTool::Instance().OnWebViewShouldClose(v); };
  EXPECT_FALSE(view->AskShouldClose());
  // A weak handle does not keep the view alive. It is taken before the view is destroyed, because
  // the raw pointer may not be used afterwards.
  engine::Weak<platform::WebView> weak(view);
  engine::Object::DestroyImmediate(view->gameObject());
  // The three entries into the bridge are tried with a view that is gone. They must return
  // quietly; the message is otherwise a valid one from a page of the service.
  WebViewTool::Instance().SendDataToHtml(weak.Get(), PageFunction::ReFreshPage);
  WebViewTool::Instance().SendServeInfoToHtml(R"({"a":1})", "https://x", platform::WebViewPage{weak, 1, kPage}, "k");
  WebViewTool::Instance().HandleWebMessage(weak.Get(), platform::WebViewMessage{"GetUserInfo", {}, "korvel://GetUserInfo", kPage, 1});
  EXPECT_TRUE(hooks.empty());
}

TEST_F(WebViewToolTest, LoadAddsTheAppRegionAndTheEntryTurnsKeyboardAvoidanceOff) {
  StartPage();
  core::HelperContext::webViewRegion(AppRegion::Indonesia);
  auto* v = engine::GameObject::Create("page")->AddComponent<platform::WebView>();
  // Load returns the address with the region added. The separator depends on the address: '?' when
  // it has no query yet, '&' after an existing one, as the next load shows.
  EXPECT_EQ(v->Load("https://act.korvel-test.example/a/"), "https://act.korvel-test.example/a/?region=360");
  EXPECT_EQ(v->url(), "https://act.korvel-test.example/a/?region=360");
  core::HelperContext::webViewRegion(AppRegion::India);
  EXPECT_EQ(v->Load("https://act.korvel-test.example/a/?lang=2&version=2d3d1"),
            "https://act.korvel-test.example/a/?lang=2&version=2d3d1&region=356");
  // An address reported by the page's own loading is kept as it is; the region is added to
  // addresses the game loads.
  v->FinishPage(200, "https://act.korvel-test.example/b/");
  EXPECT_EQ(v->url(), "https://act.korvel-test.example/b/");
  WebViewTool::KeyboardAvoidanceOff();
  EXPECT_FALSE(platform::WebView::keyboardAvoidance);

  // A faded show completes after its time; a plain hide at once.
  int shown = 0, hidden = 0;
  // The fade lasts 0.3 seconds. After 0.25 the callback must not have come, and after 0.35 in all
  // it must have come once. The view already counts as visible while it fades in.
  EXPECT_TRUE(v->Show(true, platform::WebView::Edge::None, 0.3f, [&] { ++shown; }));
  EXPECT_TRUE(v->Visible());
  Run(0.25f);
  EXPECT_EQ(shown, 0);
  Run(0.1f);
  EXPECT_EQ(shown, 1);
  // Showing a view that is already visible is refused with false.
  EXPECT_FALSE(v->Show(false, platform::WebView::Edge::None, 0.3f));
  // With fading off the given 0.3 seconds are ignored: the callback runs inside the call and the
  // recorded transition time is 0.
  EXPECT_TRUE(v->Hide(false, platform::WebView::Edge::None, 0.3f, [&] { ++hidden; }));
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(v->lastTransitionSeconds(), 0.0f);
  v->ScrollTo(0, 0, false);
  EXPECT_EQ(v->calls().back().detail, "0 0");
}

// A page's path is outside text: logged cut and escaped, so it neither fills the log nor forges
// a second line.
TEST_F(WebViewToolTest, APagesPathIsLoggedCutAndOnOneLine) {
  StartPage();
  log.Clear();
  // "%0A" decodes to a line feed and "%20" to a space. Written raw, the line feed would start a
  // second log line beginning with "[E]"; the log must show it as \x0a. The 200,000 letters after
  // it test the cut.
  ASSERT_TRUE(Page("Get%0A[E]%20forged" + std::string(200'000, 'p')));
  EXPECT_TRUE(log.Contains("message.Path:Get\\x0a[E] forged")) << log.All().substr(0, 2000);
  for (const auto& l : log.lines()) {
    // Far below the length of the path, so the limit can hold only if the path was cut before
    // logging.
    EXPECT_LT(l.message.size(), 3000u);
    EXPECT_EQ(l.message.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace devicetest
