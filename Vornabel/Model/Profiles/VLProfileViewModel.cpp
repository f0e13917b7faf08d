/*
 * Holds one explorer's launch pad state (profile, progress, missions, wallet and loadout), loads
 * it from a store context, derives display values on demand, and turns taps into store writes and
 * router calls. Setters compare before writing, so onChange fires only on real changes. loadAll
 * loads the profile before the progress because rebuilding the learning list needs the stored
 * maxFactor. isProgressLoaded_ then gates both the progress backfill and the head start.
 * Navigation methods save the profile before routing. The model must be owned by a shared_ptr from
 * make, since chooseAvatar hands out shared_from_this, and alive_ guards delayed executor
 * callbacks after destruction.
 */
#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/VLAwardViewModel.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Profiles/VLProfileChooserView.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {
namespace {

// Uses the same "profile" category as the chooser's logger and is built on the first call.
const quorin::QuorinLogger& profileViewModelLog() {
    static const quorin::QuorinLogger logger("profile");
    return logger;
}

// A failed step may have left changes pending; they must not ride along with a later save.
void dropPendingChanges(StoreContext& context) {
    if (context.hasChanges()) context.rollback();
}

// (m + 1)², the length of the fact list of a table size.
std::int64_t factCount(std::int64_t maxFactor) {
    // For example, a table size of 12 gives 13 × 13 = 169 facts, counting factors from 0 through
    // 12.
    const std::int64_t t = FactTrainer::tableSize(maxFactor);
    return (t + 1) * (t + 1);
}

double masteredShareOf(const FactTrainer::State& state, std::int64_t maxFactor) {
    // A negative maxFactor is clamped to 0 before counting.
    const std::int64_t m = std::max<std::int64_t>(maxFactor, 0);
    const std::int64_t n = factCount(m);
    // Guards the division when factCount comes out as zero.
    if (n == 0) return 0;
    const auto mastered = FactTrainer::masteredCount(m, FactTrainer::Config{}, state.introducedFacts);
    // Capped at 1.0; for example, 30 mastered out of 121 facts gives about 0.248.
    return std::min(static_cast<double>(mastered) / static_cast<double>(n), 1.0);
}

std::string numberText(double value) {
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back as the same double and
    // ignores the locale, so log lines stay stable.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string describeProgress(const Progress& p) {
    return "Progress(id: " + p.id.uuidString() + ", profileId: " + p.profileId.uuidString() +
           ", progress: " + numberText(p.progress) + ", trainerState: " +
           std::to_string(p.trainerState.introducedFacts.size()) + " introduced facts, problems: " +
           std::to_string(p.problems) + ", duration: " + numberText(p.duration) +
           ", missions: " + std::to_string(p.missions) + ", accuracy: " + numberText(p.accuracy) + ")";
}

std::int64_t addCoinsSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // On overflow the sum clamps toward b's sign: max plus 1 gives max, and min plus -1 gives min.
    // It is used for problem and mission counts as well as coins.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

std::shared_ptr<ProfileViewModel> ProfileViewModel::make(Profile profile, AppFlowRouting* router,
                                                         LaunchPadServices services) {
    return std::make_shared<ProfileViewModel>(std::move(profile), router, std::move(services));
}

ProfileViewModel::ProfileViewModel(Profile profile, AppFlowRouting* router, LaunchPadServices services)
    : router_(router), profile_(std::move(profile)), services_(std::move(services)) {
    // Until loadProgress finds a stored record, progress_ is this fresh value with random IDs;
    // isProgressLoaded_ keeps it from being written over a stored one.
    progress_ = freshProgress(profile_, quorin::RandomUuidSource::shared());
}

// Clears the shared flag, so a delayed callback that locked the token before destruction still
// sees the model as gone.
ProfileViewModel::~ProfileViewModel() { *alive_ = false; }

void ProfileViewModel::changed() {
    if (onChange_) onChange_();
}

template <class T>
void ProfileViewModel::assign(T& field, T value) {
    // Compares before writing, so reloading an unchanged value sends no notification.
    if (field == value) return;
    field = std::move(value);
    changed();
}

void ProfileViewModel::setRouter(AppFlowRouting* router) { assign(router_, router); }

void ProfileViewModel::setName(std::string name) {
    if (profile_.name == name) return;
    profile_.name = std::move(name);
    changed();
}

void ProfileViewModel::setSetSize(std::int64_t setSize) {
    if (profile_.setSize == setSize) return;
    profile_.setSize = setSize;
    changed();
}

void ProfileViewModel::setStartingFactor(std::int64_t factor) { assign(startingFactor_, factor); }

const ShopCatalog& ProfileViewModel::catalog() const {
    // An injected catalog wins; otherwise the shared one is used.
    return services_.catalog ? *services_.catalog : ShopCatalog::shared();
}

void ProfileViewModel::play(Sound sound) const {
    if (services_.playSound) services_.playSound(sound);
}

// ---- derived values ------------------------------------------------------------

double ProfileViewModel::masteredShare() const { return masteredShareOf(progress_.trainerState, profile_.maxFactor); }

std::optional<std::int64_t> ProfileViewModel::lastMissionStars() const {
    const Mission* newest = nullptr;
    for (const auto& mission : missions_)
        if (!newest || mission.timestamp > newest->timestamp) newest = &mission;
    if (!newest) return std::nullopt;
    // An accuracy of 0.95 or more earns 3 stars, from 0.8 up to 0.95 earns 2, and anything lower
    // earns 1; for example, 0.9 gives 2.
    if (newest->accuracy >= 0.95) return 3;
    if (newest->accuracy >= 0.8) return 2;
    return 1;
}

std::string ProfileViewModel::startingPointLabel() const {
    // Zero or a negative value means no head start; 4 gives "4 × 4".
    if (startingFactor_ < 1) return "None";
    const auto n = std::to_string(startingFactor_);
    return n + " \u00D7 " + n;
}

Look ProfileViewModel::look() const { return Look::make(profile_.avatarSymbolName, loadout_, wallet_, catalog()); }

std::int64_t ProfileViewModel::pilotAnswers() const {
    const auto lifetime = PilotLevel::Lifetime::reconciled(missions_, PilotLevel::Counters(progress_), wallet_);
    // Floored at 0, so a negative reconciled count never reaches levelFor.
    return std::max<std::int64_t>(lifetime.answers, 0);
}

std::int64_t ProfileViewModel::pilotLevel() const { return PilotLevel::levelFor(pilotAnswers()); }

Journey ProfileViewModel::journey() const {
    return Journey(progress_.trainerState, profile_.maxFactor, FactTrainer::Config{}, progress_.missions > 0);
}

std::optional<ShopKeeper::Wish> ProfileViewModel::wish() const {
    return AwardViewModel::wishFor(loadout_, catalog(), wallet_, pilotLevel());
}

std::set<std::string> ProfileViewModel::currentlyArmed() const {
    std::set<std::string> armed;
    if (!loadout_) return armed;
    // Only kinds that the loadout arms and the wallet still holds count as armed; with no loadout,
    // nothing does.
    for (const auto& id : Expendables::armedKinds(*loadout_))
        if (Expendables::isArmableInStock(id, wallet_)) armed.insert(id);
    return armed;
}

bool ProfileViewModel::canChooseHeadStart() const {
    // A head start is offered only before any mission and before any fact has been introduced.
    return missions_.empty() && progress_.trainerState.introducedFacts.empty();
}

// ---- loads ---------------------------------------------------------------------

void ProfileViewModel::loadProfile(StoreContext& context) {
    profileViewModelLog().debug("trace");
    try {
        const auto record = ProfileRecord::fetch(profile_.id, context);
        // With no stored record, the explorer is marked as new and profile_ and totalFacts_ stay
        // as they were.
        if (!record) {
            assign(isNewProfile_, true);
            return;
        }
        assign(profile_, record->profile());
        // totalFacts_ follows the stored maxFactor, which may differ from the one the model was
        // made with.
        assign(totalFacts_, factCount(profile_.maxFactor));
        assign(isNewProfile_, false);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to load profile for profile " + profile_.id.uuidString(), error);
    }
}

void ProfileViewModel::loadProgress(StoreContext& context) {
    profileViewModelLog().debug("trace");
    try {
        const auto record = ProgressRecord::fetch(profile_.id, context);
        // With no stored progress, the fresh in-memory value stays and learning_ is not rebuilt.
        if (record) {
            assign(progress_, Progress::fromRecord(*record));
            rebuildLearning();
        }
        // Set even when no record exists: an explorer with no stored progress counts as loaded, so
        // later saves may create one.
        assign(isProgressLoaded_, true);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        // A read failure clears the flag, which stops updateProgressIfNeeded and
        // applyStartingPointIfNeeded from writing over the stored progress.
        assign(isProgressLoaded_, false);
        profileViewModelLog().error("Failed to load progress for profile " + profile_.id.uuidString(), error);
    }
}

void ProfileViewModel::rebuildLearning() {
    const std::int64_t t = FactTrainer::tableSize(profile_.maxFactor);
    const FactTrainer::Config config;
    std::vector<FactTrainer::FactState> list;
    for (const auto& [id, state] : progress_.trainerState.introducedFacts) {
        // Facts outside 0 through t on either factor are left out, such as 11 × 3 when t is 10;
        // mastered facts are left out as well.
        if (id.a < 0 || id.b < 0 || id.a > t || id.b > t) continue;
        if (config.isMastered(state)) continue;
        list.push_back(state);
    }
    // Sorted by first factor, then by second, so (3, 7) comes before (4, 1).
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
        return x.id.a != y.id.a ? x.id.a < y.id.a : x.id.b < y.id.b;
    });
    assign(learning_, std::move(list));
}

void ProfileViewModel::loadMissions(StoreContext& context) {
    profileViewModelLog().debug("trace");
    try {
        std::vector<Mission> list;
        for (const auto& record : MissionRecord::fetch(profile_.id, context)) list.push_back(record.mission());
        // Replaces the whole list; on a failed fetch, the old list stays.
        assign(missions_, std::move(list));
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to load missions for profile " + profile_.id.uuidString(), error);
    }
}

void ProfileViewModel::loadWallet(StoreContext& context) {
    try {
        assign(wallet_, Wallet(WalletEntry::entries(profile_.id, context)));
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to load coins for profile " + profile_.id.uuidString(), error);
        // A failed wallet read skips the loadout read, leaving both cached values as they were.
        return;
    }
    try {
        const auto record = LoadoutRecord::fetch(profile_.id, context);
        // With no stored loadout, the cached one is cleared.
        assign(loadout_, record ? std::optional<Loadout>(record->loadout()) : std::nullopt);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to load coins for profile " + profile_.id.uuidString(), error);
    }
}

void ProfileViewModel::loadAll(StoreContext& context) {
    // The profile is loaded first so that rebuildLearning inside loadProgress uses the stored
    // maxFactor.
    loadProfile(context);
    loadProgress(context);
    loadMissions(context);
    loadWallet(context);
}

void ProfileViewModel::updateProgressIfNeeded(StoreContext& context) {
    // A progress that failed to load is a fresh zero value in memory: writing
    // it would replace the explorer's stored one.
    if (!isProgressLoaded_) {
        profileViewModelLog().debug("skipped: the progress did not load");
        return;
    }
    // A progress that already counts missions only needs old missions pruned; one that counts none
    // gets the stored missions folded in.
    if (progress_.missions != 0) pruneMissions(context);
    else backfillProgress(context);
}

void ProfileViewModel::pruneMissions(StoreContext& context) {
    // Nothing is done until the number of missions exceeds kKeptMissions.
    if (missions_.size() <= kKeptMissions) return;
    std::vector<Mission> oldestFirst = missions_;
    // The stable sort keeps list order among equal timestamps, so ties are pruned in a fixed
    // order.
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const Mission& a, const Mission& b) { return a.timestamp < b.timestamp; });
    // For example, kKeptMissions plus 3 missions gives 3 removals, the three oldest.
    const std::size_t extra = oldestFirst.size() - kKeptMissions;
    for (std::size_t i = 0; i < extra; ++i) {
        try {
            oldestFirst[i].remove(context);
        } catch (const std::exception& error) {
            dropPendingChanges(context);
            profileViewModelLog().error("Failed to prune missions", error);
            // Stops at the first failure and skips the reload, so missions_ still lists every
            // mission it held before.
            return;
        }
    }
    // Reloads so that missions_ matches what the store now holds.
    loadMissions(context);
}

void ProfileViewModel::backfillProgress(StoreContext& context) {
    if (missions_.empty()) return;
    Progress folded = progress_;
    for (const auto& mission : missions_) {
        // Missions with a zero, negative or NaN duration are skipped; the negated test is what
        // also catches NaN.
        if (!(mission.duration > 0)) continue;
        // problems is the new total, and the accuracy below is weighted by it: 10 problems at 0.8
        // folded with a mission of 10 at 1.0 gives 20 problems at 0.9.
        const std::int64_t problems = addCoinsSaturating(folded.problems, mission.problems);
        // A mission of no problems into a progress of none has no accuracy to
        // average; keeping the old one avoids a NaN that can never be saved.
        if (problems != 0)
            folded.accuracy = (folded.accuracy * static_cast<double>(folded.problems) +
                               mission.accuracy * static_cast<double>(mission.problems)) /
                              static_cast<double>(problems);
        folded.problems = problems;
        folded.duration += mission.duration;
        // Counts only the missions that passed the duration check.
        folded.missions = addCoinsSaturating(folded.missions, 1);
    }
    // The folded value goes into progress_ before the save is attempted.
    assign(progress_, folded);
    try {
        progress_.save(context);
        profileViewModelLog().debug("progress = " + describeProgress(progress_));
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to update progress", error);
    }
}

void ProfileViewModel::saveProfile(StoreContext& context) {
    profileViewModelLog().debug("trace");
    try {
        // Each navigation method calls this first, so the router receives a profile that is
        // already stored.
        profile_.save(context);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to save profile", error);
    }
}

// ---- setup and navigation -----------------------------------------------------

void ProfileViewModel::setMaxFactor(std::int64_t maxFactor) {
    bool didChange = false;
    // Up to three fields may change here, but changed() fires at most once.
    if (profile_.maxFactor != maxFactor) {
        profile_.maxFactor = maxFactor;
        didChange = true;
    }
    const std::int64_t total = factCount(maxFactor);
    if (totalFacts_ != total) {
        totalFacts_ = total;
        didChange = true;
    }
    // The head start cannot exceed the new table: lowering maxFactor to 5 with a starting factor
    // of 8 pulls the starting factor down to 5.
    if (maxFactor < startingFactor_) {
        startingFactor_ = maxFactor;
        didChange = true;
    }
    if (didChange) changed();
}

void ProfileViewModel::launchMission(StoreContext& context) {
    saveProfile(context);
    // The head start is written before routing, so the mission starts from it; without a router,
    // both saves still happen.
    applyStartingPointIfNeeded(context);
    if (router_) router_->startMission(profile_);
}

void ProfileViewModel::closeProfile(StoreContext& context) {
    saveProfile(context);
    applyStartingPointIfNeeded(context);
    if (router_) router_->closeProfile();
}

void ProfileViewModel::showMissionReview(const Mission& mission, StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showMissionReview(profile_, mission);
}

void ProfileViewModel::showFact(const FactTrainer::FactState& state, StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showFact(profile_, state);
}

void ProfileViewModel::showTable(StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showTable(profile_, progress_);
}

void ProfileViewModel::showGrownUps(StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showGrownUps(profile_);
}

void ProfileViewModel::showTrophyCase(StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showTrophyCase(profile_);
}

void ProfileViewModel::showShop(ShopShelf shelf, const std::optional<std::string>& itemID, StoreContext& context) {
    saveProfile(context);
    if (router_) router_->showShop(profile_, shelf, itemID);
}

void ProfileViewModel::showAccount() {
    // When the prerelease check reports true, the account screen is not shown; without that
    // service, the check is skipped.
    if (services_.isConfirmedPrerelease && services_.isConfirmedPrerelease()) return;
    if (router_) router_->showAccount();
}

void ProfileViewModel::chooseAvatar(StoreContext& context) {
    saveProfile(context);
    if (!router_) return;
    // The router keeps the callback, and the callback keeps the model and its context.
    router_->showAvatarChooser(profile_, [self = shared_from_this(), &context](AvatarKind kind) {
        profileViewModelLog().debug("avatar = " + std::string(rawValue(kind)));
        // Notifies only when the avatar is new, but saves either way.
        if (self->profile_.avatarSymbolName != rawValue(kind)) {
            self->profile_.avatarSymbolName = std::string(rawValue(kind));
            self->changed();
        }
        // Saves through the context captured when the chooser was opened.
        self->saveProfile(context);
    });
}

// ---- expendables, cancel and head start ----------------------------------------

void ProfileViewModel::fireMeteors(StoreContext& context) {
    // A second tap while a shower runs spends nothing.
    if (isMeteorShowerOn_) return;
    try {
        // Reads the wallet from the store rather than the cached wallet_, so a stale count cannot
        // spend a meteor that is no longer held.
        const Wallet fresh(WalletEntry::entries(profile_.id, context));
        if (fresh.held(kMeteorsID) < 1) return;
        // The use is recorded as a used entry of one meteor and zero coins, and saved at once.
        WalletEntry entry;
        entry.id = context.uuids().make();
        entry.profileId = profile_.id;
        entry.kind = WalletEntry::Kind::used;
        entry.itemID = std::string(kMeteorsID);
        entry.coins = 0;
        entry.quantity = 1;
        entry.timestamp = context.clock().now();
        (void)entry.insert(context);
        context.save();
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to use a meteor shower", error);
        return;
    }
    // State changes only after the save succeeded, and meteorTick_ rises on each successful
    // firing.
    meteorTick_ += 1;
    isMeteorShowerOn_ = true;
    changed();
    play(Sound::whoosh);
    loadWallet(context);
    // Without an executor, nothing here turns the shower off again.
    if (services_.executor) {
        services_.executor->postAfter(kMeteorShowerSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            const auto token = alive.lock();
            // The weak token fails to lock once the model is gone, so the captured this is used
            // only while the model lives.
            if (!token || !*token) return;
            assign(isMeteorShowerOn_, false);
        });
    }
}

void ProfileViewModel::toggleArmed(std::string_view itemID, StoreContext& context) {
    // The direction follows currentlyArmed: an armed item is disarmed, and anything else is armed.
    const bool isArmed = currentlyArmed().contains(std::string(itemID));
    try {
        // The equip sound plays only when Expendables::toggleArmed reports true.
        if (Expendables::toggleArmed(itemID, !isArmed, profile_.id, context)) play(Sound::equip);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to arm " + std::string(itemID), error);
    }
    // Reloaded even after a failure, so the chips show what the store holds.
    loadWallet(context);
}

void ProfileViewModel::cancelProfile(StoreContext& context) {
    try {
        // Drops the progress, wallet entries and loadout but not the profile or its missions; each
        // group has its own try.
        ProgressRecord::deleteAll(profile_.id, context);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to discard progress for cancelled profile", error);
    }
    try {
        for (const auto& record : WalletEntryRecord::fetch(profile_.id, context)) context.remove(record);
        context.save();
        LoadoutRecord::deleteAll(profile_.id, context);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to discard coins for cancelled profile", error);
    }
    // Closes even when a group failed.
    if (router_) router_->closeProfile();
}

void ProfileViewModel::applyStartingPointIfNeeded(StoreContext& context) {
    // Applies only to an explorer with no missions and no introduced facts who picked a starting
    // factor of at least 1.
    if (!missions_.empty() || !progress_.trainerState.introducedFacts.empty() || startingFactor_ < 1) return;
    // Never write a head start over a stored progress that could not be read.
    if (!isProgressLoaded_) return;
    // Works on a copy, so progress_ changes only after the save succeeds.
    Progress copy = progress_;
    const FactTrainer::Config config;
    copy.trainerState.markComplete(startingFactor_, profile_.maxFactor, config, context.clock().now());
    // The stored progress value becomes the mastered share of the new trainer state, capped at
    // 1.0.
    copy.progress = masteredShareOf(copy.trainerState, profile_.maxFactor);
    try {
        copy.save(context);
    } catch (const std::exception& error) {
        dropPendingChanges(context);
        profileViewModelLog().error("Failed to apply starting point", error);
        return;
    }
    // Applied in memory only after the save, so a failed save leaves progress_ unchanged.
    assign(progress_, std::move(copy));
    const auto n = std::to_string(startingFactor_);
    const auto mastered =
        FactTrainer::masteredCount(profile_.maxFactor, config, progress_.trainerState.introducedFacts);
    profileViewModelLog().debug("TRAINER startingPoint profile=" + profile_.id.shortID() + " through=" + n + "x" + n +
                " mastered=" + std::to_string(mastered));
}

}  // namespace vornabel
