#pragma once
// The picture widget of the game's windows: the engine's image with a localisation binding
// that swaps its sprite by language and an optional circle mask (disc, sector or ring, drawn
// and hit-tested like CircleImage). UIGreyScript, ImgColorSwap and ImgFade are the small
// helpers that templates put beside pictures.
#include <memory>
#include <vector>

#include "core/localization_binders.h"
#include "core/ui_targets.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "ui/image/circle_mesh.h"

namespace Trelm::UGUIPro {

class ImageMaskExtend {
 public:
  ImageMaskExtend() = default;
  // The settings only: the copy is bound to no image until Init (or the copying image's
  // references) says which.
  ImageMaskExtend(const ImageMaskExtend& o)
      : m_IsUseMaskImage(o.m_IsUseMaskImage),
        m_FillPercent(o.m_FillPercent),
        m_Fill(o.m_Fill),
        m_TrisCont(o.m_TrisCont),
        m_Segements(o.m_Segements) {}
  ImageMaskExtend& operator=(const ImageMaskExtend&) = delete;

  engine::Image* m_Image = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  bool m_IsUseMaskImage = false;
  float m_FillPercent = 1;
  bool m_Fill = true;
  float m_TrisCont = 5;
  int32_t m_Segements = 20;
  std::vector<engine::Vector3> innerVertices;
  std::vector<engine::Vector3> outterVertices;

  void Init(engine::Image* image);
  // Keeps the ring no thicker than half the width.
  void ClampThickness();
  // The image's active sprite; setting it sets the image's override sprite.
  std::shared_ptr<engine::Sprite> overrideSprite() const;
  void SetOverrideSprite(std::shared_ptr<engine::Sprite> s);
  void PopulateMesh(engine::VertexHelper& vh);
  // False until a mesh was built from a valid shape.
  bool hasShape() const { return built_; }

  static bool IsInsideRing(engine::Vector2 p, const std::vector<engine::Vector3>& outer,
                           const std::vector<engine::Vector3>& inner) {
    return UICircle::IsInsideRing(p, outer, inner);
  }
  static void CountRayCrossings(engine::Vector2 p, const std::vector<engine::Vector3>& points, int32_t& counter) {
    UICircle::CountRayCrossings(p, points, counter);
  }

 private:
  bool built_ = false;
  UICircle::BadShapeWarning warning_;
};

class ImageProBase : public engine::Image, public core::IImageTarget {
 public:
  ImageProBase();
  // A copy keeps the settings of both extensions; its mask draws the copy's own picture in the
  // copy's rectangle (see DeclareReferences), and its language binding registers when it wakes.
  ImageProBase(const ImageProBase& other);
  void DeclareReferences(engine::References& refs) override;

  // The assigned sprite.
  std::shared_ptr<engine::Sprite> sprite() const override { return engine::Image::sprite(); }
  // Sets the sprite, then always calls SpriteReassign (even for the sprite already shown).
  void SetSprite(std::shared_ptr<engine::Sprite> s) override;
  void SetNativeSize() override { engine::Image::SetNativeSize(); }
  engine::RectTransform* rectTransform() const override { return engine::Image::rectTransform(); }
  std::weak_ptr<const void> LifeToken() const override { return engine::Image::LifeToken(); }

  ::LocalizationImageExtend& LocalizationImageExtend() { return *m_LocalizationImage; }
  ImageMaskExtend& MaskExtend() { return *m_ImageMaskExtend; }
  // Takes effect at the next geometry rebuild (marks nothing dirty).
  void ModifyFillPercent(float value) { m_ImageMaskExtend->m_FillPercent = value; }

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

 protected:
  virtual void SpriteReassign() {}
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::unique_ptr<::LocalizationImageExtend> m_LocalizationImage;
  std::unique_ptr<ImageMaskExtend> m_ImageMaskExtend;
};

class ImagePro : public ImageProBase {
 public:
  // Nothing is cached per picture; callers ask before they set a new one.
  void ReleaseCache() {}
};

}  // namespace Trelm::UGUIPro

// Greys every image of its subtree out (and back).
class UIGreyScript : public engine::MonoBehaviour {
 public:
  bool isGray = true;
  // A new material of the grey UI shader (null when the shader is unknown).
  static std::shared_ptr<engine::Material> CreateGreyMaterial();
  void ApplyGray();
};

// Switches the image beside it between two colours.
class ImgColorSwap : public engine::MonoBehaviour {
 public:
  engine::Color m_normalColor = engine::Color::white();
  engine::Color m_highColor = engine::Color::white();
  void SwapColor(bool high);

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Image> image_;
};

// Fades the image beside it out.
class ImgFade : public engine::MonoBehaviour {
 public:
  // True: the alpha goes to 0 over 0.6 s. False does nothing; the alpha is not restored.
  void SetFadeStatus(bool fade);

 protected:
  void Awake() override;

 private:
  engine::Weak<engine::Image> m_img;
};
