/*
 * Resolves quick emoji names to built-in animations or bought items, and replaces emoji characters
 * in typed text by tags naming a picture. For pictures, PreLoadAsync gathers sprites from an asset
 * and the atlas templates, and BuildCharSequenceTable turns their names, written as hexadecimal
 * code points, into UTF-16 sequences. ParseEmojiCharSequence matches text against these and writes
 * "{name}", and GetSprite finds the picture for that name. Loading therefore has to come before
 * parsing.
 */
#include "chat/quick/emoji_define.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/config/config_conter.h"
#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"

namespace Trelm::Chat {

namespace {
std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which the bytes of UTF-8 text can
  // be.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name of a sprite without folder and extension.
std::string StemOf(const std::string& name) {
  // "Imgs/1f600.png" gives "1f600". The folder is cut first, because otherwise a dot in it, as in
  // "a.b/1f600", would leave only "a".
  std::string s = name;
  if (const size_t slash = s.find_last_of("/\\"); slash != std::string::npos) s.erase(0, slash + 1);
  if (const size_t dot = s.rfind('.'); dot != std::string::npos) s.erase(dot);
  return s;
}

// A missing member or one that is no array gives an empty list, and entries that are not strings
// are passed over, so a malformed record does not throw.
std::vector<std::string> Paths(const nlohmann::json& record, const char* member) {
  std::vector<std::string> out;
  if (auto it = record.find(member); it != record.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// Missing pictures are logged and left out, so the result can be shorter than the paths and
// positions in the two need not agree.
std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (const auto& p : paths) {
    auto s = engine::Resources::Load<engine::Sprite>(p);
    if (!s) {
      Debuger::Error("emoji picture {0} is missing", p);
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Catalogue

const std::map<int32_t, std::string>& EmojiDefine::builtinNamesById() {
  static const std::map<int32_t, std::string> names = {
      {2701, "common_phiz_angry"},         {2702, "common_phiz_cry"},     {2703, "common_phiz_crying"},
      {2704, "common_phiz_Dumbfounding"},  {2705, "common_phiz_embarrass"}, {2706, "common_phiz_like"},
      {2707, "common_phiz_Naughty"},       {2708, "common_phiz_surprise"},
  };
  return names;
}

// The keys must match the names in builtinNamesById, because IsEmojiName looks here to decide that
// a name is built in.
const std::map<std::string, std::string>& EmojiDefine::animationsByName() {
  static const std::map<std::string, std::string> anims = {
      {"common_phiz_angry", "fanu"},          {"common_phiz_cry", "kuaiku"},       {"common_phiz_crying", "daku"},
      {"common_phiz_Dumbfounding", "kuxiao"}, {"common_phiz_embarrass", "ganga"},  {"common_phiz_like", "xihuan"},
      {"common_phiz_Naughty", "tiaopi"},      {"common_phiz_surprise", "jingya"},
  };
  return anims;
}

// Reads the whole text as a decimal int32_t or fails, leaving id untouched. from_chars refuses a
// leading plus, so one is stepped over: "+2701" gives 2701, while "+", "27x" and "3000000000"
// fail.
bool EmojiDefine::ParseGoodsId(const std::string& text, int32_t& id) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last || first == last) return false;
  id = v;
  return true;
}

// On success goodsId is -1 for a built-in emoji and the item id for a bought one. It is -1 on
// failure too, so callers must test the result first.
bool EmojiDefine::IsEmojiName(const std::string& name, int32_t& goodsId) {
  goodsId = -1;
  if (animationsByName().count(name)) return true;
  if (name.size() <= kPrefix.size()) return false;
  int32_t id = 0;
  if (!ParseGoodsId(name.substr(kPrefix.size()), id)) return false;
  auto row = ConfigConter::GetGlobalItemData(id);
  // A number alone is not enough: the item must exist in the config and be a quick emoji.
  if (!row || row->id == 0 || row->type != ItemType::QuickEmoji) return false;
  goodsId = id;
  return true;
}

std::vector<std::string> EmojiDefine::GetUsingEmojiNames() {
  std::vector<std::string> out;
  if (usingEmojiIds.empty()) {
    // The map is ordered by id, so with nothing chosen the built-in emojis are offered from 2701
    // to 2708.
    for (const auto& [id, name] : builtinNamesById()) out.push_back(name);
    return out;
  }
  for (int32_t id : usingEmojiIds) out.push_back(GetEmojiName(id));
  return out;
}

// 2703 gives "common_phiz_crying". An id outside the table gives the prefix followed by the
// number, the form from which IsEmojiName reads the id.
std::string EmojiDefine::GetEmojiName(int32_t goodsId) {
  auto it = builtinNamesById().find(goodsId);
  return it != builtinNamesById().end() ? it->second : kPrefix + std::to_string(goodsId);
}

std::string EmojiDefine::GetEmojiId(const std::string& name) {
  for (const auto& [id, n] : builtinNamesById())
    if (n == name) return std::to_string(id);
  // A name too short to hold anything after the prefix gives an empty text.
  return name.size() > kPrefix.size() ? name.substr(kPrefix.size()) : std::string();
}

void EmojiDefine::SetUsingEmojiIds(const std::vector<int32_t>& ids) { usingEmojiIds = ids; }

void EmojiDefine::SetUsingEmojis(const std::vector<UseingEmojiData>& slots) {
  std::vector<int32_t> ids;
  for (const auto& s : slots) ids.push_back(s.GoodsId);
  SetUsingEmojiIds(ids);
}

// ---------------------------------------------------------------------------------------------
// Picture emojis

void EM_EmojiAssetData::ReadFields(const nlohmann::json& record) {
  mobilePaths_ = Paths(record, "MobileEmojiList");
  staticPaths_ = Paths(record, "StaticEmojiList");
  // Only paths are kept at this point. Clearing the flag makes the next Resolve load the pictures
  // of the new record.
  resolved_ = false;
}

void EM_EmojiAssetData::Resolve() {
  if (resolved_) return;
  // Set whatever the outcome, so pictures that were missing are not tried and logged again on each
  // call.
  resolved_ = true;
  MobileEmojiList = LoadSprites(mobilePaths_);
  StaticEmojiList = LoadSprites(staticPaths_);
}

void EmojiHelper::RegisterTemplateReaders() {
  engine::ComponentRegistry::RegisterIfAbsent("EmojiSpriteAtlas", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const std::vector<std::string> paths = Paths(s.json(), "spriteAry");
    return [paths](engine::GameObject& go) {
      if (auto* a = go.AddComponent<EmojiSpriteAtlas>()) a->spriteAry = LoadSprites(paths);
    };
  });
}

void EmojiHelper::PreLoadAsync() {
  // The atlas templates below depend on this reader for their EmojiSpriteAtlas component.
  RegisterTemplateReaders();
  emojiAssetData = engine::Resources::Load<EM_EmojiAssetData>("Imgs/EmojiIcon/EmojiAssetData");
  if (emojiAssetData) {
    emojiAssetData->Resolve();
    // The asset's sprites come before those of the atlases, and the tables keep the first entry of
    // a name, so the asset wins over an atlas with the same name.
    emojiSprites.insert(emojiSprites.end(), emojiAssetData->MobileEmojiList.begin(),
                        emojiAssetData->MobileEmojiList.end());
  } else {
    Debuger::Error("picture emoji asset {0} is missing", "Imgs/EmojiIcon/EmojiAssetData");
  }
  for (int n = 1; n <= 8; ++n) {
    const std::string path = "Prefabs/EmojiAtlas/SpriteAtlas_" + std::to_string(n);
    if (auto tpl = engine::Resources::Load<engine::Template>(path)) {
      // The atlas objects stay alive with their sprites for the whole run.
      engine::GameObject* go = tpl->Instantiate(nullptr);
      if (go) {
        engine::Object::DontDestroyOnLoad(go);
        if (auto* atlas = go->GetComponent<EmojiSpriteAtlas>())
          emojiSprites.insert(emojiSprites.end(), atlas->spriteAry.begin(), atlas->spriteAry.end());
      }
    } else {
      Debuger::Error("picture emoji atlas {0} is missing", path);
    }
    // Runs after the last atlas even when that one is missing, so the table covers whatever could
    // be loaded.
    if (n == 8) BuildCharSequenceTable();
  }
}

bool EmojiHelper::BuildCharSequenceTable() {
  // With no sprites the tables are left as they were.
  if (emojiSprites.empty()) return false;
  sequencePrefixes.clear();
  sequenceToName.clear();
  for (const auto& sprite : emojiSprites) {
    if (!sprite) continue;
    const std::string name = StemOf(sprite->name());
    if (name.empty()) continue;
    spritesByName.emplace(name, sprite);
    std::string code = Lower(name);
    // Each part between dashes is padded to 8 digits so the code can be read in steps of 8:
    // "1f468-200d" becomes "0001f4680000200d".
    if (code.find('-') != std::string::npos) {
      std::string joined;
      size_t at = 0;
      while (at <= code.size()) {
        size_t dash = code.find('-', at);
        if (dash == std::string::npos) dash = code.size();
        std::string part = code.substr(at, dash - at);
        // The size test keeps the unsigned subtraction from wrapping round for a part longer than
        // 8 digits.
        if (!part.empty()) joined += std::string(part.size() < 8 ? 8 - part.size() : 0, '0') + part;
        at = dash + 1;
      }
      code = joined;
    }
    std::string hex;
    for (char16_t u : core::Utf8ToUtf16(name)) {
      char buf[24];
      std::snprintf(buf, sizeof buf, "%08X%08X", static_cast<unsigned>(u >> 8), static_cast<unsigned>(u & 0xFF));
      hex += buf;
    }
    if (code.empty() || Lower(code) == Lower(hex)) {
      Debuger::Log("两个值不相等 Is Null !!!!!!!!!!!!!!! {0}", code);
      continue;
    }
    // A code point is range-checked before it becomes UTF-16; anything else is read as
    // 16-bit units of 4 hexadecimal digits.
    std::u16string seq;
    bool valid = true;
    // Needs lower-case digits, which code already has. A chunk holds at most 8 of them, so the
    // value fits easily in 64 bits. An empty chunk or another character fails.
    auto hexValue = [&](std::string_view chunk, int64_t& v) {
      v = 0;
      if (chunk.empty()) return false;
      for (char c : chunk) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                                                                  : -1;
        if (d < 0) return false;
        v = v * 16 + d;
      }
      return true;
    };
    // A name without dashes was not padded, so the last chunk may be short: "1f600" is a single
    // chunk with the value 0x1F600.
    for (size_t at = 0; at < code.size() && valid; at += 8) {
      const std::string_view chunk = std::string_view(code).substr(at, 8);
      int64_t v = 0;
      if (!hexValue(chunk, v)) {
        valid = false;
        break;
      }
      if (v >= 1 && v - 1 <= 1114109 && !(v >= 0xD800 && v <= 0xDFFF)) {
        // The variation selector U+FE0F is dropped here because the parser drops it from the text.
        // Keeping it on one side only would prevent the match.
        if (v == 0xFE0F) continue;
        if (v >= 0x10000) {
          // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, which gives D83D
          // and DE00.
          const int64_t w = v - 0x10000;
          seq.push_back(static_cast<char16_t>(0xD800 + (w >> 10)));
          // The parser extends its candidate one unit at a time, so the first half of a pair has
          // to be a known prefix or the second would not be reached.
          sequencePrefixes.insert(seq);
          seq.push_back(static_cast<char16_t>(0xDC00 + (w & 0x3FF)));
        } else {
          seq.push_back(static_cast<char16_t>(v));
        }
        sequencePrefixes.insert(seq);
      } else {
        // Surrogate values and numbers that are too large arrive here. "d83dde00" is read as the
        // units D83D and DE00, the same sequence that "1f600" gives.
        for (size_t g = 0; g < chunk.size(); g += 4) {
          int64_t u = 0;
          if (!hexValue(chunk.substr(g, 4), u)) {
            valid = false;
            break;
          }
          seq.push_back(static_cast<char16_t>(u));
          sequencePrefixes.insert(seq);
        }
      }
    }
    if (!valid) {
      Debuger::Error("emoji picture name {0} is not hexadecimal code points; it is not matched in texts", name);
      continue;
    }
    // The first name of a sequence stays: "1f600" and "1f600-fe0f" give the same units, and the
    // later one is not entered.
    if (!seq.empty()) sequenceToName.emplace(seq, name);
  }
  return true;
}

std::string EmojiHelper::ParseEmojiCharSequence(const std::string& text) {
  std::u16string in;
  // The selector is removed from the whole text, so it is also gone from the parts that are copied
  // unchanged.
  for (char16_t u : core::Utf8ToUtf16(text))
    if (u != 0xFE0F) in.push_back(u);
  if (in.empty()) return {};
  // Until the tables exist a text is shown as typed, not as nothing.
  if (sequenceToName.empty()) return text;
  std::u16string out, candidate;
  for (size_t i = 0; i < in.size();) {
    candidate.assign(1, in[i]);
    size_t j = i + 1;
    while (j < in.size() && sequencePrefixes.count(candidate)) candidate.push_back(in[j++]);
    // The growing stops one unit too late when the candidate is no longer a prefix, so that unit
    // is taken off. For D83D DE00 followed by "a", the "a" is dropped and the pair is looked up. A
    // plain letter that starts no sequence leaves the candidate empty.
    if (!sequencePrefixes.count(candidate)) candidate.pop_back();
    auto it = candidate.empty() ? sequenceToName.end() : sequenceToName.find(candidate);
    if (it != sequenceToName.end()) {
      out += u'{';
      out += core::Utf8ToUtf16(it->second);
      out += u'}';
      // Both branches advance by at least one unit, as a match is never empty, so the loop ends.
      i += candidate.size();
    } else {
      out.push_back(in[i++]);
    }
  }
  return core::Utf16ToUtf8(out);
}

std::shared_ptr<engine::Sprite> EmojiHelper::GetSprite(const std::string& name) {
  // Keys keep the spelling of the sprite's name, and the tags written by ParseEmojiCharSequence
  // carry that same spelling. An unknown name gives null.
  auto it = spritesByName.find(name);
  return it == spritesByName.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> EmojiHelper::FindSprite(const std::string& name) { return GetSprite(name); }

void EmojiHelper::Reset() {
  emojiAssetData.reset();
  spritesByName.clear();
  sequencePrefixes.clear();
  // With this table empty, texts are shown as typed until PreLoadAsync fills it again.
  sequenceToName.clear();
  emojiSprites.clear();
}

}  // namespace Trelm::Chat
