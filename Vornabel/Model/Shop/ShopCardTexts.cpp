/*
 * Builds the shop's card texts. These are the visible state line (look, text, symbol name and
 * sparkle count), Shine headings and tier hints, and the spoken labels of item, fun, explorer,
 * Shine and shelf cards. Labels join the item's display name with the state's spoken text.
 * shineCardLabel reuses tierHint and turns its star markers into words. Amounts go through
 * groupedNumber with the given locale, while levels use std::to_string.
 */
#include "Vornabel/Model/Shop/ShopCardTexts.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Vornabel/Model/Award/VLFunViews.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"

namespace vornabel::ShopCardTexts {

namespace {

constexpr std::string_view kStar = "★";
// Joins each star to its level number in tierHint. shineCardLabel also searches for star plus this
// space to replace it.
constexpr std::string_view kNoBreak = "\u00A0";

// Casing uses ICU's root locale, so tier names lowercase the same way whatever the user's locale.
std::string lowercased(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

int sparkleCount(ShopPriceTier tier) {
    switch (tier) {
        case ShopPriceTier::everyday: return 1;
        case ShopPriceTier::special: return 2;
        case ShopPriceTier::superTier: return 3;
    }
    // Reached only for a value outside the three tiers, which gets one sparkle.
    return 1;
}

StateLine stateLine(const ShopKeeper::ItemState& state, ShopPriceTier tier, std::string_view localeName) {
    using K = ShopKeeper::ItemState::Kind;
    switch (state.kind) {
        // Only the price state carries sparkles, taken from the tier; every other state has 0.
        case K::price: return {StateLine::Look::price, groupedNumber(state.value, localeName), "", sparkleCount(tier)};
        case K::needMore:
            return {StateLine::Look::soft, "Need " + groupedNumber(state.value, localeName) + " more", "", 0};
        case K::locked: return {StateLine::Look::soft, "Level " + std::to_string(state.value), "lock.fill", 0};
        case K::full: return {StateLine::Look::mint, "Full", "checkmark.circle.fill", 0};
        case K::wearing: return {StateLine::Look::mint, "Wearing", "checkmark.circle.fill", 0};
        case K::owned: return {StateLine::Look::paper, "Wear", "", 0};
    }
    return {};
}

std::string shineHeading(AvatarKind explorer, std::int64_t level) {
    if (level < 1) return displayName(explorer) + " has no Shine yet";
    return displayName(explorer) + ": Shine " + std::string(kStar) + " " + std::to_string(level);
}

std::string nextShineText(std::int64_t level) { return "Next " + std::string(kStar) + " " + std::to_string(level + 1); }

std::string tierHint(const ShineRules& rules, std::int64_t level) {
    const auto tiers = rules.upcomingTiers(level);
    if (tiers.empty()) return "Every level adds to the ★ number.";
    std::string out;
    for (const auto& tier : tiers) {
        if (!out.empty()) out += " · ";
        // A tier from level 5 named "Glow" adds "★ 5 glow", with tiers joined by " · ".
        out += std::string(kStar) + std::string(kNoBreak) + std::to_string(tier.fromLevel) + " " + lowercased(tier.name);
    }
    return out;
}

std::string itemCardLabel(const ShopItem& item, const ShopKeeper::ItemState& state, std::string_view localeName) {
    return item.displayName() + ", " + state.spokenText(localeName);
}

std::string funCardLabel(const ShopItem& item, const ShopKeeper::ItemState& state, std::int64_t held,
                         std::string_view localeName) {
    std::string out = item.displayName() + ", " + state.spokenText(localeName);
    // The held count is left out when the state is full.
    if (state.kind != ShopKeeper::ItemState::Kind::full)
        out += held >= 1 ? ", " + std::to_string(held) + " held" : std::string(", none held");
    if (auto text = funDescription(item.id)) out += ". " + *text;
    return out;
}

std::string explorerTileLabel(AvatarKind explorer, bool isWorn) {
    return displayName(explorer) + ", " + (isWorn ? "wearing" : "free");
}

std::string shineCardLabel(AvatarKind explorer, std::int64_t level, const ShopKeeper::ItemState& state,
                           const ShineRules& rules, std::string_view localeName) {
    std::string out = displayName(explorer);
    out += level < 1 ? std::string(", no Shine yet") : ", Shine level " + std::to_string(level);
    out += ". Next level " + std::to_string(level + 1) + ", " + state.spokenText(localeName) + ". ";
    std::string hint = tierHint(rules, level);
    const std::string marker = std::string(kStar) + std::string(kNoBreak);
    // Turns each star-plus-no-break-space into "level ", so "★ 5 glow" is spoken as "level 5
    // glow". The no-tier sentence has a plain space after its star and stays as it is. Searching
    // from `at` is enough because "level " holds no marker.
    for (auto at = hint.find(marker); at != std::string::npos; at = hint.find(marker, at))
        hint.replace(at, marker.size(), "level ");
    return out + hint;
}

std::string shelfChipLabel(ShopShelf shelf, std::optional<std::int64_t> lockedLevel) {
    std::string out(title(shelf));
    if (lockedLevel) out += ", opens at level " + std::to_string(*lockedLevel);
    return out;
}

std::string lockedNoteTitle(std::int64_t level) { return "Opens at Level " + std::to_string(level); }

std::string lockedNoteLine(const PilotLevel& pilot) {
    return "You’re Level " + std::to_string(pilot.level()) + ". Try anything on now!";
}

std::optional<std::string> funDescription(std::string_view itemID) {
    // Item IDs that are not expendables have no fun description.
    if (auto kind = Expendables::kindFromItemID(itemID)) return FunViews::description(*kind);
    return std::nullopt;
}

}  // namespace vornabel::ShopCardTexts
