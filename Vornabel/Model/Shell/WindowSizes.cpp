/*
 * Computes splash and game window sizes by scaling a fixed size down to fit the available area.
 */
#include "Vornabel/Model/Shell/WindowSizes.hpp"

#include <algorithm>

namespace vornabel {
namespace {

double clamped(double x) { return x <= 400 ? 400 : x; }

}  // namespace

WindowSize initialWindowSize(std::optional<WindowSize> available) {
    if (!available) return {1024, 1536};
    // The scale is the least of the two ratios and 1. For 800×1696 it is min(640/1024, 1536/1536,
    // 1) = 0.625, giving 640×960, and clamped keeps each side at least 400.
    const double s = std::min({clamped(available->width - 160) / 1024, clamped(available->height - 160) / 1536, 1.0});
    return {1024 * s, 1536 * s};
}

WindowSize mainWindowSize(std::optional<WindowSize> available) {
    if (!available) return {1024, 1024};
    const double s = std::min({clamped(available->width - 180) / 1024, clamped(available->height - 180) / 1024, 1.0});
    return {1024 * s, 1024 * s};
}

}  // namespace vornabel
