#include "Vornabel/Model/Rules/VLWallet.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace vornabel {
namespace {

using WalletKind = WalletEntry::Kind;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Entries may come from an imported file: sums stop at the limit instead of wrapping.
std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t subtractSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMax : std::numeric_limits<std::int64_t>::min();
    return difference;
}

// Negative coins and quantities count as nothing.
std::int64_t nonNegative(std::int64_t value) { return value < 0 ? 0 : value; }

// A double that is a whole number of coins, held inside the 64-bit range.
std::int64_t clampedToInt64(double value) {
    if (!(value < 9223372036854775808.0)) return kMax;
    if (value < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool isConsumable(const WalletEntry& entry) { return entry.detail.consumable.value_or(false); }

// A total order even for timestamps that are not numbers, so sorting stays well defined.
double orderKey(quorin::Date t) { return std::isnan(t) ? -std::numeric_limits<double>::infinity() : t; }

// Oldest first; equal timestamps by the id's upper-case text, which orders like its bytes.
bool walletOrder(const WalletEntry& a, const WalletEntry& b) {
    const double ta = orderKey(a.timestamp), tb = orderKey(b.timestamp);
    if (ta != tb) return ta < tb;
    return a.id < b.id;
}

struct SortKey {
    double time;
    quorin::Uuid id;
    std::size_t position;
};

// Puts entries [first, last) into wallet order. Entries are large: sort small keys,
// then follow each cycle of the permutation so every entry moves at most once.
// `keys` and `placed` are scratch space reused between calls.
void sortRange(std::vector<WalletEntry>& entries, std::size_t first, std::size_t last, std::vector<SortKey>& keys,
               std::vector<bool>& placed) {
    keys.clear();
    for (std::size_t i = first; i < last; ++i) keys.push_back({orderKey(entries[i].timestamp), entries[i].id, i});
    const auto before = [](const SortKey& a, const SortKey& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.id < b.id;
    };
    if (keys.size() <= 16) {
        // The short runs of shared timestamps: an insertion sort needs no buffer.
        for (std::size_t i = 1; i < keys.size(); ++i)
            for (std::size_t j = i; j > 0 && before(keys[j], keys[j - 1]); --j) std::swap(keys[j], keys[j - 1]);
    } else {
        std::stable_sort(keys.begin(), keys.end(), before);
    }
    placed.assign(keys.size(), false);
    for (std::size_t start = 0; start < keys.size(); ++start) {
        if (placed[start] || keys[start].position == first + start) continue;
        WalletEntry held = std::move(entries[first + start]);
        std::size_t slot = start;
        while (true) {
            placed[slot] = true;
            const std::size_t source = keys[slot].position - first;
            if (source == start) {
                entries[first + slot] = std::move(held);
                break;
            }
            entries[first + slot] = std::move(entries[first + source]);
            slot = source;
        }
    }
}

}  // namespace

Wallet::Wallet(std::vector<WalletEntry> entries) : entries_(std::move(entries)) {
    // Callers usually hand in entries already fetched oldest first.
    if (std::is_sorted(entries_.begin(), entries_.end(), walletOrder)) return;
    const bool timesInOrder = std::is_sorted(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return orderKey(a.timestamp) < orderKey(b.timestamp);
    });
    std::vector<SortKey> keys;
    std::vector<bool> placed;
    if (!timesInOrder) {
        keys.reserve(entries_.size());
        sortRange(entries_, 0, entries_.size(), keys, placed);
        return;
    }
    // Oldest first already; only entries that share a timestamp (a mission's earned and
    // used entries) may still need ordering by id.
    for (std::size_t first = 0; first < entries_.size();) {
        std::size_t last = first + 1;
        while (last < entries_.size() && orderKey(entries_[last].timestamp) == orderKey(entries_[first].timestamp)) ++last;
        if (last - first > 1 && !std::is_sorted(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                                                entries_.begin() + static_cast<std::ptrdiff_t>(last), walletOrder))
            sortRange(entries_, first, last, keys, placed);
        first = last;
    }
}

const Wallet& Wallet::empty() {
    static const Wallet wallet;
    return wallet;
}

std::vector<WalletEntry> Wallet::earnedEntries() const {
    std::vector<WalletEntry> out;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::earned) out.push_back(entry);
    return out;
}

std::int64_t Wallet::earned() const {
    std::int64_t sum = 0;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::earned) sum = addSaturating(sum, nonNegative(entry.coins));
    return sum;
}

std::vector<const WalletEntry*> Wallet::countedPurchases() const {
    std::vector<const WalletEntry*> counted;
    // Per look (or Shine level) key, the booking that counts: fewest coins, then earliest.
    std::unordered_map<std::string, std::size_t> slotOfKey;
    std::string key;
    for (const auto& entry : entries_) {
        if (entry.kind != WalletKind::bought) continue;
        if (isConsumable(entry)) {
            counted.push_back(&entry);
            continue;
        }
        key = entry.itemID;
        if (entry.detail.level) {
            key += '#';
            key += std::to_string(*entry.detail.level);
        }
        const auto [it, inserted] = slotOfKey.try_emplace(key, counted.size());
        if (inserted) {
            counted.push_back(&entry);
            continue;
        }
        const WalletEntry*& kept = counted[it->second];
        const std::int64_t coins = nonNegative(entry.coins), keptCoins = nonNegative(kept->coins);
        // Wallet order already puts earlier bookings first, so only a strictly better one replaces.
        if (coins < keptCoins || (coins == keptCoins && orderKey(entry.timestamp) < orderKey(kept->timestamp)))
            kept = &entry;
    }
    return counted;
}

std::vector<WalletEntry> Wallet::purchases() const {
    auto counted = countedPurchases();
    std::stable_sort(counted.begin(), counted.end(), [](const WalletEntry* a, const WalletEntry* b) {
        const double ta = orderKey(a->timestamp), tb = orderKey(b->timestamp);
        if (ta != tb) return ta > tb;
        return a->id < b->id;
    });
    std::vector<WalletEntry> out;
    out.reserve(counted.size());
    for (const WalletEntry* entry : counted) out.push_back(*entry);
    return out;
}

std::int64_t Wallet::spent() const {
    std::int64_t sum = 0;
    for (const WalletEntry* entry : countedPurchases()) sum = addSaturating(sum, nonNegative(entry->coins));
    return sum;
}

std::int64_t Wallet::balance() const {
    // Both sums are at least 0, so the difference cannot overflow.
    return std::max<std::int64_t>(earned() - spent(), 0);
}

std::int64_t Wallet::held(std::string_view itemID) const {
    std::int64_t bought = 0, used = 0;
    for (const auto& entry : entries_) {
        if (entry.itemID != itemID) continue;
        if (entry.kind == WalletKind::bought && isConsumable(entry)) bought = addSaturating(bought, nonNegative(entry.quantity));
        if (entry.kind == WalletKind::used) used = addSaturating(used, nonNegative(entry.quantity));
    }
    return std::max<std::int64_t>(bought - used, 0);
}

bool Wallet::owns(std::string_view itemID) const {
    return std::any_of(entries_.begin(), entries_.end(), [itemID](const WalletEntry& entry) {
        return entry.kind == WalletKind::bought && entry.itemID == itemID && !isConsumable(entry);
    });
}

std::int64_t Wallet::shineLevel(std::string_view itemID) const {
    // Starting at 0: a stray negative level (an imported file) must not block buying level 1.
    std::int64_t level = 0;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::bought && entry.itemID == itemID && entry.detail.level)
            level = std::max(level, *entry.detail.level);
    return level;
}

CoinRules::Known Wallet::known() const {
    CoinRules::Known known;
    for (const auto& entry : entries_) {
        if (entry.kind != WalletKind::earned) continue;
        known.stars.insert(entry.detail.knownStars.begin(), entry.detail.knownStars.end());
        known.planets.insert(entry.detail.knownPlanets.begin(), entry.detail.knownPlanets.end());
        known.tables.insert(entry.detail.knownTables.begin(), entry.detail.knownTables.end());
    }
    return known;
}

bool Wallet::hasEarnedOnSameDayAs(quorin::Date date, const quorin::Calendar& calendar) const {
    // One day interval instead of a calendar question per entry.
    const quorin::Date start = calendar.startOfDay(date);
    const quorin::Date next = calendar.startOfDay(calendar.addingDays(1, start));
    return std::any_of(entries_.begin(), entries_.end(), [&](const WalletEntry& entry) {
        return entry.kind == WalletKind::earned && entry.timestamp >= start && entry.timestamp < next;
    });
}

std::int64_t Wallet::earnedInWeekOf(quorin::Date date, const quorin::Calendar& calendar) const {
    const auto week = calendar.weekInterval(date);
    if (!week) return 0;
    std::int64_t sum = 0;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::earned && week->containsInclusive(entry.timestamp))
            sum = addSaturating(sum, nonNegative(entry.coins));
    return sum;
}

std::optional<std::int64_t> Wallet::recentAverage() const {
    __int128 sum = 0;  // five 64-bit amounts always fit, so the mean is exact
    int count = 0;
    for (auto it = entries_.rbegin(); it != entries_.rend() && count < 5; ++it) {
        if (it->kind != WalletKind::earned) continue;
        sum += nonNegative(it->coins);
        ++count;
    }
    if (count == 0) return std::nullopt;
    // std::round rounds halves away from zero.
    return clampedToInt64(std::round(static_cast<double>(sum) / count));
}

std::optional<std::int64_t> Wallet::missionsToGo(std::int64_t price) const {
    const std::int64_t need = subtractSaturating(price, balance());
    if (need < 1) return 0;
    const auto average = recentAverage();
    if (!average || *average < 1) return std::nullopt;
    return clampedToInt64(std::ceil(static_cast<double>(need) / static_cast<double>(*average)));
}

std::int64_t Wallet::lifetimeMissions() const {
    std::unordered_set<quorin::Uuid> missions;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::earned && entry.missionId) missions.insert(*entry.missionId);
    return static_cast<std::int64_t>(missions.size());
}

std::int64_t Wallet::lifetimeAnswers() const {
    std::unordered_set<quorin::Uuid> seen;
    std::int64_t sum = 0;
    for (const auto& entry : entries_) {
        if (entry.kind != WalletKind::earned || !entry.missionId) continue;
        if (!seen.insert(*entry.missionId).second) continue;  // a mission's first entry only
        const auto& lines = entry.detail.lines;
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [](const CoinRules::Line& l) { return l.kind == CoinRules::Line::Kind::firstTry; });
        if (line != lines.end()) sum = addSaturating(sum, nonNegative(line->count));
    }
    return sum;
}

std::set<std::string> Wallet::seenVideos() const {
    std::set<std::string> out;
    for (const auto& entry : entries_)
        if (entry.kind == WalletKind::seen) out.insert(entry.itemID);
    return out;
}

}  // namespace vornabel
