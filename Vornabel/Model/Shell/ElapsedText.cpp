/*
 * Builds a short hours-minutes-seconds text from a second count. elapsedText splits off whole
 * hours and minutes, then rounds what is left to seconds. appendPart writes each part that is at
 * least 1 with its unit letter, separated by spaces.
 */
#include "Vornabel/Model/Shell/ElapsedText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vornabel {
namespace {

void appendPart(std::string& out, double value, char unit) {
    if (value < 1) return;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    if (!out.empty()) out += ' ';
    out.append(buffer, result.ptr);
    out += unit;
}

}  // namespace

std::string elapsedText(double seconds) {
    // Beyond what a 64-bit hour count holds there is nothing sensible to show.
    if (!std::isfinite(seconds) || seconds >= 9.2e18 * 3600) return {};
    double t = seconds;
    double h = 0;
    // The test is strict, so exactly 3600 s keeps h at 0 and falls through to minutes. It then
    // reads "60m".
    if (t > 3600) {
        h = std::floor(t / 3600);
        t -= h * 3600;
    }
    double m = 0;
    if (t > 60) {
        m = std::floor(t / 60);
        t -= m * 60;
    }
    double s = std::floor(t);
    // Rounding comes after the split, so 59.6 s left over becomes 60, as in "1h 60s" for 3659.6.
    if (t - s > 0) s += std::round(t - s);
    std::string out;
    appendPart(out, h, 'h');
    appendPart(out, m, 'm');
    appendPart(out, s, 's');
    return out;
}

}  // namespace vornabel
