#pragma once
// application/x-www-form-urlencoded bodies: name=value pairs in the order
// given, joined by "&", each side percent-encoded (unreserved characters
// kept, a blank as "+").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vexmo::GoogleDriveAccess {

[[nodiscard]] std::string FormEncode(std::string_view text);
[[nodiscard]] std::string FormBody(const std::vector<std::pair<std::string_view, std::string_view>>& fields);

}  // namespace Vexmo::GoogleDriveAccess
