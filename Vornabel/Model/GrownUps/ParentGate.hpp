// The grown-ups' question: a product a child is not expected to know, and its check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Platform/RandomSource.hpp"

namespace vornabel {

struct ParentGate {
    std::string question;  // "13 x 24"
    std::int64_t answer = 0;

    // 12…19 times 21…29.
    [[nodiscard]] static ParentGate makeRandom(quorin::RandomSource& random = quorin::SystemRandomSource::shared());
    [[nodiscard]] static ParentGate make(std::int64_t a, std::int64_t b);
};

// Spaces and tabs around the text are ignored; the rest must be an optionally
// signed run of ASCII digits that fits 64 bits and equals the answer.
[[nodiscard]] bool parentGateAccepts(const std::optional<ParentGate>& gate, std::string_view typed);

// The question alert and the failure alert that follows a wrong answer.
class ParentGatePrompt {
public:
    enum class Outcome { passed, failed };

    std::optional<ParentGate> gate;
    std::string input;
    bool isPresented = false;
    bool isShowingFailure = false;

    // The confirm button: checks, clears the typed text, and shows the failure alert on a wrong answer.
    Outcome confirm();
    // The "Cancel" button.
    void cancel();
    // The failure alert's "OK".
    void acknowledgeFailure() { isShowingFailure = false; }
};

}  // namespace vornabel
