// What the shop's preview stage shows for a slot of a look: which picture, the
// cheer lines it cycles through every 1.3 s, the burst that goes off every
// 1.4 s and the trail. The stage's view only draws what these say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"

namespace vornabel::ShopPreviewStage {

inline constexpr double kCheerSeconds = 1.3;
inline constexpr double kBurstSeconds = 1.4;

enum class Content { ring, cheers, burst, trail, keypad, planet, starmap, fun };

// Rings, titles, backdrops, celebrations, no slot and a fun item that is no
// expendable all show the explorer in its ring.
[[nodiscard]] Content content(std::optional<ShopSlot> slot, const Look& look, const ShopCatalog& catalog);
[[nodiscard]] std::optional<Expendables::Kind> funKind(const Look& look, const ShopCatalog& catalog);

struct Cheer {
    std::string text;
    bool isVictory = false;
    friend bool operator==(const Cheer&, const Cheer&) = default;
};
// The first two everyday lines, the first stroll line and the first victory line.
[[nodiscard]] std::vector<Cheer> cheerLines(const Look& look, const ShopCatalog& catalog);
// The line on show `seconds` after the reference date; "Nice!" when there are none,
// always the first under reduce motion.
[[nodiscard]] Cheer shownCheer(const std::vector<Cheer>& lines, double seconds, bool reduceMotion);
// A new value every 1.4 s.
[[nodiscard]] std::int64_t burstTrigger(double seconds);
// The look's trail without a tint; invisible when neither a style nor colours are set.
[[nodiscard]] TrailLook trail(const Look& look, const ShopCatalog& catalog);

}  // namespace vornabel::ShopPreviewStage
