// The launch pad's mission setup: questions per mission, table size and, for a
// brand-new explorer, the head start, each a row with a minus and a plus. The
// rows hold their own bounds; the model's fields take the new values at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornabel {

class ProfileViewModel;

namespace MissionSetupCard {

enum class Row { questions, table, headStart };

struct Stepper {
    Row row = Row::questions;
    std::string label;
    std::string value;
    bool canDecrease = false;
    bool canIncrease = false;
    friend bool operator==(const Stepper&, const Stepper&) = default;
};

inline constexpr const char* kHeadStartNote = "Facts up to the head start count as known already.";

// 10 fewer, never below 10; 10 more, never above 100 (15 gives 10 and 25).
[[nodiscard]] std::int64_t fewerQuestions(std::int64_t setSize);
[[nodiscard]] std::int64_t moreQuestions(std::int64_t setSize);

// "Questions", "Table" and, while the head start can be chosen, "Head start".
[[nodiscard]] std::vector<Stepper> rows(const ProfileViewModel& model);
// The minus and plus buttons; a disabled one does nothing.
void decrease(Row row, ProfileViewModel& model);
void increase(Row row, ProfileViewModel& model);

}  // namespace MissionSetupCard
}  // namespace vornabel
