// Localisation: the choice of the first language (region, saved preference, device language),
// tables loaded once per language, listeners, the lookups with their fallbacks, the binders,
// and multi-language server texts.
#include <gtest/gtest.h>

#include <map>

#include "core/app_config.h"
#include "core/localization.h"
#include "core/localization_binders.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using Trelm::UGUIPro::LocalizationManager;

// Tables come from the files map instead of from disk, and reads counts the requests for each
// path. The region is Indonesia unless a test changes it, so the India rule is off by default.
class LocalizationTest : public testsupport::EngineTest {
 protected:
  LocalizationTest() {
    LocalizationManager::ResetState();
    AppConfig::appCfg = std::make_shared<AppConfig>();
    AppConfig::appCfg->AppRegion = AppRegion::Indonesia;
    // A miss is counted too, since the counter goes up before the lookup. The lambda holds this,
    // so it must be taken out again before the fixture is gone.
    LocalizationDataConfig::textLoader = [this](const std::string& path) -> std::optional<std::string> {
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    // "ok" appears twice on purpose, to show which entry wins. "bye" is missing from the
    // Indonesian table.
    files[LocalizationDataConfig::TablePath(LanguageType::English)] =
        R"([{"Key":"ok","value":"OK"},{"Key":"ok","value":"second OK"},{"Key":"bye","value":"Bye"}])";
    files[LocalizationDataConfig::TablePath(LanguageType::Indonesia)] = R"([{"Key":"ok","value":"Oke"}])";
  }
  // The manager's state, the loader and the device language are static and would otherwise carry
  // over into the next test.
  ~LocalizationTest() override {
    LocalizationManager::ResetState();
    AppConfig::appCfg = nullptr;
    LocalizationDataConfig::textLoader = nullptr;
    engine::Application::systemLanguage = engine::SystemLanguage::English;
  }
  LocalizationManager& L() { return LocalizationManager::Instance(); }
  // A fresh process over the same saved preferences.
  void RestartClient() {
    // Restart renews the engine side and ResetState drops the loaded tables and the chosen
    // language. What the new start knows of the old one is then just the saved preferences.
    Restart();
    LocalizationManager::ResetState();
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  testsupport::LogCapture log;
};

TEST_F(LocalizationTest, FirstStartOnAnIndonesianDeviceOutsideIndia) {
  engine::Application::systemLanguage = engine::SystemLanguage::Indonesian;
  // The first request for the language makes the choice and saves it, so the device language has
  // to be set before this line. The saved 2 is the number of Indonesia.
  EXPECT_EQ(L().CurrentLanguage(), LanguageType::Indonesia);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lastlanguageType"), 2);
  EXPECT_EQ(L().GetText("ok"), "Oke");
  // A later start keeps the saved language whatever the device says.
  engine::Application::systemLanguage = engine::SystemLanguage::English;
  RestartClient();
  EXPECT_EQ(L().CurrentLanguage(), LanguageType::Indonesia);
}

TEST_F(LocalizationTest, InIndiaTheLanguageIsEnglishAndNothingIsSaved) {
  AppConfig::Instance().AppRegion = AppRegion::India;
  engine::Application::systemLanguage = engine::SystemLanguage::Indonesian;
  EXPECT_EQ(L().CurrentLanguage(), LanguageType::English);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastlanguageType"));
  // A saved Indonesian is planted and the device is Indonesian as well, yet the region outweighs
  // both after the restart.
  engine::PlayerPrefs::SetInt("lastlanguageType", 2);
  RestartClient();
  EXPECT_EQ(L().CurrentLanguage(), LanguageType::English);
  EXPECT_EQ(L().GetText("ok"), "OK");
}

TEST_F(LocalizationTest, ASavedValueThatNamesNoLanguageCountsAsNone) {
  engine::PlayerPrefs::SetInt("lastlanguageType", 9);
  EXPECT_EQ(L().CurrentLanguage(), LanguageType::English);
  // The invalid 9 doesn't just get ignored: the choice is made as on a first start and its result,
  // 1 for English, overwrites it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lastlanguageType"), 1);
}

TEST_F(LocalizationTest, EachTableIsReadOnceAndTheFirstEntryOfAKeyCounts) {
  EXPECT_EQ(L().GetText("ok"), "OK");
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(L().GetText("ok"), "Oke");
  L().SetLanguage(LanguageType::English);
  EXPECT_EQ(L().GetText("ok"), "OK");
  // English is used, left and used again, but its file was requested once, so switching back takes
  // the table from memory.
  EXPECT_EQ(reads[LocalizationDataConfig::TablePath(LanguageType::English)], 1);
  EXPECT_EQ(reads[LocalizationDataConfig::TablePath(LanguageType::Indonesia)], 1);
  ASSERT_NE(L().GetCurrentTable(), nullptr);
  // The table keeps the duplicate, so its size is 3 entries for 2 different keys; it is the lookup
  // that settles on the first.
  EXPECT_EQ(L().GetCurrentTable()->size(), 3u);
}

TEST_F(LocalizationTest, MissingKeysAndEmptyKeys) {
  // The lookups differ on a miss: GetText gives an empty string, while GetData and GetValue give
  // the text "noConfig". GetText and GetData also log different messages.
  EXPECT_EQ(L().GetText("nope"), "");
  EXPECT_EQ(log.Count(engine::LogType::Error, " key:nope Can't find!"), 1u);
  auto data = L().GetData("nope");
  EXPECT_EQ(data.Key, "noConfig");
  EXPECT_EQ(data.value, "noConfig");
  EXPECT_EQ(log.Count(" key:nope Can't find data!"), 1u);
  // Cleared so that the check below covers just the next two calls: an empty key gets the default
  // without a log line, and a key that is found logs nothing.
  log.Clear();
  EXPECT_EQ(L().GetData("").value, "noConfig");
  EXPECT_EQ(L().GetValue("bye"), "Bye");
  EXPECT_TRUE(log.lines().empty());

  // A language without a table: nothing to search, every text missing.
  L().SetLanguage(LanguageType::Chinese);
  EXPECT_EQ(L().GetCurrentTable(), nullptr);
  // There is no fall back to the English table, even though it has been loaded and contains "ok".
  EXPECT_EQ(L().GetText("ok"), "");
  EXPECT_EQ(L().GetValue("ok"), "noConfig");
}

TEST_F(LocalizationTest, ListenersRunInOrderOnceEachAlsoForTheSameLanguage) {
  std::vector<std::string> calls;
  engine::Delegate<void()> first([&] { calls.push_back("first"); });
  engine::Delegate<void()> second([&] { calls.push_back("second"); });
  L().AddLanguageListener(first);
  L().AddLanguageListener(second);
  L().AddLanguageListener(first);
  // Starts at None so that the later comparison with English proves that the hook was called.
  LanguageType reloaded = LanguageType::None;
  LocalizationManager::reloadToastTable = [&](LanguageType l) { reloaded = l; };
  // Setting the language that is already in force still notifies the listeners and reloads the
  // toast table.
  L().SetLanguage(L().CurrentLanguage());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(reloaded, LanguageType::English);
  L().RemoveLanguageListener(first);
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(calls.back(), "second");
  // Two calls from the first switch and one from the second, since first has been removed by then.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(reloaded, LanguageType::Indonesia);
  // The hook is static and refers to a local variable, so it is cleared before that variable goes
  // out of scope.
  LocalizationManager::reloadToastTable = nullptr;
}

// A label and a picture as the extended UI components offer them.
class Label : public engine::MonoBehaviour, public core::ITextTarget {
 public:
  void SetText(const std::string& t) override { text = t; }
  // Hands on the token of the engine object, by which a binder can tell that its widget has been
  // destroyed.
  std::weak_ptr<const void> LifeToken() const override { return engine::Object::LifeToken(); }
  std::string text;
};
class Picture : public engine::MonoBehaviour, public core::IImageTarget {
 public:
  std::shared_ptr<engine::Sprite> sprite() const override { return sprite_; }
  void SetSprite(std::shared_ptr<engine::Sprite> s) override { sprite_ = std::move(s); }
  // Left empty, so sizes seen in the tests were set by the binder through rectTransform and not by
  // the widget.
  void SetNativeSize() override {}
  engine::RectTransform* rectTransform() const override { return gameObject()->rectTransform(); }
  std::weak_ptr<const void> LifeToken() const override { return engine::Object::LifeToken(); }

 private:
  std::shared_ptr<engine::Sprite> sprite_;
};

// The sprite is made from a texture of the given size, which fixes its own size. Each call makes a
// new object, so the tests can tell sprites apart by pointer.
std::shared_ptr<engine::Sprite> MakeSprite(int w, int h) {
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(w, h));
}

TEST_F(LocalizationTest, TextBindersFollowTheLanguageUntilUnregistered) {
  auto* label = engine::GameObject::CreateUI("Label")->AddComponent<Label>();
  LocalizationTextExtend binder;
  binder.m_Key = "ok";
  binder.Init(label);
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(label->text, "");  // localisation is off
  binder.SetUseLocalization(true);
  L().SetLanguage(LanguageType::English);
  EXPECT_EQ(label->text, "OK");
  // Unregistering stops later updates but doesn't clear the widget: the label keeps "OK" after the
  // switch to Indonesian.
  binder.Unregister();
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(label->text, "OK");

  // A binder whose widget is gone does nothing.
  LocalizationRichTextExtend rich;
  rich.m_Key = "ok";
  rich.SetUseLocalization(true);
  auto* other = engine::GameObject::CreateUI("Other")->AddComponent<Label>();
  rich.Init(other);
  // The binder stays registered and is still called on the next switch, so it has to notice for
  // itself that the label is gone. The test passes if that call touches nothing.
  engine::Object::DestroyImmediate(other->gameObject());
  L().SetLanguage(LanguageType::English);  // reaches the rich binder, whose label is gone
}

// A window closed by an earlier listener of the same language switch takes its binders with it.
TEST_F(LocalizationTest, ABinderDestroyedEarlierInTheSameSwitchIsNotCalled) {
  auto* label = engine::GameObject::CreateUI("Label")->AddComponent<Label>();
  auto* go = engine::GameObject::CreateUI("Picture");
  auto* picture = go->AddComponent<Picture>();
  auto text = std::make_unique<LocalizationTextExtend>();
  auto image = std::make_unique<LocalizationImageExtend>();
  const engine::Delegate<void()> closer([&] {
    text.reset();
    image.reset();
  });
  // Added before the binders are initialised, because listeners run in order of registration and
  // closer must come ahead of the two it destroys.
  L().AddLanguageListener(closer);
  text->m_Key = "ok";
  text->SetUseLocalization(true);
  text->Init(label);
  image->SetIsUseLocalization(true);
  // Index 1 is English, the language switched to below. With a sprite and a key in place, an empty
  // label and a null sprite can only mean that neither binder was called.
  image->m_LocalSprites[1] = MakeSprite(30, 10);
  image->Init(picture);

  L().SetLanguage(LanguageType::English);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(picture->sprite(), nullptr);
  L().RemoveLanguageListener(closer);
}

// Sprites and sizes are looked up by language number, 1 for English and 2 for Indonesia. A size
// that is given wins over the sprite's own: Indonesian shows an 8 x 8 sprite at 64 x 32, English
// shows 30 x 10 as it is.
TEST_F(LocalizationTest, ImageBindersTakeTheSpritesOwnSizeWhenNoneIsGiven) {
  auto* go = engine::GameObject::CreateUI("Picture");
  auto* picture = go->AddComponent<Picture>();
  LocalizationImageExtend binder;
  binder.SetIsUseLocalization(true);
  binder.m_LocalSprites[1] = MakeSprite(30, 10);  // English, no size given
  binder.m_LocalSprites[2] = MakeSprite(8, 8);
  binder.m_SpriteSizev2[2] = {64, 32};
  binder.Init(picture);
  L().SetLanguage(LanguageType::English);
  EXPECT_EQ(picture->sprite(), binder.m_LocalSprites[1]);
  EXPECT_EQ(go->rectTransform()->sizeDelta, engine::Vector2(30, 10));
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(picture->sprite(), binder.m_LocalSprites[2]);
  EXPECT_EQ(go->rectTransform()->sizeDelta, engine::Vector2(64, 32));

  // Loaded from bundles: nothing loads; the current sprite's size stays in force.
  binder.m_LocalizationImageType = LocalizationImageType::DynamicLoad;
  binder.m_LocalImageLoadType = LocalImageLoadType::AssetBundle;
  L().SetLanguage(LanguageType::English);
  EXPECT_EQ(picture->sprite(), binder.m_LocalSprites[2]);
  // English has no size given, so the size is taken from the sprite on show, which is still the
  // Indonesian one: 8 x 8, and not the 64 x 32 it was stretched to before.
  EXPECT_EQ(go->rectTransform()->sizeDelta, engine::Vector2(8, 8));
}

TEST_F(LocalizationTest, PositionsFollowTheLanguage) {
  auto* go = engine::GameObject::CreateUI("Moved");
  auto* trans = go->AddComponent<LocalizationTrans>();
  trans->englishPos = {10, 0};
  trans->indonesPos = {-10, 5};
  // The position is applied in Start, so a frame has to pass before it can be checked.
  Frame();  // Start
  EXPECT_EQ(go->rectTransform()->anchoredPosition, engine::Vector2(10, 0));
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(go->rectTransform()->anchoredPosition, engine::Vector2(-10, 5));
  L().SetLanguage(LanguageType::Chinese);
  // There is no position for Chinese, so the object stays where the previous language put it.
  EXPECT_EQ(go->rectTransform()->anchoredPosition, engine::Vector2(-10, 5));
  engine::Object::DestroyImmediate(go);
  L().SetLanguage(LanguageType::English);  // the destroyed listener is gone
}

// Widgets destroyed after the tables were reset (a test's or the client's teardown) take their
// binders off the listener list without reading any table again.
TEST_F(LocalizationTest, BindersGoingAwayAfterAResetReadNoTable) {
  auto* label = engine::GameObject::CreateUI("Label")->AddComponent<Label>();
  auto* go = engine::GameObject::CreateUI("Moved");
  auto* picture = go->AddComponent<Picture>();
  go->AddComponent<LocalizationTrans>();
  Frame();  // the position binder's Start
  auto text = std::make_unique<LocalizationTextExtend>();
  auto rich = std::make_unique<LocalizationRichTextExtend>();
  auto image = std::make_unique<LocalizationImageExtend>();
  text->Init(label);
  rich->Init(label);
  image->Init(picture);
  // Makes sure that tables were read through this loader before the reset; without that, the empty
  // map at the end would prove nothing.
  ASSERT_FALSE(reads.empty());

  LocalizationManager::ResetState();
  reads.clear();
  // Removal is tried in different ways: text and image are unregistered and then destroyed, so
  // they leave twice, while rich and the position component just go away.
  text->Unregister();
  text.reset();
  rich.reset();
  image->Unregister();
  image.reset();
  engine::Object::DestroyImmediate(go);
  // The message is evaluated only on failure, when the map has an entry, so taking its first
  // element is valid there.
  EXPECT_TRUE(reads.empty()) << reads.begin()->first;
}

TEST_F(LocalizationTest, ServerTextsInSeveralLanguages) {
  const auto list = LanStr::GetList(
      R"([{"content":"Hello","languageId":1,"languageName":"English"},{"content":"","languageId":2,"languageName":"Indonesia"}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].languageName, "Indonesia");
  EXPECT_EQ(LanStr::ShowCont(list), "Hello");
  L().SetLanguage(LanguageType::Indonesia);
  // An entry with empty content counts as missing, so the text of another language is shown rather
  // than nothing. Chinese below has no entry at all and ends the same way.
  EXPECT_EQ(LanStr::ShowCont(list), "Hello");  // empty in the current language
  L().SetLanguage(LanguageType::Chinese);
  EXPECT_EQ(LanStr::ShowCont(list), "Hello");
  // These entries have no languageName, which must not stop them from being read; the choice is
  // made by languageId.
  const auto id = LanStr::GetList(R"([{"content":"Hi","languageId":1},{"content":"Hai","languageId":2}])");
  L().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(LanStr::ShowCont(id), "Hai");
  // Text that can't be parsed gives an empty list instead of an exception, and an empty list shows
  // as an empty string, so callers can pass one result to the other without a check.
  EXPECT_TRUE(LanStr::GetList("not json").empty());
  EXPECT_EQ(LanStr::ShowCont({}), "");
}

}  // namespace
