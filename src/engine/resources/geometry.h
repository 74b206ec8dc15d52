#pragma once
// Small value types the asset kinds need (pivots, borders, rectangles, colours).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

// Sprite borders and UV boxes: x, y, z, w (for a border: left, bottom, right, top).
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// An axis-aligned rectangle with its origin at the bottom-left, as texture space is.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// Float colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color&, const Color&) = default;
  static Color From(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
  // Clamped to 0..1, scaled to 255 and rounded half to even.
  Color32 To32() const {
    auto ch = [](float v) {
      float s = std::clamp(v, 0.0f, 1.0f) * 255.0f;
      return static_cast<uint8_t>(std::nearbyint(s));
    };
    return {ch(r), ch(g), ch(b), ch(a)};
  }
};

}  // namespace engine
