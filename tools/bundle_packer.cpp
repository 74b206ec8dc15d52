// bundle_packer: packs content/ into the packaged folder (bundle files, configuration and MD5
// lists, packaged resources). Usage:
//   bundle_packer --content DIR --out DIR [--layouts DIR] [--settings FILE] [--key-file FILE]
// --settings names a settings asset (AssetBundleSetting) whose IsEncryption and EncryptionKey
// decide encipherment; --key-file names a file holding the key and turns encipherment on.
#include <cstdio>
#include <cstring>
#include <string>

#include "packer/packer.h"

int main(int argc, char** argv) {
  packer::Options o;
  std::string settings, keyFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "bundle_packer: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--content") o.content = value();
    else if (a == "--out") o.out = value();
    else if (a == "--layouts") o.layouts = value();
    else if (a == "--settings") settings = value();
    else if (a == "--key-file") keyFile = value();
    else {
      std::fprintf(stderr, "bundle_packer: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (o.content.empty() || o.out.empty()) {
    std::fprintf(stderr, "usage: bundle_packer --content DIR --out DIR [--layouts DIR] [--settings FILE] [--key-file FILE]\n");
    return 2;
  }
  std::string error;
  if (!settings.empty()) {
    bool ok = false;
    o.key = packer::KeyFromSettings(settings, &ok, &error);
    if (!ok) {
      std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
      return 1;
    }
  }
  if (!keyFile.empty()) {
    o.key = packer::ReadKeyFile(keyFile, &error);
    if (!o.key) {
      std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
      return 1;
    }
  }
  std::vector<packer::ModuleReport> report;
  if (!packer::Pack(o, &report, &error)) {
    std::fprintf(stderr, "bundle_packer: %s\n", error.c_str());
    return 1;
  }
  for (const auto& m : report)
    std::printf("bundle_packer: module %s: %zu bundle files%s\n", m.module.c_str(), m.bundles.size(),
                o.key ? " (enciphered)" : "");
  return 0;
}
