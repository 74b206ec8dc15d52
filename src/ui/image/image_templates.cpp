/*
 * Registers a template reader for each picture component. A reader works in two stages: it first
 * turns the JSON settings into plain values, then returns a setup that adds the component to an
 * object and applies them. Settings missing from the template mostly stay empty optionals, which
 * leaves the component's own defaults in place. The setups capture by value because the reader's
 * locals are gone once it has returned.
 */
#include "ui/image/image_templates.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/resources/template.h"
#include "ui/framework/template_values.h"
#include "ui/image/circle_image.h"
#include "ui/image/hollow_out_mask.h"
#include "ui/image/image_pro.h"
#include "ui/image/mirror_image.h"

namespace UIImages {

namespace {

using engine::ComponentSettings;
using engine::ComponentSetup;
using engine::GameObject;
using Trelm::UIFramwork::GraphicSettings;
using Trelm::UIFramwork::Read;
using Trelm::UIFramwork::ReadColor;
using Trelm::UIFramwork::ReadImageType;
using Json = Trelm::UIFramwork::TemplateJson;

// An enum member given by value or by name; anything else is read as the default, with a
// warning naming the template.
template <class E, size_t N>
E ReadEnum(const ComponentSettings& s, const char* key, const char* (&names)[N], E fallback) {
  // A missing key or an explicit null gives the default silently; only a value that is present but
  // unusable reaches the warning.
  auto it = s.json().find(key);
  if (it == s.json().end() || it->is_null()) return fallback;
  if (it->is_number_integer()) {
    // Reading 64 bits keeps a number such as 4294967296 from being cut to 0 and accepted. With
    // three names, 2 passes and 3 falls through to the warning.
    const int64_t v = it->get<int64_t>();
    if (v >= 0 && v < static_cast<int64_t>(N)) return static_cast<E>(v);
  } else if (it->is_string()) {
    // The match is exact, case included, so "box" does not find "Box" and ends in the warning.
    const std::string name = it->get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (name == names[i]) return static_cast<E>(i);
  }
  Debuger::Warn("{0} in template {1}: unknown {2} {3}; read as {4}", s.type(), s.templateName(), key, it->dump(),
                names[static_cast<size_t>(fallback)]);
  return fallback;
}

// What every picture widget reads: colour, raycast target and the image settings.
struct PictureSettings {
  GraphicSettings graphic;
  std::optional<bool> preserveAspect, fillCenter;
  std::optional<engine::ImageType> type;
  // A setup copies this struct, so it keeps the sprite alive for as long as the setup itself
  // exists.
  std::shared_ptr<engine::Sprite> sprite;
  explicit PictureSettings(const ComponentSettings& s)
      : graphic(s.json()),
        preserveAspect(Read<bool>(s.json(), "preserveAspect")),
        fillCenter(Read<bool>(s.json(), "fillCenter")),
        sprite(s.Reference<engine::Sprite>("sprite")) {
    // Done in the body because it takes two steps, text first and then the image type; without the
    // text, type stays empty.
    if (auto t = Read<std::string>(s.json(), "imageType")) type = ReadImageType(*t);
  }
  // Kept apart from Apply for CircleImage and HollowOutMask, which are graphics but not
  // engine::Image and so can take only this part.
  void ApplyGraphic(engine::Graphic& g) const { graphic.Apply(g); }
  void Apply(engine::Image& img) const {
    ApplyGraphic(img);
    if (sprite) img.SetSprite(sprite);
    if (type) img.SetType(*type);
    if (preserveAspect) img.SetPreserveAspect(*preserveAspect);
    if (fillCenter) img.SetFillCenter(*fillCenter);
  }
};

// The keys are parameters because the widgets spell them differently: "m_TrisCont" and "thickness"
// both end up in thickness. Ranges are not checked here; the shape code clamps the share and
// refuses too few segments when it builds.
struct CircleSettings {
  std::optional<float> fillPercent, thickness;
  std::optional<bool> fill;
  std::optional<int32_t> segments;
  CircleSettings(const Json& j, const char* percent, const char* fillKey, const char* thick, const char* segs)
      : fillPercent(Read<float>(j, percent)),
        thickness(Read<float>(j, thick)),
        fill(Read<bool>(j, fillKey)),
        segments(Read<int32_t>(j, segs)) {}
};

// ReadEnum casts a position in these tables straight to the enum, so their order and length must
// follow the enum's values. A member inserted in the middle of one but not the other would shift
// the meaning of templates.
const char* kMirrorTypes[] = {"Horizontal", "Vertical", "Quarter"};
const char* kMaskTypes[] = {"Box", "Circle"};

}  // namespace

// The strings registered here are the type names that templates use, so renaming one cuts off the
// templates that mention it.
void RegisterImageTemplateReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("ImagePro", [](const ComponentSettings& s) -> ComponentSetup {
    PictureSettings pic(s);
    const auto useMask = Read<bool>(s.json(), "m_IsUseMaskImage");
    CircleSettings circle(s.json(), "m_FillPercent", "m_Fill", "m_TrisCont", "m_Segements");
    return [=](GameObject& go) {
      auto* img = go.AddComponent<Trelm::UGUIPro::ImagePro>();
      if (!img) return;
      pic.Apply(*img);
      // The mask object exists from the image's constructor on, so it can be filled whether or not
      // Awake has run; Init leaves these settings alone.
      auto& m = img->MaskExtend();
      if (useMask) m.m_IsUseMaskImage = *useMask;
      if (circle.fillPercent) m.m_FillPercent = *circle.fillPercent;
      if (circle.fill) m.m_Fill = *circle.fill;
      if (circle.thickness) m.m_TrisCont = *circle.thickness;
      if (circle.segments) m.m_Segements = *circle.segments;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("MirrorImage", [](const ComponentSettings& s) -> ComponentSetup {
    PictureSettings pic(s);
    // ReadEnum always yields a member, so the mirror type is set unconditionally, unlike the
    // optional settings.
    const auto mirror = ReadEnum(s, "mirrorType", kMirrorTypes, MirrorImage::MirrorType::Horizontal);
    return [=](GameObject& go) {
      auto* img = go.AddComponent<MirrorImage>();
      if (!img) return;
      pic.Apply(*img);
      img->SetMirrorType(mirror);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("CircleImage", [](const ComponentSettings& s) -> ComponentSetup {
    PictureSettings pic(s);
    // The spelling "segements" is part of the template format; a corrected key would no longer
    // find the value in existing templates.
    CircleSettings circle(s.json(), "fillPercent", "fill", "thickness", "segements");
    return [=](GameObject& go) {
      auto* img = go.AddComponent<CircleImage>();
      if (!img) return;
      // Only the graphic part and the sprite apply here; an image type, aspect or centre setting
      // in the template is read but has no effect.
      pic.ApplyGraphic(*img);
      if (pic.sprite) img->SetSprite(pic.sprite);
      if (circle.fillPercent) img->fillPercent = *circle.fillPercent;
      if (circle.fill) img->fill = *circle.fill;
      if (circle.thickness) img->thickness = *circle.thickness;
      if (circle.segments) img->segements = *circle.segments;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("HollowOutMask", [](const ComponentSettings& s) -> ComponentSetup {
    PictureSettings pic(s);
    const auto mask = ReadEnum(s, "maskType", kMaskTypes, SF::MaskType::Box);
    return [=](GameObject& go) {
      auto* m = go.AddComponent<SF::HollowOutMask>();
      if (!m) return;
      // Colour and raycast settings are all this component takes from the picture settings; a
      // sprite named in the template is not applied.
      pic.ApplyGraphic(*m);
      // The type is drawn once a target is set; without one the whole rectangle is.
      m->SetTarget(nullptr, mask);
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("UIGreyScript", [](const ComponentSettings& s) -> ComponentSetup {
    const auto gray = Read<bool>(s.json(), "isGray");
    // Sets the flag only. The images change when ApplyGray is called.
    return [=](GameObject& go) {
      if (auto* g = go.AddComponent<UIGreyScript>(); g && gray) g->isGray = *gray;
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ImgColorSwap", [](const ComponentSettings& s) -> ComponentSetup {
    // The colours are independent: a template that gives only one leaves the other white.
    const auto normal = ReadColor(s.json(), "m_normalColor"), high = ReadColor(s.json(), "m_highColor");
    return [=](GameObject& go) {
      auto* c = go.AddComponent<ImgColorSwap>();
      if (!c) return;
      if (normal) c->m_normalColor = *normal;
      if (high) c->m_highColor = *high;
    };
  });
  // There is nothing to read, so the setup captures nothing and only adds the component.
  engine::ComponentRegistry::RegisterIfAbsent("ImgFade", [](const ComponentSettings&) -> ComponentSetup {
    return [](GameObject& go) { go.AddComponent<ImgFade>(); };
  });
}

}  // namespace UIImages
