/*
 * Formats a double in fixed notation with std::to_chars, which ignores the locale, into room sized
 * for the widest finite result.
 */
#include "QuorinCore/Values/NumberText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorin {

void appendFixedText(std::string& out, double value, int precision) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // A negative precision acts as 0, so fixedText(3.14159, -1) gives "3".
    precision = std::max(precision, 0);
    // Sign, every integer digit of the largest double, the point and the fraction.
    constexpr std::size_t integerRoom = std::numeric_limits<double>::max_exponent10 + 3;
    const std::size_t start = out.size();
    out.resize(start + integerRoom + static_cast<std::size_t>(precision));
    char* first = out.data() + start;
    const auto result = std::to_chars(first, out.data() + out.size(), value, std::chars_format::fixed, precision);
    // Trims to what was written. On failure, resizing back to start leaves out unchanged.
    out.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - out.data()) : start);
}

std::string fixedText(double value, int precision) {
    std::string out;
    appendFixedText(out, value, precision);
    return out;
}

}  // namespace quorin
