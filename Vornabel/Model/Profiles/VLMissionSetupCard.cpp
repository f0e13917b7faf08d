/*
 * Builds the setup card's stepper rows from the profile view model and applies minus and plus
 * presses to it. Each row is rebuilt from the model's current values, and its canDecrease and
 * canIncrease flags are the only bounds checked. decrease and increase rebuild the row, return
 * early when that side is disabled, then write the stepped value through the model's setter.
 */
#include "Vornabel/Model/Profiles/VLMissionSetupCard.hpp"

#include <algorithm>

#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"

namespace vornabel::MissionSetupCard {
namespace {

constexpr std::int64_t kFewestQuestions = 10;
constexpr std::int64_t kMostQuestions = 100;
constexpr std::int64_t kQuestionStep = 10;
constexpr std::int64_t kSmallestTable = 5;
constexpr std::int64_t kLargestTable = 20;

// For example, 12 gives "12 × 12".
std::string times(std::int64_t n) {
    const auto t = std::to_string(n);
    return t + " \u00D7 " + t;
}

Stepper questionsRow(const ProfileViewModel& model) {
    const std::int64_t n = model.profile().setSize;
    return {Row::questions, "Questions", std::to_string(n), n > kFewestQuestions, n < kMostQuestions};
}

Stepper tableRow(const ProfileViewModel& model) {
    const std::int64_t m = model.profile().maxFactor;
    return {Row::table, "Table", times(m), m > kSmallestTable, m < kLargestTable};
}

Stepper headStartRow(const ProfileViewModel& model) {
    const std::int64_t s = model.startingFactor();
    // Plus stays enabled while the head start is below the table size, so with table 12 it stops
    // at 12; minus stops at 0.
    return {Row::headStart, "Head start", model.startingPointLabel(), s > 0, s < model.profile().maxFactor};
}

Stepper rowOf(Row row, const ProfileViewModel& model) {
    switch (row) {
        case Row::questions: return questionsRow(model);
        case Row::table: return tableRow(model);
        case Row::headStart: return headStartRow(model);
    }
    // Reached only for a Row value outside the three enumerators.
    return questionsRow(model);
}

}  // namespace

std::int64_t fewerQuestions(std::int64_t setSize) {
    return std::max(setSize - kQuestionStep, kFewestQuestions);
}

std::int64_t moreQuestions(std::int64_t setSize) { return std::min(setSize + kQuestionStep, kMostQuestions); }

std::vector<Stepper> rows(const ProfileViewModel& model) {
    std::vector<Stepper> out{questionsRow(model), tableRow(model)};
    if (model.canChooseHeadStart()) out.push_back(headStartRow(model));
    return out;
}

void decrease(Row row, ProfileViewModel& model) {
    // This is checked before rowOf, which would build a head-start row even while rows() leaves it
    // out.
    if (row == Row::headStart && !model.canChooseHeadStart()) return;
    if (!rowOf(row, model).canDecrease) return;
    switch (row) {
        case Row::questions: model.setSetSize(fewerQuestions(model.profile().setSize)); break;
        // The table steps by one; the row's 5…20 bounds were already checked above.
        case Row::table: model.setMaxFactor(model.profile().maxFactor - 1); break;
        case Row::headStart: model.setStartingFactor(model.startingFactor() - 1); break;
    }
}

void increase(Row row, ProfileViewModel& model) {
    if (row == Row::headStart && !model.canChooseHeadStart()) return;
    if (!rowOf(row, model).canIncrease) return;
    switch (row) {
        case Row::questions: model.setSetSize(moreQuestions(model.profile().setSize)); break;
        case Row::table: model.setMaxFactor(model.profile().maxFactor + 1); break;
        case Row::headStart: model.setStartingFactor(model.startingFactor() + 1); break;
    }
}

}  // namespace vornabel::MissionSetupCard
