#pragma once
// Every file of the message catalogue, for code that walks all messages by reflection (tests,
// diagnostics). Linking this also links every generated message class.
#include <span>

namespace google::protobuf { class FileDescriptor; }

namespace protocol {

std::span<const google::protobuf::FileDescriptor* const> CatalogueFiles();

}  // namespace protocol
