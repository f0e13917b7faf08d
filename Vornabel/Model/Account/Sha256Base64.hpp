// The SHA-256 digest of a text as padded standard Base64 (44 characters).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vornabel {

// None when the text is not valid UTF-8.
[[nodiscard]] std::optional<std::string> sha256Base64(std::string_view text);

}  // namespace vornabel
