#pragma once
// Runs the protocol-buffers compiler that the system provides on bytes or text, so tests can
// check our encoding against a tool nobody here wrote. The catalogue's import root is -I.
#include <string>

#include "support/command_line.h"

inline testsupport::CommandResult RunProtoc(const std::string& args, const std::string& input) {
  testsupport::ScratchDir dir;
  dir.Write("in", input);
  return testsupport::RunCommand("protoc -I " + testsupport::ShellQuote(KORVEL_SOURCE_DIR "/src") + " " + args +
                                 " < " + testsupport::ShellQuote(dir.File("in")));
}
