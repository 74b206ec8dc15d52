#pragma once
// Runs standard command-line tools (openssl, gzip, iconv, md5sum) so tests can check the
// client's bytes against an independent implementation.
#include <filesystem>
#include <string>

#include "core/bytes.h"

namespace testsupport {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output, as bytes
};

// Runs the command through /bin/sh; standard error goes to the test's own.
CommandResult RunCommand(const std::string& command);
// Quotes a path or word for the shell.
std::string ShellQuote(const std::string& s);

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes away.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // path / name as text.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const;
  void Write(const std::string& name, const core::Bytes& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string HexOf(const std::string& bytes);

}  // namespace testsupport
