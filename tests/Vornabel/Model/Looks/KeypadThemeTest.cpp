#include <gtest/gtest.h>

#include "Vornabel/Model/Looks/BackdropLook.hpp"
#include "Vornabel/Model/Looks/KeypadTheme.hpp"
#include "Vornabel/Model/Looks/LookColors.hpp"
#include "support/core/ArtItems.hpp"

using namespace vornabel;
using vornabel::test::artItem;
using vornabel::test::hex;

namespace {

const ShopItem deepSpace = artItem("backdrop.deep", ShopSlot::backdrop, "deepspace",
                                   {{"#0B1030", "#1B1650", "#7C5CFF", "#FF8A3D"}}, true);

}  // namespace

TEST(KeypadTheme, AColouredItemGivesSolidKeys) {
    const ShopColor mint = hex("#4DE3C1");
    const KeypadTheme starry = KeypadTheme::make(artItem("k", ShopSlot::keypad, "starry", {{"#4DE3C1"}}), deepSpace);
    EXPECT_FALSE(starry.isGlass);
    EXPECT_EQ(starry.face, mint);
    EXPECT_EQ(starry.pressedFace, mix(mint, kBlack, 0.2));
    EXPECT_EQ(starry.disabledFace, mix(mint, nightColor(), 0.3));
    EXPECT_EQ(starry.cornerSymbol, "star.fill");
    EXPECT_EQ(starry.digits, hex("#F6F3FF"));
    ShopItem withSymbol = artItem("k", ShopSlot::keypad, "starry", {{"#4DE3C1"}});
    withSymbol.art.symbol = "heart.fill";
    EXPECT_EQ(KeypadTheme::make(withSymbol, deepSpace).cornerSymbol, "heart.fill");
    // Without a style the keys are solid too, without a corner symbol.
    const KeypadTheme plain = KeypadTheme::make(artItem("k", ShopSlot::keypad, std::nullopt, {{"#4DE3C1"}}), deepSpace);
    EXPECT_FALSE(plain.isGlass);
    EXPECT_FALSE(plain.cornerSymbol);
}

TEST(KeypadTheme, GlassKeysFollowTheBackdropBehindThem) {
    const ShopColor b = mix(hex("#1B1650"), hex("#FF8A3D"), 0.28);
    for (const ShopItem& item : {artItem("k", ShopSlot::keypad, "glass", {{"#4DE3C1"}}),
                                 artItem("k", ShopSlot::keypad, std::nullopt, std::nullopt, true)}) {
        const KeypadTheme theme = KeypadTheme::make(item, deepSpace);
        EXPECT_TRUE(theme.isGlass);
        EXPECT_EQ(theme.face, mix(b, kWhite, 0.08));
        EXPECT_EQ(theme.pressedFace, mix(b, kWhite, 0.2));
        EXPECT_EQ(theme.disabledFace, mix(b, kWhite, 0.04));
        EXPECT_FALSE(theme.cornerSymbol);
    }
    // A backdrop item without a look gives the standard backdrop's colour.
    const KeypadTheme fallback = KeypadTheme::make(artItem("k", ShopSlot::keypad, "glass"),
                                                   artItem("b", ShopSlot::backdrop, "unknown"));
    EXPECT_EQ(fallback.face, mix(BackdropLook::standard().keypadBackColor(), kWhite, 0.08));
}

namespace {

// The ink is the most faded of the steps 40 %, 35 % … 0 % toward the background that still reads at 4.5.
void expectMostFadedReadableStep(const ShopColor& color, const ShopColor& background, const ShopColor& ink) {
    for (int k = 8; k >= 0; --k) {
        const ShopColor candidate = mix(color, background, k * 0.05);
        if (KeypadTheme::contrast(candidate, background) >= 4.5) {
            EXPECT_EQ(ink, candidate) << "step " << k;
            return;
        }
    }
    EXPECT_EQ(ink, color);
}

}  // namespace

TEST(KeypadTheme, DisabledDigitsFadeOnlyAsFarAsTheyStayReadable) {
    // A black label on a black solid key: nothing reaches 4.5, so the label stays black.
    ShopItem black = artItem("k", ShopSlot::keypad, "solid", {{"#000000"}});
    black.art.textColor = "#000000";
    EXPECT_EQ(KeypadTheme::make(black, deepSpace).disabledDigits, kBlack);

    // The light label on a dark night key fades the full 40 %.
    ShopItem night = artItem("k", ShopSlot::keypad, "solid", {{"#0B1030"}});
    const KeypadTheme dark = KeypadTheme::make(night, deepSpace);
    EXPECT_EQ(dark.disabledDigits, mix(hex("#F6F3FF"), dark.disabledFace, 0.4));

    // On the glass over deep space, and for a mid grey on white, the first step that still reads.
    const KeypadTheme glass = KeypadTheme::make(artItem("k", ShopSlot::keypad, "glass"), deepSpace);
    expectMostFadedReadableStep(hex("#F6F3FF"), glass.disabledFace, glass.disabledDigits);
    EXPECT_NE(glass.disabledDigits, hex("#F6F3FF"));
    const ShopColor grey{0.35, 0.35, 0.35};
    const ShopColor ink = KeypadTheme::readableInk(grey, kWhite);
    expectMostFadedReadableStep(grey, kWhite, ink);
    EXPECT_NE(ink, grey);

    // An unparseable text colour gives the default light label.
    ShopItem odd = artItem("k", ShopSlot::keypad, "solid", {{"#4DE3C1"}});
    odd.art.textColor = "white";
    EXPECT_EQ(KeypadTheme::make(odd, deepSpace).digits, hex("#F6F3FF"));
}

TEST(KeypadTheme, ContrastFollowsTheWcagRule) {
    EXPECT_NEAR(KeypadTheme::contrast(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(KeypadTheme::contrast(kWhite, kWhite), 1.0, 1e-12);
    EXPECT_NEAR(KeypadTheme::contrast({0.5, 0.5, 0.5}, kWhite), 1.05 / (0.21404114048223255 + 0.05), 1e-9);
}
