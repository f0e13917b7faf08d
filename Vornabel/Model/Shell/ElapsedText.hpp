// The game's short duration text ("1h 2m 5s").
#pragma once

#include <string>

namespace vornabel {

// Splits hours and minutes on strict comparisons and rounds the seconds last,
// so a part can read 60 ("1h 60s"); nothing below half a second gives "".
[[nodiscard]] std::string elapsedText(double seconds);

}  // namespace vornabel
