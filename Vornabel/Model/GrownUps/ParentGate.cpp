/*
 * Builds the grown-ups' multiplication question, checks a typed answer by trimming blanks with
 * ICU's UTF-8 walking and parsing the rest as a decimal integer, and drives the prompt's confirm
 * and cancel state.
 */
#include "Vornabel/Model/GrownUps/ParentGate.hpp"
#include "Vornabel/Model/Rules/VLKeyText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>


namespace vornabel {
namespace {

// The whitespace set without line breaks: tab and the space separators.
bool isBlank(UChar32 c) { return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR; }

// Walks forward, then backward, one code point at a time, stopping at the first non-blank or
// ill-formed sequence (negative c); a newline is not blank, so a trailing newline stays in the
// text passed on.
std::string_view trimmedAnswer(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < n) {
        std::int32_t next = start;
        UChar32 c;
        U8_NEXT(s, next, n, c);
        if (c < 0 || !isBlank(c)) break;
        start = next;
    }
    std::int32_t end = n;
    while (end > start) {
        std::int32_t prev = end;
        UChar32 c;
        U8_PREV(s, start, prev, c);
        if (c < 0 || !isBlank(c)) break;
        end = prev;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace

ParentGate ParentGate::make(std::int64_t a, std::int64_t b) {
    return ParentGate{std::to_string(a) + " x " + std::to_string(b), a * b};
}

ParentGate ParentGate::makeRandom(quorin::RandomSource& random) {
    // Example: draws 1 and 3 give "13 x 24" with answer 312.
    const auto a = 12 + random.intInClosedRange(0, 7);
    const auto b = 21 + random.intInClosedRange(0, 8);
    return make(a, b);
}

bool parentGateAccepts(const std::optional<ParentGate>& gate, std::string_view typed) {
    if (!gate) return false;
    const auto text = trimmedAnswer(typed);
    if (text.empty()) return false;
    const auto value = keytext::decimalInteger(text);
    return value && *value == gate->answer;
}

ParentGatePrompt::Outcome ParentGatePrompt::confirm() {
    // The typed text is cleared and the alert dismissed whether or not the answer passes; a
    // missing gate counts as a failure.
    const bool passed = gate && parentGateAccepts(gate, input);
    input.clear();
    isPresented = false;
    if (passed) return Outcome::passed;
    isShowingFailure = true;
    return Outcome::failed;
}

void ParentGatePrompt::cancel() {
    input.clear();
    isPresented = false;
}

}  // namespace vornabel
