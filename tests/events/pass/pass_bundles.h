#pragma once
// Bundles not on the phone yet: an installed bundle's files taken away (as before its
// download) and put back, and the hot-update manager's announcement that one has finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/hotupdate/hot_patch_manager.h"

namespace passtest {

class AwayBundles {
 public:
  explicit AwayBundles(std::filesystem::path installed) : installed_(std::move(installed)) {}
  ~AwayBundles() { Back(); }
  void Take(const std::string& name) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(installed_))
      if (e.is_regular_file() && e.path().stem() == name) away_.push_back(e.path());
    for (const auto& p : away_) std::filesystem::rename(p, p.string() + ".away");
    EXPECT_FALSE(away_.empty()) << name;
  }
  void Back() {
    for (const auto& p : away_) std::filesystem::rename(p.string() + ".away", p);
    away_.clear();
  }

 private:
  std::filesystem::path installed_;
  std::vector<std::filesystem::path> away_;
};

inline void FinishDownload(const std::string& name) {
  Trelm::AssetFramework::DownLoadAssetBundle bundle("", "", "");
  bundle.m_FileNameWithoutExt = name;
  Trelm::AssetFramework::HotPatchManager::Instance().DownLoadAssetBundleFinish.Invoke(&bundle);
}

}  // namespace passtest
