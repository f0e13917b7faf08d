/*
 * Keeps a pool of players for each Sound, built lazily from one synthesised WAV. Both play and
 * preload go through players, which synthesises the sound and asks the factory for soundPoolSize
 * players the first time, then reuses the stored pool. The enabled check runs before any building,
 * so a disabled bank never synthesises anything.
 */
#include "Vornabel/Model/Sounds/SoundBank.hpp"

namespace vornabel {

SoundBank::SoundBank(PlayerFactory factory, EnabledCheck isEnabled)
    : factory_(std::move(factory)), isEnabled_(std::move(isEnabled)) {}

void SoundBank::play(Sound sound) {
    if (!isEnabled_()) return;
    auto& pool = players(sound);
    if (pool.empty()) return;
    AudioPlayer* chosen = pool.front().get();  // all busy: the first one is cut off and restarted
    for (auto& player : pool) {
        if (!player->isPlaying()) {
            chosen = player.get();
            break;
        }
    }
    chosen->playFromStart();
}

void SoundBank::preload(const std::vector<Sound>& sounds) {
    if (!isEnabled_()) return;
    for (Sound sound : sounds) (void)players(sound);
}

const std::vector<std::unique_ptr<AudioPlayer>>* SoundBank::pool(Sound sound) const {
    const auto it = pools_.find(sound);
    return it == pools_.end() ? nullptr : &it->second;
}

std::vector<std::unique_ptr<AudioPlayer>>& SoundBank::players(Sound sound) {
    if (auto it = pools_.find(sound); it != pools_.end()) return it->second;
    const auto wav = SoundSynth::data(sound);
    ++synthesised_;
    std::vector<std::unique_ptr<AudioPlayer>> pool;
    for (int i = 0; i < soundPoolSize(sound); ++i) {
        // A player the platform cannot make is left out; the pool is then shorter.
        if (auto player = factory_ ? factory_(wav) : nullptr) pool.push_back(std::move(player));
    }
    // The pool is stored even when it is empty, so later calls find it and never synthesise this
    // sound again.
    return pools_.emplace(sound, std::move(pool)).first->second;
}

}  // namespace vornabel
