// Text helpers over ICU: user-perceived characters (grapheme clusters) and
// UTF-16 lengths, which is how the game counts and cuts typed text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

[[nodiscard]] std::size_t utf16Length(std::string_view utf8);
[[nodiscard]] std::vector<std::string> graphemeClusters(std::string_view utf8);
[[nodiscard]] std::size_t graphemeCount(std::string_view utf8);
// The first `count` grapheme clusters.
[[nodiscard]] std::string graphemePrefix(std::string_view utf8, std::size_t count);
[[nodiscard]] bool isValidUtf8(std::string_view bytes);
// Control characters become visible escapes (\n, \t, \u{1B}) so one message stays one line.
[[nodiscard]] std::string escapeControlCharacters(std::string_view utf8);

}  // namespace quorin
