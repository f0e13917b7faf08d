/*
 * Helpers the mission screen runs before its first question: reading the stored progress, with a
 * fallback built from the profile, and choosing which sounds to prepare in advance.
 */
#include "Vornabel/Model/Mission/VLMathView.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"

namespace vornabel::MissionStart {
namespace {

// The logger is made on first use and shared by the later calls.
const quorin::QuorinLogger& mathViewLog() {
    static const quorin::QuorinLogger logger("mission");
    return logger;
}

Progress freshProgress(const Profile& profile, quorin::UuidSource& uuids) {
    Progress progress;
    // A fresh progress gets a new id and copies the profile's progress fraction and trainer state,
    // using an empty state when the profile has none.
    progress.id = uuids.make();
    progress.profileId = profile.id;
    progress.progress = profile.progress;
    progress.trainerState = profile.trainerState.value_or(FactTrainer::State::empty());
    return progress;
}

}  // namespace

FetchedProgress fetchProgress(const Profile& profile, StoreContext& context, quorin::UuidSource& uuids,
                              const std::function<void(const std::exception&)>& captureError) {
    try {
        if (const auto record = ProgressRecord::fetch(profile.id, context))
            return {Progress::fromRecord(*record), true};
        // No record yet still counts as loaded: nothing is stored that could be overwritten, so
        // the mission may save its progress.
        return {freshProgress(profile, uuids), true};
    } catch (const std::exception& error) {
        mathViewLog().error("Failed to fetch progress", error);
        if (captureError) captureError(error);
        // loaded is false so that finishMath skips saving progress over the unreadable record and
        // keeps the profile's own copy.
        return {freshProgress(profile, uuids), false};
    }
}

std::vector<Sound> soundsToWarm(const std::set<std::string>& armed) {
    std::vector<Sound> sounds{Sound::coin, Sound::softCoin, Sound::comeback};
    // The shield sound is added only when "fun.shield" is armed; the three coin and comeback
    // sounds are always included.
    if (armed.contains("fun.shield")) sounds.push_back(Sound::shield);
    return sounds;
}

}  // namespace vornabel::MissionStart
