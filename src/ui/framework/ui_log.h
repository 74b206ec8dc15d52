#pragma once
// Log lines of the window framework through the game's log front. The text is passed as an
// argument, never as a format, so names and texts with braces are logged as they are.
#include <string_view>

#include "core/log/debuger.h"

namespace Trelm::UIFramwork {

inline void UiLog(std::string_view text) { Debuger::Log("{0}", text); }
inline void UiColorLog(LogColor color, std::string_view text) { Debuger::ColorLog(color, "{0}", text); }
inline void UiError(std::string_view text) { Debuger::Error("{0}", text); }

}  // namespace Trelm::UIFramwork
