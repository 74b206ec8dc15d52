#pragma once
// Our own stand-in for the system clipboard: one text, kept in the process. Whoever drives the
// stand-in reads what the game copied. Main thread only.
#include <string>

namespace platform {

class Clipboard {
 public:
  static void SetText(const std::string& text) {
    text_ = text;
    ++copies_;
  }
  static const std::string& GetText() { return text_; }
  static int copies() { return copies_; }
  static void Reset() {
    text_.clear();
    copies_ = 0;
  }

 private:
  static inline std::string text_;
  static inline int copies_ = 0;
};

}  // namespace platform
