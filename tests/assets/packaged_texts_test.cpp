// Every text key the client's code names literally is in the packaged tables of both
// languages: the toast table for toasts, the language table for the other texts. A key that is
// missing shows as "noConfig" (a toast) or as nothing (a text) to the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetstest {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The keys of a packaged table (rows of {key, value}).
std::set<std::string> TableKeys(const std::string& relative, const std::string& keyField) {
  const fs::path path = fs::path(KORVEL_CONTENT_DIR) / "Assets/GameData/GameHall/Data" / relative;
  const auto rows = nlohmann::json::parse(ReadFile(path));
  std::set<std::string> keys;
  for (const auto& row : rows) keys.insert(row.at(keyField).get<std::string>());
  return keys;
}

struct Use {
  std::string key;
  std::string file;
};

// The literal keys of the code's lookups, each with a file that names it.
struct CodeKeys {
  std::vector<Use> toasts;
  std::vector<Use> texts;
};

CodeKeys ScanCode() {
  // A toast key: the toast calls that look their text up (a trailing "false" passes finished
  // text instead), the toast table's own lookups, and the share cards' save toast.
  static const std::vector<std::regex> toastCalls = {
      std::regex(R"re(MakeSpecifyToast\(\s*"([^"]+)"(?!\s*,\s*false))re"),
      std::regex(R"re(ShowToast\(\s*"([^"]+)"(?!\s*,\s*false))re"),
      std::regex(R"re(ToastText\(\s*"([^"]+)")re"),
      std::regex(R"re(GetToastData\(\s*"([^"]+)")re"),
      std::regex(R"re(ShareCard::SavePhoto\([^;]*?,\s*"([^"]+)"\))re"),
  };
  // A text key: the language table's lookups, the select dialog's content, the permission
  // window's title and explanation.
  static const std::vector<std::regex> textCalls = {
      std::regex(R"re(HelperContext::text\(\s*"([^"]+)")re"),
      std::regex(R"re(GetText\(\s*"([^"]+)")re"),
      std::regex(R"re(GetValue\(\s*"([^"]+)")re"),
      std::regex(R"re(ShowUISelect\(\s*SelectType::\w+\s*,\s*"([^"]+)")re"),
      std::regex(R"re(SetPermissionInfo\([^;]*?,\s*"([^"]+)"\s*,\s*"([^"]+)")re"),
  };
  CodeKeys out;
  for (const char* dir : {"src", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KORVEL_SOURCE_DIR) / dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string text = ReadFile(entry.path());
      const std::string file = fs::relative(entry.path(), KORVEL_SOURCE_DIR).string();
      auto collect = [&](const std::vector<std::regex>& calls, std::vector<Use>& into) {
        for (const auto& call : calls)
          for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            for (size_t g = 1; g < it->size(); ++g) into.push_back({(*it)[g].str(), file});
      };
      collect(toastCalls, out.toasts);
      collect(textCalls, out.texts);
    }
  }
  return out;
}

bool Names(const std::vector<Use>& uses, const std::string& key) {
  for (const auto& u : uses)
    if (u.key == key) return true;
  return false;
}

TEST(PackagedTextsTest, EveryKeyTheCodeNamesIsInBothLanguages) {
  const CodeKeys code = ScanCode();
  // The scan sees the lookups it is meant to see.
  for (const char* key : {"NotFoundGooglePlay", "SaveImageSuccess", "SaveImageFail", "InstallWhatsApp",
                          "UpdateLatestVersion", "NoNet", "SaveDrawNewSuccess", "FBMsgNotInstall"})
    EXPECT_TRUE(Names(code.toasts, key)) << key;
  for (const char* key : {"SegmentShare", "PhotoPermissionTitle", "PhotoPermissionExplain", "OpenMicro"})
    EXPECT_TRUE(Names(code.texts, key)) << key;

  for (const char* language : {"English", "Indonesia"}) {
    const auto toasts = TableKeys(std::string("Toast/") + language + "Toast.txt", "key");
    const auto texts = TableKeys(std::string("LocalizationData/") + language + ".txt", "Key");
    for (const auto& u : code.toasts)
      EXPECT_TRUE(toasts.count(u.key)) << "toast \"" << u.key << "\" (" << u.file << ") is not in the " << language
                                       << " toast table";
    for (const auto& u : code.texts)
      EXPECT_TRUE(texts.count(u.key)) << "text \"" << u.key << "\" (" << u.file << ") is not in the " << language
                                      << " language table";
  }
}

}  // namespace
}  // namespace assetstest
