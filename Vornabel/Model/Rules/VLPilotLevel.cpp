/*
 * Implements pilot levels, where level L starts at 25·L·(L+1) first-try answers: 50 for level 1,
 * 150 for level 2 and 300 for level 3. levelFor and progressFor place an answer count between
 * these thresholds, and title names bands of levels. Counters turn stored problem counts and
 * accuracy into answer counts. Lifetime takes the largest count offered by the missions, the
 * stored progress records or the wallet. openingLevel and shelvesOpening tell which shop shelves
 * become reachable between two levels.
 */
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Exact in 128 bits, so a threshold past the 64-bit range is simply never reached.
__int128 exactThreshold(std::int64_t level) {
    return static_cast<__int128>(25) * level * (static_cast<__int128>(level) + 1);
}

}  // namespace

std::int64_t PilotLevel::threshold(std::int64_t level) {
    if (level <= 0) return 0;
    const __int128 t = exactThreshold(level);
    // A threshold beyond the 64-bit range is clamped to the maximum, which no answer count can
    // exceed.
    return t > kLargest ? kLargest : static_cast<std::int64_t>(t);
}

std::int64_t PilotLevel::levelFor(std::int64_t answers) {
    if (answers < 50) return 0;
    const double a = static_cast<double>(answers);
    // Solves 25·L·(L+1) ≤ answers for L: 150 answers give sqrt(4·150/25 + 1) = 5 and (5 − 1)/2 =
    // 2, while 149 answers give about 1.99, so level 1.
    auto level = static_cast<std::int64_t>(std::floor((std::sqrt(4.0 * a / 25.0 + 1.0) - 1.0) / 2.0));
    level = std::max<std::int64_t>(level, 0);
    // The estimate can be off by one near a threshold; settle it in integers.
    while (exactThreshold(level + 1) <= answers) ++level;
    while (level > 0 && exactThreshold(level) > answers) --level;
    return level;
}

double PilotLevel::progressFor(std::int64_t answers) {
    const std::int64_t level = levelFor(answers);
    const std::int64_t base = threshold(level);
    const std::int64_t next = threshold(level + 1);
    // This happens only when both thresholds are clamped to the maximum.
    if (base >= next) return 0.0;
    // Both differences fit: base <= answers once answers reach level 1, and base < next.
    const double p = static_cast<double>(answers - base) / static_cast<double>(next - base);
    // Zero, a negative value or NaN all give 0.
    if (!(p > 0.0)) return 0.0;
    return p >= 1.0 ? 1.0 : p;
}

std::string PilotLevel::title(std::int64_t level) {
    if (level < 3) return "Recruit";
    if (level < 6) return "Cadet";
    if (level < 10) return "Pilot";
    if (level < 15) return "Ace";
    if (level < 20) return "Commander";
    if (level < 25) return "Admiral";
    if (level < 30) return "Star Admiral";
    // From level 30 a number is added: levels 30 to 34 give "Star Admiral 2" and 35 gives "Star
    // Admiral 3".
    return "Star Admiral " + std::to_string((level - 25) / 5 + 1);
}

std::int64_t PilotLevel::Counters::firstTryAnswers(std::int64_t problems, double accuracy) {
    // No problems, or an accuracy that is infinite or NaN, counts as 0 answers; otherwise, for
    // example, 40 problems at 0.875 give 35.
    if (problems < 1 || !std::isfinite(accuracy)) return 0;
    const double share = std::clamp(accuracy, 0.0, 1.0);
    const double answers = std::round(static_cast<double>(problems) * share);
    // problems × 1 can round up to 2^63, one past the largest count.
    if (answers >= 9223372036854775807.0) return kLargest;
    return static_cast<std::int64_t>(answers);
}

std::int64_t PilotLevel::Counters::answersOf(const Mission& mission) {
    return firstTryAnswers(mission.problems, mission.accuracy);
}

PilotLevel::Counters::Counters(const Progress& progress)
    : missions(std::max<std::int64_t>(progress.missions, 0)),
      answers(firstTryAnswers(progress.problems, progress.accuracy)) {}

PilotLevel::Lifetime PilotLevel::Lifetime::reconciled(const std::vector<Mission>& missions,
                                                      const std::optional<Counters>& stored, const Wallet& wallet) {
    std::int64_t missionAnswers = 0;
    // Once the sum saturates, each further addition overflows again and keeps it at the maximum.
    for (const auto& m : missions)
        if (__builtin_add_overflow(missionAnswers, Counters::answersOf(m), &missionAnswers)) missionAnswers = kLargest;
    const Counters s = stored.value_or(Counters{});
    Lifetime out;
    // Each source can lag behind the others, so every counter takes the largest value offered by
    // the stored progress, the wallet or the kept missions.
    out.missions = std::max({s.missions, wallet.lifetimeMissions(), static_cast<std::int64_t>(missions.size()),
                             std::int64_t{0}});
    out.answers = std::max({s.answers, wallet.lifetimeAnswers(), missionAnswers, std::int64_t{0}});
    return out;
}

PilotLevel::Lifetime PilotLevel::Lifetime::load(const quorin::Uuid& profileID, StoreContext& context,
                                                const Wallet* wallet) {
    std::vector<Mission> missions;
    for (const auto& record : MissionRecord::fetch(profileID, context)) missions.push_back(record.mission());
    std::optional<Wallet> fetched;
    // fetched keeps the loaded wallet alive until reconciled returns; a wallet passed in is used
    // without another fetch.
    if (!wallet) wallet = &fetched.emplace(WalletEntry::entries(profileID, context));
    // Every record as it is: the counters must not wait for a merge to be saved.
    std::optional<Counters> stored;
    for (const auto& record : ProgressRecord::fetchAll(profileID, context)) {
        const Counters c(std::max<std::int64_t>(record.missions, 0),
                         Counters::firstTryAnswers(record.problems, record.accuracy));
        // The record with the most answers wins, with ties going to the one with more missions;
        // both counts come from that one record, not from a separate maximum per field.
        if (!stored || c.answers > stored->answers ||
            (c.answers == stored->answers && c.missions > stored->missions))
            stored = c;
    }
    return reconciled(missions, stored, *wallet);
}

std::int64_t PilotLevel::openingLevel(ShopShelf shelf, const ShopCatalog& catalog) {
    std::optional<std::int64_t> lowest;
    auto consider = [&lowest](std::int64_t gate) {
        if (!lowest || gate < *lowest) lowest = gate;
    };
    const auto shelfSlots = slotsOf(shelf);
    for (const auto& item : catalog.items()) {
        // Default and free items are ignored; for the explorer shelf the shine's gate also counts,
        // and 0 is returned when no gate applies.
        if (item.isDefault || item.price <= 0) continue;
        if (std::find(shelfSlots.begin(), shelfSlots.end(), item.slot) != shelfSlots.end()) consider(item.levelGate);
    }
    if (shelf == ShopShelf::explorer) consider(catalog.shine().levelGate);
    return lowest.value_or(0);
}

std::vector<ShopShelf> PilotLevel::shelvesOpening(std::int64_t before, std::int64_t after,
                                                  const ShopCatalog& catalog) {
    std::vector<ShopShelf> out;
    if (before >= after) return out;
    for (auto shelf : orderedShelves()) {
        const std::int64_t opens = openingLevel(shelf, catalog);
        // A shelf is reported when it opens in (before, after]: going from 2 to 5 reports a shelf
        // opening at 5 but not one opening at 2, in the order of orderedShelves.
        if (before < opens && opens <= after) out.push_back(shelf);
    }
    return out;
}

}  // namespace vornabel
