/*
 * Tests the shop screen's text helpers and its preview stage. A ShopTexts fixture builds a loaded
 * ShopViewModel over the test catalog; each test selects an item, explorer or Shine and compares
 * the state line, action button, purchase alert, preview label and section subtitles with exact
 * English strings. The ShopStage tests call ShopPreviewStage's static functions directly with a
 * Look and a catalog. Those tests check which cheer is shown over time, what the stage shows for
 * each slot, how bursts are counted and when a trail is visible.
 */
#include "Vornabel/Model/Shop/ShopScreenTexts.hpp"

#include <gtest/gtest.h>

#include "Vornabel/Model/Shop/ShopPreviewStage.hpp"
#include "tests/Vornabel/Model/Shop/ShopFixture.hpp"

namespace vornabel::test {
namespace {

using Selection = ShopViewModel::Selection;
using ShopScreenTextsLine = ShopScreenTexts::StateLine;
// Every text function gets this locale, so amounts above 999 are expected with a comma separator,
// as in "1,540".
constexpr const char* kLocale = "en_US";

class ShopTexts : public ShopStoreTest {
protected:
    // Only the catalog service is set, and the model is loaded at once, so each test reads the
    // store state that its fixture calls wrote.
    std::unique_ptr<ShopViewModel> model(const Profile& p) {
        ShopServices services;
        services.catalog = &catalog;
        auto m = std::make_unique<ShopViewModel>(p, ShopShelf::explorer, std::nullopt, services);
        m->load(ctx());
        return m;
    }
    // Builds a line that carries only text and a tint and leaves showsCoins and coins at their
    // defaults; coin lines are built by hand instead, as with price below.
    static ShopScreenTextsLine text(std::string t, ShopScreenTextsLine::Tint tint = ShopScreenTextsLine::Tint::dim) {
        ShopScreenTextsLine line;
        line.text = std::move(t);
        line.tint = tint;
        return line;
    }
};

TEST_F(ShopTexts, TheStateLineAndTheActionFollowTheStatus) {
    Profile p = explorer("");
    earn(p, 600);
    buy(p, "fun.popper", 9, 40);
    buy(p, "ring.neon", 1, 100);
    loadout(p, {}, "cheers.loud");
    auto m = model(p);
    // The later expectations depend on this balance: title.ace at 700 needs 700 - 460 = 240 more,
    // and the wished-for cheers.loud needs 1,540 more.
    ASSERT_EQ(m->wallet().balance(), 460);
    // An empty profile name shows as "Explorer".
    EXPECT_EQ(ShopScreenTexts::shownName(m->profile()), "Explorer");

    // The expected line for an affordable item that is not held: a coin amount in gold rather than
    // text. It is reused at the end with 700 coins.
    ShopScreenTextsLine price;
    price.showsCoins = true;
    price.coins = 400;
    price.tint = ShopScreenTextsLine::Tint::gold;
    struct Case {
        Selection selection;
        ShopScreenTextsLine line;
        std::string action;
    };
    // Each case gives a selection, its expected state line and its action. The popper at 9 held is
    // mint and offers no purchase, and the gated items still quote a price and a try-on while the
    // button names the level. ring.default and the kitten are the pieces worn by default.
    const Case cases[] = {
        {Selection::forItem(item("fun.popper")), text("40 coins · 9 held", ShopScreenTextsLine::Tint::mint), "That’s the most!"},
        {Selection::forItem(item("title.ace")), text("700 coins · need 240 more"), "Save for this"},
        {Selection::forItem(item("cheers.loud")), text("Saving for this · need 1,540 more", ShopScreenTextsLine::Tint::gold),
         "Stop saving"},
        {Selection::forItem(item("ring.gated")), text("50 coins · try it on now"), "Opens at Level 3"},
        {Selection::forItem(item("ring.neon")), text("Yours to wear"), "Owned"},
        {Selection::forItem(item("ring.default")), text("Yours to wear"), "Wearing"},
        {Selection::forExplorer(AvatarKind::kitten), text("Free"), "Wearing"},
        {Selection::forExplorer(AvatarKind::lion), text("Free"), "Wear"},
        {Selection::forItem(item("backdrop.nebula")), text("400 coins · try it on now"), "Opens at Level 4"},
    };
    for (const auto& c : cases) {
        m->select(c.selection);
        EXPECT_EQ(ShopScreenTexts::stateLine(*m, kLocale), c.line) << ShopScreenTexts::selectionName(*m);
        // "Owned" marks an item that is owned but not worn; its button reads "Wear", the same as
        // the free lion.
        const std::string action = c.action == "Owned" ? "Wear" : c.action;
        EXPECT_EQ(ShopScreenTexts::actionText(*m, kLocale), action) << ShopScreenTexts::selectionName(*m);
    }

    // With 900 earned the balance covers both the popper and title.ace. Because only 2 poppers are
    // held, the count goes into the separate held field and the line stays gold.
    const Profile rich = explorer("Ada");
    earn(rich, 900);
    buy(rich, "fun.popper", 2, 40);
    auto r = model(rich);
    r->select(Selection::forItem(item("fun.popper")));
    ShopScreenTextsLine held;
    held.showsCoins = true;
    held.coins = 40;
    held.held = "· 2 held";
    held.tint = ShopScreenTextsLine::Tint::gold;
    EXPECT_EQ(ShopScreenTexts::stateLine(*r, kLocale), held);
    EXPECT_EQ(ShopScreenTexts::actionText(*r, kLocale), "Buy for 40");
    r->select(Selection::forItem(item("title.ace")));
    // At 700 coins title.ace is affordable here, so it gets the gold coin line rather than a
    // need-more text.
    price.coins = 700;
    EXPECT_EQ(ShopScreenTexts::stateLine(*r, kLocale), price);
}

TEST_F(ShopTexts, ANeedMoreLineCountsWhatIsHeld) {
    const Profile p = explorer("Mira");
    // The popper is bought for 0, so the balance stays 0. The need-more text then carries the held
    // count at its end instead of in the held field.
    buy(p, "fun.popper", 1, 0);
    auto m = model(p);
    m->select(Selection::forItem(item("fun.popper")));
    EXPECT_EQ(ShopScreenTexts::stateLine(*m, kLocale), text("40 coins · need 40 more · 1 held"));
}

TEST_F(ShopTexts, ThePurchaseQuestionNeverLeavesANegativeAmount) {
    const Profile p = explorer("Mira");
    answers(p, 400);
    earn(p, 450);
    auto m = model(p);
    // With no pending purchase the alert falls back to a bare "Buy?" and the current balance of
    // 450.
    EXPECT_EQ(ShopScreenTexts::alertTitle(*m, kLocale), "Buy?");
    EXPECT_EQ(ShopScreenTexts::alertMessage(*m, kLocale), "You’ll have 450 coins left.");
    m->select(Selection::shine());
    EXPECT_EQ(ShopScreenTexts::selectionName(*m), "Shine ★ 1");
    m->performPrimaryAction(ctx());
    // Shine level 1 costs 300, so 450 - 300 = 150 is left.
    EXPECT_EQ(ShopScreenTexts::alertTitle(*m, kLocale), "Buy Shine ★ 1 for 300 coins?");
    EXPECT_EQ(ShopScreenTexts::alertMessage(*m, kLocale), "You’ll have 150 coins left.");
    // A hand-made pending purchase at 999 costs more than the 450 balance. The message is clamped
    // to 0 rather than showing -549.
    m->setPendingPurchase(ShopViewModel::PendingPurchase{ids.make(), ShopKeeper::Offer::forItem(item("ring.neon")), 999});
    EXPECT_EQ(ShopScreenTexts::alertTitle(*m, kLocale), "Buy ring.neon ring for 999 coins?");
    EXPECT_EQ(ShopScreenTexts::alertMessage(*m, kLocale), "You’ll have 0 coins left.");
}

TEST_F(ShopTexts, ThePreviewLabelNamesWhatIsTriedOn) {
    const Profile p = explorer("Mira");
    buy(p, "title.ace", 1, 0);
    buyShine(p, AvatarKind::kitten, 2, 0);
    loadout(p, {{"title", "title.ace"}});
    auto m = model(p);
    // The Shine was bought for the kitten, so it appears along with the worn title.
    EXPECT_EQ(ShopScreenTexts::previewLabel(*m), "Preview: Kitten, title title.ace, Shine 2");
    m->select(Selection::forItem(item("ring.neon")));
    // A selected ring is tried on and listed before the title; a fun item is appended after Shine
    // together with its held count.
    EXPECT_EQ(ShopScreenTexts::previewLabel(*m), "Preview: Kitten, ring.neon ring, title title.ace, Shine 2");
    m->select(Selection::forItem(item("fun.popper")));
    EXPECT_EQ(ShopScreenTexts::previewLabel(*m), "Preview: Kitten, title title.ace, Shine 2, fun.popper, 0 held");
    m->select(Selection::forExplorer(AvatarKind::lion));
    // Selecting the lion drops "Shine 2", because that Shine level belongs to the kitten.
    EXPECT_EQ(ShopScreenTexts::previewLabel(*m), "Preview: Lion, title title.ace");
}

TEST(ShopSectionTexts, OnlyRingsAndTitlesGoWithoutAnExplanation) {
    // Every slot in kShopSlots has a subtitle except ring and title.
    for (const ShopSlot slot : kShopSlots)
        EXPECT_EQ(ShopScreenTexts::subtitle(slot).has_value(), slot != ShopSlot::ring && slot != ShopSlot::title);
    EXPECT_EQ(ShopScreenTexts::subtitle(ShopSlot::fun), "Each one is used up when you use it. Hold up to 9 of each.");
    EXPECT_EQ(ShopScreenTexts::subtitle(ShopSlot::trailStyle), "With no trail color, a style is white.");
}

// ---- the preview stage ----------------------------------------------------------

ShopItem cheersItem(std::vector<std::string> everyday, std::vector<std::string> stroll, std::vector<std::string> victory) {
    // The three lists become the everyday, stroll and victory lines of the item's cheers art.
    ShopItem item = shopItem("cheers.test", ShopSlot::cheers, 10);
    item.art.cheers = ShopItem::Cheers{std::move(everyday), std::move(stroll), std::move(victory)};
    return item;
}

TEST(ShopStage, CheersCycleThroughFourLinesEvery1point3Seconds) {
    Look look = Look::standard();
    look.worn[ShopSlot::cheers] = cheersItem({"e1", "e2", "e3", "e4", "e5"}, {"s1", "s2", "s3"}, {"v1", "v2"});
    const auto lines = ShopPreviewStage::cheerLines(look, shopTestCatalog());
    using Cheer = ShopPreviewStage::Cheer;
    // Only the first two everyday lines and the first stroll and victory lines are used, and only
    // the victory line is flagged.
    ASSERT_EQ(lines, (std::vector<Cheer>{{"e1", false}, {"e2", false}, {"s1", false}, {"v1", true}}));
    const double start = 1.3 * 4000;  // a whole cycle from the reference date
    // The index is the time divided by 1.3, rounded down, modulo 4. For example, 4.0 / 1.3 is
    // about 3.08, which gives v1, and 5.3 / 1.3 is about 4.08, which wraps back to e1.
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 0.1, false), (Cheer{"e1", false}));
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 1.4, false), (Cheer{"e2", false}));
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 2.7, false), (Cheer{"s1", false}));
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 4.0, false), (Cheer{"v1", true}));
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 5.3, false), (Cheer{"e1", false}));
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, start + 4.0, true), (Cheer{"e1", false})) << "reduce motion";
    // At -0.5 the quotient rounds down to -1, which wraps to the last line.
    EXPECT_EQ(ShopPreviewStage::shownCheer(lines, -0.5, false), (Cheer{"v1", true})) << "before the reference date";

    look.worn[ShopSlot::cheers] = cheersItem({}, {}, {});
    const auto none = ShopPreviewStage::cheerLines(look, shopTestCatalog());
    EXPECT_TRUE(none.empty());
    // With no lines at all the stage shows the fallback "Nice!" at any time.
    for (double t : {0.0, 1.3, 99.9}) EXPECT_EQ(ShopPreviewStage::shownCheer(none, t, false), (Cheer{"Nice!", false}));
}

TEST(ShopStage, EachSlotShowsItsPictureAndTheRestShowTheRing) {
    using C = ShopPreviewStage::Content;
    const auto& catalog = shopTestCatalog();
    Look look = Look::standard();
    // The ring is shown when there is no slot, and for the ring, title, backdrop, celebration and
    // an empty fun slot. Both trail slots share the trail content.
    const std::pair<std::optional<ShopSlot>, C> table[] = {
        {std::nullopt, C::ring},        {ShopSlot::ring, C::ring},          {ShopSlot::title, C::ring},
        {ShopSlot::backdrop, C::ring},  {ShopSlot::celebration, C::ring},   {ShopSlot::cheers, C::cheers},
        {ShopSlot::burst, C::burst},    {ShopSlot::trailColor, C::trail},   {ShopSlot::trailStyle, C::trail},
        {ShopSlot::keypad, C::keypad},  {ShopSlot::planet, C::planet},      {ShopSlot::starmap, C::starmap},
        {ShopSlot::fun, C::ring},
    };
    for (const auto& [slot, content] : table)
        EXPECT_EQ(ShopPreviewStage::content(slot, look, catalog), content) << (slot ? rawValue(*slot) : "none");
    look.worn[ShopSlot::fun] = *catalog.item("fun.popper");
    // A fun slot shows its own picture only for a fun item like the catalog's popper. fun.mystery,
    // built by shopItem rather than taken from the catalog, falls back to the ring.
    EXPECT_EQ(ShopPreviewStage::content(ShopSlot::fun, look, catalog), C::fun);
    look.worn[ShopSlot::fun] = shopItem("fun.mystery", ShopSlot::fun, 5);
    EXPECT_EQ(ShopPreviewStage::content(ShopSlot::fun, look, catalog), C::ring);
}

TEST(ShopStage, BurstsFireEvery1point4SecondsAndTheTrailNeedsAStyleOrAColour) {
    // The count is the time divided by 1.4, rounded down: 1.39 gives 0, 1.41 gives 1 and 14.01
    // gives 10.
    EXPECT_EQ(ShopPreviewStage::burstTrigger(0.0), 0);
    EXPECT_EQ(ShopPreviewStage::burstTrigger(1.39), 0);
    EXPECT_EQ(ShopPreviewStage::burstTrigger(1.41), 1);
    EXPECT_EQ(ShopPreviewStage::burstTrigger(14.01), 10);

    // Uses the shared catalog, not the test catalog, so the real trail items are checked.
    const auto& catalog = ShopCatalog::shared();
    Look look = Look::standard();
    EXPECT_FALSE(ShopPreviewStage::trail(look, catalog).isVisible) << "both defaults: no trail";
    // Each pass wears a non-default item in one trail slot only, and the last non-default item in
    // the loop wins. A trail appears when either the colour or the style is non-default.
    for (const ShopSlot slot : {ShopSlot::trailColor, ShopSlot::trailStyle}) {
        Look one = look;
        for (const ShopItem& item : catalog.items(slot))
            if (!item.isDefault) one.worn[slot] = item;
        EXPECT_TRUE(ShopPreviewStage::trail(one, catalog).isVisible) << rawValue(slot);
    }
}

}  // namespace
}  // namespace vornabel::test
