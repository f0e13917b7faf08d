/*
 * Tests the award index end to end without a network. Covered here: decoding the per-avatar awards
 * document and the wrong-answer list, the address policy that decides which URLs may be fetched,
 * and turning a URL into a cache file name. Also covered: truncating accuracy to a whole percent,
 * choosing an award for an avatar and percent, and building the theater listing. Decoding is
 * all-or-nothing: one bad entry makes the whole document throw JsonError. The choice tests build
 * AwardsIndex values directly, draw many times from a real random source and compare the set of
 * names seen, while one test uses a scripted source to pin which candidate is picked.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Award/AwardIndex.hpp"

namespace vornabel {
namespace {

// A default AddressPolicy is the strict one: the address table below shows it accepts https
// addresses only. Every decode in this file runs under it.
const AddressPolicy kHttpsOnly{};

std::string entry(const std::string& name, std::int64_t percent, bool enabled) {
    return R"({"fileUrl":"https://videos.test/v/)" + name + R"(","percent":)" + std::to_string(percent) +
           R"(,"enabled":)" + (enabled ? "true" : "false") + "}";
}

// The first entry shows that the file name is the last path segment with the query dropped
// ("lion-80.mp4?x=1" gives "lion-80.mp4") and that the unknown "note" member is ignored. The empty
// "astronaut" list still counts as an avatar, which is why two avatars are expected.
TEST(AwardIndexDecoding, KeepsOrderAndIgnoresExtraMembers) {
    const auto index = decodeAwardsIndex(
        R"({"lion":[{"fileUrl":"https://videos.test/a/lion-80.mp4?x=1","percent":80,"enabled":true,"note":"x"},)"
        R"({"fileUrl":"https://videos.test/lion-0.mp4","percent":0,"enabled":false}],"astronaut":[]})",
        kHttpsOnly);
    ASSERT_EQ(index.avatars.size(), 2u);
    const auto* lion = index.find("lion");
    ASSERT_NE(lion, nullptr);
    ASSERT_EQ(lion->size(), 2u);
    // Award's fields in order are the address as written, the derived file name, the percent and
    // the enabled flag.
    EXPECT_EQ((*lion)[0], (Award{"https://videos.test/a/lion-80.mp4?x=1", "lion-80.mp4", 80, true}));
    EXPECT_EQ((*lion)[1].fileName, "lion-0.mp4");
    EXPECT_FALSE((*lion)[1].enabled);
    EXPECT_EQ(index.find("Lion"), nullptr);  // names match exactly
    // An avatar with an empty list is found (a non-null pointer to an empty vector), which is
    // different from a missing avatar.
    EXPECT_TRUE(index.find("astronaut")->empty());
}

// Each document below must be refused. The cases are a non-object root, an avatar value that is
// not an array, missing or mistyped members, a fractional percent, a null entry, a URL that does
// not parse, addresses the policy refuses, and file names that fail the single-segment rule. The
// list also refuses the name of the saved index itself, awards.json.
TEST(AwardIndexDecoding, OneBadEntryRejectsTheWholeDocument) {
    const std::string good = entry("ok.mp4", 50, true);
    // Index 3 puts a good entry first, so it proves that an earlier valid entry does not rescue
    // the document; the same case is reused for the message check below.
    const std::vector<std::string> refused = {
        "[]",
        "not json",
        R"({"lion":{}})",
        R"({"lion":[)" + good + R"(,{"fileUrl":"https://videos.test/v/a.mp4","enabled":true}]})",  // no percent
        R"({"lion":[{"fileUrl":"https://videos.test/v/a.mp4","percent":"80","enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/a.mp4","percent":80.5,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/a.mp4","percent":80,"enabled":1}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/a.mp4","percent":80,"enabled":null}]})",
        R"({"lion":[{"fileUrl":7,"percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"not a url at all","percent":80,"enabled":true}]})",
        R"({"lion":[null]})",
        // Addresses this program never fetches.
        R"({"lion":[{"fileUrl":"http://videos.test/v/a.mp4","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"file:///etc/passwd","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://user@videos.test/v/a.mp4","percent":80,"enabled":true}]})",
        // Names that are not one safe segment, or that take the saved index's place.
        R"({"lion":[{"fileUrl":"https://videos.test/v/..","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/a%2Fb","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/%2F..","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/%2E%2E","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/.hidden","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/a%20b.mp4","percent":80,"enabled":true}]})",
        R"({"lion":[{"fileUrl":"https://videos.test/v/awards.json","percent":80,"enabled":true}]})",
    };
    for (const auto& text : refused) {
        EXPECT_THROW((void)decodeAwardsIndex(text, kHttpsOnly), quorin::json::JsonError) << text;
    }
    // The message is the generic format text, not a description of which member failed. If nothing
    // is thrown, this block checks nothing, and the EXPECT_THROW above has already reported that.
    try {
        (void)decodeAwardsIndex(refused[3], kHttpsOnly);
    } catch (const quorin::json::JsonError& e) {
        // The apostrophes in the expected text are typographic, not ASCII, and must match byte for
        // byte.
        EXPECT_STREQ(e.what(), "The data couldn’t be read because it isn’t in the correct format.");
    }
}

// The wrong index is a top-level array whose entries carry fileUrl and enabled but no percent. An
// object root, a missing enabled, an entry without fileUrl or a ".." name each reject the whole
// list, while extra members such as "x" are ignored.
TEST(AwardIndexDecoding, WrongIndexIsAStrictList) {
    const auto list = decodeWrongIndex(
        R"([{"fileUrl":"https://videos.test/w/oops.mp4","enabled":true},{"fileUrl":"https://videos.test/w/b.mp4","enabled":false,"x":1}])",
        kHttpsOnly);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (WrongVideo{"https://videos.test/w/oops.mp4", "oops.mp4", true}));
    for (const std::string& text : std::vector<std::string>{R"({})", R"([{"fileUrl":"https://videos.test/w/a.mp4"}])",
                                   R"([{"fileUrl":"https://videos.test/w/a.mp4","enabled":true},{"enabled":true}])",
                                   R"([{"fileUrl":"https://videos.test/w/..","enabled":true}])"}) {
        EXPECT_THROW((void)decodeWrongIndex(text, kHttpsOnly), quorin::json::JsonError) << text;
    }
}

TEST(AwardAddresses, HttpsEverywhereAndPlainHttpOnlyToLoopbackInTests) {
    const AddressPolicy tests{true};
    struct Row {
        const char* url;
        bool product;
        bool loopbackTests;
    };
    const Row rows[] = {
        {"https://videos.test/a.mp4", true, true},
        {"HTTPS://videos.test/a.mp4", true, true},
        {"http://videos.test/a.mp4", false, false},
        {"http://127.0.0.1:8080/a.mp4", false, true},
        {"http://127.9.9.9/a.mp4", false, true},
        {"http://localhost/a.mp4", false, true},
        {"http://[::1]:99/a.mp4", false, true},
        {"http://128.0.0.1/a.mp4", false, false},
        {"http://127.0.0.1.evil.test/a.mp4", false, false},
        {"http://10.0.0.1/a.mp4", false, false},
        {"ftp://videos.test/a.mp4", false, false},
        {"file:///tmp/a.mp4", false, false},
        {"https:///a.mp4", false, false},
        {"/relative/a.mp4", false, false},
    };
    // Both policies are checked for every row, so a row documents the difference between them in
    // one place.
    for (const auto& row : rows) {
        EXPECT_EQ(kHttpsOnly.allows(row.url), row.product) << row.url;
        EXPECT_EQ(tests.allows(row.url), row.loopbackTests) << row.url;
    }
}

// The name is the last path segment with query and fragment removed, then percent-decoded, so
// "%2D" becomes "-". The result is nullopt for dot segments, an encoded slash, an empty last
// segment (trailing slash or no path at all), an encoded NUL, and the decoded "%C3%A9" bytes.
TEST(AwardAddresses, CacheFileNameIsTheDecodedLastSegment) {
    EXPECT_EQ(cacheFileName("https://h/a/b/clip_01-x.mp4"), "clip_01-x.mp4");
    EXPECT_EQ(cacheFileName("https://h/a/clip.mp4?token=abc#frag"), "clip.mp4");
    EXPECT_EQ(cacheFileName("https://h/a/clip%2Dx.mp4"), "clip-x.mp4");
    for (const char* bad : {"https://h/a/..", "https://h/a/.", "https://h/a/%2F..", "https://h/a%2Fb", "https://h/",
                            "https://h", "https://h/a/b/", "https://h/%00.mp4", "https://h/caf%C3%A9.mp4"}) {
        EXPECT_EQ(cacheFileName(bad), std::nullopt) << bad;
    }
}

// The percent is accuracy × 100 truncated toward zero. 0.29 × 100 is 28.999… in binary floating
// point, so it gives 28; 0.999 gives 99; and -0.015 × 100 = -1.5 gives -1. NaN and infinity map to
// 0, while a huge finite value saturates at the int64 maximum.
TEST(AwardChoice, AccuracyIsTruncatedToWholePercent) {
    const std::pair<double, std::int64_t> rows[] = {
        {0.29, 28}, {1.0, 100}, {0.0, 0}, {0.5, 50}, {0.999, 99}, {-0.0, 0}, {-0.015, -1},
        {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0}, {1e300, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [accuracy, p] : rows) EXPECT_EQ(accuracyPercent(accuracy), p) << accuracy;
}

// Wraps avatar/award pairs in an AwardsIndex in the order given; the fallback rule below depends
// on that order.
AwardsIndex indexOf(std::vector<std::pair<std::string, std::vector<Award>>> avatars) {
    return AwardsIndex{std::move(avatars)};
}
// The file name is the bare name, and the URL ends with it, so tests can identify a pick by
// fileName alone.
Award award(const std::string& name, std::int64_t percent, bool enabled = true) {
    return Award{"https://videos.test/v/" + name, name, percent, enabled};
}

// The rows trace the rules in order. First comes an enabled exact match: lion at 29. Next comes
// any enabled entry at or below the percent: lion at 28 yields both l-10 and l-20, and never the
// disabled l-28-off. Then comes any enabled entry of the avatar: lion at 5 or tiger at 100. Last
// comes the first enabled entry of the whole index in avatar order: cowboy's c-first, skipping
// c-off, for an all-disabled or missing avatar.
TEST(AwardChoice, FollowsTheRulesInOrder) {
    const auto index = indexOf({
        {"cowboy", {award("c-off", 50, false), award("c-first", 90)}},
        {"lion", {award("l-29", 29), award("l-10", 10), award("l-20", 20), award("l-28-off", 28, false)}},
        {"tiger", {award("t-90", 90), award("t-95", 95)}},
        {"wolf", {award("w-off", 0, false)}},
    });
    // With 200 real draws per row, the chance that one member of a two- or three-name set never
    // appears is negligible, so comparing whole sets is stable.
    quorin::SystemRandomSource random;
    struct Row {
        const char* avatar;
        std::int64_t p;
        std::set<std::string> allowed;
    };
    const Row rows[] = {
        {"lion", 29, {"l-29"}},                  // exact
        {"lion", 28, {"l-10", "l-20"}},          // 0.29 truncates to 28: at or below, never the disabled 28
        {"lion", 5, {"l-29", "l-10", "l-20"}},   // only higher ones: any enabled
        {"tiger", 100, {"t-90", "t-95"}},
        {"wolf", 50, {"c-first"}},               // all disabled: first enabled of the index
        {"unicorn", 50, {"c-first"}},            // missing avatar
    };
    for (const auto& row : rows) {
        std::set<std::string> seen;
        // Collecting names into a set checks both directions: every allowed award can be drawn,
        // and nothing outside the set ever is.
        for (int i = 0; i < 200; ++i) seen.insert(chooseAward(index, row.avatar, row.p, random)->fileName);
        EXPECT_EQ(seen, row.allowed) << row.avatar << " at " << row.p;
    }
    // A lone disabled entry yields nullopt even though its percent matches, and so does an index
    // with no avatars.
    EXPECT_EQ(chooseAward(indexOf({{"wolf", {award("w", 1, false)}}}), "wolf", 1, random), std::nullopt);
    EXPECT_EQ(chooseAward(indexOf({}), "wolf", 1, random), std::nullopt);
}

// With two exact 80 entries, the 40 and 10 entries never appear. Each exact entry must win more
// than 4000 × 45 / 100 = 1800 draws, which an even split (about 2000 each) clears.
TEST(AwardChoice, TwoExactEntriesShareTheDrawsAndLowerOnesNeverWin) {
    const auto index = indexOf({{"lion", {award("low", 40), award("a", 80), award("b", 80), award("lower", 10)}}});
    quorin::SystemRandomSource random;
    std::map<std::string, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[chooseAward(index, "lion", 80, random)->fileName];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts["a"], draws * 45 / 100);
    EXPECT_GT(counts["b"], draws * 45 / 100);
}

// The scripted source returns these 64-bit values in order. The expected picks fit floor(draw × 3
// / 2^64): 2^62 × 3 / 2^64 = 0.75 gives index 0 ("a"), and (2^64 − 1) × 3 / 2^64, just under 3,
// gives index 2 ("c").
TEST(AwardChoice, ScriptedDrawsPickByIndex) {
    const auto index = indexOf({{"lion", {award("a", 80), award("b", 80), award("c", 80)}}});
    quorin::ScriptedRandomSource random({1ull << 62, ~0ull});
    EXPECT_EQ(chooseAward(index, "lion", 80, random)->fileName, "a");
    EXPECT_EQ(chooseAward(index, "lion", 80, random)->fileName, "c");
}

// Only enabled entries are listed, sorted by avatar key in byte order, so "Zed" comes before
// "astronaut". Within an avatar they sort by percent ascending (0 before 50), then by file name
// (t-a before t-b).
TEST(AwardTheater, EnabledOnlySortedByExplorerPercentAndName) {
    const auto index = indexOf({
        {"tiger", {award("t-b", 50), award("t-a", 50), award("t-off", 10, false), award("t-0", 0)}},
        {"Zed", {award("z", 100)}},
        {"astronaut", {award("a", 100)}},
    });
    std::vector<std::string> order;
    for (const auto& v : theaterList(index)) order.push_back(v.explorerKey + "/" + std::to_string(v.percent) + "/" + v.fileName);
    EXPECT_EQ(order, (std::vector<std::string>{"Zed/100/z", "astronaut/100/a", "tiger/0/t-0", "tiger/50/t-a",
                                               "tiger/50/t-b"}));
    const auto first = theaterList(index).front();
    EXPECT_EQ(first.fileUrl, "https://videos.test/v/z");
    // An index whose only entry is disabled produces an empty theater list.
    EXPECT_TRUE(theaterList(indexOf({{"wolf", {award("w", 1, false)}}})).empty());
}

}  // namespace
}  // namespace vornabel
