/*
 * Turns the shop view model's selection, status and pending purchase into the words the shop
 * screen shows. stateLine and actionText both switch on model.selectionStatus(), so the line under
 * the selection and the main button always describe the same status. selectionPrice supplies the
 * price text those lines quote. shineName and offerName give a Shine level one wording in both the
 * selection name and the purchase question.
 */
#include "Vornabel/Model/Shop/ShopScreenTexts.hpp"

#include <algorithm>

#include "Vornabel/Model/Shell/CoinText.hpp"

namespace vornabel::ShopScreenTexts {
namespace {

using Status = ShopViewModel::SelectionStatus::Kind;

// Shared by the selection name and the purchase question, so level 3 reads "Shine ★ 3" in both.
std::string shineName(std::int64_t level) { return "Shine ★ " + std::to_string(level); }

std::string offerName(const ShopKeeper::Offer& offer) {
    return offer.kind == ShopKeeper::Offer::Kind::shine ? shineName(offer.level) : offer.item.displayName();
}

}  // namespace

std::string shownName(const Profile& profile) { return profile.name.empty() ? "Explorer" : profile.name; }

std::string selectionName(const ShopViewModel& model) {
    const auto& selection = model.selection();
    if (!selection) return {};
    switch (selection->kind) {
        case ShopViewModel::Selection::Kind::explorer: return displayName(selection->explorer);
        case ShopViewModel::Selection::Kind::item: return selection->item.displayName();
        // A Shine selection takes its level from the model's current Shine offer, not from the
        // selection.
        case ShopViewModel::Selection::Kind::shine: return shineName(model.shineOffer().level);
    }
    return {};
}

std::int64_t selectionPrice(const ShopViewModel& model) {
    const auto& selection = model.selection();
    if (!selection) return 0;
    switch (selection->kind) {
        case ShopViewModel::Selection::Kind::explorer: return 0;
        case ShopViewModel::Selection::Kind::item: return selection->item.price;
        case ShopViewModel::Selection::Kind::shine: return model.shinePrice();
    }
    return 0;
}

// The price text is built for every status, but only needMore, locked and full use it; a price
// status puts status.value in the coin amount instead.
StateLine stateLine(const ShopViewModel& model, std::string_view localeName) {
    const auto status = model.selectionStatus();
    const auto held = model.selectionHeld();
    const std::string price = coinText(selectionPrice(model), false, localeName);
    StateLine line;
    switch (status.kind) {
        case Status::price:
            line.showsCoins = true;
            line.coins = status.value;
            line.tint = StateLine::Tint::gold;
            // Here the held count is shown whenever the model gives one, even 0, while the
            // needMore branch below adds it only from 1 up.
            if (held) line.held = "· " + std::to_string(*held) + " held";
            break;
        case Status::needMore:
            // status.value is the shortfall, grouped for the locale and placed after the formatted
            // price.
            line.text = price + " · need " + groupedNumber(status.value, localeName) + " more";
            if (held && *held >= 1) line.text += " · " + std::to_string(*held) + " held";
            break;
        case Status::saving:
            // Saving shares the gold tint of an offered price; needMore and locked keep the
            // default dim tint.
            line.text = "Saving for this · need " + groupedNumber(status.value, localeName) + " more";
            line.tint = StateLine::Tint::gold;
            break;
        case Status::locked: line.text = price + " · try it on now"; break;
        case Status::full:
            // For a full status the value is the count held, not a price.
            line.text = price + " · " + std::to_string(status.value) + " held";
            line.tint = StateLine::Tint::mint;
            break;
        case Status::owned:
        case Status::wearing:
            // An owned or worn explorer reads "Free", and any other owned or worn selection reads
            // "Yours to wear".
            line.text = model.selection()->kind == ShopViewModel::Selection::Kind::explorer ? "Free" : "Yours to wear";
            break;
        case Status::none: break;
    }
    return line;
}

std::string actionText(const ShopViewModel& model, std::string_view localeName) {
    const auto status = model.selectionStatus();
    switch (status.kind) {
        // Unlike the state line, the button groups status.value as a plain number rather than
        // formatting it as a coin amount.
        case Status::price: return "Buy for " + groupedNumber(status.value, localeName);
        case Status::needMore: return "Save for this";
        case Status::saving: return "Stop saving";
        // For a locked status the value is the level that opens the selection.
        case Status::locked: return "Opens at Level " + std::to_string(status.value);
        case Status::full: return "That’s the most!";
        case Status::wearing: return "Wearing";
        case Status::owned: return "Wear";
        case Status::none: return {};
    }
    return {};
}

std::string alertTitle(const ShopViewModel& model, std::string_view localeName) {
    const auto& pending = model.pendingPurchase();
    if (!pending) return "Buy?";
    return "Buy " + offerName(pending->offer) + " for " + coinText(pending->price, false, localeName) + "?";
}

std::string alertMessage(const ShopViewModel& model, std::string_view localeName) {
    const std::int64_t price = model.pendingPurchase() ? model.pendingPurchase()->price : 0;
    // Clamped at zero so a price above the balance never reads as a negative amount. With no
    // pending purchase the price counts as 0, so the message quotes the whole balance.
    const std::int64_t left = std::max<std::int64_t>(model.wallet().balance() - price, 0);
    return "You’ll have " + coinText(left, false, localeName) + " left.";
}

std::string previewLabel(const ShopViewModel& model) {
    const Look look = model.previewLook();
    std::vector<std::string> parts;
    parts.push_back(displayName(look.explorer));
    // The default ring is left out, so a plain look names the explorer without a ring.
    if (const ShopItem& ring = look.item(ShopSlot::ring, model.catalog()); !ring.isDefault)
        parts.push_back(ring.displayName());
    if (const auto title = look.title()) parts.push_back("title " + *title);
    // Shine level 0 means no Shine and is left out of the label.
    if (look.shineLevel >= 1) parts.push_back("Shine " + std::to_string(look.shineLevel));
    const auto& selection = model.selection();
    // An item selected from any shelf except the explorer's is added after the worn look, because
    // the ring and title are already named above. An expendable also gets the wallet's held count.
    if (selection && selection->kind == ShopViewModel::Selection::Kind::item &&
        shelf(selection->item.slot) != ShopShelf::explorer) {
        parts.push_back(selection->item.displayName());
        if (selection->item.isExpendable)
            parts.push_back(std::to_string(model.wallet().held(selection->item.id)) + " held");
    }
    std::string label = "Preview: ";
    // The separator goes only between parts: ["Lion", "Neon ring"] gives "Preview: Lion, Neon
    // ring".
    for (std::size_t i = 0; i < parts.size(); ++i) label += (i ? ", " : "") + parts[i];
    return label;
}

std::optional<std::string> subtitle(ShopSlot slot) {
    switch (slot) {
        case ShopSlot::ring:
        case ShopSlot::title: return std::nullopt;
        case ShopSlot::cheers: return "What your explorer shouts on a right answer.";
        case ShopSlot::burst: return "Flies out of every right answer.";
        case ShopSlot::planet: return "Waits at the end of your flight path.";
        case ShopSlot::keypad: return "Your number keys. They show on iPhone and iPad.";
        case ShopSlot::trailColor: return "Follows your explorer on every right answer.";
        case ShopSlot::trailStyle: return "With no trail color, a style is white.";
        case ShopSlot::backdrop: return "Behind every screen of yours.";
        case ShopSlot::starmap: return "How your mastered stars look.";
        case ShopSlot::celebration: return "Every 5 in a row, and when a mission ends.";
        case ShopSlot::fun:
            // The held limit is read from ShopKeeper::kMostHeld rather than written into the text.
            return "Each one is used up when you use it. Hold up to " + std::to_string(ShopKeeper::kMostHeld) +
                   " of each.";
    }
    return std::nullopt;
}

}  // namespace vornabel::ShopScreenTexts
