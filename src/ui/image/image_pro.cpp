/*
 * Adds a circle mask and a localisation binding to the engine's image, and implements the small
 * grey, colour and fade helpers. ImageProBase creates both extensions in its constructors, binds
 * them in Awake and asks for the localised picture in Start. Its mesh and raycast overrides branch
 * on the same mask switch, and the masked hit test reads the rim points left by the last mesh. The
 * mask holds plain pointers to its image and rectangle, so a copied image must have them moved to
 * itself.
 */
#include "ui/image/image_pro.h"

#include <algorithm>

#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/ui_shaders.h"

namespace Trelm::UGUIPro {

// A null image unbinds the mask, and the methods below test the pointers for that case. The old
// rim points are dropped with the old binding.
void ImageMaskExtend::Init(engine::Image* image) {
  m_Image = image;
  rectTransform = image ? image->rectTransform() : nullptr;
  innerVertices.clear();
  outterVertices.clear();
}

void ImageMaskExtend::ClampThickness() {
  if (!rectTransform) return;
  // The clamped value replaces the setting: narrowing the rectangle to 40 lowers a thickness of 30
  // to 20, and widening it again does not bring 30 back.
  m_TrisCont = std::clamp(m_TrisCont, 0.0f, std::max(0.0f, rectTransform->rect().width * 0.5f));
}

std::shared_ptr<engine::Sprite> ImageMaskExtend::overrideSprite() const {
  return m_Image ? m_Image->activeSprite() : nullptr;
}

void ImageMaskExtend::SetOverrideSprite(std::shared_ptr<engine::Sprite> s) {
  if (!m_Image) return;
  m_Image->SetOverrideSprite(std::move(s));
  m_Image->SetAllDirty();
}

void ImageMaskExtend::PopulateMesh(engine::VertexHelper& vh) {
  const engine::Rect r = rectTransform ? rectTransform->rect() : engine::Rect();
  const engine::Vector2 pivot = rectTransform ? rectTransform->pivot : engine::Vector2(0.5f, 0.5f);
  auto s = overrideSprite();
  const engine::Vector4 uv = s ? s->outerUV() : engine::Vector4();
  const engine::Color32 c(m_Image ? m_Image->color() : engine::Color::white());
  UICircle::Shape shape{m_FillPercent, m_Fill, m_TrisCont, m_Segements};
  // The result is kept so that the raycast test can tell a shape that failed to build from one the
  // point merely misses.
  built_ = UICircle::Build(vh, shape, r.size(), pivot, uv, c, innerVertices, outterVertices);
  warning_.Report(built_, "ImagePro mask", r.size(), m_Segements);
  if (built_) warning_.ReportFill(m_FillPercent, "ImagePro mask");
}

ImageProBase::ImageProBase()
    : m_LocalizationImage(std::make_unique<::LocalizationImageExtend>()),
      m_ImageMaskExtend(std::make_unique<ImageMaskExtend>()) {}

// Each image owns its extensions through unique_ptr, so the copy makes its own pair. The mask's
// copy constructor carries settings only, which leaves the copy without rim points until its first
// mesh.
ImageProBase::ImageProBase(const ImageProBase& other)
    : engine::Image(other),
      core::IImageTarget(),
      m_LocalizationImage(std::make_unique<::LocalizationImageExtend>()),
      m_ImageMaskExtend(std::make_unique<ImageMaskExtend>(*other.m_ImageMaskExtend)) {
  const ::LocalizationImageExtend& from = *other.m_LocalizationImage;
  ::LocalizationImageExtend& to = *m_LocalizationImage;
  // The binding is copied field by field onto a fresh object; a setting added to it must be added
  // here too, or copies will lose it.
  to.m_IsUseLocalization = from.m_IsUseLocalization;
  to.m_LocalizationImageType = from.m_LocalizationImageType;
  to.m_LocalImageLoadType = from.m_LocalImageLoadType;
  to.m_LocalSprites = from.m_LocalSprites;
  to.m_SpriteSizev2 = from.m_SpriteSizev2;
  to.m_LocalSpritePaths = from.m_LocalSpritePaths;
  to.m_LoadSpriteSizev2 = from.m_LoadSpriteSizev2;
  // Until the references are walked, the mask points at the original's picture and rectangle,
  // as Init left them there; the walk moves both to the copy's.
  m_ImageMaskExtend->m_Image = other.m_ImageMaskExtend->m_Image;
  m_ImageMaskExtend->rectTransform = other.m_ImageMaskExtend->rectTransform;
}

void ImageProBase::DeclareReferences(engine::References& refs) {
  engine::Image::DeclareReferences(refs);
  // Both pointers have to be listed: one left out would keep a copy's mask tied to the original.
  refs(m_ImageMaskExtend->m_Image, m_ImageMaskExtend->rectTransform);
}

void ImageProBase::SetSprite(std::shared_ptr<engine::Sprite> s) {
  engine::Image::SetSprite(std::move(s));
  // The hook runs after the base call, so an override of SpriteReassign can work with the new
  // sprite.
  SpriteReassign();
}

void ImageProBase::Awake() {
  engine::Image::Awake();
  m_LocalizationImage->Init(this);
  m_ImageMaskExtend->Init(this);
}

void ImageProBase::Start() {
  engine::Image::Start();
  m_LocalizationImage->RefreshImage();
}

void ImageProBase::Update() {
  engine::Image::Update();
  m_ImageMaskExtend->ClampThickness();
}

void ImageProBase::OnPopulateMesh(engine::VertexHelper& vh) {
  if (m_ImageMaskExtend->m_IsUseMaskImage)
    m_ImageMaskExtend->PopulateMesh(vh);
  else
    engine::Image::OnPopulateMesh(vh);
}

bool ImageProBase::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  if (!m_ImageMaskExtend->m_IsUseMaskImage) return engine::Image::IsRaycastLocationValid(screenPoint, eventCamera);
  // A shape that could not be built takes no touches, unless there is no picture to cut.
  if (!m_ImageMaskExtend->hasShape()) return !activeSprite();
  // The local point and the rim points both have the pivot as origin, so they compare without an
  // offset.
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(engine::Image::rectTransform(), screenPoint,
                                                                       eventCamera, local))
    return false;
  return ImageMaskExtend::IsInsideRing(local, m_ImageMaskExtend->outterVertices, m_ImageMaskExtend->innerVertices);
}

}  // namespace Trelm::UGUIPro

std::shared_ptr<engine::Material> UIGreyScript::CreateGreyMaterial() {
  auto shader = engine::Shader::Find(Trelm::UIFramwork::UIShaders::kUIGrey);
  return shader ? std::make_shared<engine::Material>(shader) : nullptr;
}

// Changing isGray shows nothing until this runs. Images that are inactive or disabled are passed
// over and keep their material, so call it again after switching them on.
void UIGreyScript::ApplyGray() {
  for (engine::Image* image : GetComponentsInChildren<engine::Image>(false)) {
    if (!image->isActiveAndEnabled()) continue;
    image->SetMaterial(isGray ? CreateGreyMaterial() : nullptr);
  }
}

void ImgColorSwap::Awake() { image_ = GetComponent<engine::Image>(); }

void ImgColorSwap::SwapColor(bool high) {
  // Repeats the lookup for a call made before Awake or an image added later; with no image the
  // call does nothing.
  if (!image_) image_ = GetComponent<engine::Image>();
  if (engine::Image* image = image_.Get()) image->SetColor(high ? m_highColor : m_normalColor);
}

// The image is looked up only here, so a fade requested earlier finds none and does nothing.
void ImgFade::Awake() { m_img = GetComponent<engine::Image>(); }

void ImgFade::SetFadeStatus(bool fade) {
  if (!fade) return;
  if (engine::Image* image = m_img.Get()) engine::TweenFade(image, 0.0f, 0.6f);
}
