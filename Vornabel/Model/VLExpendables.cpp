/*
 * Names the consumable fun items, maps them to and from their raw texts and shop item ids, and
 * keeps the armed set in the loadout as one comma-joined text. writeArmed stores the ids sorted,
 * and armedKinds splits that text back on commas.
 */
#include "Vornabel/Model/VLExpendables.hpp"

#include <algorithm>

#include "QuorinCore/QuorinLogger.hpp"
#include "Vornabel/Model/VLKeyText.hpp"
#include "Vornabel/Model/VLLoadout.hpp"

namespace vornabel::Expendables {
namespace {

// In the same order as Kind; rawValue indexes this array by the enum value.
constexpr std::array<std::string_view, 5> kRaw{"popper", "meteors", "shield", "golden", "postcard"};

}  // namespace

std::string_view rawValue(Kind kind) { return kRaw.at(static_cast<std::size_t>(kind)); }

std::optional<Kind> kindFromRaw(std::string_view raw) {
    for (auto kind : allKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

// For example, postcard gives "fun.postcard".
std::string itemID(Kind kind) { return "fun." + std::string(rawValue(kind)); }

std::optional<Kind> kindFromItemID(std::string_view id) {
    for (auto kind : allKinds)
        if (itemID(kind) == id) return kind;
    return std::nullopt;
}

std::set<std::string> armedKinds(const Loadout& loadout) {
    std::set<std::string> ids;
    const auto it = loadout.equipped.find(std::string(armedKey));
    if (it == loadout.equipped.end()) return ids;
    // Each comma-separated piece becomes one id, and the set drops repeats.
    for (auto& piece : keytext::split(it->second, ',')) ids.insert(std::move(piece));
    return ids;
}

void writeArmed(const std::set<std::string>& ids, Loadout& loadout) {
    if (ids.empty()) {
        // An empty set removes the key rather than storing empty text.
        loadout.equipped.erase(std::string(armedKey));
        return;
    }
    std::vector<std::string> sorted(ids.begin(), ids.end());
    // Sorted by keytext::textLess, so the stored text follows that order rather than the set's own
    // order.
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return keytext::textLess(a, b); });
    std::string joined;
    for (const auto& id : sorted) {
        if (!joined.empty()) joined += ',';
        joined += id;
    }
    loadout.equipped[std::string(armedKey)] = joined;
}

}  // namespace vornabel::Expendables
