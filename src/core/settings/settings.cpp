/*
 * Loads one JSON file into memory and answers dotted-name look-ups from it. The constructor does
 * all the reading and records a failure as text instead of throwing; later look-ups walk the
 * parsed tree, which no longer changes and so needs no lock. Shared() picks the file through
 * Locate() and caches one instance, which UseFile() can replace. Separate mutexes guard that
 * shared slot and each instance's set of names already reported.
 */
#include "core/settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace core {

struct Settings::Data {
  nlohmann::json root;
};

Settings::Settings(std::string path) : path_(std::move(path)), data_(std::make_unique<Data>()) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    // The root stays a JSON null on each failure path, so Find returns null for any non-empty
    // name.
    loadError_ = "cannot be opened";
    return;
  }
  auto root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    loadError_ = "is not valid JSON";
  } else if (!root.is_object()) {
    loadError_ = "does not hold a JSON object";
  } else {
    data_->root = std::move(root);
  }
}

Settings::~Settings() = default;

namespace {
std::mutex& SharedMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const Settings>& SharedSlot() {
  static std::shared_ptr<const Settings> s;
  return s;
}

// Walks one object level per dot: for "A.B" it finds "A" in the root, then "B" inside that.
// Returns null when a part is absent or the node above it is not an object. An empty name gives
// the root itself.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view name) {
  const nlohmann::json* node = &root;
  while (!name.empty()) {
    size_t dot = name.find('.');
    std::string_view part = name.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    name = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  }
  return node;
}
}  // namespace

Settings::Location Settings::Locate(std::string_view env, const std::string& programFolder,
                                   const std::string& sourceFile) {
  namespace fs = std::filesystem;
  Location where;
  auto consider = [&](std::string path) {
    if (where.found) return;
    std::error_code ec;
    where.looked.push_back(path);
    if (fs::is_regular_file(path, ec)) {
      where.path = std::move(path);
      where.found = true;
    }
  };
  if (!env.empty()) {
    // Named explicitly: nothing else stands in for it.
    consider(std::string(env));
  } else {
    if (!programFolder.empty()) {
      const fs::path program(programFolder);
      consider((program / "packaged" / "settings.json").string());
      // The parent of "/" is "/" itself, so this check avoids listing one place twice. For the
      // folder "/opt/app/bin" the second place is "/opt/app/packaged/settings.json".
      if (program.has_parent_path() && program.parent_path() != program)
        consider((program.parent_path() / "packaged" / "settings.json").string());
    }
    consider(sourceFile);
  }
  if (!where.found && !where.looked.empty()) where.path = where.looked.front();
  return where;
}

Settings::Location Settings::Locate() {
  const char* env = std::getenv("KORVEL_SETTINGS");
  std::error_code ec;
  // If the link cannot be read, the program folder is passed as empty and both packaged places are
  // left out.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return Locate(env ? env : "", ec ? std::string() : exe.parent_path().string(),
                std::string(KORVEL_CONTENT_DIR) + "/settings/settings.json");
}

std::string Settings::DefaultPath() { return Locate().path; }

std::shared_ptr<const Settings> Settings::Shared() {
  std::lock_guard lock(SharedMutex());
  auto& slot = SharedSlot();
  if (!slot) {
    const Location where = Locate();
    if (!where.found) {
      std::string list;
      for (const auto& p : where.looked) list += (list.empty() ? "" : ", ") + p;
      engine::Debug::LogError("No settings file: every key, IV and signing salt is missing. Looked in: " + list);
    }
    // The instance is kept even when no file was found, so the error above is not repeated on each
    // call.
    slot = std::make_shared<Settings>(where.path);
  }
  return slot;
}

void Settings::UseFile(const std::string& path) {
  // Back to the default: found again (and a missing file reported) on the next use.
  auto next = path.empty() ? nullptr : std::make_shared<Settings>(path);
  // The new file was read before this lock, so other threads do not wait for the disk. Callers
  // still holding the old settings keep them alive through their shared_ptr.
  std::lock_guard lock(SharedMutex());
  SharedSlot() = std::move(next);
}

bool Settings::Has(std::string_view name) const {
  const auto* v = Find(data_->root, name);
  return v && v->is_string();
}

std::optional<std::string> Settings::Get(std::string_view name) const {
  if (const auto* v = Find(data_->root, name); v && v->is_string()) return v->get<std::string>();
  {
    std::lock_guard lock(reportedMu_);
    // The first failed look-up of a name inserts it and goes on to report; later ones stop here.
    if (!reported_.emplace(name).second) return std::nullopt;
  }
  std::string why;
  if (!loadError_.empty())
    why = "the settings file " + path_ + " " + loadError_;
  else if (Find(data_->root, name))
    why = "it is not a text in " + path_;
  else
    why = "it is missing from " + path_;
  engine::Debug::LogError("Setting \"" + std::string(name) + "\" is not available: " + why);
  return std::nullopt;
}

}  // namespace core
