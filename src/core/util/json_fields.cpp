#include "core/util/json_fields.h"

#include <string>

#include "engine/log.h"
#include "engine/outside_text.h"

namespace core {

void LogNumberOutOfRange(std::string_view member, std::string_view value, std::string_view range) {
  engine::Debug::LogWarning("Number out of its field's range, member \"" + engine::LogText(member, 128) +
                            "\": " + engine::LogText(value, 128) + " (range " + std::string(range) + ")");
}

}  // namespace core
