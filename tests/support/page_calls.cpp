/*
 * Percent-encodes text and replays page scripts in Node.js. RunPageScripts writes a driver and one
 * numbered file per script into a scratch folder, starts node once for the whole batch and turns
 * the JSON it prints back into one list of calls per script.
 */
#include "support/page_calls.h"

#include <gtest/gtest.h>

#include <cctype>

#include "support/command_line.h"

namespace testsupport {

std::string PageEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would be invalid for isalnum and would index outside the hex
  // table. The two UTF-8 bytes C3 A9 become "%C3%A9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::vector<std::vector<PageCallSeen>> RunPageScripts(const std::vector<std::string>& scripts) {
  ScratchDir dir;
  // Each script gets its own page object and context, so globals don't leak between scripts. Calls
  // made before a throw stay in the list, ahead of the "error" entry.
  dir.Write("page.js", R"(const vm = require('vm'); const fs = require('fs');
      const out = [];
      for (const file of process.argv.slice(2)) {
        const calls = [];
        const page = {};
        for (const n of ['GetUserInfo', 'RequestServeInfo', 'ShowToastTip', 'ReFreshPage', 'SavePhotoTip', 'alert'])
          page[n] = (...a) => { calls.push({fn: n, args: a}); };
        try { vm.runInNewContext(fs.readFileSync(file, 'utf8'), page); } catch (e) { calls.push({fn: 'error', args: [String(e)]}); }
        out.push(calls);
      }
      process.stdout.write(JSON.stringify(out));)");
  std::string cmd = "node " + ShellQuote(dir.File("page.js"));
  for (size_t i = 0; i < scripts.size(); ++i) {
    dir.Write("s" + std::to_string(i) + ".js", scripts[i]);
    cmd += " " + ShellQuote(dir.File("s" + std::to_string(i) + ".js"));
  }
  const auto r = RunCommand(cmd);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::vector<PageCallSeen>> all;
  // With exceptions off, malformed output parses to a discarded value, which the array check below
  // reports.
  const nlohmann::json parsed = nlohmann::json::parse(r.output, nullptr, false);
  if (!parsed.is_array()) {
    ADD_FAILURE() << "node printed " << r.output;
    return all;
  }
  for (const auto& calls : parsed) {
    std::vector<PageCallSeen> seen;
    for (const auto& c : calls) seen.push_back({c["fn"].get<std::string>(), c["args"]});
    all.push_back(seen);
  }
  return all;
}

}  // namespace testsupport
