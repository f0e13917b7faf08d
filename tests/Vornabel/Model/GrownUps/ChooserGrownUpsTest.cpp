/*
 * Tests the grown-ups menu opened from the chooser. It checks which tiles appear for the two
 * flags, and each destination's title, case name, description, symbol and whether it leaves the
 * game. It also checks how presses and back steps move between the grid and an open page.
 * ChooserGrownUpsMenu holds the open page: a press either opens a page inside the menu or returns
 * an effect for the caller. Back closes an open page first and returns close only from the grid.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/GrownUps/ChooserGrownUps.hpp"

namespace vornabel {
namespace {

using D = ChooserGrownUpsDestination;
using Effect = ChooserGrownUpsMenu::Effect;

// Account, support and sounds always appear in that order. showsOurApps adds ourApps after them,
// and showsLinks adds website then share at the end.
TEST(ChooserGrownUps, TilesFollowTheReviewAndReleaseFlagsInTheirOrder) {
    struct Case {
        bool showsLinks;
        bool showsOurApps;
        std::vector<D> tiles;
    };
    const std::vector<Case> cases = {
        {true, true, {D::account, D::support, D::sounds, D::ourApps, D::website, D::share}},
        {true, false, {D::account, D::support, D::sounds, D::website, D::share}},
        {false, true, {D::account, D::support, D::sounds, D::ourApps}},
        {false, false, {D::account, D::support, D::sounds}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooserGrownUpsMenu::visibleEntries(c.showsLinks, c.showsOurApps), c.tiles)
            << c.showsLinks << c.showsOurApps;
}

TEST(ChooserGrownUps, TitlesNamesAndTextsOfEveryTile) {
    // Each tuple gives a destination, its title (also its raw value), its case name, its
    // description with the given host filled in, and whether it leaves the game.
    const std::vector<std::tuple<D, const char*, const char*, const char*, bool>> tiles = {
        {D::account, "Account and access", "account", "Sign in and manage access.", false},
        {D::support, "Support", "support", "Save diagnostic logs and send a report.", false},
        {D::sounds, "Sounds", "sounds", "Turn sounds on or off for this device.", false},
        {D::ourApps, "Our Apps", "ourApps", "See the other Vornabel apps.", false},
        {D::website, "Website", "website", "Open vornabel.example.", true},
        {D::share, "Share", "share", "Share Vornabel.", true},
    };
    for (const auto& [d, title, name, description, leaves] : tiles) {
        EXPECT_EQ(rawValue(d), title);
        EXPECT_EQ(chooserGrownUpsDestination(title), d);
        EXPECT_EQ(caseName(d), name);
        EXPECT_EQ(chooserGrownUpsDestinationNamed(name), d);
        EXPECT_EQ(tileDescription(d, "vornabel.example"), description);
        EXPECT_EQ(leavesGame(d), leaves) << title;
        EXPECT_FALSE(symbolName(d).empty());
    }
    // Lookup by title and lookup by case name are separate: the menu's own title, or a title
    // passed to the name lookup, finds nothing.
    EXPECT_EQ(chooserGrownUpsDestination("Grown-ups"), std::nullopt);
    EXPECT_EQ(chooserGrownUpsDestinationNamed("Account and access"), std::nullopt);
}

TEST(ChooserGrownUps, PagesOpenInsideAndBackLeavesOneStepAtATime) {
    ChooserGrownUpsMenu menu;
    EXPECT_EQ(menu.title(), "Grown-ups");
    EXPECT_EQ(menu.backAccessibilityLabel(), "Back");

    // Support opens as a page inside the menu, so the press returns no effect while the title and
    // back label change.
    EXPECT_EQ(menu.press(D::support), Effect::none);
    EXPECT_EQ(menu.page(), D::support);
    EXPECT_EQ(menu.title(), "Support");
    EXPECT_EQ(menu.backAccessibilityLabel(), "Back to Grown-ups");
    // The support page's account action leaves without closing the page.
    EXPECT_EQ(menu.press(D::account), Effect::openAccount);
    EXPECT_EQ(menu.page(), D::support);

    // The first back closes the page; the second, from the grid, asks the caller to close the
    // menu.
    EXPECT_EQ(menu.back(), Effect::none);
    EXPECT_EQ(menu.page(), std::nullopt);
    EXPECT_EQ(menu.title(), "Grown-ups");
    EXPECT_EQ(menu.backAccessibilityLabel(), "Back");
    EXPECT_EQ(menu.back(), Effect::close);

    EXPECT_EQ(menu.press(D::sounds), Effect::none);
    EXPECT_EQ(menu.title(), "Sounds");
    // reset drops the open page without any effect.
    menu.reset();
    EXPECT_EQ(menu.page(), std::nullopt);

    // These three tiles never open a page; they only return their effects.
    EXPECT_EQ(menu.press(D::ourApps), Effect::openOurApps);
    EXPECT_EQ(menu.press(D::website), Effect::openWebsite);
    EXPECT_EQ(menu.press(D::share), Effect::share);
    EXPECT_EQ(menu.page(), std::nullopt);
}

}  // namespace
}  // namespace vornabel
