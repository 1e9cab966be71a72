#pragma once
// UTF-8 to code points for the text renderers. A malformed byte becomes
// U+FFFD and decoding goes on with the next byte.

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
