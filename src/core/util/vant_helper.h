#pragma once
// The shared static helpers of the client: app region, request signatures and digests,
// short forms of amounts, shortening, wrapping and centring of display texts, checks of
// what the player types, identifiers and a quadratic Bezier path. Texts are UTF-8; wherever
// these helpers count, cut or index characters they count UTF-16 units, as the game does.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"

// Also a scene component: when its scene starts it opens the hot-fix window of the base
// module and takes the analytics manager's object under its own (through HelperContext).
namespace engine {
class RawImage;
class Texture2D;
class Sprite;
}  // namespace engine

class VantHelper : public engine::MonoBehaviour {
 public:
  void Start() override;

  static const std::vector<std::string> specialCharactresArr;
  static constexpr char16_t MIN_HIGH_SURROGATE = 0xD800;
  static constexpr char16_t MAX_HIGH_SURROGATE = 0xDBFF;
  static constexpr float countryHeight = 47.6f;

  // Region. Every result goes to AppConfig.AppRegion (through HelperContext::setAppRegion).
  // At start-up: logs the device's region, sets the region from its three-letter country
  // code, then from the storefront currency code saved under "ISOCodeKey" when there is one;
  // the web-view bridge receives the region.
  static void CacluAppRegion();
  // The app store reports its storefront's currency code: the region follows it, the code
  // (when not empty) is saved under "ISOCodeKey", and the web-view bridge hears the region.
  static void OnStoreCurrencyCode(const std::string& code);
  static constexpr const char* kISOCodeKey = "ISOCodeKey";
  // The device's region as the system's locale (LC_ALL, LC_ADDRESS, LANG) describes it.
  struct DeviceRegion {
    std::string name, nativeName, currencySymbol, currencyIsoCode, displayName, threeLetterISO, twoLetterISO;
    int geoId = 0;
    bool isMetric = true;
  };
  static DeviceRegion CurrentDeviceRegion();
  static void SetAppRegion(const std::string& code);
  static void SetAppRegionByISOCurrentCode(const std::string& code);
  static AppRegion RegionOfCountry(const std::string& code);
  static AppRegion RegionOfCurrency(const std::string& code);

  // Digests, 32 hexadecimal digits unless said otherwise.
  static std::string MD5Encrypt(const std::string& text);  // GB2312 bytes, lower case
  static std::string ToLowerMd5(const std::string& text);  // UTF-8 bytes, lower case
  static std::string ToMD516(const std::string& text);     // digest bytes 4..11, 16 upper-case digits
  // The GB2312 bytes of a text; a character GB2312 lacks becomes "?".
  static std::string ToGb2312(const std::string& text);

  // Hall-server request: values joined by "+", then "+" token "+" time "+" hall salt.
  static std::string GetSign(const std::vector<std::string>& values, const std::string& time);
  // Basic HTTP request: token "|" timeSpan "|" basic salt.
  static std::string GetSign(const std::string& timeSpan);
  // {"token", "timeSpan", "sign", "plateType": 1, "version"} in this order.
  static nlohmann::ordered_json GetBasicJsonData();

  // Short forms of amounts.
  static std::string OptimizeMoney(std::int64_t amount);
  static std::string OptimizeBest(std::int64_t score);
  static std::string OptimizeGoodsMoney(float amount);
  static std::string CorrectCount(std::int64_t count);

  // Texts.
  static int GetStrLength(const std::string& text);
  static std::string AutoNewLine(const std::string& text, int width);
  static std::string HandleTextMiddleShow(const std::string& text, int lineLength, int padCount, float factor);
  static std::string OptimizeName(const std::string& name, int maxWidth, int ignored = 0, bool removeEscapes = false);
  static std::string OptimizeNameChild(const std::string& name, int maxWidth, int ignored1, int ignored2,
                                       bool removeEscapes);
  static std::string OptimizeTxt(const std::string& text, int maxLength);
  static std::string FilterTailEmoji(const std::string& text);
  static bool isHighSurrogate(char16_t unit);
  static std::string OptimizePhone(const std::string& phone);
  static std::string OptimizeTemplateName(const std::string& name);
  static std::string OptimizeFileUrlToName(const std::string& url);
  static std::string ToUnicodeString(const std::string& text);
  static std::string EncodingBinary(const std::string& text);
  static std::string DecodingBinary(const std::string& bits);

  // Checks of typed input.
  static bool VerifyPhoneisVaild(const std::string& phone);
  static bool VerifyPassisVaild(const std::string& password);
  static bool isNumberOrAZ(const std::string& text);
  static bool isChinese(const std::string& text);
  static bool isSpecialCharacters(const std::string& text);
  static bool IsDesignatedSpecialCharacters(const std::string& text);
  static bool IsHandset(const std::string& text);
  static bool IsShowSignWithApple() { return false; }

  // Identifiers.
  static std::int64_t GenerateIntID();
  static std::string GenerateStringID();
  // The 16 bytes of a new random (version 4) GUID, in the runtime's byte order.
  static std::vector<std::uint8_t> NewGuidBytes();

  // Scene nodes. The child at the name or path right under the object, else the first
  // match of a depth-first search through the children in order; null when absent.
  static engine::GameObject* FindTheChildNode(const engine::GameObject* object, std::string_view name);
  template <class T>
  static T* GetTheChildNodeComponetScripts(const engine::GameObject* object, std::string_view name) {
    engine::GameObject* child = FindTheChildNode(object, name);
    return child ? child->GetComponent<T>() : nullptr;
  }
  // On the found child: destroys every component of that kind (at the end of the frame)
  // and adds a new one, which it returns; null when the child is absent.
  template <class T>
  static T* AddChildNodeCompnent(const engine::GameObject* object, std::string_view name) {
    engine::GameObject* child = FindTheChildNode(object, name);
    if (!child) return nullptr;
    for (T* old : child->GetComponents<T>()) engine::Object::Destroy(old);
    return child->AddComponent<T>();
  }
  // Puts the child under the parent without keeping its world placement, then local
  // position and rotation zero and local scale one.
  static void AddChildNodeToParentNode(engine::Transform* parent, engine::Transform* child);
  // "4G" over the mobile network, "Wifi" over a local network, else empty.
  static std::string GetNetStates();

  // Geometry. A heading in degrees from a to b (x and y only; pi taken as 3.14).
  static float calculateAngle(engine::Vector3 a, engine::Vector3 b);
  // `count` points of the quadratic Bezier curve p0, p1, p2 at t = i / count, i = 1..count:
  // ends at p2, leaves out p0.
  static std::vector<engine::Vector3> GetBeizrList(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                   int count);

  // The size that fits a texture into `size`: size / width for a square or wider texture,
  // size / height for a taller one, times each side. Logs the sizes.
  static engine::Vector2 ScaleRawImageWithSize(const std::shared_ptr<engine::Texture2D>& texture, float size);
  // The same for the image's texture, and the image's rectangle takes that size.
  static engine::Vector2 ScaleRawImageWithSize(engine::RawImage* image, float size);
  // The pointer's last position in the local space of the window's root rectangle (its
  // pivot at the origin), seen through the UI camera; zero without a window or when the
  // camera looks along the window's plane.
  static engine::Vector2 ScreenPosToUGUIAnChorPos(const engine::GameObject* window);
  // The scale that shows a flag sprite countryHeight units high.
  static float ResizeCountry(const std::shared_ptr<engine::Sprite>& sprite);

  // Display width of one UTF-16 unit (1 or 2).
  static int UnitWidth(char16_t unit);
};
