/*
 * Registers, by type name, the readers that turn a template's component settings into live
 * components. The readers written out here work in two steps: the JSON is parsed and checked
 * first, and the returned ComponentSetup later adds the component to a given GameObject and
 * applies the parsed values. An optional setting that is absent is skipped, so the component keeps
 * its own default. Unknown enum names throw in the first step; a part that finds no widget above
 * it throws in the second. RegisterWindowTemplateReaders is the entry point that runs the groups
 * of registrations.
 */
#include "ui/framework/window_templates.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/template.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/framework_windows.h"
#include "ui/framework/select_window.h"
#include "ui/framework/template_values.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_depth.h"
#include "ui/image/image_templates.h"
#include "ui/widgets/list_and_screen_templates.h"
#include "ui/text/text_templates.h"
#include "ui/widgets/widget_templates.h"

namespace Trelm::UIFramwork {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using Json = TemplateJson;

// Shared by the UIDepth2 and UIDepthByRoot readers. An absent name gives nullopt and leaves the
// component's default alone, while a name that is present has to match exactly, case included, or
// the read throws.
std::optional<VantUI::UIRenderType> ReadRenderType(const Json& j) {
  auto name = Read<std::string>(j, "RenderType");
  if (!name) return std::nullopt;
  if (*name == "UI") return VantUI::UIRenderType::UI;
  if (*name == "Particle") return VantUI::UIRenderType::Particle;
  if (*name == "Model") return VantUI::UIRenderType::Model;
  throw std::runtime_error("unknown render type '" + *name + "'");
}

// Has no result for "not given": SelectableSettings calls it only when the template names a
// transition, so a name it doesn't know is an error here.
engine::Selectable::Transition ReadTransition(const std::string& name) {
  if (name == "None") return engine::Selectable::Transition::None;
  if (name == "ColorTint") return engine::Selectable::Transition::ColorTint;
  if (name == "SpriteSwap") return engine::Selectable::Transition::SpriteSwap;
  throw std::runtime_error("unknown transition '" + name + "'");
}

// The settings that InputField, Button, Toggle and Slider have in common. Each of those readers
// builds one while parsing and copies it into its setup closure, so Apply can run for several
// objects without touching the JSON again.
struct SelectableSettings {
  std::optional<bool> interactable;
  std::optional<engine::Selectable::Transition> transition;
  explicit SelectableSettings(const Json& j) : interactable(Read<bool>(j, "interactable")) {
    if (auto t = Read<std::string>(j, "transition")) transition = ReadTransition(*t);
  }
  void Apply(engine::Selectable& s) const {
    if (interactable) s.SetInteractable(*interactable);
    if (transition) s.transition = *transition;
  }
};

// Spacing, child alignment and the child control and expand switches of a layout group.
template <class Group>
ComponentSetup ReadLayoutGroup(const ComponentSettings& s) {
  // The reference is used only while reading. The closure below captures the decoded values and
  // not the JSON, so it can run after the settings object is gone; keep it that way when adding a
  // setting.
  const Json& j = s.json();
  const auto spacing = Read<float>(j, "spacing");
  std::optional<engine::TextAnchor> alignment;
  if (auto a = Read<std::string>(j, "childAlignment")) alignment = ReadAnchor(*a);
  const auto controlWidth = Read<bool>(j, "childControlWidth");
  const auto controlHeight = Read<bool>(j, "childControlHeight");
  const auto expandWidth = Read<bool>(j, "childForceExpandWidth");
  const auto expandHeight = Read<bool>(j, "childForceExpandHeight");
  return [=](GameObject& go) {
    auto* g = go.AddComponent<Group>();
    // When no component comes back from AddComponent, the setup ends quietly and leaves the
    // remaining settings unapplied. The other setups here follow the same rule.
    if (!g) return;
    if (spacing) g->SetSpacing(*spacing);
    if (alignment) g->SetChildAlignment(*alignment);
    if (controlWidth) g->childControlWidth = *controlWidth;
    if (controlHeight) g->childControlHeight = *controlHeight;
    if (expandWidth) g->childForceExpandWidth = *expandWidth;
    if (expandHeight) g->childForceExpandHeight = *expandHeight;
  };
}

// A grid's cell size, spacing, alignment and its fixed column or row count.
ComponentSetup ReadGridLayoutGroup(const ComponentSettings& s) {
  const Json& j = s.json();
  // An absent key gives nullopt. A present one is read by index, so [80, 100] and [80, 100, 5]
  // both give (80, 100), while an array with a single number throws.
  auto vec = [&j](const char* name) -> std::optional<engine::Vector2> {
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    return engine::Vector2(it->at(0).get<float>(), it->at(1).get<float>());
  };
  const auto cell = vec("cellSize");
  const auto spacing = vec("spacing");
  std::optional<engine::TextAnchor> alignment;
  if (auto a = Read<std::string>(j, "childAlignment")) alignment = ReadAnchor(*a);
  std::optional<engine::GridLayoutGroup::Constraint> constraint;
  if (auto c = Read<std::string>(j, "constraint")) {
    if (*c == "Flexible") constraint = engine::GridLayoutGroup::Constraint::Flexible;
    else if (*c == "FixedColumnCount") constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    else if (*c == "FixedRowCount") constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    else throw std::runtime_error("unknown grid constraint '" + *c + "'");
  }
  // Read independently of the constraint, so a template may give either one alone. Three fixed
  // columns take both: "constraint": "FixedColumnCount" with "constraintCount": 3.
  const auto count = Read<int32_t>(j, "constraintCount");
  return [=](GameObject& go) {
    auto* g = go.AddComponent<engine::GridLayoutGroup>();
    if (!g) return;
    if (cell) g->cellSize = *cell;
    if (spacing) g->spacing = *spacing;
    if (alignment) g->SetChildAlignment(*alignment);
    if (constraint) g->constraint = *constraint;
    if (count) g->constraintCount = *count;
  };
}

// The nearest component of type T above the object. A template sets up an object's components
// before its children exist, so a part (a toggle's checkmark, an input's label, a scroll view's
// content) names itself to the widget above it instead of the widget naming its part.
template <class T>
T* Above(GameObject& go) {
  // The walk starts at the parent, so a T on the object itself doesn't count, and it stops at the
  // first hit. With one toggle nested in another, a checkmark inside the inner toggle therefore
  // binds to the inner one. Past the topmost parent the result is null, which callers have to
  // check.
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

// A part reader: `attach` gets the part's object and the widget above it.
template <class T>
void RegisterPart(const std::string& type, const char* widget, void (*attach)(GameObject& part, T& owner)) {
  // A part's own settings are ignored; its type name alone says what it is. The search for the
  // owner waits until setup, because the object and its parents are known only then. The closure
  // keeps `widget` as a bare pointer for the error text, so callers must pass a string that
  // outlives the registration, as a literal does.
  engine::ComponentRegistry::RegisterIfAbsent(type, [type, widget, attach](const ComponentSettings&) -> ComponentSetup {
    return [type, widget, attach](GameObject& go) {
      T* owner = Above<T>(go);
      // A misplaced part is an error and isn't skipped: "SliderFill" outside a slider throws
      // "SliderFill has no Slider above it".
      if (!owner) throw std::runtime_error(type + " has no " + widget + " above it");
      attach(go, *owner);
    };
  });
}

engine::InputField::ContentType ReadContentType(const std::string& name) {
  using C = engine::InputField::ContentType;
  static const std::pair<const char*, C> kNames[] = {
      {"Standard", C::Standard}, {"Autocorrected", C::Autocorrected}, {"IntegerNumber", C::IntegerNumber},
      {"DecimalNumber", C::DecimalNumber}, {"Alphanumeric", C::Alphanumeric}, {"Name", C::Name},
      {"EmailAddress", C::EmailAddress}, {"Password", C::Password}, {"Pin", C::Pin}, {"Custom", C::Custom}};
  // The comparison is exact, so "password" doesn't match "Password" and ends in the throw below
  // instead of falling back to Standard.
  for (const auto& [n, c] : kNames)
    if (name == n) return c;
  throw std::runtime_error("unknown content type '" + name + "'");
}

// Input fields, scroll views, clip masks and recycled lists, with the parts that name
// themselves to them: "ToggleGraphic", "InputFieldText", "InputFieldPlaceholder",
// "ScrollRectViewport", "ScrollRectContent".
void RegisterInputAndListReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("InputField", [](const ComponentSettings& s) -> ComponentSetup {
    // The shared settings, the content type, the limit and the text are taken from the JSON here,
    // so an unknown content type or transition throws before a component is added to an object.
    SelectableSettings selectable(s.json());
    std::optional<engine::InputField::ContentType> content;
    if (auto c = Read<std::string>(s.json(), "contentType")) content = ReadContentType(*c);
    const auto limit = Read<int32_t>(s.json(), "characterLimit");
    const auto text = Read<std::string>(s.json(), "text");
    return [=](GameObject& go) {
      auto* f = go.AddComponent<engine::InputField>();
      if (!f) return;
      selectable.Apply(*f);
      if (content) f->SetContentType(*content);
      if (limit) f->SetCharacterLimit(*limit);
      // The text goes in last, when the content type and the character limit from the template are
      // already set on the field.
      if (text) f->SetTextWithoutNotify(*text);
    };
  });
  RegisterPart<engine::Toggle>("ToggleGraphic", "Toggle", [](GameObject& part, engine::Toggle& toggle) {
    // The graphic is looked up at the moment this setup runs, so the component that draws the
    // checkmark has to be on the object already. If it is added later, the toggle is left without
    // a graphic.
    toggle.graphic = part.GetComponent<engine::Graphic>();
  });
  RegisterPart<engine::InputField>("InputFieldText", "InputField", [](GameObject& part, engine::InputField& field) {
    // Takes a Text component, which must also be on the part before this setup runs.
    field.textComponent = part.GetComponent<engine::Text>();
  });
  RegisterPart<engine::InputField>("InputFieldPlaceholder", "InputField",
                                   [](GameObject& part, engine::InputField& field) {
                                     // Any Graphic will do as placeholder, unlike the text part
                                     // above, which has to be a Text.
                                     field.placeholder = part.GetComponent<engine::Graphic>();
                                   });
  engine::ComponentRegistry::RegisterIfAbsent("ScrollRect", [](const ComponentSettings& s) -> ComponentSetup {
    const auto horizontal = Read<bool>(s.json(), "horizontal");
    const auto vertical = Read<bool>(s.json(), "vertical");
    const auto inertia = Read<bool>(s.json(), "inertia");
    // Stays empty when the template names no movement type, so the scroll view's own default
    // holds; a name outside the three below throws.
    std::optional<engine::ScrollRect::MovementType> movement;
    if (auto m = Read<std::string>(s.json(), "movementType")) {
      if (*m == "Unrestricted") movement = engine::ScrollRect::MovementType::Unrestricted;
      else if (*m == "Elastic") movement = engine::ScrollRect::MovementType::Elastic;
      else if (*m == "Clamped") movement = engine::ScrollRect::MovementType::Clamped;
      else throw std::runtime_error("unknown movement type '" + *m + "'");
    }
    return [=](GameObject& go) {
      auto* r = go.AddComponent<engine::ScrollRect>();
      if (!r) return;
      if (horizontal) r->horizontal = *horizontal;
      if (vertical) r->vertical = *vertical;
      if (inertia) r->inertia = *inertia;
      if (movement) r->movementType = *movement;
    };
  });
  RegisterPart<engine::ScrollRect>("ScrollRectViewport", "ScrollRect", [](GameObject& part, engine::ScrollRect& r) {
    // Only the rect transform is taken, so a viewport or content part needs no drawing component
    // of its own, unlike the graphic and text parts above.
    r.viewport = part.rectTransform();
  });
  RegisterPart<engine::ScrollRect>("ScrollRectContent", "ScrollRect", [](GameObject& part, engine::ScrollRect& r) {
    r.content = part.rectTransform();
  });
  engine::ComponentRegistry::RegisterIfAbsent("RectMask2D", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<engine::RectMask2D>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopListView2", [](const ComponentSettings& s) -> ComponentSetup {
    std::optional<engine::ListItemArrangeType> arrange;
    if (auto a = Read<std::string>(s.json(), "arrangeType")) {
      if (*a == "TopToBottom") arrange = engine::ListItemArrangeType::TopToBottom;
      else if (*a == "BottomToTop") arrange = engine::ListItemArrangeType::BottomToTop;
      else if (*a == "LeftToRight") arrange = engine::ListItemArrangeType::LeftToRight;
      else if (*a == "RightToLeft") arrange = engine::ListItemArrangeType::RightToLeft;
      else throw std::runtime_error("unknown arrange type '" + *a + "'");
    }
    return [=](GameObject& go) {
      auto* l = go.AddComponent<engine::LoopListView2>();
      // The view is added whether or not a direction is given; without "arrangeType" it keeps its
      // default.
      if (l && arrange) l->ArrangeType = *arrange;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopListViewItem2", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<engine::LoopListViewItem2>(); };
  });
  // {"type": "LoopGridView", "columns": 4, "itemSize": [w, h], "itemPadding": [x, y]}: a grid of
  // a fixed column count, top left to bottom right.
  engine::ComponentRegistry::RegisterIfAbsent("LoopGridView", [](const ComponentSettings& s) -> ComponentSetup {
    // A missing count means one column. Zero or a negative count throws while reading, before a
    // grid is added to an object.
    const int32_t columns = Read<int32_t>(s.json(), "columns").value_or(1);
    if (columns < 1) throw std::runtime_error("a grid needs at least one column");
    // Stricter than the vector reading in ReadGridLayoutGroup: the array must hold exactly two
    // numbers. [100, 120] gives (100, 120), while [100, 120, 5] throws with the key's name in the
    // message. It captures the settings by reference, so it may be called only inside this reader
    // and not from the setup closure.
    auto pair = [&s](const char* key) -> std::optional<engine::Vector2> {
      auto v = Read<std::vector<float>>(s.json(), key);
      if (!v) return std::nullopt;
      if (v->size() != 2) throw std::runtime_error(std::string(key) + " needs two numbers");
      return engine::Vector2((*v)[0], (*v)[1]);
    };
    const auto size = pair("itemSize");
    const auto padding = pair("itemPadding");
    return [=](GameObject& go) {
      auto* g = go.AddComponent<engine::LoopGridView>();
      if (!g) return;
      // Assigned unconditionally, since the count has a value even when the template omits it; the
      // size and the padding are set only when given.
      g->FixedRowOrColumnCount = columns;
      if (size) g->ItemSize = *size;
      if (padding) g->ItemPadding = *padding;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("LoopGridViewItem", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<engine::LoopGridViewItem>(); };
  });
}

// Registers the skeleton, canvas, graphic, layout, button, toggle and slider readers. Each string
// is the "type" value that templates refer to, so renaming one breaks the templates that use it.
void RegisterEngineReaders() {
  // {"type": "SkeletonGraphic", "skeletonData": "Spine/emoji"} plays the skeleton JSON of that
  // resource; {"type": "SkeletonGraphic", "animations": [{"name": "in", "duration": 0.5}]} is a
  // skeleton whose animations are given by name and length (nothing is drawn). Both take
  // "color" [r, g, b, a], "raycastTarget", and "startingAnimation" with "startingLoop" (the
  // animation track 0 plays from the start).
  engine::ComponentRegistry::RegisterIfAbsent("SkeletonGraphic", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    // Stays null when "skeletonData" names a resource. Otherwise it is filled once here, and each
    // object this setup runs on shares the same data through the pointer.
    std::shared_ptr<engine::SkeletonData> inline_;
    const auto path = Read<std::string>(j, "skeletonData");
    if (!path) {
      inline_ = std::make_shared<engine::SkeletonData>();
      // An entry without "name" throws, and one without "duration" gets length 0. If "animations"
      // is missing or isn't an array, the skeleton simply has no animations.
      if (auto it = j.find("animations"); it != j.end() && it->is_array())
        for (const auto& a : *it) inline_->AddAnimation(a.at("name").get<std::string>(), a.value("duration", 0.0f));
    }
    const auto color = ReadColor(j, "color");
    const bool raycast = j.value("raycastTarget", false);
    const std::string starting = Read<std::string>(j, "startingAnimation").value_or("");
    const bool loop = Read<bool>(j, "startingLoop").value_or(false);
    return [inline_, path, color, raycast, starting, loop](GameObject& go) {
      auto* g = go.AddComponent<engine::SkeletonGraphic>();
      if (!g) return;
      if (path) {
        // The resource is loaded when the setup runs and not while the template is read. A missing
        // or unreadable one is logged instead of thrown: the component stays on the object with
        // null data, and the steps below still run.
        auto text = engine::Resources::Load<engine::TextAsset>(*path);
        g->skeletonDataAsset = text ? engine::SkeletonData::FromJson(text->text()) : nullptr;
        if (!g->skeletonDataAsset) engine::Debug::LogError("skeleton data '" + *path + "' is missing or unreadable");
      } else {
        g->skeletonDataAsset = inline_;
      }
      // Written even when the template omits it, so the default is the false chosen above and not
      // the component's own. The starting animation and its loop flag work the same way, with an
      // empty name and false.
      g->raycastTarget = raycast;
      if (color) g->SetColor(*color);
      g->startingAnimation = starting;
      g->startingLoop = loop;
      // Comes after the data and the starting animation have been assigned, so that initialisation
      // works from the template's values.
      g->Initialize(true);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("Canvas", [](const ComponentSettings& s) -> ComponentSetup {
    // The mode is optional, like the other canvas settings: a nested canvas may give just
    // "overrideSorting" and "sortingOrder" and keep its default render mode.
    std::optional<engine::RenderMode> mode;
    if (auto m = Read<std::string>(s.json(), "renderMode")) {
      if (*m == "ScreenSpaceOverlay") mode = engine::RenderMode::ScreenSpaceOverlay;
      else if (*m == "ScreenSpaceCamera") mode = engine::RenderMode::ScreenSpaceCamera;
      else if (*m == "WorldSpace") mode = engine::RenderMode::WorldSpace;
      else throw std::runtime_error("unknown render mode '" + *m + "'");
    }
    const auto distance = Read<float>(s.json(), "planeDistance");
    const auto order = Read<int32_t>(s.json(), "sortingOrder");
    const auto overrideSorting = Read<bool>(s.json(), "overrideSorting");
    const auto layer = Read<std::string>(s.json(), "sortingLayerName");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<engine::Canvas>();
      if (!c) return;
      if (mode) c->renderMode = *mode;
      if (distance) c->planeDistance = *distance;
      if (order) c->sortingOrder = *order;
      if (overrideSorting) c->overrideSorting = *overrideSorting;
      if (layer) c->SetSortingLayerName(*layer);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("CanvasScaler", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    const auto mode = Read<std::string>(j, "uiScaleMode");
    const auto match = Read<float>(j, "matchWidthOrHeight");
    std::optional<engine::Vector2> reference;
    // Needs at least two numbers, width then height: [1920, 1080] gives (1920, 1080), and a
    // shorter array throws.
    if (auto it = j.find("referenceResolution"); it != j.end())
      reference = engine::Vector2(it->at(0).get<float>(), it->at(1).get<float>());
    // The mode is kept as a string and checked here. The setup below relies on this check: it
    // tests for "ScaleWithScreenSize" alone and treats whatever else it finds as
    // "ConstantPixelSize". A third mode would have to be added in both places.
    if (mode && *mode != "ConstantPixelSize" && *mode != "ScaleWithScreenSize")
      throw std::runtime_error("unknown scale mode '" + *mode + "'");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<engine::CanvasScaler>();
      if (!c) return;
      if (mode)
        c->uiScaleMode = *mode == "ScaleWithScreenSize" ? engine::CanvasScaler::ScaleMode::ScaleWithScreenSize
                                                        : engine::CanvasScaler::ScaleMode::ConstantPixelSize;
      if (reference) c->referenceResolution = *reference;
      if (match) c->matchWidthOrHeight = *match;
      // Called after the mode, reference and match are set, so that the scaler works from the
      // template's values; a setting added to this reader belongs above this call.
      c->Handle();
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("CanvasGroup", [](const ComponentSettings& s) -> ComponentSetup {
    const auto alpha = Read<float>(s.json(), "alpha");
    const auto interactable = Read<bool>(s.json(), "interactable");
    const auto blocks = Read<bool>(s.json(), "blocksRaycasts");
    return [=](GameObject& go) {
      auto* g = go.AddComponent<engine::CanvasGroup>();
      if (!g) return;
      if (alpha) g->alpha = *alpha;
      if (interactable) g->interactable = *interactable;
      if (blocks) g->blocksRaycasts = *blocks;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("Image", [](const ComponentSettings& s) -> ComponentSetup {
    GraphicSettings graphic(s.json());
    // Obtained while reading and copied into the closure, so the setup needs no access to the
    // settings object. When it is empty, the image's sprite is left untouched.
    auto sprite = s.Reference<engine::Sprite>("sprite");
    std::optional<engine::ImageType> type;
    if (auto t = Read<std::string>(s.json(), "imageType")) type = ReadImageType(*t);
    return [=](GameObject& go) {
      auto* img = go.AddComponent<engine::Image>();
      if (!img) return;
      graphic.Apply(*img);
      if (sprite) img->SetSprite(sprite);
      if (type) img->SetType(*type);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("RawImage", [](const ComponentSettings& s) -> ComponentSetup {
    GraphicSettings graphic(s.json());
    // A raw image refers to a Texture2D instead of a Sprite and has no "imageType"; the shared
    // graphic settings are read as for Image.
    auto texture = s.Reference<engine::Texture2D>("texture");
    return [=](GameObject& go) {
      auto* img = go.AddComponent<engine::RawImage>();
      if (!img) return;
      graphic.Apply(*img);
      if (texture) img->SetTexture(texture);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("Text", [](const ComponentSettings& s) -> ComponentSetup {
    TextSettings text(s);
    return [=](GameObject& go) {
      if (auto* t = go.AddComponent<engine::Text>()) text.Apply(*t);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("GraphicRaycaster", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<engine::GraphicRaycaster>(); };
  });
  // Both directions use the same reader template and differ only in the component added, so a
  // setting added to ReadLayoutGroup reaches both.
  engine::ComponentRegistry::RegisterIfAbsent("HorizontalLayoutGroup", ReadLayoutGroup<engine::HorizontalLayoutGroup>);
  engine::ComponentRegistry::RegisterIfAbsent("VerticalLayoutGroup", ReadLayoutGroup<engine::VerticalLayoutGroup>);
  engine::ComponentRegistry::RegisterIfAbsent("GridLayoutGroup", ReadGridLayoutGroup);
  engine::ComponentRegistry::RegisterIfAbsent("Button", [](const ComponentSettings& s) -> ComponentSetup {
    SelectableSettings selectable(s.json());
    return [=](GameObject& go) {
      if (auto* b = go.AddComponent<engine::Button>()) selectable.Apply(*b);
    };
  });
  // "grouped": true puts the toggle into the ToggleGroup of an object above it.
  engine::ComponentRegistry::RegisterIfAbsent("Toggle", [](const ComponentSettings& s) -> ComponentSetup {
    SelectableSettings selectable(s.json());
    const auto isOn = Read<bool>(s.json(), "isOn");
    const bool grouped = Read<bool>(s.json(), "grouped").value_or(false);
    return [=](GameObject& go) {
      auto* t = go.AddComponent<engine::Toggle>();
      if (!t) return;
      selectable.Apply(*t);
      // Comes before SetGroup, so a grouped toggle enters its group with the template's state
      // already set.
      if (isOn) t->SetIsOnWithoutNotify(*isOn);
      if (grouped) {
        // The search begins at the parent, so a ToggleGroup on the toggle's own object isn't
        // found. Put the group on a containing object, with the toggles below it. The group has to
        // be present when this setup runs, otherwise the throw below is reached.
        auto* group = Above<engine::ToggleGroup>(go);
        if (!group) throw std::runtime_error("a grouped Toggle has no ToggleGroup above it");
        t->SetGroup(group);
      }
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ToggleGroup", [](const ComponentSettings& s) -> ComponentSetup {
    // Always applied: leaving "allowSwitchOff" out sets it to false, whatever the component's own
    // default is.
    const bool switchOff = Read<bool>(s.json(), "allowSwitchOff").value_or(false);
    return [=](GameObject& go) {
      if (auto* g = go.AddComponent<engine::ToggleGroup>()) g->SetAllowSwitchOff(switchOff);
    };
  });
  // {"type": "Slider", "direction": "BottomToTop", "wholeNumbers": true, "minValue", "maxValue",
  // "value"}; its track is the parent of the child marked "SliderHandle" (else "SliderFill"),
  // which is what a drag measures against.
  engine::ComponentRegistry::RegisterIfAbsent("Slider", [](const ComponentSettings& s) -> ComponentSetup {
    SelectableSettings selectable(s.json());
    const auto minValue = Read<float>(s.json(), "minValue");
    const auto maxValue = Read<float>(s.json(), "maxValue");
    const auto value = Read<float>(s.json(), "value");
    const auto wholeNumbers = Read<bool>(s.json(), "wholeNumbers");
    std::optional<engine::UIDirection> direction;
    if (auto d = Read<std::string>(s.json(), "direction")) {
      if (*d == "LeftToRight") direction = engine::UIDirection::LeftToRight;
      else if (*d == "RightToLeft") direction = engine::UIDirection::RightToLeft;
      else if (*d == "BottomToTop") direction = engine::UIDirection::BottomToTop;
      else if (*d == "TopToBottom") direction = engine::UIDirection::TopToBottom;
      else throw std::runtime_error("unknown slider direction '" + *d + "'");
    }
    return [=](GameObject& go) {
      auto* sl = go.AddComponent<engine::Slider>();
      if (!sl) return;
      selectable.Apply(*sl);
      if (direction) sl->SetDirection(*direction);
      if (wholeNumbers) sl->SetWholeNumbers(*wholeNumbers);
      if (minValue) sl->SetMinValue(*minValue);
      if (maxValue) sl->SetMaxValue(*maxValue);
      // The value goes last, once whole numbers and both limits are set. For a range of 0 to 10
      // and a value of 7, setting the value first would measure it against the limits in force
      // before; a clamp to 0 to 1, for instance, would turn it into 1.
      if (value) sl->SetValueWithoutNotify(*value);
    };
  });
  RegisterPart<engine::Slider>("SliderFill", "Slider", [](GameObject& part, engine::Slider& slider) {
    // Fill and handle are separate parts, each writing its own field, so a template may mark
    // either one or both, in any order.
    slider.fillRect = part.rectTransform();
  });
  RegisterPart<engine::Slider>("SliderHandle", "Slider", [](GameObject& part, engine::Slider& slider) {
    slider.handleRect = part.rectTransform();
  });
}

// Registers the framework's own components. The first five names go through RegisterBindingReader
// with the matching component type; the depth and mesh readers after them parse plain settings
// like the engine readers above.
void RegisterFrameworkReaders() {
  RegisterBindingReader<SelectWindowDataComponent>("SelectWindowDataComponent");
  RegisterBindingReader<LoadingWindowDataComponent>("LoadingWindowDataComponent");
  RegisterBindingReader<TempWindow3DataComponent>("TempWindow3DataComponent");
  RegisterBindingReader<TextureExhibitWindowDataComponent>("TextureExhibitWindowDataComponent");
  RegisterBindingReader<Toast>("Toast");
  engine::ComponentRegistry::RegisterIfAbsent("UIDepth", [](const ComponentSettings& s) -> ComponentSetup {
    const Json& j = s.json();
    // The keys in this reader are spelled exactly like the UIDepth members they fill, prefix and
    // case included. Each of the four is independent, and an absent one leaves its member
    // untouched.
    const auto order = Read<int32_t>(j, "order");
    const auto isUI = Read<bool>(j, "isUI");
    const auto overriding = Read<bool>(j, "m_isOverRiding");
    const auto raycaster = Read<bool>(j, "m_isAddRayCaster");
    return [=](GameObject& go) {
      auto* d = go.AddComponent<UIDepth>();
      if (!d) return;
      if (order) d->order = *order;
      if (isUI) d->isUI = *isUI;
      if (overriding) d->m_isOverRiding = *overriding;
      if (raycaster) d->m_isAddRayCaster = *raycaster;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("UIDepth2", [](const ComponentSettings& s) -> ComponentSetup {
    const auto type = ReadRenderType(s.json());
    // Here the key is "Order" with a capital, while UIDepth and UIMeshRender read "order" and
    // UIDepthByRoot reads "relativeOrder". JSON keys are case-sensitive, so the wrong spelling
    // counts as absent and the default depth stays without an error.
    const auto order = Read<int32_t>(s.json(), "Order");
    return [=](GameObject& go) {
      auto* d = go.AddComponent<VantUI::UIDepth2>();
      if (!d) return;
      if (type) d->RenderType = *type;
      if (order) d->Order = *order;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("UIDepthByRoot", [](const ComponentSettings& s) -> ComponentSetup {
    const auto type = ReadRenderType(s.json());
    const auto relative = Read<int32_t>(s.json(), "relativeOrder");
    return [=](GameObject& go) {
      auto* d = go.AddComponent<UIDepthByRoot>();
      if (!d) return;
      if (type) d->RenderType = *type;
      if (relative) d->relativeOrder = *relative;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("UIMeshRender", [](const ComponentSettings& s) -> ComponentSetup {
    const auto order = Read<int32_t>(s.json(), "order");
    return [=](GameObject& go) {
      // The component is added in either case; the second half of the condition only guards the
      // assignment when no order was given.
      if (auto* d = go.AddComponent<UIMeshRender>(); d && order) d->order = *order;
    };
  });
}

}  // namespace

// Call this before window templates are read, since the type names in them are resolved through
// these registrations. Repeated calls are allowed for the group under the flag: it runs once, and
// callers on other threads wait until it has finished. If it throws, the flag stays unset and the
// next call runs the group again from the start.
void RegisterWindowTemplateReaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterEngineReaders();
    RegisterInputAndListReaders();
    Trelm::UGUIPro::RegisterTextTemplateReaders();
    RegisterFrameworkReaders();
  });
  // These three stand outside the flag and run on each call, so a registration function added here
  // has to cope with being called again.
  UIWidgets::RegisterWidgetTemplateReaders();
  UIImages::RegisterImageTemplateReaders();
  UIWidgets::RegisterListAndScreenTemplateReaders();
}

}  // namespace Trelm::UIFramwork
