// The award news card's words and its reveal: the level row, then the medals
// one by one, then the Trophy Case button, then one spoken announcement.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel::AwardNews {

// 1 when the case is ready, else the trophies up to three.
[[nodiscard]] std::int64_t revealSteps(std::size_t trophies, bool isCaseReady);
// "New trophy: A", "New trophies: A, B, and C"; four or more name two and "N more".
[[nodiscard]] std::string summaryText(const std::vector<TrophyInfo>& trophies, std::string_view localeName);
// "Level 4! " + the level line.
[[nodiscard]] std::string levelLabel(std::int64_t level, std::string_view levelLine);

struct Inputs {
    std::optional<std::int64_t> newLevel;
    std::string levelLine;
    std::size_t trophyCount = 0;
    bool isCaseReady = false;
    std::optional<std::string> announcement;
    double delay = 0.3;
};

class Reveal {
public:
    struct Effects {
        std::function<void(Sound)> playSound;
        std::function<void(const std::string&)> announce;
        // animated: 0 none, 1 the level spring, 2 a medal spring, 3 the button's fade
        std::function<void(int animation)> changed;
    };

    Reveal(Inputs inputs, quorin::MainExecutor& executor, Effects effects);

    void start(bool reduceMotion);  // the card came on screen
    void cancel();                  // the card left the screen

    [[nodiscard]] bool isLevelShown() const { return isLevelShown_; }
    [[nodiscard]] std::int64_t shownTrophies() const { return shownTrophies_; }
    [[nodiscard]] bool isCaseShown() const { return isCaseShown_; }
    [[nodiscard]] bool hasRevealed() const { return hasRevealed_; }

    static constexpr double levelPause = 0.9;
    static constexpr double medalPause = 0.16;
    static constexpr double announcementPause = 0.6;

private:
    void afterDelay();
    void medal(std::int64_t k);
    void showButtonAndAnnounce();
    void settle();

    Inputs in_;
    Effects effects_;
    ViewTask task_;
    bool reduceMotion_ = false;
    bool isLevelShown_ = false;
    std::int64_t shownTrophies_ = 0;
    bool isCaseShown_ = false;
    bool hasRevealed_ = false;
};

}  // namespace vornabel::AwardNews
