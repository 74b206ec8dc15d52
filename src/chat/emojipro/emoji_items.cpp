/*
 * Turns parsed emoji data into visible pieces laid over a text: pictures, GIFs, videos, buttons
 * and link areas. GetItemFor picks the pooled class for the data's kind, and the hand-out runs
 * OnGet, where the base takes a view from the visual pool, parents it to the owning text and lays
 * it out before the subclass looks up its components and content. GIFs and videos then advance on
 * fixed ticks, while videos, buttons and links react to clicks. Recycling sends the view back, so
 * pointers to it are meant for the time between OnGet and OnRecycle.
 */
#include "chat/emojipro/emoji_items.h"

#include <algorithm>
#include <cmath>

#include "core/log/debuger.h"
#include "engine/anim/video.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/url_opener.h"

namespace Trelm_EmojiFramework {

namespace {
// The pointer form of any_cast yields null instead of throwing, so an argument that is not exactly
// a shared_ptr to Trelm_EmojiData gives an item without data or view.
std::shared_ptr<Trelm_EmojiData> DataOf(const std::any& a) {
  if (const auto* d = std::any_cast<std::shared_ptr<Trelm_EmojiData>>(&a)) return *d;
  return nullptr;
}
}  // namespace

void Trelm_BaseItem::OnRecycle() {
  ClassPooledObject::OnRecycle();
  mIsActive = false;
  // The view goes back under the kind it was taken for, so mEmojiType must not change while the
  // item holds a view.
  Trelm_ObjPooledObject::RecycleObject(mView.Get(), mEmojiType);
  mView = nullptr;
  mRect = nullptr;
}

void Trelm_BaseItem::OnGet(const std::any& arg) {
  mEmojiData = DataOf(arg);
  mView = nullptr;
  mRect = nullptr;
  if (!mEmojiData) return;
  // The kind is set before CreateView because it selects the visual pool, and the key is passed on
  // after that. Without data the item has no view, which the subclasses check for after this call.
  mEmojiType = mEmojiData->emojiType;
  auto* owner = mEmojiData->ownerText.Get();
  CreateView(owner ? owner->transform() : nullptr, *mEmojiData);
  SetEmojiKey(mEmojiData->key);
  mIsActive = true;
}

void Trelm_BaseItem::CreateView(engine::Transform* parent, const Trelm_EmojiData&) {
  engine::GameObject* go = Trelm_ObjPooledObject::GetObject(mEmojiType);
  mView = go;
  if (!go) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
  if (!rect) rect = go->AddComponent<engine::RectTransform>();
  mRect = rect;
  // A pooled view may still carry the scale and rotation of its last use, so the local values are
  // reset once it hangs under its new parent.
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalScale(engine::Vector3::one());
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  if (rect) {
    rect->SetPivot({0, 0});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
  }
  ApplyLayout();
}

void Trelm_BaseItem::ApplyLayout() {
  // Links are left out because their size comes from SetLinkRect, one rectangle at a time.
  if (!mEmojiData || mEmojiType == EmojiType::hyperlink) return;
  auto& d = *mEmojiData;
  const float size = static_cast<float>(d.fontSize);
  // With a font size of 20 and a ratio of 1.2 an emoji is 24 by 24; a video is 20 high and
  // VideoRatio times 20 wide. The sizes are written into the shared data, where its other holders
  // see them too.
  d.width = mEmojiType == EmojiType::Video ? Trelm_Define::VideoRatio * size : d.ratio * size;
  d.height = mEmojiType == EmojiType::Video ? size : d.ratio * size;
  d.itemSize = {d.width, d.height};
  if (auto* rect = mRect.Get()) {
    rect->SetSizeDelta(d.itemSize);
    rect->SetAnchoredPosition3D(d.position);
  }
}

bool Trelm_BaseItem::TakeOver(const std::shared_ptr<Trelm_EmojiData>& data) {
  if (!data || !mEmojiData || !mView || data->emojiType != mEmojiType || data->key != mEmojiData->key) return false;
  mEmojiData = data;
  ApplyLayout();
  return true;
}

void Trelm_MobileEmojiItem::OnGet(const std::any& data) {
  Trelm_BaseItem::OnGet(data);
  auto* view = mView.Get();
  mImage = view ? view->GetComponent<engine::Image>() : nullptr;
  if (auto* img = mImage.Get(); img && mEmojiData) img->SetSprite(Trelm_EmojiManager::Instance()->GetMobileSprite(mEmojiData->key));
}

void Trelm_StaticEmojiItem::OnGet(const std::any& data) {
  Trelm_BaseItem::OnGet(data);
  auto* view = mView.Get();
  mImage = view ? view->GetComponent<engine::Image>() : nullptr;
  if (auto* img = mImage.Get(); img && mEmojiData) img->SetSprite(Trelm_EmojiManager::Instance()->GetStaticSprite(mEmojiData->key));
}

void Trelm_GIFEmojiItem::SetEmojiKey(const std::string& key) {
  // Called from the base OnGet, so the frames are looked up before the derived OnGet goes on. The
  // result may be null, and OnFixedTick checks for that.
  mGifData = Trelm_EmojiManager::Instance()->GetGifEmojiData(key);
}

void Trelm_GIFEmojiItem::OnGet(const std::any& data) {
  mElapsed = 0;
  Trelm_BaseItem::OnGet(data);
  auto* view = mView.Get();
  mImage = view ? view->GetComponent<engine::Image>() : nullptr;
  mFrameIndex = 0;
}

void Trelm_GIFEmojiItem::OnFixedTick() {
  if (!mGifData || mGifData->emojiLsit.empty()) return;
  // mElapsed counts frames, not seconds: at rate 10 and a step of 0.02 s it grows by 0.2, so a
  // picture lasts about five ticks. With 4 frames, 5.0 wraps to 1.0 and shows index 1.
  mElapsed += engine::Time::fixedDeltaTime * mFrameRate;
  const float count = static_cast<float>(mGifData->emojiLsit.size());
  mFrameIndex = std::clamp(static_cast<int>(std::fmod(mElapsed, count)), 0, static_cast<int>(count) - 1);
  if (auto* img = mImage.Get()) img->SetSprite(mGifData->emojiLsit[static_cast<size_t>(mFrameIndex)]);
}

void Trelm_VideoEmojiItem::OnGet(const std::any& data) {
  Trelm_BaseItem::OnGet(data);
  mVideoPlayer = nullptr;
  mRawImage = nullptr;
  mButton = nullptr;
  mVolume = 0;
  mIdle = true;
  auto* view = mView.Get();
  engine::Transform* child = view && view->transform()->childCount() > 0 ? view->transform()->GetChild(0) : nullptr;
  if (child) {
    engine::GameObject* c = child->gameObject();
    mRawImage = c->GetComponent<engine::RawImage>();
    mVideoPlayer = c->GetComponent<engine::VideoPlayer>();
    mButton = c->GetComponent<engine::Button>();
  }
  if (auto* player = mVideoPlayer.Get()) {
    if (mEmojiData) player->SetClip(Trelm_EmojiManager::Instance()->GetVideoClip(mEmojiData->key));
    player->isLooping = true;
    mNormalScale = player->transform()->localScale();
  }
  if (auto* b = mButton.Get()) {
    // The view is reused, so listeners of its former item are removed first. The new one holds a
    // weak pointer: the view can outlive the item, and a strong pointer would keep the item alive
    // through its own button.
    b->onClick.RemoveAllListeners();
    std::weak_ptr<Trelm_BaseItem> self = weak_from_this();
    b->onClick.AddListener([self] {
      if (auto s = self.lock()) static_cast<Trelm_VideoEmojiItem*>(s.get())->OnVideoClick();
    });
  }
  ApplyVolume();
}

void Trelm_VideoEmojiItem::ApplyVolume() {
  if (auto* player = mVideoPlayer.Get()) {
    player->SetDirectAudioVolume(0, mVolume);
    player->SetDirectAudioVolume(1, mVolume);
  }
}

void Trelm_VideoEmojiItem::OnVideoClick() {
  mIdle = false;
  mProgress = 0;
  auto* player = mVideoPlayer.Get();
  // A click at the normal size zooms in; at another scale, even halfway through a zoom, it starts
  // the way back from mZoomScale.
  mZoomingIn = player && player->transform()->localScale() == mNormalScale;
  ApplyVolume();
}

void Trelm_VideoEmojiItem::OnFixedTick() {
  if (mIdle) return;
  if (mZoomingIn) AnimateZoom(mNormalScale, mZoomScale);
  else AnimateZoom(mZoomScale, mNormalScale);
}

void Trelm_VideoEmojiItem::AnimateZoom(const engine::Vector3& from, const engine::Vector3& to) {
  // At speed 2.5 and a step of 0.02 s progress rises by 0.05 a tick, so a zoom takes about 20
  // ticks. The clamp keeps k from overshooting, and the volume is k on the way in and 1 - k on the
  // way out.
  mProgress += engine::Time::fixedDeltaTime * mZoomSpeed;
  const float k = std::clamp(mProgress, 0.0f, 1.0f);
  mVolume = mZoomingIn ? k : 1.0f - k;
  auto* player = mVideoPlayer.Get();
  if (!player) {
    mIdle = k >= 1.0f;
    return;
  }
  const engine::Vector3 scale = from + (to - from) * k;
  player->transform()->SetLocalScale(scale);
  ApplyVolume();
  if (scale == mZoomScale || scale == mNormalScale) mIdle = true;
}

void Trelm_HyperlinkItem::OnGet(const std::any& data) {
  Trelm_BaseItem::OnGet(data);
  auto* view = mView.Get();
  mButton = view ? view->GetComponent<engine::Button>() : nullptr;
  engine::Transform* child = view && view->transform()->childCount() > 0 ? view->transform()->GetChild(0) : nullptr;
  mImage = child ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (auto* b = mButton.Get()) {
    b->onClick.RemoveAllListeners();
    std::weak_ptr<Trelm_BaseItem> self = weak_from_this();
    b->onClick.AddListener([self] {
      if (auto s = self.lock()) static_cast<Trelm_HyperlinkItem*>(s.get())->OnLinkClick();
    });
  }
  if (mEmojiData)
    if (const auto* link = Trelm_EmojiManager::Instance()->GetHyperlinkData(mEmojiData->key))
      if (auto* img = mImage.Get()) img->SetColor(link->hyperlinkColor);
}

void Trelm_HyperlinkItem::SetLinkRect(engine::Vector2 size, engine::Vector3 position) {
  if (auto* rect = mRect.Get()) {
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition3D(position);
  }
}

void Trelm_HyperlinkItem::OnLinkClick() {
  if (!mEmojiData) return;
  std::string address = mEmojiData->key;
  // Player text can hold any address: only allow-listed https hosts are opened, and the
  // player's id goes only to the survey host itself, never to a look-alike.
  if (!IsAllowedLink(address)) {
    Debuger::Log("link {0} is not on the allow-list and is not opened", address);
    return;
  }
  // An unset signedInUserId sends 0, and other allowed hosts get the address unchanged.
  const std::string survey = SurveyHost();
  if (!survey.empty() && LinkHost(address) == survey)
    address += "?sojumpparm=" + std::to_string(signedInUserId ? signedInUserId() : 0LL);
  platform::UrlOpener::Open(address);
  Debuger::Log("超链接");
}

void Trelm_ButtonEmojiItem::OnGet(const std::any& data) {
  Trelm_BaseItem::OnGet(data);
  mButton = nullptr;
  mImage = nullptr;
  mText = nullptr;
  auto* view = mView.Get();
  engine::Transform* child = view && view->transform()->childCount() > 0 ? view->transform()->GetChild(0) : nullptr;
  if (child) {
    mButton = child->gameObject()->GetComponent<engine::Button>();
    mImage = child->gameObject()->GetComponent<engine::Image>();
    if (child->childCount() > 0) mText = child->GetChild(0)->gameObject()->GetComponent<engine::Text>();
  }
  mButtonData = mEmojiData ? Trelm_EmojiManager::Instance()->GetButtonData(mEmojiData->key) : nullptr;
  if (mButtonData) {
    if (auto* img = mImage.Get()) img->SetSprite(mButtonData->sprite);
    if (auto* t = mText.Get()) {
      t->SetText(mButtonData->Des);
      t->SetColor(mButtonData->textColor);
    }
  }
  if (auto* b = mButton.Get()) {
    b->onClick.RemoveAllListeners();
    std::weak_ptr<Trelm_BaseItem> self = weak_from_this();
    b->onClick.AddListener([self] {
      if (auto s = self.lock()) static_cast<Trelm_ButtonEmojiItem*>(s.get())->OnButtonClick();
    });
  }
}

void Trelm_ButtonEmojiItem::OnButtonClick() {
  if (mButtonData) Debuger::Log("{0}", mButtonData->Des);
}

// The data is read without a check, so it must not be null. The null return is reached just for a
// kind outside the cases.
std::shared_ptr<Trelm_BaseItem> GetItemFor(const std::shared_ptr<Trelm_EmojiData>& data) {
  switch (data->emojiType) {
    case EmojiType::MobileEmoji: return ClassPooledManager<Trelm_MobileEmojiItem>::Get(data);
    case EmojiType::StaticEmoji: return ClassPooledManager<Trelm_StaticEmojiItem>::Get(data);
    case EmojiType::GIFEmoji: return ClassPooledManager<Trelm_GIFEmojiItem>::Get(data);
    case EmojiType::Video: return ClassPooledManager<Trelm_VideoEmojiItem>::Get(data);
    case EmojiType::Button: return ClassPooledManager<Trelm_ButtonEmojiItem>::Get(data);
    case EmojiType::hyperlink: return ClassPooledManager<Trelm_HyperlinkItem>::Get(data);
  }
  return nullptr;
}

}  // namespace Trelm_EmojiFramework
