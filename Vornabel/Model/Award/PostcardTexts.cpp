/*
 * Composes postcard text. explorerPart names the explorer with or without "the".
 * accessibilityDescription joins the date, explorer, stars, coins and questions into one spoken
 * sentence. sample fills a postcard from a look for preview.
 */
#include "Vornabel/Model/Award/PostcardTexts.hpp"

#include <algorithm>

#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"

namespace vornabel::PostcardTexts {

std::string explorerPart(std::string_view explorerText) {
    // An unknown raw explorer value is described as the astronaut.
    const AvatarKind kind = avatarKindFromRaw(explorerText).value_or(AvatarKind::astronaut);
    const std::string name = displayName(kind);
    // These three kinds are named after persons, so they get no article.
    const bool isPerson = kind == AvatarKind::marlowen || kind == AvatarKind::yulebard || kind == AvatarKind::presswick;
    return isPerson ? name : "the " + name;
}

std::string questionsText(std::int64_t questions) { return std::to_string(questions) + " questions"; }

std::string accessibilityDescription(const Postcard& postcard, std::string_view localeName, std::string_view timeZone) {
    std::string parts = explorerPart(postcard.explorer);
    parts += ", " + std::to_string(postcard.stars) + " of 3 stars";
    // Coins and questions below 1 are left out. Two stars, 0 coins and 12 questions end in "…, 2
    // of 3 stars, 12 questions."
    if (postcard.coins >= 1) parts += ", " + coinText(postcard.coins, false, localeName);
    if (postcard.questions >= 1) parts += ", " + questionsText(postcard.questions);
    return "Postcard from " + longDateText(postcard.date, localeName, timeZone) + ": " + parts + ".";
}

std::string accessibilityDescription(const Postcard& postcard) {
    return accessibilityDescription(postcard, userLocaleName());
}

Postcard sample(const Look& look, quorin::Date now, const ShopCatalog& catalog) {
    auto wornId = [&](ShopSlot slot) -> std::optional<std::string> {
        const ShopItem& item = look.item(slot, catalog);
        // A slot's default item is stored as none rather than by its id.
        if (item.isDefault) return std::nullopt;
        return item.id;
    };
    Postcard card;
    card.date = now;
    card.taken = now;
    card.stars = 3;
    card.coins = 0;
    card.questions = 30;
    card.explorer = std::string(rawValue(look.explorer));
    // A negative shine level is shown as 0.
    card.shineLevel = std::max<std::int64_t>(look.shineLevel, 0);
    card.ring = wornId(ShopSlot::ring);
    card.title = wornId(ShopSlot::title);
    card.backdrop = wornId(ShopSlot::backdrop);
    return card;
}

}  // namespace vornabel::PostcardTexts
