// The coin tally card's words and its count-up: one line revealed every 0.38 s
// after a 0.7 s wait, a tick per line, then the total with a ka-ching and an
// announcement. Leaving the screen settles the card silently on its final state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Sounds/SoundSynth.hpp"
#include "Vornabel/Model/Rules/VLCoinRules.hpp"
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel::CoinTally {

// The label of a coin line; its coins are never part of it.
[[nodiscard]] std::string label(const CoinRules::Line& line, std::string_view localeName);
[[nodiscard]] std::string label(const CoinRules::Line& line);

// The card's spoken label: every line's label and coins, then the signed total.
[[nodiscard]] std::string accessibilitySummary(const std::vector<CoinRules::Line>& lines, std::int64_t total,
                                               std::string_view localeName);

// Planet numbers (first piece) or table sizes (last piece) of "n@m" keys; keys
// whose piece is no decimal integer give nothing.
[[nodiscard]] std::vector<std::int64_t> planetNumbers(const std::vector<std::string>& keys);
[[nodiscard]] std::vector<std::int64_t> tableSizes(const std::vector<std::string>& keys);

class CountUp {
public:
    struct Effects {
        std::function<void(Sound)> playSound;
        std::function<void(const std::string&)> announce;
        // A step the view animates: the spring of a revealed line or of the finish.
        std::function<void(bool animated)> changed;
    };

    CountUp(std::vector<CoinRules::Line> lines, std::int64_t total, quorin::MainExecutor& executor, Effects effects,
            std::string localeName);

    void start(bool reduceMotion);  // the card came on screen
    void cancel();                  // the card left the screen

    [[nodiscard]] std::int64_t revealed() const { return revealed_; }
    [[nodiscard]] std::int64_t shownTotal() const { return shownTotal_; }
    [[nodiscard]] bool hasCounted() const { return hasCounted_; }
    [[nodiscard]] bool isFinished() const { return finished_; }

    static constexpr double firstWait = 0.7;
    static constexpr double lineWait = 0.38;

private:
    void step(std::size_t index);
    void finish();
    void settle();

    std::vector<CoinRules::Line> lines_;
    std::int64_t total_;
    Effects effects_;
    std::string locale_;
    ViewTask task_;
    std::int64_t revealed_ = 0;
    std::int64_t shownTotal_ = 0;
    bool hasCounted_ = false;
    bool finished_ = false;
};

}  // namespace vornabel::CoinTally
