// Finishing a mission: the mission, the explorer's progress and profile, the
// coins and trophies it earned and the expendables it used go to the store in
// one transaction, so a failure leaves nothing of the mission behind and a
// mission can never be half banked.
#include <algorithm>
#include <cmath>
#include <limits>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

// The logger is made on first use and shared by every finish step.
const quorin::QuorinLogger& mathViewModelFinishLog() {
    static const quorin::QuorinLogger logger("mission");
    return logger;
}

// Clamps instead of overflowing: INT64_MAX + 1 gives INT64_MAX, and INT64_MIN + (-1) gives
// INT64_MIN. When overflow happens, b has the sign of the overflow, so b's sign picks the bound.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// ["5@12", "6@12"]
std::string quotedList(const std::vector<std::string>& keys) {
    // Keys are wrapped in quotes without escaping; an empty list gives "[]".
    std::string out = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += ", ";
        out += "\"" + keys[i] + "\"";
    }
    return out + "]";
}

}  // namespace

// Adds the mission total and each award's coins with saturation, then floors the result at zero.
// For example, a total of -5 with one award of 3 gives -2, which becomes 0.
std::int64_t earnedEntryCoins(std::int64_t outcomeTotal, const std::vector<WalletEntry::TrophyAward>& awards) {
    std::int64_t coins = outcomeTotal;
    for (const auto& award : awards) coins = saturatingAdd(coins, award.coins);
    return std::max<std::int64_t>(coins, 0);
}

void MissionRunner::finishMath(StoreContext& context, bool abort) {
    // Aborting marks the mission finished and routes away with no mission, saving nothing; this
    // happens even if the mission was already finished.
    if (abort) {
        finished_ = true;
        router_.finishMission(profile_, std::nullopt);
        return;
    }
    // finished_ is set before any store work, so a second call, including one made during routing,
    // returns at once.
    if (finished_) return;
    finished_ = true;

    const auto& locale = services_.localeName;
    const auto allFacts = static_cast<double>(FactTrainer::allFacts(profile_.maxFactor).size());
    const FactTrainer::State finishState = trainer_->savedState();
    const auto mastered = FactTrainer::masteredCount(profile_.maxFactor, config_, finishState.introducedFacts);
    const auto introduced = FactTrainer::introducedCount(profile_.maxFactor, finishState.introducedFacts);
    const quorin::Date now = services_.clock->now();
    const double duration = now - startTime_;

    Mission mission;
    mission.id = services_.uuids->make();
    mission.profileId = profile_.id;
    mission.operation = "*";
    mission.timestamp = now;
    mission.problems = missionSize();
    mission.facts = introduced;
    mission.mastered = mastered;
    mission.duration = duration;
    // missionSize() is at least 1, so the division is defined. For example, 8 first-try answers in
    // a 10-problem mission give 0.8.
    mission.accuracy = static_cast<double>(gotRightTheFirstTryCount_) / static_cast<double>(mission.problems);

    Progress updated = progress_;
    updated.trainerState = finishState;
    // The share of all facts now mastered, capped at 1.
    updated.progress = std::min(static_cast<double>(mastered) / allFacts, 1.0);
    // The totals grow only for a mission with positive duration. Otherwise the progress keeps its
    // old counts but still takes the new trainer state and fraction.
    if (duration > 0) {
        const auto total = static_cast<double>(progress_.problems) + static_cast<double>(mission.problems);
        // This is a problem-weighted mean. For example, a stored accuracy of 0.5 over 20 problems
        // and a mission accuracy of 0.8 over 10 give (10 + 8) / 30 = 0.6.
        const double accuracy = (mission.accuracy * static_cast<double>(mission.problems) +
                                 progress_.accuracy * static_cast<double>(progress_.problems)) / total;
        // Stored totals below zero (an imported file) must not make the progress unsaveable.
        updated.accuracy = std::isfinite(accuracy) ? accuracy : mission.accuracy;
        updated.problems = saturatingAdd(progress_.problems, mission.problems);
        updated.duration = progress_.duration + duration;
        updated.missions = saturatingAdd(progress_.missions, 1);
    }

    // The trainer state lives in the progress record only. When that record could
    // not be read, the profile keeps its own copy: it is all the explorer has left.
    Profile updatedProfile = profile_;
    // The profile's copy is cleared only when the progress record will be written, so the trainer
    // state always survives somewhere.
    if (progressLoaded_) {
        updatedProfile.progress = 0;
        updatedProfile.trainerState.reset();
    }

    mathViewModelFinishLog().debug("TRAINER missionFinish profile=" + profile_.id.shortID() + " profileId=" + profile_.id.uuidString() +
                " missionSize=" + std::to_string(mission.problems) + " answered=" + std::to_string(problemsAnswered_) +
                " firstTryCorrect=" + std::to_string(gotRightTheFirstTryCount_) +
                " accuracy=" + fixedDecimalText(mission.accuracy, 4, locale) +
                " duration=" + fixedDecimalText(duration, 2, locale) + "s introduced=" + std::to_string(introduced) +
                " mastered=" + std::to_string(mastered) + " progress=" + fixedDecimalText(updated.progress, 4, locale) +
                " avgTime=" + fixedDecimalText(trainer_->averageAnswerTime(), 2, locale) + "s");

    std::vector<WalletEntryRecord> used;
    try {
        // bankCoins fills wallet when its read succeeds, which lets bankUses skip a second read.
        // When the read fails, wallet is reset and bankUses reads on its own.
        context.transaction([&] {
            // The earned entry changes nothing bankUses reads, so one read serves both.
            std::optional<Wallet> wallet;
            (void)bankCoins(mission, finishState, context, &wallet);
            used = bankUses(mission, context, wallet ? &*wallet : nullptr);
            mission.insert(context);
            updatedProfile.save(context);
            // Progress is written only when it was read, so an unreadable record is never
            // overwritten.
            if (progressLoaded_) updated.save(context);
        });
    } catch (const std::exception& error) {
        // After a failed save, the router gets the original profile and no mission. finished_
        // stays true, so this mission is not banked again.
        mathViewModelFinishLog().error("Failed to save profile", error);
        router_.finishMission(profile_, std::nullopt);
        return;
    }

    // Disarming runs after the transaction commits. A failure here is only logged, because the use
    // entries are already stored.
    disarmUsed(used, context);
    router_.finishMission(updatedProfile, mission);
}

std::optional<WalletEntryRecord> MissionRunner::bankCoins(const Mission& mission,
                                                          const FactTrainer::State& finishState,
                                                          StoreContext& context, std::optional<Wallet>* walletRead) {
    // walletRead lets the caller share this wallet read; without one, a local optional receives
    // it.
    std::optional<Wallet> local;
    std::optional<Wallet>& wallet = walletRead ? *walletRead : local;
    std::vector<Mission> pastMissions;
    try {
        wallet.emplace(WalletEntry::entries(profile_.id, context));  // sorted oldest first
        for (const auto& record : MissionRecord::fetch(profile_.id, context)) {
            // The current mission is kept out of its own history; it is inserted only after this
            // call.
            if (record.id != mission.id) pastMissions.push_back(record.mission());
        }
    } catch (const std::exception& error) {
        mathViewModelFinishLog().error("Failed to read the wallet or the history, so this mission\u2019s coins and trophies are not banked",
                    error);
        if (services_.captureError) services_.captureError(error);
        // The reset tells the caller that no wallet was read, so bankUses tries its own read.
        wallet.reset();
        return std::nullopt;
    }

    const auto endSnapshot = missionSnapshot(finishState, profile_.maxFactor, config_);
    // The daily bonus depends on whether the wallet already holds an earned entry on the same
    // calendar day as this mission.
    const bool dailyTaken = wallet->hasEarnedOnSameDayAs(mission.timestamp, *services_.calendar);
    const auto outcome = CoinRules::outcome(coinEvents_.firstTryCorrect, coinEvents_.correctRetries,
                                            static_cast<std::int64_t>(coinEvents_.comebackFacts.size()),
                                            missionSize(), startMastery_, endSnapshot, wallet->known(), dailyTaken);

    // Lifetime counters are reconciled from past missions, the stored progress counters and the
    // wallet, and then feed the trophy history.
    const auto lifetime =
        PilotLevel::Lifetime::reconciled(pastMissions, PilotLevel::Counters(progress_), *wallet);
    TrophyRules::MissionFacts facts;
    facts.firstTry = gotRightTheFirstTryCount_;
    facts.questions = missionSize();
    facts.comebacks = static_cast<std::int64_t>(coinEvents_.comebackFacts.size());
    facts.mirror = coinEvents_.hasMirror;
    facts.explorer = profile_.avatarSymbolName;
    facts.timestamp = mission.timestamp;
    const auto endTrophyMastery = TrophyRules::mastery(finishState, profile_.maxFactor, config_);
    const auto history = TrophyRules::History::load(*wallet, lifetime, pastMissions);
    const auto evaluation =
        TrophyRules::evaluate(facts, startTrophyMastery_, endTrophyMastery, history, *services_.trophyCalendar);

    WalletEntry entry;
    entry.id = services_.uuids->make();
    entry.profileId = profile_.id;
    entry.missionId = mission.id;
    entry.kind = WalletEntry::Kind::earned;
    // The entry's coins are the coin rules' total plus the trophy coins, never below zero.
    entry.coins = earnedEntryCoins(outcome.total, evaluation.awards);
    entry.quantity = 1;
    entry.timestamp = mission.timestamp;
    auto& detail = entry.detail;
    detail.version = 1;
    detail.lines = outcome.lines;
    // Lines for paid trophies are appended after the coin lines, so the detail lists both.
    for (auto& line : TrophyRules::paidAwards(evaluation.awards)) detail.lines.push_back(std::move(line));
    detail.knownStars = CoinRules::sortedKeys(outcome.known.stars);
    detail.knownPlanets = CoinRules::sortedKeys(outcome.known.planets);
    detail.knownTables = CoinRules::sortedKeys(outcome.known.tables);
    detail.newStars = outcome.newStars;
    detail.newPlanets = outcome.newPlanets;
    detail.newTables = outcome.newTables;
    detail.trophies = evaluation.awards;
    detail.trophyHistory = evaluation.trophyHistory;
    // The explorer is recorded only when the profile names one; otherwise the field is left as it
    // was.
    if (!profile_.avatarSymbolName.empty()) detail.explorer = profile_.avatarSymbolName;
    detail.trophyVersion = 2;
    if (evaluation.caseReady) detail.trophyCaseReady = true;

    // The log text lists each line as "kind=coins", separated by commas.
    std::string lines;
    for (const auto& line : detail.lines) {
        if (!lines.empty()) lines += ",";
        lines += std::string(CoinRules::Line::rawValue(line.kind)) + "=" + std::to_string(line.coins);
    }
    std::string trophies;
    for (const auto& award : detail.trophies) {
        if (!trophies.empty()) trophies += ",";
        trophies += award.id + "=" + std::to_string(award.coins);
    }
    mathViewModelFinishLog().info("COINS missionFinish profile=" + profile_.id.shortID() + " total=" + std::to_string(entry.coins) +
               " lines=" + lines + " newStars=" + std::to_string(detail.newStars.size()) +
               " newPlanets=" + quotedList(detail.newPlanets) + " newTables=" + quotedList(detail.newTables) +
               " trophies=" + trophies + " caseReady=" + (evaluation.caseReady ? "true" : "false"));

    // The inserted record is returned, though finishMath does not use it.
    return entry.insert(context);
}

std::vector<WalletEntryRecord> MissionRunner::bankUses(const Mission& mission, StoreContext& context,
                                                       const Wallet* given) {
    std::vector<std::string> ids;
    if (didUseShield_) ids.emplace_back("fun.shield");
    if (isGolden_) ids.emplace_back("fun.golden");
    // When nothing was used, the function does no wallet read and writes no entries.
    if (ids.empty()) return {};

    std::optional<Wallet> read;
    // given is null when bankCoins could not read the wallet, so one more read is tried here.
    if (!given) {
        try {
            read.emplace(WalletEntry::entries(profile_.id, context));
        } catch (const std::exception& error) {
            mathViewModelFinishLog().error("Failed to read the wallet, so this mission\u2019s expendables are not used", error);
            // A failed read is logged and yields no entries, so nothing is disarmed afterwards;
            // the rest of the transaction goes on.
            return {};
        }
    }
    const auto entries =
        Expendables::useEntries(ids, given ? *given : *read, profile_.id, mission.id, mission.timestamp, *services_.uuids);
    std::string usedIDs;
    for (const auto& entry : entries) {
        if (!usedIDs.empty()) usedIDs += ",";
        usedIDs += entry.itemID;
    }
    mathViewModelFinishLog().info("FUN missionFinish profile=" + profile_.id.shortID() + " used=" + usedIDs);

    std::vector<WalletEntryRecord> records;
    // Each use entry is inserted inside the caller's transaction and returned so disarmUsed knows
    // which item ids to disarm.
    for (const auto& entry : entries) records.push_back(entry.insert(context));
    return records;
}

void MissionRunner::disarmUsed(const std::vector<WalletEntryRecord>& records, StoreContext& context) {
    // With nothing used, the store is not touched.
    if (records.empty()) return;
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.itemID);
    try {
        Expendables::disarmUsed(ids, profile_.id, context);
    } catch (const std::exception& error) {
        mathViewModelFinishLog().error("Failed to disarm what the mission used", error);
    }
}

}  // namespace vornabel
