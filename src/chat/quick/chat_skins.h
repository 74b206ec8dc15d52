#pragma once
// Chat looks: the text colour and sprite chosen by the world a chat element is shown in, and
// the chat bubble that replaces its default bubble with the sender's bubble skin, loaded from
// downloadable bundles, fitted to the text and mirrored to its side. Main thread.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "ui/text/text_skin.h"

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

// An image skin: a list of sprite names picked by index from an atlas.
class ImgSkin : public engine::MonoBehaviour {
 public:
  std::vector<std::string> Nameds;
  // The image's sprite becomes the named sprite of the atlas; nothing outside the list.
  virtual void SetIndex(const std::string& atlasPath, int index);
  engine::Image* image() const { return m_Image.Get(); }

 protected:
  void Awake() override;
  virtual void ApplySkinC() {}
  engine::Weak<engine::Image> m_Image;
};

namespace Trelm::Chat {

// Colour 0 at QiuQiu, 1 at Ludo, 2 elsewhere (Domino and the hall).
class ChatFontSkin : public TextSkin {
 protected:
  void OnInit() override;
};

// The world's chat atlas sprite; the hall keeps the sprite the image was made with.
class ChatUISkin : public ImgSkin {
 protected:
  void ApplySkinC() override;
};

// Holds a bubble skin's pictures (read by nothing but the templates).
class BubbleSkinItem : public engine::MonoBehaviour {
 public:
  int32_t m_skinId = 0;
  std::vector<engine::Weak<engine::Image>> m_emojis, m_msgs, m_arMsgs;
  void SetBasicInfos(int32_t id) { m_skinId = id; }
};

enum class ArrowDirection : int32_t { Horizontal = 0, Vertical = 1 };
enum class ArrowPosition : int32_t { Left_Top = 0, Right_Top = 1, Left_Bottom = 2, Right_Bottom = 3 };

class BubbleCtrl : public engine::MonoBehaviour {
 public:
  static inline const std::string kSkinPath = "Assets/GameData/GameHall/SkinSystem/Bubble/";
  // Items whose bubble is the default one.
  static bool IsDefaultItem(int32_t id) { return id == 2100 || id == 2301 || id == 2801; }

  int32_t bubbleId = 0;
  engine::Weak<engine::GameObject> skinObj;
  engine::Weak<engine::GameObject> skinNode, defaultSkinNode;
  engine::Weak<engine::Image> defaultImage, originalArrow;
  engine::Weak<engine::RectTransform> skinRect, defaultRect;
  ArrowDirection arrowDirection = ArrowDirection::Horizontal;
  ArrowPosition arrowPosition = ArrowPosition::Left_Bottom;
  bool isInit = false;
  bool flipX = false, flipY = false;
  float arrowOffset = 0;
  bool useSkin = true;

  BubbleCtrl() = default;
  // A copy (a list item made from its template) finds its own nodes and skin.
  BubbleCtrl(const BubbleCtrl& o)
      : engine::MonoBehaviour(o),
        arrowDirection(o.arrowDirection),
        arrowPosition(o.arrowPosition),
        flipX(o.flipX),
        flipY(o.flipY),
        arrowOffset(o.arrowOffset),
        useSkin(o.useSkin) {}

  void LoadBubble(int32_t id);
  void UseSkin(bool use);
  void ChangeBubbleSize(bool rebuild);
  void Release(bool destroy);
  void ShowSkin(bool show);
  // The tail scale for a position, from a scale drawn for Left_Bottom.
  static engine::Vector3 TailScale(ArrowPosition position, engine::Vector3 scale);
  // Requests made so far (tests).
  int requests() const { return requests_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Request(int32_t id);
  void OnLoaded(engine::GameObject* obj, const std::any& param);
  void Listen();
  void OnBundle(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  bool listening_ = false;
  int requests_ = 0;
};

// The template readers of quick chat's components (once).
void RegisterQuickChatTemplateReaders();

}  // namespace Trelm::Chat
