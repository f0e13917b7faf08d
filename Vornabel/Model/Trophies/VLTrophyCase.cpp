/*
 * Rebuilds the trophy case from a wallet's earned entries, answers queries on it, books seen-video
 * entries and writes the unlock caption of a theater video. The constructor splits awards into two
 * groups. Per-mission trophies are gathered as sets of mission keys, so each mission counts once.
 * Other ids keep their earliest timestamp. trophyHistory supplies a base count for each id, the
 * largest value seen across entries, and the mission count is added to it. Weekly five-day ids
 * stay in recorded but are also tallied into counts["five-days"].
 */
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Rules/VLKeyText.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

// Counted once per mission rather than recorded with a date.
constexpr std::array<std::string_view, 3> kPerMission{"perfect", "comeback", "marathon"};

// Adds with clamping: on overflow it returns the int64 bound on b's side, so max + 1 gives max and
// min + (-1) gives min.
std::int64_t sumSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b < 0 ? std::numeric_limits<std::int64_t>::min()
                                                          : std::numeric_limits<std::int64_t>::max();
    return out;
}

}  // namespace

TrophyCase::TrophyCase() {
    // Seeded with zeros so these four keys are present even for an empty wallet.
    for (auto id : kPerMission) counts[std::string(id)] = 0;
    counts["five-days"] = 0;
}

TrophyCase::TrophyCase(const Wallet& wallet) : TrophyCase() {
    std::map<std::string, std::set<std::string>> missions;  // per-mission trophy → mission keys
    std::map<std::string, std::int64_t> base;
    for (const auto& entry : wallet.earnedEntries()) {
        // Falls back to the entry's own id when it has no mission id, so several awards from one
        // mission collapse into one set element.
        const std::string missionKey = (entry.missionId ? *entry.missionId : entry.id).uuidString();
        for (const auto& award : entry.detail.trophies) {
            if (std::find(kPerMission.begin(), kPerMission.end(), award.id) != kPerMission.end()) {
                missions[award.id].insert(missionKey);
                continue;
            }
            auto [it, inserted] = recorded.try_emplace(award.id, entry.timestamp);
            // The earliest timestamp wins whatever order the entries come in.
            if (!inserted && entry.timestamp < it->second) it->second = entry.timestamp;
        }
        for (const auto& [id, n] : entry.detail.trophyHistory) {
            auto [it, inserted] = base.try_emplace(id, n);
            // The largest history value is kept, not the sum across entries.
            if (!inserted && n > it->second) it->second = n;
        }
    }
    for (auto id : kPerMission) {
        const std::string key(id);
        const auto b = base.find(key);
        // A count is the base plus the number of distinct missions; for example, history 4 plus
        // perfect in 2 missions gives 6.
        counts[key] = sumSaturating(b == base.end() ? 0 : b->second, static_cast<std::int64_t>(missions[key].size()));
    }
    std::int64_t weeks = 0;
    for (const auto& [id, date] : recorded)
        if (id.starts_with(TrophyRules::fiveDaysPrefix)) ++weeks;
    counts["five-days"] = weeks;
    seenVideos = wallet.seenVideos();
}

const TrophyCase& TrophyCase::empty() {
    // Built once, on the first call, as a function-local static.
    static const TrophyCase kEmpty(Wallet::empty());
    return kEmpty;
}

std::int64_t TrophyCase::totalCount() const {
    std::int64_t total = 0;
    for (const auto& [id, date] : recorded)
        if (!id.starts_with(TrophyRules::fiveDaysPrefix) && TrophyInfo::info(id)) ++total;
    for (const auto& [id, n] : counts) total = sumSaturating(total, n);
    return total;
}

std::map<std::int64_t, std::set<std::int64_t>> TrophyCase::planetsBySize() const {
    std::map<std::int64_t, std::set<std::int64_t>> out;
    for (const auto& [id, date] : recorded) {
        if (!id.starts_with(TrophyRules::planetPrefix)) continue;
        // For a rest of "7@12", the front piece gives factor 7 and the back piece gives size 12;
        // with a single piece, front and back are the same text.
        const auto pieces = keytext::split(std::string_view(id).substr(TrophyRules::planetPrefix.size()), '@');
        if (pieces.empty()) continue;
        const auto factor = keytext::decimalInteger(pieces.front());
        const auto size = keytext::decimalInteger(pieces.back());
        if (factor && size) out[*size].insert(*factor);
    }
    return out;
}

bool TrophyCase::isRecorded(std::string_view id) const {
    const std::string key(id);
    if (recorded.contains(key)) return true;
    const auto it = counts.find(key);
    // A counted trophy is recorded only when its count is above zero, so the seeded zeros read as
    // not recorded.
    return it != counts.end() && it->second > 0;
}

bool TrophyCase::markVideoSeen(const std::string& itemID, const quorin::Uuid& profileID, StoreContext& context) {
    // Reads the wallet fresh from the store, so a video already seen is not booked a second time.
    if (Wallet(WalletEntry::entries(profileID, context)).seenVideos().contains(itemID)) return false;
    WalletEntry entry;
    entry.id = context.uuids().make();
    entry.profileId = profileID;
    entry.kind = WalletEntry::Kind::seen;
    entry.itemID = itemID;
    entry.coins = 0;
    entry.quantity = 1;
    entry.timestamp = context.clock().now();
    (void)entry.insert(context);
    // The entry is saved right after insert, before true is returned.
    context.save();
    return true;
}

std::string TheaterVideo::requirement() const {
    std::string name = explorerKey;
    if (const auto kind = avatarKindFromRaw(explorerKey)) {
        // These three explorers are named without "the".
        const bool alone = *kind == AvatarKind::marlowen || *kind == AvatarKind::yulebard ||
                           *kind == AvatarKind::presswick;
        name = (alone ? "" : "the ") + displayName(*kind);
    }
    // For example, 100 gives the perfect-mission text, 0 gives "Fly as …", and 80 gives "Score 80%
    // or more as …".
    if (percent >= 100) return "Fly a perfect mission as " + name;
    if (percent < 1) return "Fly as " + name;
    return "Score " + std::to_string(percent) + "% or more as " + name;
}

}  // namespace vornabel
