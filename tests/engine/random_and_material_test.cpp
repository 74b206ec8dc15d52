// The shared random numbers (ranges, seeding) and materials packaged as settings assets.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "engine/render/material_asset.h"
#include "engine/resources/resources.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndRealRangesReachBothEnds) {
  // A fixed seed gives the same draws on each run, so the closeness bounds checked below cannot
  // pass one time and fail the next.
  engine::Random::InitState(11);
  std::set<int> ints;
  // Both start on the wrong side of 0 to 1, so the first draw replaces them.
  float lo = 2, hi = -1;
  // With 20000 even draws, the chance that none falls below 0.001 is about 0.999 to the power
  // 20000, or two in a billion.
  for (int i = 0; i < 20000; ++i) {
    ints.insert(engine::Random::Range(-2, 3));
    const float f = engine::Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  // Comparing whole sets checks two things at once: 3 never came up, and none of the five allowed
  // values was missed.
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // An empty integer range gives its minimum; a real range given backwards still holds.
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  // A maximum below the minimum counts as empty too, so the answer is 4 and not something between
  // 1 and 4.
  EXPECT_EQ(engine::Random::Range(4, 1), 4);
  const float back = engine::Random::Range(5.0f, 2.0f);
  EXPECT_GE(back, 2.0f);
  EXPECT_LE(back, 5.0f);
}

TEST(RandomTest, TheSameSeedReplaysTheSameSequence) {
  auto draw = [] {
    std::vector<float> v;
    // Each element mixes a real and an integer draw, so the replay covers both overloads.
    for (int i = 0; i < 8; ++i) v.push_back(engine::Random::Range(0.0f, 100.0f) + engine::Random::Range(0, 1000));
    return v;
  };
  engine::Random::InitState(42);
  const auto first = draw();
  // Without seeding again the second run would carry on after the sixteen numbers already drawn.
  engine::Random::InitState(42);
  EXPECT_EQ(draw(), first);
  engine::Random::InitState(43);
  EXPECT_NE(draw(), first);
}

TEST(MaterialAssetTest, APackagedMaterialCarriesItsShaderAndPropertiesAndIsSharedByPath) {
  testsupport::PackedContent c;
  c.Write("Resources/Material/glow.asset", R"({"$type": "Material", "shader": "Particles/Standard Unlit",
    "renderQueue": 3000, "floats": {"_IsClip": 1}, "colors": {"_TintColor": [1, 0.5, 0.25, 1]},
    "vectors": {"_Area": [0, 1, 2, 3]}, "keywords": ["SOFT"]})");
  // This colour has two components, which fails the whole load; the unknown shader below only
  // leaves the shader null.
  c.Write("Resources/Material/broken.asset", R"({"$type": "Material", "colors": {"_TintColor": [1, 0]}})");
  c.Write("Resources/Material/odd.asset", R"({"$type": "Material", "shader": "No/Such"})");
  ASSERT_TRUE(c.Pack());
  engine::Resources::SetRoot(c.resources());
  testsupport::LogCapture log;

  auto glow = engine::Resources::Load<engine::MaterialAsset>("Material/glow");
  ASSERT_NE(glow, nullptr);
  const auto& m = glow->material();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->shader(), nullptr);
  EXPECT_EQ(m->shader()->name(), "Particles/Standard Unlit");
  // The JSON holds no name, so this one comes from the file name without its extension.
  EXPECT_EQ(m->name, "glow");
  EXPECT_EQ(m->renderQueue, 3000);
  EXPECT_EQ(m->GetInt("_IsClip"), 1);
  EXPECT_EQ(m->GetColor("_TintColor"), engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(m->GetVector("_Area"), engine::Vector4(0, 1, 2, 3));
  EXPECT_TRUE(m->IsKeywordEnabled("SOFT"));
  // A second load hands out the same material, so a change made through one holder is seen by the
  // others.
  EXPECT_EQ(engine::Resources::Load<engine::MaterialAsset>("Material/glow")->material(), m);

  EXPECT_EQ(engine::Resources::Load<engine::MaterialAsset>("Material/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken"));
  auto odd = engine::Resources::Load<engine::MaterialAsset>("Material/odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->material()->shader(), nullptr);
  EXPECT_TRUE(log.Contains("Shader not found: No/Such"));
  // The root is static and outlives this test, so it is pointed back at the default folder for
  // whatever runs next.
  engine::Resources::SetRoot(engine::Resources::DefaultPackagedFolder() / "Resources");
}

}  // namespace
