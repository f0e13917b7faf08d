// The window's content sizes as functions of the screen's available area.
#pragma once

#include <optional>

namespace vornabel {

struct WindowSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Portrait, for the splash: at most 1024 × 1536, keeping an 80-point margin.
[[nodiscard]] WindowSize initialWindowSize(std::optional<WindowSize> available);
// Square, for the game: at most 1024 × 1024, keeping a 90-point margin.
[[nodiscard]] WindowSize mainWindowSize(std::optional<WindowSize> available);

}  // namespace vornabel
