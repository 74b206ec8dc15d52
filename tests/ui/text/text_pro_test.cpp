// The extended text on real glyph quads from DejaVu Sans: the same mesh as the engine's text
// without extensions, the fixed order of its extensions and the mesh modifiers after them,
// alpha and outline forwarding, localisation, and the shader-outline set-up.
#include <gtest/gtest.h>

#include <map>

#include "core/app_config.h"
#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/ui_builders.h"
#include "ui/text/text_mesh_support.h"
#include "ui/text/text_pro.h"
#include "ui/ui_shaders.h"

namespace {

using namespace Trelm::UGUIPro;
using engine::Color;
using engine::Color32;
using engine::UIVertex;
using engine::Vector2;

// Builds extended text labels under one canvas and checks their meshes, colours, materials and
// strings against the engine's text or against values worked out by hand. A typical test makes a
// label with Label, changes the public settings of its extensions or of an added effect component,
// and reads the vertices back through Built or after a canvas update. The localisation tests reuse
// the set-up and add language tables served from memory. Shaders, language and configuration live
// outside the fixture object, so a test that changes them has to put them back.
class TextProTest : public testsupport::EngineTest {
 protected:
  TextProTest() {
    Trelm::UIFramwork::UIShaders::Register();  // as the window framework does at start
    canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
  }

  // T is the engine's text or the extended one. Both get the same place, size and font size, so
  // their meshes can be compared vertex by vertex.
  template <class T>
  T* Label(const std::string& s, Vector2 size = {200, 40}) {
    auto* go = testsupport::PlaceUI("Label", canvas->transform(), {10, 10}, size);
    auto* t = go->template AddComponent<T>();
    t->SetFontSize(20);
    t->SetText(s);
    return t;
  }
  // Marks the vertices dirty by hand so that changed settings reach the mesh. The result refers to
  // the graphic's own mesh: a later rebuild of the same graphic changes it, so a test that needs
  // the earlier vertices must copy them.
  static const std::vector<UIVertex>& Built(engine::Graphic* g) {
    g->SetVerticesDirty();
    g->Rebuild();
    return g->mesh().vertices;
  }

  engine::Canvas* canvas = nullptr;
};

// The checks are non-fatal, so one run reports each field that differs and not just the first.
void ExpectSameVertex(const UIVertex& a, const UIVertex& b) {
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.uv0, b.uv0);
  EXPECT_EQ(a.uv1, b.uv1);
  EXPECT_EQ(a.normal, b.normal);
  EXPECT_EQ(a.tangent, b.tangent);
}

// The string has 15 characters, but the space makes no quad: 14 glyphs of 4 corners give 56
// vertices.
TEST_F(TextProTest, WithoutExtensionsTheMeshIsTheEngineText) {
  auto* plain = Label<engine::Text>("Hello, TextPro!");
  auto* pro = Label<TextPro>("Hello, TextPro!");
  const auto& a = Built(plain);
  const auto& b = Built(pro);
  ASSERT_EQ(a.size(), 4u * 14);  // 14 visible glyphs
  // Must be fatal: the loop below indexes both meshes by the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ExpectSameVertex(a[i], b[i]);
  // Equal indices also show that the mesh kept its 4 shared corners per glyph and was not turned
  // into a stream of 6 vertices per glyph, as happens once effects run.
  EXPECT_EQ(plain->mesh().indices, pro->mesh().indices);
}

// Spacing and vertex colour change the glyphs in place, the shadow doubles the vertices and the
// outline makes five sets of the result: 12, 24, 120. The count alone cannot prove the order, as
// 12 x 5 x 2 is 120 too, so positions and colours are checked at chosen indices.
TEST_F(TextProTest, ExtensionsRunInTheirFixedOrder) {
  auto* t = Label<TextPro>("AB");
  t->SetColor(Color::white());
  // A copy, not a reference: the second Built below overwrites the mesh, and the expected
  // positions start from these vertices.
  const auto base = Built(t);
  ASSERT_EQ(base.size(), 8u);
  t->textSpacingExtend().m_UseTextSpacing = true;
  t->textSpacingExtend().m_TextSpacing = 3;
  auto& gradient = t->vertexColorExtend();
  gradient.m_UseVertexColor = true;
  gradient.m_VertexColorFilter = VertexColorExtend::ColorFilterType::OverLap;
  gradient.m_VertexTopLeft = gradient.m_VertexTopRight = gradient.m_VertexBottomLeft =
      gradient.m_VertexBottomRight = Color(0, 1, 0, 1);
  auto& shadow = t->TextShadowHandler();
  shadow.m_UseShadow = true;
  shadow.m_EffectDistance = {2, -2};
  shadow.m_ShadowColorTopLeft = shadow.m_ShadowColorTopRight = shadow.m_ShadowColorBottomLeft =
      shadow.m_ShadowColorBottomRight = Color(0, 0, 1, 1);
  auto& outline = t->TextOutlineHandler();
  outline.m_UseOutline = true;
  outline.m_EffectDistance = {1, 1};
  outline.m_EffectColor = Color(1, 0, 0, 1);
  // Settings alone ask for no rebuild.
  EXPECT_FALSE(t->verticesDirty());
  const auto& v = Built(t);
  ASSERT_EQ(v.size(), 120u);  // 2 glyphs: 12 stream vertices, shadow x2, outline x5
  // In the stream no two triangles share a vertex, so there is one index for each vertex.
  EXPECT_EQ(t->mesh().indices.size(), 120u);
  // The second glyph's top-left after spacing; the first stream vertex of glyph 1 is index 6.
  const engine::Vector3 glyph1 = base[4].position + engine::Vector3(3, 0, 0);
  const engine::Vector3 shadowOffset(2, -2, 0);
  const engine::Vector3 outlineOffsets[4] = {{1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {-1, -1, 0}};
  // Copies of 24: four outline copies (which outline the shadow too), then shadow, then text.
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    // For c = 1 this is v[24], the shadow of the first glyph: (2, -2) plus (1, -1) puts it at (3,
    // -3) from the glyph. The next check reads v[42], past the 12 shadow vertices and the 6 of the
    // first glyph.
    EXPECT_EQ(v[24 * c].position, base[0].position + shadowOffset + outlineOffsets[c]);
    EXPECT_EQ(v[24 * c + 12 + 6].position, glyph1 + outlineOffsets[c]);
    // The outline's red replaces the shadow's blue in the copies.
    EXPECT_RGBA(v[24 * c].color, 255, 0, 0, 255);
  }
  // Four outline copies of 24 end at 96, where the uncopied shadow begins; the text follows 12
  // later, so it is drawn on top.
  EXPECT_EQ(v[96].position, base[0].position + shadowOffset);
  EXPECT_RGBA(v[96].color, 0, 0, 255, 255);
  EXPECT_EQ(v[108].position, base[0].position);
  EXPECT_RGBA(v[108].color, 0, 255, 0, 255);
  EXPECT_EQ(v[114].position, glyph1);
}

TEST_F(TextProTest, TheObjectsMeshModifiersRunAfterTheExtensions) {
  auto* t = Label<TextPro>("AB");
  t->TextShadowHandler().m_UseShadow = true;
  auto* shadow = t->gameObject()->AddComponent<NolineShadow>();
  shadow->OutlineWidth = 1;
  EXPECT_EQ(Built(t).size(), 48u);  // 24 from the text's shadow, doubled by the modifier
}

// The gradient type set on the text's extension, not the one on the effect component, decides
// whether alpha goes to the text colour or to the effect's colours.
TEST_F(TextProTest, AlphaAndOutlineColourGoWhereTheEffectSettingsSay) {
  auto* t = Label<TextPro>("A");
  t->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  t->SetTextAlpha(0.5f);
  // Alpha 0.5 x 255 is 127.5 and is cut to 127, not rounded up. The colour channels stay as they
  // were.
  EXPECT_EQ(Color32(t->color()), Color32(51, 102, 153, 127));

  auto* effect = t->gameObject()->AddComponent<TextEffect>();
  effect->m_UseTextEffect = true;
  auto& ex = t->textEffectExtend();
  ex.m_TextEffect = effect;
  t->SetOutLineColor({1, 2, 3, 4});  // extension off: nothing
  EXPECT_EQ(effect->m_OutLineColor, Color32(0, 0, 0, 255));

  ex.m_UseTextEffect = true;
  ex.m_GradientType = GradientType::OneColor;
  t->SetTextAlpha(1);
  EXPECT_EQ(Color32(t->color()).a, 255);  // one colour: the text carries the alpha
  EXPECT_EQ(effect->m_TopColor.a, 255);
  ex.m_GradientType = GradientType::TwoColor;
  t->SetTextAlpha(0.5f);
  // Still 255 from the call with alpha 1 above: the 0.5 went to the effect alone.
  EXPECT_EQ(Color32(t->color()).a, 255);  // a gradient carries it
  EXPECT_EQ(effect->m_TopColor.a, 127);
  t->SetOutLineColor({10, 20, 30, 40});
  EXPECT_EQ(effect->m_OutLineColor, Color32(10, 20, 30, 40));
}

// SetTopColor stores the colour without asking for a rebuild, so a canvas update in between leaves
// the mesh white. Refresh is what makes the next update pick it up.
TEST_F(TextProTest, ATopColourShowsOnlyAfterARefresh) {
  auto* t = Label<TextPro>("A");
  auto* effect = t->gameObject()->AddComponent<TextEffect>();
  effect->m_UseTextEffect = true;
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_RGBA(t->mesh().vertices[0].color, 255, 255, 255, 255);
  effect->SetTopColor(Color::red());
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_RGBA(t->mesh().vertices[0].color, 255, 255, 255, 255);
  effect->Refresh();
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_RGBA(t->mesh().vertices[0].color, 255, 0, 0, 255);
}

// Each enabled effect has to cope with zero vertices, and the missing font is logged rather than
// fatal.
TEST_F(TextProTest, ATextWithoutAFontHasAnEmptyMeshAndTheEffectsRunOnNothing) {
  testsupport::LogCapture log;
  auto* t = Label<TextPro>("AB");
  t->SetFont(nullptr);
  t->TextShadowHandler().m_UseShadow = true;
  t->TextOutlineHandler().m_UseOutline = true;
  t->textSpacingExtend().m_UseTextSpacing = true;
  auto* effect = t->gameObject()->AddComponent<TextEffect>();
  effect->m_UseTextEffect = true;
  EXPECT_TRUE(Built(t).empty());
  EXPECT_TRUE(log.Contains("has no font"));
}

TEST_F(TextProTest, ShaderOutlineSetUp) {
  auto* t = Label<TextPro>("A");
  auto* effect = t->gameObject()->AddComponent<TextEffect>();
  effect->m_UseTextEffect = true;
  canvas->additionalShaderChannels = engine::kShaderChannelTexCoord1;
  effect->InitShaderChannels();
  const uint32_t all = engine::kShaderChannelTexCoord1 | engine::kShaderChannelTexCoord2 |
                       engine::kShaderChannelTexCoord3 | engine::kShaderChannelTangent |
                       engine::kShaderChannelNormal;
  // The missing channels are added to the one the canvas already had.
  EXPECT_EQ(canvas->additionalShaderChannels, all);
  canvas->additionalShaderChannels = 0;
  // Clearing the channels first makes a second run visible: it would set them again.
  effect->InitShaderChannels();  // once only
  EXPECT_EQ(canvas->additionalShaderChannels, 0u);

  effect->SetupOutLineMaterial();
  auto material = t->material();
  // The label must leave the default material, which other graphics use as well.
  ASSERT_NE(material, engine::Graphic::defaultGraphicMaterial());
  EXPECT_EQ(material->shader()->name(), "TextPro/Text");
  auto atlas = t->font()->texture();
  ASSERT_EQ(material->mainTexture(), atlas);
  EXPECT_EQ(t->font()->material()->mainTexture(), atlas);
  // The texture follows the atlas: a new glyph shows in it.
  const auto before = atlas->updateCount();
  t->SetText("A\u00e9\u00df");
  Built(t);
  // The texture was fetched before the text changed, so a rising count means that this same object
  // was updated. A replacement texture would leave the material with the old one.
  EXPECT_GT(atlas->updateCount(), before);
  const auto px = t->font()->atlas();
  EXPECT_EQ(atlas->width(), px.width);
  // Spot check of one pixel, row 3 and column 40, against the font's own atlas data.
  EXPECT_EQ(atlas->GetPixels32()[px.width * 3 + 40], px.pixels[px.width * 3 + 40]);
}

TEST_F(TextProTest, AMissingOutlineShaderKeepsTheMaterial) {
  auto* t = Label<TextPro>("A");
  auto* effect = t->gameObject()->AddComponent<TextEffect>();
  effect->m_UseTextEffect = true;
  testsupport::LogCapture log;
  engine::Shader::Unregister("TextPro/Text");
  effect->SetupOutLineMaterial();
  // Registered again before the check, so the shader is back even if the check fails.
  Trelm::UIFramwork::UIShaders::Register();
  EXPECT_EQ(t->material(), engine::Graphic::defaultGraphicMaterial());
}

// ---- localisation ----

class TextProLocalizationTest : public TextProTest {
 protected:
  // The loader and the tables must be in place before SetLanguage, the first call here that may
  // need them.
  TextProLocalizationTest() {
    LocalizationManager::ResetState();
    AppConfig::appCfg = std::make_shared<AppConfig>();
    AppConfig::appCfg->AppRegion = AppRegion::Indonesia;
    // The loader captures this fixture, so it must not outlive it. A path without a table gives
    // nullopt, as a missing file would.
    LocalizationDataConfig::textLoader = [this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    files[LocalizationDataConfig::TablePath(LanguageType::English)] = R"([{"Key":"ok","value":"OK"}])";
    files[LocalizationDataConfig::TablePath(LanguageType::Indonesia)] = R"([{"Key":"ok","value":"Oke"}])";
    files[LocalizationDataConfig::TablePath(LanguageType::Chinese)] = R"([{"Key":"ok","value":"好"}])";
    LocalizationManager::Instance().SetLanguage(LanguageType::English);
  }
  // Clears the static state, above all the loader, which would otherwise point to a destroyed map
  // in the next test.
  ~TextProLocalizationTest() override {
    LocalizationManager::ResetState();
    AppConfig::appCfg = nullptr;
    LocalizationDataConfig::textLoader = nullptr;
  }
  std::map<std::string, std::string> files;
};

TEST_F(TextProLocalizationTest, AKeyedLabelFollowsTheLanguageUntilDestroyed) {
  auto* go = testsupport::PlaceUI("Keyed", canvas->transform(), {0, 0}, {100, 30});
  // Inactive while the key is set, so the component does not start before its settings are
  // complete.
  go->SetActive(false);
  auto* t = go->AddComponent<TextPro>();
  t->localizationTextExtend().m_UseLocalization = true;
  t->localizationTextExtend().m_Key = "ok";
  go->SetActive(true);
  Frame();  // start
  EXPECT_EQ(t->text(), "OK");
  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  // No frame runs after the switch: the label changes within SetLanguage itself.
  EXPECT_EQ(t->text(), "Oke");
  engine::Object::DestroyImmediate(go);
  LocalizationManager::Instance().SetLanguage(LanguageType::English);  // no call into the dead label
  EXPECT_EQ(LocalizationManager::Instance().CurrentLanguage(), LanguageType::English);
}

// Entries 1, 2 and 3 are Chinese, English and Indonesia. The values just outside, 0 and 4, leave
// the language alone.
TEST_F(TextProLocalizationTest, SwitchLanguageKnowsOnlyItsThreeEntries) {
  auto* main = engine::GameObject::Create("Main")->AddComponent<TrelmTextProMain>();
  auto& L = LocalizationManager::Instance();
  main->SwitchLanguage(0);
  EXPECT_EQ(L.CurrentLanguage(), LanguageType::English);
  main->SwitchLanguage(4);
  EXPECT_EQ(L.CurrentLanguage(), LanguageType::English);
  main->SwitchLanguage(1);
  EXPECT_EQ(L.CurrentLanguage(), LanguageType::Chinese);
  main->SwitchLanguage(3);
  EXPECT_EQ(L.CurrentLanguage(), LanguageType::Indonesia);
  // English comes last, so it is reached by a real change from Indonesia and not just kept from
  // the set-up.
  main->SwitchLanguage(2);
  EXPECT_EQ(L.CurrentLanguage(), LanguageType::English);
}

}  // namespace
