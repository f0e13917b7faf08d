/*
 * Drives the award news card's reveal. After the start delay it shows the new level, if any, then
 * up to three trophy medals one by one, then the case and its button, and last speaks the level
 * line and announcement. Each stage reports a number through effects_.changed: 1 for the level, 2
 * per medal, 3 for the case and 0 when settled. A cancelled wait jumps to settle, which puts every
 * part in its final state. Reduced motion skips the waits, except the one before the announcement.
 */
#include "Vornabel/Model/Award/VLAwardNewsCard.hpp"

#include <algorithm>

#include "Vornabel/Model/Award/AwardTexts.hpp"

namespace vornabel::AwardNews {

std::int64_t revealSteps(std::size_t trophies, bool isCaseReady) {
    // A ready case counts as one step whatever the trophy count; otherwise 5 trophies give 3 and 0
    // give 0.
    if (isCaseReady) return 1;
    return static_cast<std::int64_t>(std::min<std::size_t>(trophies, 3));
}

std::string summaryText(const std::vector<TrophyInfo>& trophies, std::string_view localeName) {
    const std::string prefix = trophies.size() == 1 ? "New trophy: " : "New trophies: ";
    std::vector<std::string> names;
    if (trophies.size() < 4) {
        for (const auto& t : trophies) names.push_back(t.name);
    } else {
        // Four or more trophies list two names and a count: 5 trophies give A, B and "3 more".
        names = {trophies[0].name, trophies[1].name, std::to_string(trophies.size() - 2) + " more"};
    }
    return prefix + conjunctionList(names, localeName);
}

std::string levelLabel(std::int64_t level, std::string_view levelLine) {
    return "Level " + std::to_string(level) + "! " + std::string(levelLine);
}

Reveal::Reveal(Inputs inputs, quorin::MainExecutor& executor, Effects effects)
    : in_(std::move(inputs)), effects_(std::move(effects)), task_(executor) {}

void Reveal::start(bool reduceMotion) {
    // A second start does nothing, so the reveal never replays.
    if (hasRevealed_) return;
    hasRevealed_ = true;
    reduceMotion_ = reduceMotion;
    if (reduceMotion) return afterDelay();
    task_.sleep(in_.delay, [this](bool cancelled) {
        if (cancelled) return settle();
        afterDelay();
    });
}

void Reveal::afterDelay() {
    if (in_.newLevel) {
        isLevelShown_ = true;
        if (effects_.changed) effects_.changed(1);
        if (effects_.playSound) effects_.playSound(Sound::levelUp);
        if (!reduceMotion_) {
            task_.sleep(levelPause, [this](bool cancelled) {
                if (cancelled) return settle();
                medal(1);
            });
            return;
        }
    }
    medal(1);
}

void Reveal::medal(std::int64_t k) {
    const std::int64_t steps = revealSteps(in_.trophyCount, in_.isCaseReady);
    // With zero steps, medal(1) goes straight to the case; the trophy sound plays only for the
    // first medal.
    if (k > steps) return showButtonAndAnnounce();
    if (k == 1 && effects_.playSound) effects_.playSound(Sound::trophy);
    shownTrophies_ = k;
    if (effects_.changed) effects_.changed(2);
    // Under reduced motion the medals are shown by direct recursion without waiting.
    if (reduceMotion_) return medal(k + 1);
    task_.sleep(medalPause, [this, k](bool cancelled) {
        if (cancelled) return settle();
        medal(k + 1);
    });
}

void Reveal::showButtonAndAnnounce() {
    isCaseShown_ = true;
    if (effects_.changed) effects_.changed(3);
    std::vector<std::string> gathered;
    if (in_.newLevel) gathered.push_back(levelLabel(*in_.newLevel, in_.levelLine));
    if (in_.announcement) gathered.push_back(*in_.announcement);
    // With nothing to say there is no wait, and the card settles at once.
    if (gathered.empty()) return settle();
    std::string text;
    for (const auto& part : gathered) text += (text.empty() ? "" : " ") + part;
    // The announcement waits even under reduced motion, and a cancelled wait still announces.
    task_.sleep(announcementPause, [this, text](bool) {
        if (effects_.announce) effects_.announce(text);
        settle();
    });
}

void Reveal::settle() {
    isLevelShown_ = true;
    // Settling shows every medal step at once, so a cancelled reveal ends in the same state as a
    // finished one.
    shownTrophies_ = revealSteps(in_.trophyCount, in_.isCaseReady);
    isCaseShown_ = true;
    if (effects_.changed) effects_.changed(0);
}

void Reveal::cancel() { task_.cancel(); }

}  // namespace vornabel::AwardNews
