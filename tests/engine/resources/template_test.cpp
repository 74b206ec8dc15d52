// Templates read from JSON: nested objects, components read by their registered readers,
// unknown or unreadable components skipped, references to assets of other bundles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/sprite.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/resources/text_asset.h"
#include "resource_test_util.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

using engine::ComponentRegistry;
using engine::ComponentSettings;
using engine::Template;

// A reader that keeps what it read, so tests can see it without scene objects.
struct Seen {
  // The text of a Label, or the fixed word "picture" for a Picture.
  std::string label;
  // Null for a Label, and for a Picture whose reference was null or could not be reached.
  std::shared_ptr<engine::Sprite> sprite;
};
// One list for the whole program, because the registered readers capture nothing and need a fixed
// place to write to. It outlives each test, so entries pile up unless a fixture clears them.
std::vector<Seen>& Reads() {
  static std::vector<Seen> r;
  return r;
}

// Can be called before every test, since Register replaces a reader of the same name. The outer
// lambda runs while a template is read; the ComponentSetup it returns is for the objects made from
// the template, and here does nothing.
void RegisterTestReaders() {
  ComponentRegistry::Register("Label", [](const ComponentSettings& s) -> engine::ComponentSetup {
    // at() throws for a Label without text before anything is pushed, so a component that does not
    // read leaves no trace in Reads().
    Reads().push_back({s.json().at("text").get<std::string>(), nullptr});
    return [](engine::GameObject&) {};
  });
  ComponentRegistry::Register("Picture", [](const ComponentSettings& s) -> engine::ComponentSetup {
    // The reference is looked up here, at reading time, and the result is held by Reads() from
    // then on.
    Reads().push_back({"picture", s.Reference<engine::Sprite>("sprite")});
    return [](engine::GameObject&) {};
  });
}

class TemplateTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    RegisterTestReaders();
    // Tests count the entries and address them by index, so each has to begin with an empty list.
    Reads().clear();
  }
  // Open bundles are known to the whole program; closing them keeps one test from resolving
  // references through the bundles of another.
  void TearDown() override { engine::AssetBundle::UnloadAllAssetBundles(true); }
};

// Two components are meant to fail: NoSuchComponent has no reader, and the second Label of Header
// has no text. The null sprite of Icon is no failure, so its Picture counts as read.
const char* kWindow = R"({
  "name": "Window",
  "components": [{"type": "Label", "text": "root"}, {"type": "NoSuchComponent", "x": 1}],
  "children": [
    {"name": "Header", "active": false,
     "components": [{"type": "Label", "text": "title"}, {"type": "Label"}],
     "children": [{"name": "Icon", "components": [{"type": "Picture", "sprite": null}]}]},
    {"name": "Body"}
  ]})";

TEST_F(TemplateTest, ReadsNestedObjectsAndSkipsUnknownOrBadComponents) {
  testsupport::LogCapture log;
  auto t = Template::Build("Window", nlohmann::json::parse(kWindow), nullptr);
  ASSERT_NE(t, nullptr);
  const auto& root = t->root();
  EXPECT_EQ(root.name, "Window");
  EXPECT_TRUE(root.active);
  // NoSuchComponent is left out instead of being kept as an empty entry, so one of the two listed
  // components remains.
  ASSERT_EQ(root.components.size(), 1u);
  EXPECT_EQ(root.components[0].type, "Label");
  ASSERT_EQ(root.children.size(), 2u);
  const auto& header = root.children[0];
  EXPECT_EQ(header.name, "Header");
  EXPECT_FALSE(header.active);
  EXPECT_EQ(header.components.size(), 1u);  // the Label without text does not read
  ASSERT_EQ(header.children.size(), 1u);
  EXPECT_EQ(header.children[0].name, "Icon");
  EXPECT_EQ(header.children[0].components.size(), 1u);
  EXPECT_EQ(root.children[1].name, "Body");
  // The count covers the whole tree: one skipped on the root and one on Header.
  EXPECT_EQ(t->skippedComponents(), 2);
  EXPECT_TRUE(log.Contains("unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(log.Contains("settings of Label on 'Header' do not read"));

  std::vector<std::string> labels;
  for (const auto& r : Reads()) labels.push_back(r.label);
  // Reading goes depth first, the components of an object before its children: root, then title on
  // Header, then the picture on Icon.
  EXPECT_EQ(labels, (std::vector<std::string>{"root", "title", "picture"}));
}

TEST_F(TemplateTest, RegisterIfAbsentKeepsTheFirstReaderAndRegisterReplacesIt) {
  int used = 0;
  // Makes a reader that writes its tag into used when it runs, so the value tells which
  // registration was found. The readers refer to a local variable, so the name FirstKept belongs
  // to this test alone.
  auto reader = [&used](int tag) {
    return [&used, tag](const ComponentSettings&) -> engine::ComponentSetup {
      used = tag;
      return [](engine::GameObject&) {};
    };
  };
  EXPECT_TRUE(ComponentRegistry::RegisterIfAbsent("FirstKept", reader(1)));
  // False says that the name was taken and the reader with tag 2 was dropped; the call below still
  // reaches tag 1.
  EXPECT_FALSE(ComponentRegistry::RegisterIfAbsent("FirstKept", reader(2)));
  const nlohmann::json none = nlohmann::json::object();
  const engine::AssetResolver resolve;
  const ComponentSettings settings("FirstKept", none, resolve, "t");
  // Calling the reader is enough to set used. The setup it returns is thrown away, so no scene
  // object is needed.
  ComponentRegistry::Find("FirstKept")(settings);
  EXPECT_EQ(used, 1);
  ComponentRegistry::Register("FirstKept", reader(3));
  ComponentRegistry::Find("FirstKept")(settings);
  EXPECT_EQ(used, 3);
}

TEST_F(TemplateTest, RecordsThatAreNoTemplateAreRefused) {
  testsupport::LogCapture log;
  std::string deep = R"({"name":"x"})";
  // Wraps the innermost object kMaxDepth + 2 times, which nests kMaxDepth + 3 objects. With a
  // limit of 2, i runs from 0 to 3 and gives five levels.
  for (int i = 0; i <= Template::kMaxDepth + 1; ++i) deep = R"({"name":"n","children":[)" + deep + "]}";
  // In turn: a root that is no object, a child that is no object, children that are no array, a
  // name that is no text, and nesting that is too deep.
  for (const std::string& text : {std::string("[]"), std::string(R"({"children":[1]})"), std::string(R"({"children":"x"})"),
                                  std::string(R"({"name":5})"), deep}) {
    // A component that does not read is skipped, but a broken structure refuses the whole
    // template. The text is cut to 40 characters because the deep one is very long.
    EXPECT_EQ(Template::Build("bad", nlohmann::json::parse(text), nullptr), nullptr) << text.substr(0, 40);
  }
  EXPECT_TRUE(log.Contains("nests deeper"));
}

TEST_F(TemplateTest, APackagedTemplateLoadsWithItsChildrenAndReachesPackagedSprites) {
  testsupport::PackedContent c;
  c.WritePng("Resources/Imgs/coin.png", 2, 2, {9, 9, 9, 255});
  c.Write("Resources/Ui/Win.prefab", R"({"name":"Win","components":[{"type":"Label","text":"root"}],
    "children":[{"name":"Icon","active":false,"components":[{"type":"Picture","sprite":"Imgs/coin"}]}]})");
  // No layout is written, so everything here is packed as loose resources and no bundle is
  // involved.
  ASSERT_TRUE(c.Pack());
  engine::Resources::SetRoot(c.resources());
  // A destructor restores the root even when an ASSERT leaves the test early. The TearDown of this
  // fixture closes bundles but does not touch the root.
  struct RestoreRoot {
    ~RestoreRoot() {
      engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
    }
  } restore;

  auto win = engine::Resources::Load<Template>("Ui/Win");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->root().name, "Win");
  ASSERT_EQ(win->root().children.size(), 1u);
  EXPECT_EQ(win->root().children[0].name, "Icon");
  EXPECT_FALSE(win->root().children[0].active);
  // One read for the Label of the root and one for the Picture of Icon: components of an inactive
  // child are read as well.
  ASSERT_EQ(Reads().size(), 2u);
  EXPECT_EQ(Reads()[0].label, "root");
  ASSERT_NE(Reads()[1].sprite, nullptr) << "a short packaged path resolves through Resources";
  // The reference gives the very sprite that Resources hands out, not a second copy.
  EXPECT_EQ(Reads()[1].sprite, engine::Resources::Load<engine::Sprite>("Imgs/coin"));
  // The second load returns the template already made.
  EXPECT_EQ(engine::Resources::Load<Template>("Ui/Win"), win);
  // The prefab is JSON text on disk, but it cannot be loaded as a text asset.
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Ui/Win"), nullptr);
}

TEST_F(TemplateTest, ReferencesReachAssetsOfTheBundlesItDependsOn) {
  testsupport::LogCapture log;
  testsupport::PackedContent c;
  c.WritePng("Assets/GameData/Tex/coin.png", 2, 2, {9, 9, 9, 255});
  c.Write("Assets/GameData/Ui/Win.prefab",
          R"({"name":"Win","components":[{"type":"Picture","sprite":"Assets/GameData/Tex/coin.png"}]})");
  // No dependency is declared for ui, and opening ui does not open tex; the test decides which
  // bundles are there when the template is read.
  c.Layout("AllGame", R"({"bundles":[{"name":"tex","assets":["Assets/GameData/Tex/"]},
                                    {"name":"ui","assets":["Assets/GameData/Ui/"]}]})");
  ASSERT_TRUE(c.Pack());

  // Without its dependency loaded the reference stays empty (and says so).
  auto ui = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "ui").string());
  // The short name Win finds the asset; further down the full path is used for the same one. The
  // load succeeds although its reference cannot be resolved.
  ASSERT_NE(ui->LoadAsset<Template>("Win"), nullptr);
  ASSERT_EQ(Reads().size(), 1u);
  EXPECT_EQ(Reads()[0].sprite, nullptr);
  EXPECT_TRUE(log.Contains("not loaded"));
  // Drops the template along with the bundle. It was read without its sprite, and the next load
  // has to read the prefab anew.
  ui->Unload(true);

  // tex has to be open before the template is loaded, since references are looked up while it is
  // read and not later.
  auto tex = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "tex").string());
  ui = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "ui").string());
  // The same lookup has to work when the template is loaded asynchronously, which Pump carries
  // through.
  auto req = ui->LoadAssetAsync<Template>("Assets/GameData/Ui/Win.prefab");
  ASSERT_TRUE(restest::Pump(req));
  ASSERT_NE(req->Get<Template>(), nullptr);
  ASSERT_EQ(Reads().size(), 2u);
  // Entry 0 is the earlier read and keeps its null sprite; entry 1 comes from this load and holds
  // the object that tex itself hands out.
  EXPECT_EQ(Reads()[1].sprite, tex->LoadAsset<engine::Sprite>("Assets/GameData/Tex/coin.png"));
}

}  // namespace

// Instances of templates as scene objects, on a running engine.
namespace {

struct Spinner : engine::MonoBehaviour {
  float speed = 0;
  // Starts at -1, a value no template here uses, so an Awake that never ran cannot pass for one
  // that saw a speed.
  float speedAtAwake = -1;
  // Counts the calls, so that a second Awake shows as well as a missing one.
  int awakes = 0;
  void Awake() override {
    ++awakes;
    speedAtAwake = speed;
  }
};

// Builds on EngineTest and not on ResourceTest, because instances are real scene objects whose
// Awake has to run. Reads() is not cleared by this fixture.
class TemplateInstanceTest : public testsupport::EngineTest {
 protected:
  TemplateInstanceTest() {
    ComponentRegistry::Register("Spinner", [](const ComponentSettings& s) -> engine::ComponentSetup {
      // Read once per template and copied into the setup, so making an instance needs no JSON. A
      // missing speed throws here, while the template is being read.
      const float speed = s.json().at("speed").get<float>();
      return [speed](engine::GameObject& go) {
        // speed is set after AddComponent has returned, so speedAtAwake holds the right value only
        // if Instantiate puts off Awake until the setups have run.
        if (auto* c = go.AddComponent<Spinner>()) c->speed = speed;
      };
    });
  }
};

// Unheard has no reader and is skipped with a log line. Spinner appears on the root, on the nested
// Leaf and on the inactive Hidden, which covers the timing of Awake at each of these places.
const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10], "pivot": [0, 1]},
    {"type": "Spinner", "speed": 2.5},
    {"type": "Unheard"}
  ],
  "children": [
    {"name": "Left", "components": [{"type": "Transform", "localPosition": [1, 2, 3], "localScale": [2, 2, 2]}],
     "children": [{"name": "Leaf", "components": [{"type": "Spinner", "speed": 7}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Spinner", "speed": 1}]},
    {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [5, -5]}]}
  ]})";

TEST_F(TemplateInstanceTest, MakesTheHierarchyWithItsComponentsAndSettings) {
  testsupport::LogCapture log;
  auto t = Template::Build("Panel", nlohmann::json::parse(kPanel), nullptr);
  ASSERT_NE(t, nullptr);
  auto* parent = engine::GameObject::Create("Canvas");
  engine::GameObject* go = t->Instantiate(parent->transform());
  ASSERT_NE(go, nullptr);
  // The root of an instance gets "(Clone)" added to its name; the children keep theirs, as the
  // checks on Left and Hidden show.
  EXPECT_EQ(go->name(), "Panel(Clone)");
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  EXPECT_TRUE(go->activeInHierarchy());

  // The settings of the template went into the RectTransform that the object now has as its
  // transform.
  auto* rt = go->rectTransform();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMax, (engine::Vector2{1, 1}));
  EXPECT_EQ(rt->sizeDelta, (engine::Vector2{-20, -10}));
  EXPECT_EQ(rt->pivot, (engine::Vector2{0, 1}));
  auto* spinner = go->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  // Settings are in place before Awake runs, and Awake runs once.
  EXPECT_EQ(spinner->speedAtAwake, 2.5f);
  // More than one would mean that the object was awoken while it was put together and again when
  // it was finished.
  EXPECT_EQ(spinner->awakes, 1);

  // Children keep the order of the JSON, and the indices below rely on it: 0 is Left, 1 is Hidden,
  // 2 is Right.
  ASSERT_EQ(go->transform()->childCount(), 3);
  auto* left = go->transform()->GetChild(0);
  EXPECT_EQ(left->gameObject()->name(), "Left");
  EXPECT_EQ(left->localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(left->localScale(), (engine::Vector3{2, 2, 2}));
  // Find follows a path with slashes downward, starting below the object it is called on.
  auto* leaf = go->transform()->Find("Left/Leaf");
  ASSERT_NE(leaf, nullptr);
  // The promise holds for nested objects too: the speed is in place before their Awake.
  EXPECT_EQ(leaf->gameObject()->GetComponent<Spinner>()->speedAtAwake, 7.0f);

  auto* hidden = go->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(hidden->name(), "Hidden");
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->GetComponent<Spinner>()->awakes, 0) << "an inactive object is not awoken";
  EXPECT_EQ(go->transform()->GetChild(2)->gameObject()->rectTransform()->anchoredPosition, (engine::Vector2{5, -5}));

  // Each instance is its own.
  engine::GameObject* second = t->Instantiate();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, go);
  // Without a parent argument the instance stands at the top of the scene.
  EXPECT_EQ(second->transform()->parent(), nullptr);
  // Components are made anew for every instance, so changing one does not reach the other.
  EXPECT_NE(second->GetComponent<Spinner>(), spinner);
  EXPECT_TRUE(log.Contains("unknown component type 'Unheard'"));
}

TEST_F(TemplateInstanceTest, AnInactiveRootStaysAsleepAndADestroyedTemplateMakesNothing) {
  testsupport::LogCapture log;
  auto t = Template::Build(
      "Off", nlohmann::json::parse(R"({"name":"Off","active":false,"components":[{"type":"Spinner","speed":3}]})"),
      nullptr);
  auto* go = t->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->activeSelf());
  // The component is there with its settings, but Awake waits for the object to become active.
  EXPECT_EQ(go->GetComponent<Spinner>()->awakes, 0);
  // The first activation runs the waiting Awake, which finds the speed of 3 that was set when the
  // instance was made.
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<Spinner>()->speedAtAwake, 3.0f);

  t->Destroy();
  // The pointer is still held after Destroy, but a destroyed template gives null and a log line
  // instead of an object.
  EXPECT_EQ(t->Instantiate(), nullptr);
  EXPECT_TRUE(log.Contains("destroyed"));
}

TEST_F(TemplateInstanceTest, ATemplateFromABundleKeepsItsReferencesAfterTheBundleIsUnloaded) {
  // The constructor of this fixture registers Spinner alone, so the Picture reader has to be added
  // here.
  RegisterTestReaders();
  testsupport::PackedContent c;
  c.WritePng("Assets/GameData/Tex/coin.png", 2, 2, {9, 9, 9, 255});
  c.Write("Assets/GameData/Ui/Win.prefab", R"({"name":"Win","components":[{"type":"RectTransform"},
      {"type":"Picture","sprite":"Assets/GameData/Tex/coin.png"}],"children":[{"name":"Body"}]})");
  // Image and prefab share one bundle, so the reference is resolved within the bundle being read.
  c.Layout("AllGame", R"({"bundles":[{"name":"all","assets":["Assets/GameData/"]}]})");
  ASSERT_TRUE(c.Pack());
  auto bundle = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "all").string());
  auto t = bundle->LoadAsset<Template>("Win");
  ASSERT_NE(t, nullptr);
  // false closes the bundle but spares what was loaded from it, so the template and its sprite go
  // on living.
  bundle->Unload(false);
  // back() on an empty vector is undefined, so the test has to stop here if nothing was read.
  ASSERT_FALSE(Reads().empty());
  // Takes the last entry, not the first, since this fixture does not empty the list and older
  // entries may stand before it.
  EXPECT_TRUE(engine::Alive(Reads().back().sprite));
  auto* go = t->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->rectTransform(), nullptr);
  EXPECT_NE(go->transform()->Find("Body"), nullptr);
}

}  // namespace

namespace {

// A window nesting a seat template twice: each entry keeps the seat's children and components,
// takes its own name and position, and adds children of its own.
TEST_F(TemplateInstanceTest, AnEntryNamingATemplateStandsForItsRootWithItsOwnSettingsOnTop) {
  testsupport::LogCapture log;
  testsupport::PackedContent c;
  c.Write("Assets/GameData/Ui/Seat.prefab", R"({"name":"Seat","components":[
      {"type":"RectTransform","anchoredPosition":[1,1],"sizeDelta":[50,60]},{"type":"Spinner","speed":4}],
    "children":[{"name":"player","children":[{"name":"name"}]},{"name":"seat"}]})");
  // Entry 0 brings a RectTransform of its own, entry 1 an active flag and a child, and entry 2
  // names a template that was never written. Packing accepts that missing name; it is reported
  // when Table is read.
  c.Write("Assets/GameData/Ui/Table.prefab", R"({"name":"Table","children":[
      {"name":"0","template":"Assets/GameData/Ui/Seat.prefab",
       "components":[{"type":"RectTransform","anchoredPosition":[-300,0],"sizeDelta":[50,60]}]},
      {"name":"1","template":"Assets/GameData/Ui/Seat.prefab","active":false,
       "children":[{"name":"extra"}]},
      {"name":"2","template":"Assets/GameData/Ui/Missing.prefab","children":[{"name":"own"}]}]})");
  c.Layout("AllGame", R"({"bundles":[{"name":"all","assets":["Assets/GameData/"]}]})");
  ASSERT_TRUE(c.Pack());
  auto bundle = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "all").string());
  auto t = bundle->LoadAsset<Template>("Table");
  ASSERT_NE(t, nullptr);
  // Closed before the first instance is made, so the nested Seat must have been taken in while
  // Table was loaded.
  bundle->Unload(false);
  engine::GameObject* go = t->Instantiate();
  ASSERT_NE(go, nullptr);

  auto* first = go->transform()->Find("0");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->Find("player/name"), nullptr);
  EXPECT_NE(first->Find("seat"), nullptr);
  // The RectTransform of the entry wins over that of Seat: -300, 0 instead of 1, 1.
  EXPECT_EQ(first->gameObject()->rectTransform()->anchoredPosition, (engine::Vector2{-300, 0}));
  EXPECT_EQ(first->gameObject()->GetComponents<engine::RectTransform>().size(), 1u) << "replaced, not added";
  ASSERT_NE(first->gameObject()->GetComponent<Spinner>(), nullptr);
  // The entry lists no Spinner, so the one from Seat stays, with its speed of 4.
  EXPECT_EQ(first->gameObject()->GetComponent<Spinner>()->speedAtAwake, 4.0f);

  auto* second = go->transform()->Find("1");
  ASSERT_NE(second, nullptr);
  // Seat says nothing about being active; the flag of the entry decides.
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // Without a RectTransform of its own, entry 1 keeps the position from Seat.
  EXPECT_EQ(second->gameObject()->rectTransform()->anchoredPosition, (engine::Vector2{1, 1}));
  // Two children from Seat, player and seat, and then extra from the entry.
  ASSERT_EQ(second->childCount(), 3);
  EXPECT_EQ(second->GetChild(2)->gameObject()->name(), "extra") << "own children come after the nested ones";

  // A nested template that is not there leaves the entry as it stands, and says so.
  auto* third = go->transform()->Find("2");
  ASSERT_NE(third, nullptr);
  // The one child is own, written in the entry itself; the missing template adds nothing and does
  // not spoil the rest of Table.
  EXPECT_EQ(third->childCount(), 1);
  EXPECT_TRUE(log.Contains("nested template 'Assets/GameData/Ui/Missing.prefab'"));
}

TEST_F(TemplateInstanceTest, TemplatesThatNameEachOtherAreCutOffInsteadOfLoadingForEver) {
  testsupport::LogCapture log;
  testsupport::PackedContent c;
  // A names B and B names A, so taking in nested templates would never end without a limit on the
  // depth.
  c.Write("Assets/GameData/Ui/A.prefab", R"({"name":"A","children":[{"name":"b","template":"Assets/GameData/Ui/B.prefab"}]})");
  c.Write("Assets/GameData/Ui/B.prefab", R"({"name":"B","children":[{"name":"a","template":"Assets/GameData/Ui/A.prefab"}]})");
  c.Layout("AllGame", R"({"bundles":[{"name":"all","assets":["Assets/GameData/"]}]})");
  ASSERT_TRUE(c.Pack());
  auto bundle = engine::AssetBundle::LoadFromFile(c.BundleFile("AllGame", "all").string());
  auto t = bundle->LoadAsset<Template>("A");
  // The circle does not refuse the template: A still loads, and the chain breaks off at the limit
  // with a log line.
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log.Contains("templates nest deeper than"));
  bundle->Unload(true);
}

}  // namespace
