#pragma once
// Runs standard command-line tools (openssl, gzip, iconv, md5sum) so tests can check the
// client's bytes against an independent implementation.
#include <filesystem>
#include <string>

#include "core/bytes.h"
#include "loopback/temp_dir.h"

namespace testsupport {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output, as bytes
};

// Runs the command through /bin/sh; standard error goes to the test's own.
CommandResult RunCommand(const std::string& command);
// Quotes a path or word for the shell.
std::string ShellQuote(const std::string& s);

// A temporary folder with shortcuts for the files tests hand to the tools.
class ScratchDir {
 public:
  const std::filesystem::path& Path() const { return dir_.path(); }
  // path / name as text.
  std::string File(const std::string& name) const { return (Path() / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const;
  void Write(const std::string& name, const core::Bytes& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  TempDir dir_;
};

std::string HexOf(const std::string& bytes);

}  // namespace testsupport
