#pragma once
// The shared static helpers of the client: app region, request signatures and digests,
// short forms of amounts, shortening, wrapping and centring of display texts, checks of
// what the player types, identifiers and a quadratic Bezier path. Texts are UTF-8; wherever
// these helpers count, cut or index characters they count UTF-16 units, as the game does.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_enums.h"

class VantHelper {
 public:
  static const std::vector<std::string> specialCharactresArr;
  static constexpr char16_t MIN_HIGH_SURROGATE = 0xD800;
  static constexpr char16_t MAX_HIGH_SURROGATE = 0xDBFF;
  static constexpr float countryHeight = 47.6f;

  // Region. Every result goes to AppConfig.AppRegion (through HelperContext::setAppRegion).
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

  // Display width of one UTF-16 unit (1 or 2).
  static int UnitWidth(char16_t unit);
};
