// The start of a mission: what the mission screen reads from the store before
// the first question, with the fallbacks that let an explorer fly anyway.
#pragma once

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"

namespace vornabel {

class StoreContext;

namespace MissionStart {

struct FetchedProgress {
    Progress progress;
    // False when a stored progress exists but could not be read: the mission
    // must not write its totals over it.
    bool loaded = true;
};

// The explorer's stored progress; a fresh one from the profile when there is
// none yet, or when it cannot be read (logged and handed to `captureError`).
[[nodiscard]] FetchedProgress fetchProgress(const Profile& profile, StoreContext& context, quorin::UuidSource& uuids,
                                            const std::function<void(const std::exception&)>& captureError);

// The sounds a correct answer plays, and the shield's when one is armed, so
// their players are ready before the first answer.
[[nodiscard]] std::vector<Sound> soundsToWarm(const std::set<std::string>& armed);

}  // namespace MissionStart
}  // namespace vornabel
