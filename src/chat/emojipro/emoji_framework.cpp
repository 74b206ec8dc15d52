/*
 * Reads the emoji asset in two stages, answers look-ups from it, and serves the text matcher and
 * the object pool. The first Instance() call drives the set-up: it loads the asset, opens the
 * pool, resolves picture paths into sprites, then hands the mobile picture names to the sequence
 * table. Both text forms do nothing until that table holds a key, so callers need Instance()
 * first. The instance, the table and the pool are static state, and ResetForTests() drops them
 * together, apart from the pool's root object.
 */
#include "chat/emojipro/emoji_framework.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "ui/framework/window_templates.h"

namespace Trelm_EmojiFramework {

const char* EmojiTypeName(EmojiType t) {
  switch (t) {
    case EmojiType::MobileEmoji: return "MobileEmoji";
    case EmojiType::GIFEmoji: return "GIFEmoji";
    case EmojiType::StaticEmoji: return "StaticEmoji";
    case EmojiType::hyperlink: return "hyperlink";
    case EmojiType::Button: return "Button";
    case EmojiType::Video: return "Video";
  }
  // The switch covers the six enumerators, so only a value cast from some other number gets here.
  return "None";
}

std::string PictureName(const engine::Sprite& s) { return std::filesystem::path(s.name()).stem().string(); }

// ---------------------------------------------------------------------------------------------
// The asset

struct Trelm_GIFEmojiAssetData::Paths {
  // Picture paths as read from the record, held here until Resolve() turns them into sprites.
  std::vector<std::string> mobile, statics;
  std::vector<std::pair<std::string, std::vector<std::string>>> gifs;
  // Runs parallel to ButtonEmojiList: entry i is the picture path of button i, and is empty when
  // the record names none.
  std::vector<std::string> buttonSprites;
};

namespace {

// Takes [r, g, b] or [r, g, b, a]; without a fourth number alpha is 1. Anything that is not an
// array of at least three gives the fallback, while an element that is not a number makes the JSON
// library throw.
engine::Color ReadColor(const nlohmann::json& j, engine::Color fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// An absent member, or one that is not an array, gives an empty list; an element that is not a
// string throws.
std::vector<std::string> ReadStrings(const nlohmann::json& record, const char* member) {
  std::vector<std::string> out;
  if (auto it = record.find(member); it != record.end() && it->is_array())
    for (const auto& v : *it) out.push_back(v.get<std::string>());
  return out;
}

// An empty path means no picture was named and gives null quietly; only a named picture that does
// not load is logged.
std::shared_ptr<engine::Sprite> LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto s = engine::Resources::Load<engine::Sprite>(path);
  if (!s) Debuger::Error("emoji picture {0} is missing", path);
  return s;
}

}  // namespace

// Parses without loading any sprite, so it can run off the main thread. Texts, colours and clips
// go straight into the public lists, while picture paths wait in a new Paths object.
void Trelm_GIFEmojiAssetData::ReadFields(const nlohmann::json& record) {
  auto p = std::make_shared<Paths>();
  p->mobile = ReadStrings(record, "MobileEmojiList");
  p->statics = ReadStrings(record, "StaticEmojiList");
  if (auto it = record.find("GifEmojiDataList"); it != record.end())
    for (const auto& g : *it) p->gifs.emplace_back(g.value("emojikey", std::string()), ReadStrings(g, "emojiLsit"));
  // This list is filled by appending, so a second read of the record would double it without the
  // clear.
  ButtonEmojiList.clear();
  if (auto it = record.find("ButtonEmojiList"); it != record.end())
    for (const auto& b : *it) {
      Trelm_ButtonData d;
      d.emojikey = b.value("emojikey", std::string());
      d.Des = b.value("Des", std::string());
      if (auto c = b.find("textColor"); c != b.end()) d.textColor = ReadColor(*c, engine::Color::white());
      // Pushed for each button, even when empty, because Resolve() pairs paths with buttons by
      // index.
      p->buttonSprites.push_back(b.value("sprite", std::string()));
      ButtonEmojiList.push_back(std::move(d));
    }
  HyperlinkEmojiList.clear();
  if (auto it = record.find("HyperlinkEmojiList"); it != record.end())
    for (const auto& h : *it) {
      Trelm_HyperlinkData d;
      d.hyperlink = h.value("hyperlink", std::string());
      // A malformed colour falls back to the value the struct already holds, its default blue.
      if (auto c = h.find("hyperlinkColor"); c != h.end()) d.hyperlinkColor = ReadColor(*c, d.hyperlinkColor);
      HyperlinkEmojiList.push_back(std::move(d));
    }
  VideoEmojiList.clear();
  if (auto it = record.find("VideoEmojiList"); it != record.end())
    for (const auto& v : *it) {
      Trelm_VideoData d;
      d.key = v.value("key", std::string());
      // Without a clip object the entry is still listed, with a null clip. Missing figures take
      // defaults: the entry's key as name, one frame, 30 frames a second.
      if (auto c = v.find("videoClip"); c != v.end() && c->is_object())
        d.videoClip = std::make_shared<engine::VideoClip>(c->value("name", d.key), c->value("frames", int64_t{1}),
                                                          c->value("frameRate", 30.0), c->value("width", 0),
                                                          c->value("height", 0), c->value("audioTracks", 2));
      VideoEmojiList.push_back(std::move(d));
    }
  paths_ = std::move(p);
  // Lets the next Resolve() run again, so a record read twice gets its new pictures.
  resolved_ = false;
}

void Trelm_GIFEmojiAssetData::Resolve() {
  // Runs once per ReadFields(). The flag is set before loading, so pictures that failed are not
  // tried again on later calls.
  if (resolved_ || !paths_) return;
  resolved_ = true;
  MobileEmojiList.clear();
  StaticEmojiList.clear();
  GifEmojiDataList.clear();
  for (const auto& m : paths_->mobile)
    if (auto s = LoadPicture(m)) MobileEmojiList.push_back(std::move(s));
  for (const auto& m : paths_->statics)
    if (auto s = LoadPicture(m)) StaticEmojiList.push_back(std::move(s));
  // A missing frame shortens the animation, but the entry stays: a GIF whose frames all fail is
  // found by key with an empty frame list.
  for (const auto& [key, frames] : paths_->gifs) {
    Trelm_GifEmojiData g;
    g.emojikey = key;
    for (const auto& f : frames)
      if (auto s = LoadPicture(f)) g.emojiLsit.push_back(std::move(s));
    GifEmojiDataList.push_back(std::move(g));
  }
  // Unlike the picture lists, a button whose sprite fails keeps its place with a null sprite,
  // since its key, text and colour are still of use.
  for (size_t i = 0; i < ButtonEmojiList.size() && i < paths_->buttonSprites.size(); ++i)
    ButtonEmojiList[i].sprite = LoadPicture(paths_->buttonSprites[i]);
}

// ---------------------------------------------------------------------------------------------
// The manager

namespace {
// Returns the pointer by reference so that Instance() can fill it and ResetForTests() can clear
// it.
Trelm_EmojiManager*& InstanceSlot() {
  static Trelm_EmojiManager* instance = nullptr;
  return instance;
}
// Lets the list getters return a reference even when no asset was loaded; being static, it
// outlives every caller.
const Trelm_GIFEmojiAssetData& EmptyAsset() {
  static const Trelm_GIFEmojiAssetData empty;
  return empty;
}
}  // namespace

Trelm_EmojiManager* Trelm_EmojiManager::Instance() {
  auto*& slot = InstanceSlot();
  if (slot) return slot;
  // The slot is filled before the loading below, so a call to Instance() made during set-up gets
  // this object and does not start a second one.
  slot = new Trelm_EmojiManager();
  slot->asset_ = engine::Resources::Load<Trelm_GIFEmojiAssetData>("Trelm_EmojiAssetData");
  if (!slot->asset_) Debuger::Error("the emoji asset {0} is missing; emoji show as plain text", "Trelm_EmojiAssetData");
  Trelm_ObjPooledObject::InitPool();
  if (slot->asset_) {
    // Must come before the loop, as MobileEmojiList is empty until the paths are resolved.
    slot->asset_->Resolve();
    for (const auto& s : slot->asset_->MobileEmojiList) {
      std::string name = PictureName(*s);
      // For two pictures of the same name the first one is kept. The name is copied here and moved
      // only on the next line, so these two lines cannot be swapped.
      slot->mobileSprites_.emplace(name, s);
      slot->mobileNames_.push_back(std::move(name));
    }
  }
  // True keeps code points above FFFF whole in StringToInt(). With no names the table is left as
  // it was.
  Trelm_EmojiTextProUtility::Init(slot->mobileNames_, true);
  return slot;
}

// Destroys the idle pooled objects and the manager, so pointers got earlier from Instance() or its
// look-ups must not be used afterwards. The next Instance() call sets everything up again.
void Trelm_EmojiManager::ResetForTests() {
  Trelm_ObjPooledObject::ClearPool();
  delete InstanceSlot();
  InstanceSlot() = nullptr;
  Trelm_EmojiTextProUtility::Reset();
}

std::shared_ptr<engine::Sprite> Trelm_EmojiManager::GetMobileSprite(const std::string& name) const {
  auto it = mobileSprites_.find(name);
  return it == mobileSprites_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> Trelm_EmojiManager::GetStaticSprite(const std::string& key) const {
  for (const auto& s : GetStaticList())
    if (PictureName(*s) == key) return s;
  return nullptr;
}

// The pointer leads into the asset's own list and holds only while that list is not rebuilt. An
// unknown key is logged here, whereas the other look-ups return null silently.
const Trelm_GifEmojiData* Trelm_EmojiManager::GetGifEmojiData(const std::string& key) const {
  for (const auto& g : GetGifEmojiList())
    if (g.emojikey == key) return &g;
  Debuger::Error("该GIF表情不存在 emojikey：{0}", key);
  return nullptr;
}

const Trelm_ButtonData* Trelm_EmojiManager::GetButtonData(const std::string& key) const {
  for (const auto& b : GetButtonList())
    if (b.emojikey == key) return &b;
  return nullptr;
}

const Trelm_HyperlinkData* Trelm_EmojiManager::GetHyperlinkData(const std::string& link) const {
  for (const auto& h : GetHyperlinkList())
    if (h.hyperlink == link) return &h;
  return nullptr;
}

// Null means either an unknown key or a listed video that has no clip.
std::shared_ptr<const engine::VideoClip> Trelm_EmojiManager::GetVideoClip(const std::string& key) const {
  for (const auto& v : GetVideoList())
    if (v.key == key) return v.videoClip;
  return nullptr;
}

const std::vector<std::shared_ptr<engine::Sprite>>& Trelm_EmojiManager::GetStaticList() const {
  return (asset_ ? *asset_ : EmptyAsset()).StaticEmojiList;
}
const std::vector<Trelm_GifEmojiData>& Trelm_EmojiManager::GetGifEmojiList() const {
  return (asset_ ? *asset_ : EmptyAsset()).GifEmojiDataList;
}
const std::vector<Trelm_ButtonData>& Trelm_EmojiManager::GetButtonList() const {
  return (asset_ ? *asset_ : EmptyAsset()).ButtonEmojiList;
}
const std::vector<Trelm_HyperlinkData>& Trelm_EmojiManager::GetHyperlinkList() const {
  return (asset_ ? *asset_ : EmptyAsset()).HyperlinkEmojiList;
}
const std::vector<Trelm_VideoData>& Trelm_EmojiManager::GetVideoList() const {
  return (asset_ ? *asset_ : EmptyAsset()).VideoEmojiList;
}

// Empties the name map and the idle objects only. The asset's lists and the sequence table stay,
// so texts still receive tags while GetMobileSprite() finds nothing.
void Trelm_EmojiManager::ClearSprites() {
  mobileSprites_.clear();
  Trelm_ObjPooledObject::ClearPool();
}

// ---------------------------------------------------------------------------------------------
// The sequence table

void Trelm_EmojiTextProUtility::Init(const std::vector<std::string>& mobileEmojiList, bool fullCodePoints) {
  mEmojiSpriteNameList = mobileEmojiList;
  // Has to be set before the table is built, because StringToInt() reads it for each code point.
  FullCodePoints = fullCodePoints;
  TryUpdateSequenceLookupTable();
}

// An empty key table makes both text forms return early, which matters because v_firstUnits then
// has no elements to index.
void Trelm_EmojiTextProUtility::Reset() {
  mEmojiSpriteNameList.clear();
  v_lookupTableSequences.clear();
  v_fastLookupPath.clear();
  v_firstUnits.clear();
  v_longestSequence = 0;
  FullCodePoints = false;
}

int Trelm_EmojiTextProUtility::HexToInt(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Any other character counts as 15; the table builder checks names with IsHexDigits() before it
  // gets this far.
  return 15;
}

int64_t Trelm_EmojiTextProUtility::StringHexToInt(std::string_view s) {
  int64_t v = 0;
  for (char c : s) v = v * 16 + HexToInt(c);
  return v;
}

// Without FullCodePoints only the low 16 bits remain: "1f600" is 128512, which becomes 62976
// (F600).
int64_t Trelm_EmojiTextProUtility::StringToInt(std::string_view s) {
  const int64_t v = StringHexToInt(s);
  return FullCodePoints ? v : v % 65536;
}

std::string Trelm_EmojiTextProUtility::StringToUnicode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char16_t u : core::Utf8ToUtf16(text)) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(u >> shift) & 0xF]);
  }
  return out;
}

// Lower-cases the stem and pads each dash-separated part to eight digits, so the table builder can
// cut at fixed steps: "1F468-200D" gives "0001f4680000200d". A name without a dash is not padded,
// and "1f600" stays five digits long.
std::string Trelm_EmojiTextProUtility::BuildNameInEmojiSurrogateFormat(const std::string& name) {
  std::string stem = std::filesystem::path(name).stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  if (stem.find('-') == std::string::npos) return stem;
  std::string out;
  size_t start = 0;
  while (start <= stem.size()) {
    size_t dash = stem.find('-', start);
    std::string part = stem.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    // Empty parts, from doubled or trailing dashes, add nothing.
    if (!part.empty()) out += std::string(part.size() < 8 ? 8 - part.size() : 0, '0') + part;
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return out;
}

namespace {
bool IsHexDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}
}  // namespace

// Rebuilds the whole table from mEmojiSpriteNameList. An empty list returns false and leaves the
// old table in place.
bool Trelm_EmojiTextProUtility::TryUpdateSequenceLookupTable() {
  if (mEmojiSpriteNameList.empty()) return false;
  v_lookupTableSequences.clear();
  v_fastLookupPath.clear();
  // One flag for each possible 16-bit value, so any UTF-16 unit can be used as an index without a
  // range check.
  v_firstUnits.assign(65536, false);
  v_longestSequence = 0;
  for (const auto& name : mEmojiSpriteNameList) {
    if (name.empty()) continue;
    const std::string padded = BuildNameInEmojiSurrogateFormat(name);
    if (padded.empty()) continue;
    std::string lowerEscape = StringToUnicode(name), lowerPadded = padded;
    for (auto& c : lowerEscape) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowerPadded == lowerEscape) continue;
    // A name that is not hexadecimal would read as a made-up sequence: leave it to the tag form.
    if (!IsHexDigits(padded)) {
      Debuger::Error("emoji picture name {0} is not hexadecimal code points; it is not matched in texts", name);
      continue;
    }
    std::u16string seq;
    std::vector<std::u16string> prefixes;
    // Each step is one padded code point; the last chunk may be shorter, as with an undashed
    // "1f600".
    for (size_t at = 0; at < padded.size(); at += 8) {
      const std::string_view chunk = std::string_view(padded).substr(at, 8);
      const int64_t v = StringToInt(chunk);
      if (v >= 1 && v <= 0x10FFFE && !(v >= 0xD800 && v <= 0xDFFF)) {
        // FE0F is the variation selector that asks for emoji style. Keys leave it out, so
        // "2764-fe0f" is stored as 2764 and matches with or without it; a selector in the text is
        // copied after the tag.
        if (v == 0xFE0F) continue;
        if (v >= 0x10000) {
          // Splits into a surrogate pair: 1F600 leaves F600, whose upper bits 3D give D83D and
          // whose lower ten bits 200 give DE00.
          const int64_t w = v - 0x10000;
          seq.push_back(static_cast<char16_t>(0xD800 + (w >> 10)));
          // The half pair is stored as a prefix too, since matching grows one unit at a time and
          // would otherwise stop in the middle of the character.
          prefixes.push_back(seq);
          seq.push_back(static_cast<char16_t>(0xDC00 + (w & 0x3FF)));
        } else {
          seq.push_back(static_cast<char16_t>(v));
        }
        prefixes.push_back(seq);
      } else {
        // Values that are no ordinary code point are read as raw units, four digits each:
        // "d83dde00" gives the units D83D and DE00, the same key as "1f600".
        for (size_t g = 0; g < chunk.size(); g += 4) {
          seq.push_back(static_cast<char16_t>(StringHexToInt(chunk.substr(g, 4)) % 65536));
          prefixes.push_back(seq);
        }
      }
    }
    for (auto& p : prefixes) v_fastLookupPath.insert(std::move(p));
    v_longestSequence = std::max(v_longestSequence, seq.size());
    if (!seq.empty()) {
      v_firstUnits[seq[0]] = true;
      // When two names give the same sequence, the one earlier in the list keeps it.
      v_lookupTableSequences.emplace(seq, name);
    }
  }
  return true;
}

// Grows a candidate while it is a prefix of some key, then looks up the longest prefix reached.
// With the key 1f600, "😀!" grows to D83D DE00, drops the "!" that leaves the path, and gives
// "{1f600}!".
std::u16string Trelm_EmojiTextProUtility::ParseEmojiCharSequence(const std::u16string& text) {
  if (text.empty()) return {};
  if (v_lookupTableSequences.empty()) return text;
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  std::u16string candidate;
  while (i < text.size()) {
    if (!v_firstUnits[text[i]]) {
      out.push_back(text[i++]);
      continue;
    }
    candidate.assign(1, text[i]);
    size_t j = i + 1;
    while (j < text.size() && v_fastLookupPath.count(candidate)) candidate.push_back(text[j++]);
    // The loop stops either on a unit that left the path, which is removed here, or at the end of
    // the text with the candidate still on it.
    if (!v_fastLookupPath.count(candidate)) candidate.pop_back();
    auto it = candidate.empty() ? v_lookupTableSequences.end() : v_lookupTableSequences.find(candidate);
    if (it != v_lookupTableSequences.end()) {
      out.push_back(u'{');
      out += core::Utf8ToUtf16(it->second);
      out.push_back(u'}');
      i += candidate.size();
    } else {
      // When the longest prefix is not a whole key, just one unit is copied and matching starts
      // again at the next; shorter keys inside the prefix are not tried.
      out.push_back(text[i++]);
    }
  }
  return out;
}

namespace {
// One well-formed UTF-8 code point at s[i] (its byte length in len); false for anything the
// UTF-16 conversion would replace.
bool StrictCodePoint(std::string_view s, size_t i, char32_t& cp, size_t& len) {
  // On false, cp and len may hold partial values and must not be used.
  const auto b0 = static_cast<unsigned char>(s[i]);
  char32_t min;
  if (b0 < 0x80) return cp = b0, len = 1, true;
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, cp = b0 & 0x07, min = 0x10000;
  else return false;
  // A character cut off by the end of the text is rejected before its missing bytes would be read.
  if (i + len > s.size()) return false;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below the 800 that three bytes must
  // reach. Surrogates and values above 10FFFF are rejected as well.
  return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}
char16_t FirstUnit(char32_t cp) {
  return cp >= 0x10000 ? static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)) : static_cast<char16_t>(cp);
}
}  // namespace

std::string Trelm_EmojiTextProUtility::ParseEmojiCharSequence(const std::string& text) {
  if (text.empty()) return {};
  if (v_lookupTableSequences.empty()) return text;
  // Chat lines are set often and hold few emoji: the text is walked as it is, and only the
  // few units at a character that may start a key are matched in UTF-16, exactly as the
  // UTF-16 form does. Anything that form would read differently (malformed bytes, a key
  // ending inside a surrogate pair, a low surrogate that starts a key) takes that form.
  auto wholeText = [&] { return core::Utf16ToUtf8(ParseEmojiCharSequence(core::Utf8ToUtf16(text))); };
  const std::string_view s = text;
  std::string out;
  // Bytes before this offset are already in the output. Plain text is not copied as it is passed,
  // only in one piece when a match or the end is reached.
  size_t copied = 0;
  std::u16string window, candidate;
  std::vector<size_t> unitBytes;  // byte offset where each unit of the window ends
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t len;
    if (!StrictCodePoint(s, i, cp, len)) return wholeText();
    if (!v_firstUnits[FirstUnit(cp)]) {
      i += len;
      continue;
    }
    window.clear();
    unitBytes.clear();
    // A candidate can grow to one unit more than the longest key before it leaves the path, so
    // this window is enough to match as the full text would. A pair adds two units at once, so
    // with a longest key of 2 the window may hold 5.
    for (size_t j = i; j < s.size() && window.size() < v_longestSequence + 2;) {
      char32_t c;
      size_t l;
      if (!StrictCodePoint(s, j, c, l)) return wholeText();
      j += l;
      if (c >= 0x10000) {
        window.push_back(FirstUnit(c));
        window.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        unitBytes.push_back(std::string_view::npos);  // inside the pair
      } else {
        window.push_back(static_cast<char16_t>(c));
      }
      unitBytes.push_back(j);
    }
    candidate.assign(1, window[0]);
    size_t k = 1;
    while (k < window.size() && v_fastLookupPath.count(candidate)) candidate.push_back(window[k++]);
    if (!v_fastLookupPath.count(candidate)) candidate.pop_back();
    auto it = candidate.empty() ? v_lookupTableSequences.end() : v_lookupTableSequences.find(candidate);
    if (it != v_lookupTableSequences.end()) {
      const size_t end = unitBytes[candidate.size() - 1];
      // The key ends between the two halves of a pair, where UTF-8 has no byte boundary to resume
      // from.
      if (end == std::string_view::npos) return wholeText();
      out.append(s.substr(copied, i - copied));
      out.push_back('{');
      out += it->second;
      out.push_back('}');
      // Both offsets jump past the matched bytes, so the original emoji is not copied after its
      // tag.
      i = copied = end;
      continue;
    }
    // The UTF-16 form would step one unit and try the low half next, while this loop steps over
    // the whole character. A code point this large has put two units in the window, so index 1
    // exists.
    if (cp >= 0x10000 && v_firstUnits[window[1]]) return wholeText();
    i += len;
  }
  // A match ends at byte 1 or later, so zero means nothing was replaced.
  if (copied == 0) return text;
  out.append(s.substr(copied));
  return out;
}

// ---------------------------------------------------------------------------------------------
// The visual object pool

std::string Trelm_ObjPooledObject::TemplatePath(EmojiType type) {
  switch (type) {
    case EmojiType::MobileEmoji: return "Prefabs/Emoji/MobileEmoji";
    case EmojiType::GIFEmoji: return "Prefabs/Emoji/GifEmoji";
    case EmojiType::StaticEmoji: return "Prefabs/Emoji/StaticEmoji";
    case EmojiType::hyperlink: return "Prefabs/Emoji/HyperlinkEmoji";
    case EmojiType::Button: return "Prefabs/Emoji/ButtonEmoji";
    case EmojiType::Video: return "Prefabs/Emoji/VideoEmoji";
  }
  // An empty path makes CreateObject() log the type and return null.
  return {};
}

void RegisterEmojiTemplateReaders();

void Trelm_ObjPooledObject::InitPool() {
  Trelm::UIFramwork::RegisterWindowTemplateReaders();
  RegisterEmojiTemplateReaders();
  // Later calls register the readers again but keep the existing root.
  if (root_) return;
  auto* go = engine::GameObject::Create("EmojiPool");
  engine::Object::DontDestroyOnLoad(go);
  // Idle objects are parented under this inactive root by RecycleObject().
  go->SetActive(false);
  root_ = go->transform();
}

// Hands out the object that has waited longest and creates one when none is left. A reused object
// comes back as it was recycled: its parent and contents are not reset here.
engine::GameObject* Trelm_ObjPooledObject::GetObject(EmojiType type) {
  auto it = pools_.find(type);
  if (it != pools_.end()) {
    auto& list = it->second;
    while (!list.empty()) {
      engine::GameObject* go = list.front().Get();
      // The entry is removed whether or not its object still exists, which also clears out those
      // destroyed while they waited.
      list.erase(list.begin());
      if (go) return go;
    }
  }
  return CreateObject(type);
}

engine::GameObject* Trelm_ObjPooledObject::CreateObject(EmojiType type) {
  const std::string path = TemplatePath(type);
  auto tpl = path.empty() ? nullptr : engine::Resources::Load<engine::Template>(path);
  if (!tpl) {
    Debuger::Error("{0}Prefab not find ！ 预制体路径不存在  Path:{1}", EmojiTypeName(type), path);
    return nullptr;
  }
  engine::GameObject* go = tpl->Instantiate(nullptr);
  if (go) go->SetActive(true);
  return go;
}

// The type must be the one the object was got with, as GetObject() hands it out again under that
// key. Recycle an object once per use, because the list is not checked for duplicates.
void Trelm_ObjPooledObject::RecycleObject(engine::GameObject* object, EmojiType type) {
  if (!object) return;
  engine::Transform* r = root_.Get();
  // With no root to hold it, the object is destroyed and not pooled.
  if (!r) {
    engine::Object::Destroy(object);
    return;
  }
  object->transform()->SetParent(r, false);
  pools_[type].push_back(object);
}

// Reaches only idle objects; those handed out are no longer listed and stay alive, as does the
// root.
void Trelm_ObjPooledObject::ClearPool() {
  for (auto& [type, list] : pools_)
    for (auto& w : list)
      if (auto* go = w.Get()) engine::Object::Destroy(go);
  pools_.clear();
}

size_t Trelm_ObjPooledObject::PooledCount(EmojiType type) {
  auto it = pools_.find(type);
  if (it == pools_.end()) return 0;
  // Counts only entries whose object still exists; dead ones stay in the list until GetObject() or
  // ClearPool() removes them.
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& w) { return w.Get(); }));
}

}  // namespace Trelm_EmojiFramework
