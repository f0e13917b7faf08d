// What the mission review shows about one finished mission: the coins it
// earned (read from its earned wallet entry), the stars for its accuracy, the
// one-line summary and the grown-ups' figures. Also the fact review's figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

class StoreContext;

// A share as a whole percentage, cut rather than rounded; the small nudge keeps
// shares such as 29 of 50 (0.58) from reading one less. Non-finite reads 0.
[[nodiscard]] std::int64_t wholePercent(double share);

class MissionReviewModel {
public:
    MissionReviewModel(Profile profile, Mission mission);

    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Mission& mission() const { return mission_; }
    // None until loaded, and none when the mission has no earned entry.
    [[nodiscard]] const std::optional<std::int64_t>& missionCoins() const { return missionCoins_; }
    [[nodiscard]] const Look& look() const { return look_; }
    void setLook(Look look) { look_ = std::move(look); }

    // The coins of the mission's earliest earned entry; a failed read is logged
    // and changes nothing.
    void loadCoins(StoreContext& context);

    // 3 from 95 %, 2 from 80 %, else 1.
    [[nodiscard]] std::int64_t starCount() const;
    // "30 questions · 90% · 4m 5s"
    [[nodiscard]] std::string summaryText() const;
    // The share of the explorer's current table the mission left mastered, capped at 100 %.
    [[nodiscard]] std::string masteredText(std::string_view locale) const;
    // The seven label and value rows of the grown-ups' card.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> grownUpRows(std::string_view locale) const;

private:
    Profile profile_;
    Mission mission_;
    std::optional<std::int64_t> missionCoins_;
    Look look_;
};

// The fact review's figures of one fact.
struct FactReview {
    // The platform's distant past, shown for a fact never seen.
    static constexpr quorin::Date kDistantPast = -63114076800.0;

    // 3 from a score of 0.9, 2 from 0.6, else 1.
    [[nodiscard]] static std::int64_t starCount(double masteryScore);
    // "7 × 8 = 56"
    [[nodiscard]] static std::string equationText(const FactTrainer::FactID& fact);
    // Attempts, correct, streak, mastery and last seen, labelled.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> rows(const FactTrainer::FactState& fact,
                                                                               std::string_view locale);
};

}  // namespace vornabel
