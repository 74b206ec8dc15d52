// Template readers of the extended text and its parts: every setting reaches its component,
// the parts on one object find each other, a font is named by asset path, and values out of
// range are logged and read as the default.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/resources/font_asset.h"
#include "engine/resources/template.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "ui/framework/window_templates.h"
#include "ui/text/text_components.h"
#include "ui/text/text_pro.h"
#include "ui/ui_shaders.h"

namespace {

using namespace Trelm::UGUIPro;
using engine::Color;
using engine::Color32;
using engine::Vector2;

// Builds objects from JSON component lists through the template readers and checks that each
// setting arrives in its component. Make wraps a list in a record, builds a template and
// instantiates it; its resolver knows one asset, the font under this path, and gives null for
// others. The tests then read the components back, including the links between them that the JSON
// does not name. The readers and shaders must be registered before Make runs, which the fixture's
// constructor sees to.
constexpr const char* kFontPath = "Assets/GameData/Common/Fonts/Test.ttf";

class TextTemplatesTest : public testsupport::EngineTest {
 protected:
  TextTemplatesTest() {
    Trelm::UIFramwork::RegisterWindowTemplateReaders();
    Trelm::UIFramwork::UIShaders::Register();
    // The template's font is a separate asset decoded from a system font file, so a test can tell
    // it from the engine's default font.
    font = engine::FontAsset::Decode("Test", ReadDefaultFont());
  }
  // Reads the whole file in blocks of up to 64 KB. If the file cannot be opened the result is
  // empty, with no error raised here.
  static std::vector<uint8_t> ReadDefaultFont() {
    std::FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
    std::vector<uint8_t> bytes;
    if (!f) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
  }
  // Returns null when the template cannot be built, so callers check the result with a fatal
  // assertion before using it. The children default to an empty JSON array, since a default-made
  // json value would be null and not a list.
  engine::GameObject* Make(const nlohmann::json& components, const nlohmann::json& children = nlohmann::json::array()) {
    nlohmann::json record = {{"name", "Label"}, {"components", components}, {"children", children}};
    auto resolve = [this](const std::string& path, engine::AssetKind) -> std::shared_ptr<engine::Asset> {
      // Only the exact path matches. Null stands for an asset that was not found, which the
      // unknown-font test relies on.
      return path == kFontPath ? font : nullptr;
    };
    auto t = engine::Template::Build("Label", record, resolve);
    return t ? t->Instantiate(nullptr, false) : nullptr;
  }
  std::shared_ptr<engine::FontAsset> font;
};

// Settings are given in different forms on purpose: gradient types by name and by number, colours
// with three or four parts. The text is listed before the effect and the outline component it
// works with, so the links must not depend on a part being listed first.
TEST_F(TextTemplatesTest, ATextProWithItsExtensionsAndEffect) {
  auto* go = Make(nlohmann::json::parse(R"([
    {"type": "RectTransform", "sizeDelta": [200, 40]},
    {"type": "TextPro", "text": "Hi", "fontSize": 22, "alignment": "MiddleCenter", "color": [1, 0, 0, 1],
     "font": "Assets/GameData/Common/Fonts/Test.ttf", "fontStyle": "Bold", "winName": "HallWindow",
     "m_TextSpacingExtend": {"m_UseTextSpacing": true, "m_TextSpacing": 2.5},
     "m_VertexColorExtend": {"m_UseVertexColor": true, "m_VertexColorFilter": "OverLap",
                             "m_VertexTopLeft": [0, 1, 0, 1], "m_VertexColorOffset": [0.5, 0]},
     "m_TextShadowExtend": {"m_UseShadow": true, "m_EffectDistance": [700, -3], "m_ShadowColorBottomRight": [0, 0, 1]},
     "m_TextOutlineExtend": {"m_UseOutline": true, "m_EffectColor": [0, 0, 0, 1], "m_EffectDistance": [2, 2]},
     "m_LocalizationTextExtend": {"m_UseLocalization": true, "m_Key": "Confirm"},
     "m_TextEffectExtend": {"m_UseTextEffect": true, "m_GradientType": "ThreeColor"}},
    {"type": "TextEffect", "m_UseTextEffect": true, "m_GradientType": 2, "m_EnableOutLine": true,
     "m_OutLineWidth": 3, "m_OpenShaderOutLine": true, "m_TopColor": [1, 0, 0, 1], "m_OutLineColor": [0, 1, 0, 1],
     "m_ColorOffset": 0.25},
    {"type": "TextProOutLine", "OutlineWidth": 3},
    {"type": "NolineShadow", "m_EffectDistance": [-900, 2], "m_UseGraphicAlpha": false, "OutlineWidth": 1}
  ])"));
  ASSERT_NE(go, nullptr);
  auto* t = go->GetComponent<TextPro>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), "Hi");
  EXPECT_EQ(t->fontSize(), 22);
  // The font comes from the resolver by its path, not from the default.
  EXPECT_EQ(t->font(), font->font());
  EXPECT_EQ(t->fontStyle(), engine::FontStyle::Bold);
  EXPECT_EQ(t->alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(t->color(), Color::red());
  EXPECT_EQ(t->winName, "HallWindow");
  EXPECT_TRUE(t->textSpacingExtend().UseTextSpacing());
  EXPECT_FLOAT_EQ(t->textSpacingExtend()._textSpacing(), 2.5f);
  EXPECT_EQ(t->vertexColorExtend().VertexColorFilter(), VertexColorExtend::ColorFilterType::OverLap);
  EXPECT_EQ(t->vertexColorExtend().VertexTopLeft(), Color::green());
  // Not in the JSON, so it keeps its white default while its neighbour is green.
  EXPECT_EQ(t->vertexColorExtend().VertexTopRight(), Color::white());
  EXPECT_EQ(t->vertexColorExtend().VertexColorOffset(), Vector2(0.5f, 0));
  // Each axis is limited to 600 by itself: 700 becomes 600 and -3 stays.
  EXPECT_EQ(t->TextShadowHandler().effectDistance(), Vector2(600, -3));
  // Given as three numbers, so alpha is filled in as 1.
  EXPECT_EQ(t->TextShadowHandler().VertexBottomRight(), Color::blue());
  EXPECT_TRUE(t->TextOutlineHandler().UseOutline());
  EXPECT_EQ(t->TextOutlineHandler().EffectDistance(), Vector2(2, 2));
  EXPECT_EQ(t->localizationTextExtend().Key(), "Confirm");
  EXPECT_TRUE(t->textEffectExtend().UseTextEffect());
  EXPECT_EQ(t->textEffectExtend().m_GradientType, GradientType::ThreeColor);

  auto* e = go->GetComponent<TextEffect>();
  auto* o = go->GetComponent<TextProOutLine>();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(o, nullptr);
  // The JSON names none of these three links: text to effect, effect to outline component, and
  // outline component back to the text.
  EXPECT_EQ(t->textEffectExtend().m_TextEffect.Get(), e);
  EXPECT_EQ(e->m_OutlineEx.Get(), o);
  EXPECT_EQ(o->graphic.Get(), t);
  // Written as the number 2 for the effect and as a name for the text's extension; both mean
  // ThreeColor.
  EXPECT_EQ(e->m_GradientType, GradientType::ThreeColor);
  EXPECT_EQ(e->m_TopColor, Color32(255, 0, 0, 255));
  EXPECT_EQ(e->m_OutLineColor, Color32(0, 255, 0, 255));
  EXPECT_FLOAT_EQ(e->m_ColorOffset, 0.25f);
  // Awake saw a text: the outline component got the effect's switches and the material.
  EXPECT_TRUE(o->shaderOutLine());
  // Follows from the effect's three-colour gradient; the outline component's own entry gives just
  // a width.
  EXPECT_TRUE(o->useThree());
  EXPECT_FLOAT_EQ(o->awakeWidth(), 3);
  // The test never calls the material set-up itself: the effect's shader-outline switch in the
  // JSON is enough.
  EXPECT_EQ(t->material()->shader()->name(), "TextPro/Text");
  // The atlas must be that of the template's font. With another font's atlas the glyphs' texture
  // coordinates would pick the wrong pixels.
  EXPECT_EQ(t->material()->mainTexture(), font->font()->texture());

  auto* n = go->GetComponent<NolineShadow>();
  ASSERT_NE(n, nullptr);
  // The limit holds on the negative side too: -900 becomes -600.
  EXPECT_EQ(n->effectDistance(), Vector2(-600, 2));
  EXPECT_FALSE(n->useGraphicAlpha());
}

// A bad value costs that one setting: the object is still built and the other settings are read.
TEST_F(TextTemplatesTest, OutOfRangeValuesAndAnUnknownFontReadAsDefaults) {
  // Must exist before Make, because the messages are logged while the object is being built.
  testsupport::LogCapture log;
  auto* go = Make(nlohmann::json::parse(R"([
    {"type": "TextPro", "text": "x", "font": "Assets/GameData/Common/Fonts/Nope.ttf",
     "m_VertexColorExtend": {"m_VertexColorFilter": "Sideways"},
     "m_TextEffectExtend": {"m_GradientType": 7}},
    {"type": "TextEffect", "m_GradientType": "Rainbow", "m_OutLineWidth": -4},
    {"type": "TextProOutLine", "OutlineWidth": -1}
  ])"));
  ASSERT_NE(go, nullptr);
  auto* t = go->GetComponent<TextPro>();
  ASSERT_NE(t, nullptr);
  // A font path that resolves to nothing falls back to the engine's default font and has its own
  // message, apart from the range errors counted below.
  EXPECT_EQ(t->font(), engine::Font::GetDefault());
  EXPECT_TRUE(log.Contains("keeps the default font"));
  EXPECT_EQ(t->vertexColorExtend().VertexColorFilter(), VertexColorExtend::ColorFilterType::Additive);
  EXPECT_EQ(t->textEffectExtend().m_GradientType, GradientType::OneColor);
  auto* e = go->GetComponent<TextEffect>();
  // The default differs by component: a bad gradient type reads as TwoColor here but as OneColor
  // in the text's extension.
  EXPECT_EQ(e->m_GradientType, GradientType::TwoColor);
  // The two widths also differ: -4 becomes 1 in the effect, while -1 becomes 0 in the outline
  // component.
  EXPECT_FLOAT_EQ(e->m_OutLineWidth, 1);
  EXPECT_FLOAT_EQ(go->GetComponent<TextProOutLine>()->OutlineWidth, 0);
  // One message for each bad value: the colour filter, the two gradient types and the two widths.
  // The font is not among them.
  EXPECT_EQ(log.Count("out of range"), 5u);
}

// The small colour and label components share one object with a rich text, and those that need a
// text must find it there.
TEST_F(TextTemplatesTest, RichTextAndTheColourComponents) {
  auto* go = Make(nlohmann::json::parse(R"([
    {"type": "RichTextPro", "text": "<b>x</b>", "m_LocalizationTextExtend": {"m_UseLocalization": true, "m_Key": "k"}},
    {"type": "OutlineSkin", "Texts": [[1, 0, 0], [0, 1, 0]], "Outlines": [[0, 0, 1]]},
    {"type": "FontColorSwap", "m_normalColor": [0, 0, 0], "m_highColor": [1, 1, 0]},
    {"type": "FontColorChange", "m_changedColor": [0, 1, 1], "m_changeOutline": true},
    {"type": "LabelTools", "turnCount": 3},
    {"type": "BtnTxtOutlineChange"}
  ])"));
  ASSERT_NE(go, nullptr);
  auto* rich = go->GetComponent<RichTextPro>();
  ASSERT_NE(rich, nullptr);
  // Rich text is on although the JSON does not ask for it.
  EXPECT_TRUE(rich->supportRichText());
  EXPECT_EQ(rich->localizationTextExtend().Key(), "k");
  auto* skin = go->GetComponent<OutlineSkin>();
  // Fatal and ahead of the element checks: the list must hold both entries of the JSON.
  ASSERT_EQ(skin->Texts.size(), 2u);
  EXPECT_EQ(skin->Outlines[0], Color::blue());
  EXPECT_EQ(go->GetComponent<FontColorSwap>()->m_highColor, Color(1, 1, 0));
  EXPECT_TRUE(go->GetComponent<FontColorChange>()->m_changeOutline);
  auto* tools = go->GetComponent<LabelTools>();
  EXPECT_EQ(tools->turnCount, 3);
  EXPECT_EQ(tools->m_text.Get(), rich);
  // Goes through the link checked above: with turnCount 3 a line break follows the third
  // character, so "abcd" becomes "abc" and "d" on two lines.
  tools->SetLabelEnter("abcd");
  EXPECT_EQ(rich->text(), "abc\nd");
  // This component has no settings in the JSON, yet its link to the text is still made.
  EXPECT_EQ(go->GetComponent<BtnTxtOutlineChange>()->m_Text.Get(), rich);
}

}  // namespace
