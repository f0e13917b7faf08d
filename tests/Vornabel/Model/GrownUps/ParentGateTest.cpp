/*
 * These tests cover a parent gate built from two factors. A typed answer passes only when it reads
 * as a plain integer equal to the product. Random questions stay within fixed factor ranges. A
 * prompt's confirm and cancel clear the typed text and raise or lower its presentation and failure
 * flags.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/GrownUps/ParentGate.hpp"

using namespace vornabel;

TEST(ParentGate, AcceptsOnlyTheProductAsAPlainInteger) {
    // The gate is wrapped in an optional because parentGateAccepts takes one, which lets the same
    // function be tried with no gate at all further down.
    const auto gate = std::optional(ParentGate::make(13, 24));
    EXPECT_EQ(gate->question, "13 x 24");
    EXPECT_EQ(gate->answer, 312);
    const struct {
        const char* typed;
        bool passes;
    } cases[] = {
        {"312", true},         {"+312", true},        {"0312", true},        {"  312  ", true},
        {"\t312\t", true},     {"\xC2\xA0" "312", true},  // a no-break space is a space too
        {"312.0", false},      {"3 12", false},       {"-312", false},       {"312\n", false},
        {"", false},           {"   ", false},        {"+", false},          {"abc", false},
        {"99999999999999999999", false},             {"312x", false},       {"\xEF\xBC\x93" "12", false},  // full-width 3
    };
    // The streamed text puts the failing input in quotes, so stray spaces or tabs show up in the
    // test output.
    for (const auto& c : cases) EXPECT_EQ(parentGateAccepts(gate, c.typed), c.passes) << '"' << c.typed << '"';
    EXPECT_FALSE(parentGateAccepts(std::nullopt, "312"));
    // The lowest 64-bit value is read without overflow, so a leading minus is parsed. That means
    // "-312" in the table fails only because it does not equal 312.
    EXPECT_TRUE(parentGateAccepts(ParentGate{"", -9223372036854775807LL - 1}, "-9223372036854775808"));
}

TEST(ParentGate, QuestionsStayInTheirRanges) {
    // The ends of both ranges are reachable and never passed.
    quorin::ScriptedRandomSource low({1, 1});
    // The draws 1 and 1 produce the factors 12 and 21, and 12 × 21 = 252.
    const auto smallest = ParentGate::makeRandom(low);
    EXPECT_EQ(smallest.question, "12 x 21");
    EXPECT_EQ(smallest.answer, 252);
    quorin::ScriptedRandomSource high({~0ULL, ~0ULL});
    // The largest draws produce 19 and 29, and 19 × 29 = 551.
    const auto largest = ParentGate::makeRandom(high);
    EXPECT_EQ(largest.question, "19 x 29");
    EXPECT_EQ(largest.answer, 551);
    // Unscripted draws are checked against 252 and 551, the products of the range ends.
    for (int i = 0; i < 500; ++i) {
        const auto gate = ParentGate::makeRandom();
        EXPECT_GE(gate.answer, 252);
        EXPECT_LE(gate.answer, 551);
    }
}

TEST(ParentGate, PromptClearsTheTextAndShowsTheFailureAlert) {
    ParentGatePrompt prompt;
    prompt.gate = ParentGate::make(13, 24);
    prompt.isPresented = true;
    prompt.input = " 312 ";
    EXPECT_EQ(prompt.confirm(), ParentGatePrompt::Outcome::passed);
    EXPECT_EQ(prompt.input, "");
    EXPECT_FALSE(prompt.isShowingFailure);

    prompt.isPresented = true;
    prompt.input = "311";
    // A wrong answer fails even though the prompt was presented and the text was close.
    EXPECT_EQ(prompt.confirm(), ParentGatePrompt::Outcome::failed);
    EXPECT_EQ(prompt.input, "");
    // On failure the prompt is dismissed, and the failure alert takes its place.
    EXPECT_FALSE(prompt.isPresented);
    EXPECT_TRUE(prompt.isShowingFailure);
    prompt.acknowledgeFailure();
    EXPECT_FALSE(prompt.isShowingFailure);

    // Without a gate every confirm fails.
    ParentGatePrompt bare;
    bare.input = "312";
    EXPECT_EQ(bare.confirm(), ParentGatePrompt::Outcome::failed);
    EXPECT_TRUE(bare.isShowingFailure);

    prompt.input = "12";
    // Cancel drops both the half-typed text and any failure alert.
    prompt.cancel();
    EXPECT_EQ(prompt.input, "");
    EXPECT_FALSE(prompt.isShowingFailure);
}
