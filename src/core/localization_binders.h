#pragma once
// Binders that re-localise a label, a picture or a position when the language changes. The
// text and image binders are plain objects owned by their widget (the extended text and image
// components, through core::ITextTarget / core::IImageTarget); LocalizationTrans is a
// component of its own. A binder's language listener carries the binder's life token, so a
// binder destroyed by an earlier listener of the same language switch is not called.
#include <array>
#include <memory>
#include <string>

#include "core/localization.h"
#include "core/ui_targets.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/resources/sprite.h"

class LocalizationTextExtend {
 public:
  LocalizationTextExtend() = default;
  LocalizationTextExtend(const LocalizationTextExtend&) = delete;
  LocalizationTextExtend& operator=(const LocalizationTextExtend&) = delete;
  virtual ~LocalizationTextExtend() { Unregister(); }

  bool m_UseLocalization = false;
  std::string m_Key;
  bool UseLocalization() const { return m_UseLocalization; }
  void SetUseLocalization(bool value) { m_UseLocalization = value; }
  const std::string& Key() const { return m_Key; }

  // Binds the widget and listens for language changes.
  void Init(core::ITextTarget* textPro);
  // The widget's text becomes the current language's text of the key.
  void RefreshText();
  void Unregister();

  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  engine::Weak<core::ITextTarget> mTextPro;

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// The same for rich-text labels.
class LocalizationRichTextExtend : public LocalizationTextExtend {};

enum class LocalizationImageType : int32_t { Static = 0, DynamicLoad = 1 };
enum class LocalImageLoadType : int32_t { Resources = 0, AssetBundle = 1 };

class LocalizationImageExtend {
 public:
  // Indexed by the LanguageType value; index 0 (None) carries nothing.
  static constexpr size_t kSlots = 4;

  LocalizationImageExtend() = default;
  LocalizationImageExtend(const LocalizationImageExtend&) = delete;
  LocalizationImageExtend& operator=(const LocalizationImageExtend&) = delete;
  ~LocalizationImageExtend() { Unregister(); }

  bool m_IsUseLocalization = false;
  LocalizationImageType m_LocalizationImageType = LocalizationImageType::Static;
  LocalImageLoadType m_LocalImageLoadType = LocalImageLoadType::Resources;
  std::array<std::shared_ptr<engine::Sprite>, kSlots> m_LocalSprites{};
  std::array<engine::Vector2, kSlots> m_SpriteSizev2{};
  // Packaged-resource paths of the sprites to load.
  std::array<std::string, kSlots> m_LocalSpritePaths{};
  std::array<engine::Vector2, kSlots> m_LoadSpriteSizev2{};
  bool IsUseLocalization() const { return m_IsUseLocalization; }
  void SetIsUseLocalization(bool value) { m_IsUseLocalization = value; }

  void Init(core::IImageTarget* imagePro);
  // Shows the current language's sprite at its size (the sprite's own pixel size when none).
  void RefreshImage();
  void Unregister();

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  engine::Weak<core::IImageTarget> m_ImagePro;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// Moves its rectangle to the position of the current language.
class LocalizationTrans : public engine::MonoBehaviour {
 public:
  engine::Vector2 englishPos{};
  engine::Vector2 indonesPos{};

  void OnLanguageChange();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::RectTransform> m_RectTransform;
};
