#include "core/localization_binders.h"

#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/transform.h"

using Trelm::UGUIPro::LocalizationManager;

void LocalizationTextExtend::Init(core::ITextTarget* textPro) {
  mTextPro = textPro;
  LocalizationManager::Instance().AddLanguageListener(engine::Delegate<void()>(this, &LocalizationTextExtend::RefreshText));
}

void LocalizationTextExtend::RefreshText() {
  auto* text = mTextPro.Get();
  if (!m_UseLocalization || !text) return;
  text->SetText(LocalizationManager::Instance().GetText(m_Key));
}

void LocalizationTextExtend::Unregister() {
  LocalizationManager::DropLanguageListener(engine::Delegate<void()>(this, &LocalizationTextExtend::RefreshText));
}

void LocalizationImageExtend::Init(core::IImageTarget* imagePro) {
  m_ImagePro = imagePro;
  LocalizationManager::Instance().AddLanguageListener(
      engine::Delegate<void()>(this, &LocalizationImageExtend::RefreshImage));
}

void LocalizationImageExtend::Unregister() {
  LocalizationManager::DropLanguageListener(engine::Delegate<void()>(this, &LocalizationImageExtend::RefreshImage));
}

void LocalizationImageExtend::RefreshImage() {
  auto* image = m_ImagePro.Get();
  if (!m_IsUseLocalization || !image) return;
  const auto l = static_cast<size_t>(LocalizationManager::Instance().CurrentLanguage());
  if (l >= kSlots) return;
  engine::Vector2 size{};
  if (m_LocalizationImageType == LocalizationImageType::Static) {
    image->SetSprite(m_LocalSprites[l]);
    size = m_SpriteSizev2[l];
  } else if (m_LocalImageLoadType == LocalImageLoadType::Resources) {
    image->SetSprite(engine::Resources::Load<engine::Sprite>(m_LocalSpritePaths[l]));
    size = m_LoadSpriteSizev2[l];
  }
  if (size.x * size.x + size.y * size.y < 1e-10f) {
    if (auto sprite = image->sprite()) size = {sprite->rect().width, sprite->rect().height};
  }
  if (auto* rt = image->rectTransform()) rt->SetSizeDelta(size);
}

void LocalizationTrans::Start() {
  LocalizationManager::Instance().AddLanguageListener(engine::Delegate<void()>(this, &LocalizationTrans::OnLanguageChange));
  OnLanguageChange();
}

void LocalizationTrans::OnDestroy() {
  LocalizationManager::DropLanguageListener(engine::Delegate<void()>(this, &LocalizationTrans::OnLanguageChange));
}

void LocalizationTrans::OnLanguageChange() {
  if (!m_RectTransform) m_RectTransform = gameObject()->rectTransform();
  auto* rt = m_RectTransform.Get();
  if (!rt) return;
  switch (LocalizationManager::Instance().CurrentLanguage()) {
    case LanguageType::Indonesia: rt->SetAnchoredPosition(indonesPos); break;
    case LanguageType::English: rt->SetAnchoredPosition(englishPos); break;
    default: break;
  }
}
