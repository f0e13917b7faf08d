/*
 * Decides which trophies one finished mission earns and what each pays. mastery turns a trainer
 * state into a snapshot of stars, planets, tables and squares. History::load gathers the wallet's
 * earned entries, the lifetime counters and the past missions. evaluate compares the before and
 * after snapshots with that history and books each one-time trophy once through an Awarder, paying
 * 0 coins when its condition already held before this mission. Repeatable trophies pay every time,
 * and paidAwards turns paying awards into coin lines.
 */
#include "Vornabel/Model/Rules/VLTrophyRules.hpp"

#include <algorithm>
#include <limits>

#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Rules/VLKeyText.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel::TrophyRules {
namespace {

// Parses the text after the prefix as a decimal count and returns the coins of the table row with
// that count, so "50" in missionThresholds gives 500; a count that does not parse or is not listed
// gives 0.
template <std::size_t N>
std::int64_t thresholdCoins(std::string_view rest, const std::array<Threshold, N>& table) {
    const auto n = keytext::decimalInteger(rest);
    if (!n) return 0;
    for (const auto& t : table)
        if (t.n == *n) return t.coins;
    return 0;
}

bool hasFactorSeven(std::string_view planetKey) { return CoinRules::planetFactor(planetKey) == 7; }

// The running set of held ids and the awards, in the order they are made.
class Awarder {
public:
    // Keeps its own copy of the held ids, so recording during an evaluation never changes the
    // caller's History.
    explicit Awarder(const std::set<std::string>& held) : held_(held) {}

    void award(const std::string& id, std::int64_t coins) {
        // Floors coins at 0 and does not touch the held set, so repeatable trophies can be awarded
        // on every mission.
        awards_.push_back(WalletEntry::TrophyAward{id, std::max<std::int64_t>(coins, 0)});
    }
    // Books an id once: for nothing when its condition already held before this mission.
    void record(const std::string& id, bool heldBefore) {
        // A failed insert means the id was held in history or was already recorded in this
        // evaluation, so no trophy is booked twice; a caught-up trophy is booked at 0 coins rather
        // than skipped.
        if (!held_.insert(id).second) return;
        award(id, heldBefore ? 0 : coins(id));
    }
    [[nodiscard]] bool holds(const std::string& id) const { return held_.contains(id); }
    void insert(const std::string& id) { held_.insert(id); }
    std::vector<WalletEntry::TrophyAward> take() { return std::move(awards_); }

private:
    std::set<std::string> held_;
    std::vector<WalletEntry::TrophyAward> awards_;
};

// Needs at least perfectQuestions questions, all right at the first try; a first-try count above
// the question count still passes.
bool isPerfect(std::int64_t questions, std::int64_t firstTry) {
    return questions >= perfectQuestions && firstTry >= questions;
}

}  // namespace

std::int64_t coins(std::string_view id) {
    // Exact ids are checked before the prefixes. Table ids pay only for sizes listed in
    // tableSizes, so "table-12" gives 1000 and "table-7" gives 0; substr(6) drops "table-".
    if (id == "first-flight" || id == "first-star" || id == "perfect" || id == "comeback") return 250;
    if (id == "marathon") return 500;
    if (id == "secret-mirror" || id == "secret-sevens") return 250;
    if (id == "secret-squares" || id == "secret-tour") return 500;
    if (id.starts_with(fiveDaysPrefix)) return 500;
    if (id.starts_with(planetPrefix)) return 250;
    if (id.starts_with("table-")) {
        const auto n = keytext::decimalInteger(id.substr(6));
        if (!n) return 0;
        return std::find(tableSizes.begin(), tableSizes.end(), *n) != tableSizes.end() ? 1000 : 0;
    }
    if (id.starts_with("missions-")) return thresholdCoins(id.substr(9), missionThresholds);
    if (id.starts_with("answers-")) return thresholdCoins(id.substr(8), answerThresholds);
    return 0;
}

std::set<std::string> planetKeys(const std::set<std::int64_t>& factors, std::int64_t size) {
    std::set<std::string> keys;
    // Factors {3, 7} at size 12 give "3@12" and "7@12".
    for (auto n : factors) keys.insert(std::to_string(n) + "@" + std::to_string(size));
    return keys;
}

Mastery mastery(const FactTrainer::State& state, std::int64_t maxFactor, const FactTrainer::Config& config) {
    Mastery m;
    // Stops at the first introduced fact that the config counts as mastered.
    for (const auto& [id, fact] : state.introducedFacts) {
        if (config.isMastered(fact)) {
            m.anyStar = true;
            break;
        }
    }
    // A negative maxFactor is treated as size 0.
    const std::int64_t size = std::max<std::int64_t>(maxFactor, 0);
    const Journey journey(state, size, config, false);
    m.planets = planetKeys(journey.completedFactors, size);
    // Tables larger than the explorer's size are skipped; a table counts only if it has at least
    // one fact and all of its facts are mastered.
    for (auto n : tableSizes) {
        if (n > size) continue;
        const Journey table(state, n, config, false);
        if (table.totalFacts >= 1 && table.masteredCount >= table.totalFacts) m.tables.insert(n);
    }
    // Squares hold only when every n×n fact from 0×0 up to size×size is mastered in the full
    // journey.
    m.squares = true;
    for (std::int64_t n = 0; n <= size; ++n) {
        if (!journey.masteredFacts.contains(FactTrainer::FactID{n, n})) {
            m.squares = false;
            break;
        }
    }
    return m;
}

std::string weekKey(quorin::Date date, const quorin::Calendar& calendar) {
    const int year = calendar.yearForWeekOfYear(date);
    const int week = calendar.weekOfYear(date);
    // The week is padded to two digits, so week 3 becomes "W03" and keys of one year sort in week
    // order as text.
    return std::to_string(year) + "-W" + (week < 10 ? "0" : "") + std::to_string(week);
}

History History::load(const Wallet& wallet, const PilotLevel::Lifetime& lifetime,
                      const std::vector<Mission>& missions) {
    History h;
    for (const auto& entry : wallet.earnedEntries()) {
        for (const auto& award : entry.detail.trophies) h.trophies.insert(award.id);
        if (entry.detail.explorer) h.explorers.insert(*entry.detail.explorer);
        // Any earned entry carrying a trophy version marks that trophies were evaluated before;
        // this gates the catch-up at the end of evaluate.
        if (entry.detail.trophyVersion) h.hasTrophies = true;
        if (entry.missionId) h.flights.push_back(entry.timestamp);
    }
    h.known = wallet.known();
    h.lifetime = lifetime;
    for (const auto& m : missions) h.missions.push_back(PastMission{m.timestamp, m.problems, m.accuracy});
    return h;
}

Evaluation evaluate(const MissionFacts& facts, const Mastery& before, const Mastery& after, const History& history,
                    const quorin::Calendar& calendar) {
    Awarder a(history.trophies);
    const auto& known = history.known;

    // The order of the steps is the order of the awards.
    // First flight and first star.
    a.record("first-flight", history.lifetime.missions >= 1);
    // Stars in the wallet's known set count as held before, even when the before snapshot has
    // none.
    const bool starBefore = before.anyStar || !known.stars.empty();
    if (starBefore || after.anyStar) a.record("first-star", starBefore);

    // Planets, in key order.
    std::set<std::string> planets = before.planets;
    planets.insert(after.planets.begin(), after.planets.end());
    // The union covers planets that were mastered, are newly mastered or appear only in the
    // wallet; only the new ones pay.
    planets.insert(known.planets.begin(), known.planets.end());
    for (const auto& k : CoinRules::sortedKeys(planets))
        a.record(std::string(planetPrefix) + k, before.planets.contains(k) || known.planets.contains(k));

    // Tables.
    for (auto n : tableSizes) {
        // Known tables use "table@<n>" keys, while trophy ids use "table-<n>".
        const bool heldBefore = before.tables.contains(n) || known.tables.contains("table@" + std::to_string(n));
        if (heldBefore || after.tables.contains(n)) a.record("table-" + std::to_string(n), heldBefore);
    }

    // Missions and answers.
    const std::int64_t m = history.lifetime.missions;
    // mNow counts this mission and saturates at the maximum. With m = 9, mNow = 10, so
    // "missions-10" pays 250; with m = 10 and the id not yet held, it is booked at 0.
    const std::int64_t mNow = m == std::numeric_limits<std::int64_t>::max() ? m : m + 1;
    for (const auto& t : missionThresholds)
        if (m >= t.n || mNow >= t.n) a.record("missions-" + std::to_string(t.n), m >= t.n);
    const std::int64_t firstTry = std::max<std::int64_t>(facts.firstTry, 0);
    const std::int64_t answers = history.lifetime.answers;
    std::int64_t answersNow = 0;
    // Overflow saturates at the maximum, so a huge stored count still reaches every threshold.
    if (__builtin_add_overflow(answers, firstTry, &answersNow)) answersNow = std::numeric_limits<std::int64_t>::max();
    for (const auto& t : answerThresholds)
        if (answers >= t.n || answersNow >= t.n) a.record("answers-" + std::to_string(t.n), answers >= t.n);

    // Repeatable trophies, every time their condition holds.
    if (isPerfect(facts.questions, firstTry)) a.award("perfect", coins("perfect"));
    if (facts.comebacks >= comebackFacts) a.award("comeback", coins("comeback"));
    if (facts.questions >= marathonQuestions) a.award("marathon", coins("marathon"));

    // Five flying days in one week (Monday to Sunday under the ISO calendar).
    std::map<std::string, std::set<quorin::Date>> days;
    // Days are grouped by the week key of their start of day; the set makes several flights on one
    // day count once.
    auto addDay = [&](quorin::Date date) {
        const quorin::Date day = calendar.startOfDay(date);
        days[weekKey(day, calendar)].insert(day);
    };
    for (const auto& past : history.missions) addDay(past.timestamp);
    for (auto flight : history.flights) addDay(flight);
    const std::string week = weekKey(facts.timestamp, calendar);
    // Reading days[week] also creates an empty group for the current week. With four earlier days
    // in the week plus a new day today, the count reaches 5 and the trophy pays.
    std::set<quorin::Date> thisWeek = days[week];
    const bool weekHeldBefore = static_cast<std::int64_t>(thisWeek.size()) >= fiveDaysCount;
    thisWeek.insert(calendar.startOfDay(facts.timestamp));
    if (weekHeldBefore || static_cast<std::int64_t>(thisWeek.size()) >= fiveDaysCount)
        a.record(std::string(fiveDaysPrefix) + week, weekHeldBefore);
    for (const auto& [key, group] : days) {  // ascending text order of the keys
        // Other weeks that already have five days, but no trophy in the held set, are booked at 0
        // coins as catch-up.
        if (key == week || static_cast<std::int64_t>(group.size()) < fiveDaysCount) continue;
        const std::string id = std::string(fiveDaysPrefix) + key;
        if (a.holds(id)) continue;
        a.insert(id);
        a.award(id, 0);
    }

    // Secrets.
    if (facts.mirror) a.record("secret-mirror", false);
    if (before.squares || after.squares) a.record("secret-squares", before.squares);

    std::set<std::string> explorers;
    // Empty avatar keys are ignored; the tour needs tourExplorers distinct keys, counting this
    // mission's key.
    for (const auto& e : history.explorers)
        if (!e.empty()) explorers.insert(e);
    const bool tourBefore = static_cast<std::int64_t>(explorers.size()) >= tourExplorers;
    if (!facts.explorer.empty()) explorers.insert(facts.explorer);
    if (tourBefore || static_cast<std::int64_t>(explorers.size()) >= tourExplorers)
        a.record("secret-tour", tourBefore);

    bool sevensBefore = std::any_of(before.planets.begin(), before.planets.end(), hasFactorSeven) ||
                        std::any_of(known.planets.begin(), known.planets.end(), hasFactorSeven);
    // A planet trophy already held whose key has factor 7 also counts; the prefix is stripped
    // before the factor check.
    for (const auto& id : history.trophies)
        if (std::string_view(id).starts_with(planetPrefix) &&
            hasFactorSeven(std::string_view(id).substr(planetPrefix.size())))
            sevensBefore = true;
    if (sevensBefore || std::any_of(after.planets.begin(), after.planets.end(), hasFactorSeven))
        a.record("secret-sevens", sevensBefore);

    // The first evaluation counts the past into the trophy case.
    Evaluation out;
    out.awards = a.take();
    // Runs only on the first evaluation. It recomputes each past mission's first-try answers from
    // its problems and accuracy, and marks the case ready once at least one mission is counted in
    // lifetime.
    if (!history.hasTrophies) {
        std::int64_t perfect = 0, marathon = 0;
        for (const auto& past : history.missions) {
            if (isPerfect(past.problems, PilotLevel::Counters::firstTryAnswers(past.problems, past.accuracy)))
                ++perfect;
            if (past.problems >= marathonQuestions) ++marathon;
        }
        if (perfect > 0) out.trophyHistory["perfect"] = perfect;
        if (marathon > 0) out.trophyHistory["marathon"] = marathon;
        out.caseReady = history.lifetime.missions >= 1;
    }
    return out;
}

std::vector<CoinRules::Line> paidAwards(const std::vector<WalletEntry::TrophyAward>& awards) {
    std::vector<CoinRules::Line> lines;
    for (const auto& award : awards)
        if (award.coins > 0) lines.push_back(CoinRules::Line{CoinRules::Line::Kind::trophy, 1, award.coins, {award.id}});
    return lines;
}

}  // namespace vornabel::TrophyRules
