/*
 * Lets a test hand bytes to shell tools through files in a scratch folder and take back their
 * standard output and exit code.
 */
#include "support/command_line.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = ::pclose(p);
  // A shell ended by a signal has no exit status, so it reports -1, as a failed popen does.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(Path() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

void ScratchDir::Write(const std::string& name, const core::Bytes& bytes) const { Write(name, core::ToText(bytes)); }

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(Path() / name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string HexOf(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string s;
  // Unsigned, so bytes from 0x80 up cannot give a negative index: 0xAF gives af.
  for (unsigned char c : bytes) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

}  // namespace testsupport
