/*
 * Tests the shell's pure helpers: elapsed-time text, coin counts, window sizes, dotted version
 * comparison, text field filtering, chip flow layout and the base64 SHA-256 digest. Most tests
 * walk a table of inputs and expected outputs and stream the input on failure, so a bad row names
 * itself. Only the environment test touches shared state: it changes LC_ALL and puts the old value
 * back before it returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Vornabel/Model/Shell/ChipFlowLayout.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shell/DottedVersion.hpp"
#include "Vornabel/Model/Shell/ElapsedText.hpp"
#include "Vornabel/Model/Account/Sha256Base64.hpp"
#include "Vornabel/Model/Shell/TextFieldFilter.hpp"
#include "Vornabel/Model/Mission/VLMathViewModel.hpp"
#include "Vornabel/Model/Shell/WindowSizes.hpp"

using namespace vornabel;

// The table pins a strict split. A larger unit is taken only when the value is more than one of
// it, so 60 stays "60s" and 3600 stays "60m". For 3660 the hour is split off and the remaining 60
// is not more than a minute, giving "1h 60s". Seconds are rounded after the split: 119.5 leaves
// 59.5, shown as "1m 60s". A part that rounds to zero is left out, so 60.4 reads "1m". Anything
// that rounds below one second, including negatives, gives an empty text.
TEST(ElapsedText, SplitsStrictlyAndRoundsSecondsLast) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, ""},          {0.4, ""},           {-5, ""},           {-0.4, ""},        {0.5, "1s"},
        {45.2, "45s"},    {59.4, "59s"},       {59.5, "60s"},      {60, "60s"},       {60.4, "1m"},
        {60.5, "1m 1s"},  {90, "1m 30s"},      {119.5, "1m 60s"},  {120, "2m"},       {3599.5, "59m 60s"},
        {3600, "60m"},    {3600.4, "1h"},      {3600.5, "1h 1s"},  {3601, "1h 1s"},   {3605, "1h 5s"},
        {3660, "1h 60s"}, {3661, "1h 1m 1s"}, {3725, "1h 2m 5s"}, {7200, "2h"},      {360000, "100h"},
    };
    for (const auto& c : cases) EXPECT_EQ(elapsedText(c.seconds), c.text) << c.seconds;
    // Values that are not finite also give an empty text rather than a count.
    EXPECT_EQ(elapsedText(std::nan("")), "");
    EXPECT_EQ(elapsedText(INFINITY), "");
}

// The locale name picks the grouping separator, the second argument adds the plus, and only a
// count of exactly 1 takes the singular word, so 0 reads "0 coins".
TEST(CoinText, GroupsInTheLocaleAndPicksTheWord) {
    EXPECT_EQ(coinText(1, false, "en_US"), "1 coin");
    EXPECT_EQ(coinText(1, true, "en_US"), "+1 coin");
    EXPECT_EQ(coinText(0, false, "en_US"), "0 coins");
    EXPECT_EQ(coinText(2, false, "en_US"), "2 coins");
    EXPECT_EQ(coinText(5, true, "en_US"), "+5 coins");
    EXPECT_EQ(coinText(1234, false, "en_US"), "1,234 coins");
    EXPECT_EQ(coinText(1234567, false, "en_US"), "1,234,567 coins");
    EXPECT_EQ(coinText(1234567, false, "de_DE"), "1.234.567 coins");
    // The sign follows the flag, not the value.
    EXPECT_EQ(coinText(-3, true, "en_US"), "+-3 coins");
}

// With no locale argument, coinText reads LC_ALL at each call instead of once, so a change between
// calls shows at once. userLocaleName drops the encoding suffix, turning "de_DE.UTF-8" into
// "de_DE".
TEST(CoinText, FollowsTheEnvironmentOnEveryCall) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because a later setenv may invalidate the pointer getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(userLocaleName(), "de_DE");
    EXPECT_EQ(coinText(1234567), "1.234.567 coins");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(coinText(1234567), "1,234,567 coins");
    // Putting the variable back, or removing it if it was unset, keeps the change from reaching
    // later tests in the same process.
    if (saved) setenv("LC_ALL", keep.c_str(), 1);
    else unsetenv("LC_ALL");
}

// In this table the splash height is the available height less 160, held between 400 and 1536: 875
// gives 715, 2000 gives 1536 and 500 gives 400. Its width keeps the 1024:1536 ratio. The game
// window's side is the height less 180, held between 400 and 1024: 875 gives 695 and 1415 gives
// 1024.
TEST(WindowSizes, FollowTheAvailableArea) {
    const struct {
        double w, h;
        double splashW, splashH, gameSide;
    } cases[] = {
        {1440, 875, 1024 * (715.0 / 1536), 715, 695},
        {2560, 1415, 1024 * (1255.0 / 1536), 1255, 1024},
        {3000, 2000, 1024, 1536, 1024},
        {800, 500, 1024 * (400.0 / 1536), 400, 400},
        {300, 200, 1024 * (400.0 / 1536), 400, 400},
    };
    for (const auto& c : cases) {
        const auto splash = initialWindowSize(WindowSize{c.w, c.h});
        const auto game = mainWindowSize(WindowSize{c.w, c.h});
        EXPECT_NEAR(splash.width, c.splashW, 1e-9) << c.w;
        EXPECT_NEAR(splash.height, c.splashH, 1e-9) << c.w;
        EXPECT_NEAR(game.width, c.gameSide, 1e-9) << c.w;
        // The game window is always square.
        EXPECT_EQ(game.width, game.height);
    }
    // 715 × 1024 / 1536 works out to about 476.67.
    EXPECT_NEAR(initialWindowSize(WindowSize{1440, 875}).width, 476.67, 0.005);
    EXPECT_NEAR(initialWindowSize(WindowSize{800, 500}).width, 266.67, 0.005);
    // With no known screen area, both windows take their full design sizes.
    EXPECT_EQ(initialWindowSize(std::nullopt), (WindowSize{1024, 1536}));
    EXPECT_EQ(mainWindowSize(std::nullopt), (WindowSize{1024, 1024}));
}

// An update is offered only when both texts parse and production compares strictly greater, part
// by part as numbers. So "10.0" beats "9.9", and "1.2.0" is newer than "1.2" but not the other way
// round. Empty parts, letters, spaces, more parts than "1.2.3" and a part of ten digits all make a
// text unreadable, and an unreadable text never offers.
TEST(DottedVersion, OffersOnlyAStrictlyNewerReadableVersion) {
    const struct {
        const char* running;
        const char* production;
        bool offer;
    } cases[] = {
        {"1.2.9", "1.3", true},   {"1.2", "1.2.0", true},   {"1.2.0", "1.2", false}, {"1.2", "1.2", false},
        {"1.2", "1.3b", false},   {"1.2", "1.2.3.4", false}, {"1.2", "", false},      {"", "1.3", false},
        {"1.2", "1..3", false},   {"1.2", "1.3.", false},   {"1.2", "2", true},      {"10.0", "9.9", false},
        {"1.0", "1.0000000010", false},  // a part of ten digits does not read
        {"1.0", "1.999999999", true},     {"1", " 2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNewerDottedVersion(c.running, c.production), c.offer) << c.running << " vs " << c.production;
    // Leading zeros are accepted and read as plain numbers.
    EXPECT_EQ(parseDottedVersion("1.02.3"), (std::vector<std::uint32_t>{1, 2, 3}));
}

// A max of 0 sets no cap. In numeric mode the text is filtered first and then cut, so "12x3456"
// loses the x before four characters are kept. The cut counts user-visible characters, not bytes:
// a letter followed by a combining mark counts as one, so four of them fill a limit of 4 and the
// trailing plain letter is dropped.
TEST(TextFieldFilter, KeepsNumbersFirstThenCutsByCharacters) {
    const struct {
        const char* in;
        bool numeric;
        int max;
        const char* out;
    } cases[] = {
        {"12a3", true, 0, "123"},
        {"4 5", true, 0, "45"},
        {"12345", true, 4, "1234"},
        {"123456", true, 4, "1234"},
        {"12x3456", true, 4, "1234"},  // the filter runs before the cut
        {"abcdef", false, 0, "abcdef"},
        {"abcdef", false, 3, "abc"},
        {"\xF0\x9F\x9A\x80\xF0\x9F\x8C\x9F\xF0\x9F\xAA\x90\xE2\xAD\x90\xF0\x9F\x8C\x99", false, 4,
         "\xF0\x9F\x9A\x80\xF0\x9F\x8C\x9F\xF0\x9F\xAA\x90\xE2\xAD\x90"},          // four emoji fill four
        {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e", false, 4, "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"},
        {"\xD9\xA3\xC2\xBD" "x", true, 0, "\xD9\xA3\xC2\xBD"},  // Arabic-Indic three and a half pass
        {"", true, 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(filteredFieldText(c.in, c.numeric, c.max), c.out) << c.in;
}

// The answer field keeps exactly what the answer reader reads: decimal digits of any script.
TEST(TextFieldFilter, DigitsOnlyKeepsWhatAnAnswerReads) {
    // With the fourth argument set, only decimal digits of any script survive. Other numeric
    // characters go, and so do signs. A digit carrying a combining mark is dropped whole, so "1"
    // with an accent, followed by "2", keeps only "2".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\u0661\u0662", "\u0661\u0662"},            // Arabic-Indic twelve
        {"\uFF14x\uFF12", "\uFF14\uFF12"},           // fullwidth, a letter between
        {"\u0663\u00BD\u216B\u2460\u4E94\u00B2", "\u0663"},  // other numbers are not digits
        {"1\u03012", "2"},                             // a digit with a mark on it
        {"+12-", "12"},
        {"123456", "1234"},
    };
    for (const auto& c : cases) {
        // A maximum of 4 also cuts the last row from six digits to four.
        const std::string kept = filteredFieldText(c.in, true, 4, true);
        EXPECT_EQ(kept, c.out) << c.in;
        // Every kept text must read as an answer; parseAnswer returning -1 means it did not.
        EXPECT_NE(parseAnswer(kept), -1) << c.in;
    }
}

// A row's width is its chips plus one spacing between neighbours: 100+8+100+8+100 = 316. So a
// bound of 316 holds all three chips, while 315 pushes the third onto a second row.
TEST(ChipFlow, WrapsOnlyWhenTheNextChipWouldOverflow) {
    const std::vector<ChipSize> chips{{100, 30}, {100, 30}, {100, 20}};
    auto rows = chipFlowRows(chips, 316, 8);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].width, 316);
    rows = chipFlowRows(chips, 315, 8);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].indices, std::vector<int>{2});
    // With a bound, the reported width is the bound itself. The height is the tallest chip of each
    // row plus the spacing between rows: 30 + 8 + 20.
    const auto size = chipFlowSize(chips, 315.0, 8);
    EXPECT_EQ(size.width, 315);
    EXPECT_EQ(size.height, 30 + 8 + 20);
    // Unspecified width: one row, its own width.
    const auto loose = chipFlowSize(chips, std::nullopt, 8);
    EXPECT_EQ(loose.width, 316);
    EXPECT_EQ(loose.height, 30);
}

// Chips with zero or negative width or height are skipped entirely: they add no size and get no
// placement. Indices in the placements still refer to positions in the input list.
TEST(ChipFlow, EmptyAndZeroSizedChipsTakeNoRoom) {
    EXPECT_EQ(chipFlowSize({}, std::nullopt, 8).width, 0);
    EXPECT_EQ(chipFlowSize({}, std::nullopt, 8).height, 0);
    const std::vector<ChipSize> zeros{{0, 10}, {10, 0}, {-1, 5}};
    EXPECT_EQ(chipFlowSize(zeros, std::nullopt, 8).height, 0);
    EXPECT_TRUE(chipFlowPlacements(zeros, 0, 0, 100, 8, true).empty());
    const auto placed = chipFlowPlacements({{0, 10}, {50, 20}}, 0, 0, 100, 8, false);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].index, 1);
}

// The first two chips take 208 of 315, leaving 107, so the row starts 53.5 in from x = 10. The
// third chip would make 316 and wraps. Its row's top is the first row's height of 30 plus spacing
// 8, below y = 5.
TEST(ChipFlow, PlacesRowsCentredAndChipsVerticallyCentred) {
    const std::vector<ChipSize> chips{{100, 30}, {100, 20}, {100, 30}};
    const auto placed = chipFlowPlacements(chips, 10, 5, 315, 8, true);
    ASSERT_EQ(placed.size(), 3u);
    // Row one: 208 wide in 315 → starts 53.5 in.
    EXPECT_DOUBLE_EQ(placed[0].x, 10 + 53.5);
    EXPECT_DOUBLE_EQ(placed[0].y, 5);
    EXPECT_DOUBLE_EQ(placed[1].x, 10 + 53.5 + 108);
    EXPECT_DOUBLE_EQ(placed[1].y, 5 + 5);  // 20 high in a 30 row
    EXPECT_DOUBLE_EQ(placed[2].x, 10 + (315 - 100) * 0.5);
    EXPECT_DOUBLE_EQ(placed[2].y, 5 + 30 + 8);
    // Too wide for the bounds: alone on its row, overhanging both sides equally.
    const auto wide = chipFlowPlacements({{50, 10}, {200, 10}}, 0, 0, 100, 8, true);
    EXPECT_DOUBLE_EQ(wide[1].x, -50);
    EXPECT_DOUBLE_EQ(wide[1].y, 18);
    // With centring off, each row starts at the left edge x.
    const auto left = chipFlowPlacements(chips, 0, 0, 315, 10, false);
    EXPECT_DOUBLE_EQ(left[0].x, 0);
    EXPECT_DOUBLE_EQ(left[2].x, 0);
}

// A 32-byte SHA-256 digest in base64 is always 44 characters: 43 of data and a single trailing
// pad.
TEST(Sha256Base64, FortyFourCharactersEndingInOnePad) {
    // These two inputs have fixed known digests, which pin the exact encoding.
    EXPECT_EQ(sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    for (const char* text : {"a", "explorer", "\xC3\xA9t\xC3\xA9"}) {
        const auto digest = sha256Base64(text);
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->size(), 44u);
        EXPECT_EQ(digest->back(), '=');
        EXPECT_NE((*digest)[42], '=');
    }
    // An input the function refuses gives an empty optional, not a digest.
    EXPECT_FALSE(sha256Base64("\xFF\xFE"));
}
