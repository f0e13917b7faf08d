/*
 * Presents a ShopViewModel to QML as properties, a shelf list model, a tile model and per-section
 * card models. The model's change hook marks the screen dirty and flushes at once unless an action
 * has raised batch_. Each action raises batch_ around its model calls and then flushes once. A
 * flush turns the purchase and wear counters into feedback counts and rebuilds the looks and rows.
 * It emits sectionsChanged only when the section list differs, then emits changed.
 */
#include "Vornabel/Screens/Shop/ShopScreen.hpp"
#include "QuorinUI/QtText.hpp"

#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Shop/ShopCardTexts.hpp"
#include "Vornabel/Model/Shop/ShopScreenTexts.hpp"

namespace vornabel {
namespace {

using quorin::qs;


// Gives QML a string for each status kind. The return after the switch covers values outside the
// enumerators.
const char* statusName(ShopViewModel::SelectionStatus::Kind kind) {
    using K = ShopViewModel::SelectionStatus::Kind;
    switch (kind) {
        case K::price: return "price";
        case K::needMore: return "needMore";
        case K::saving: return "saving";
        case K::locked: return "locked";
        case K::full: return "full";
        case K::none: return "none";
        case K::owned: return "owned";
        case K::wearing: return "wearing";
    }
    return "none";
}

// Maps each tint to the name QML reads, with "dim" for any value outside the enumerators.
const char* tintName(ShopScreenTexts::StateLine::Tint tint) {
    switch (tint) {
        case ShopScreenTexts::StateLine::Tint::gold: return "gold";
        case ShopScreenTexts::StateLine::Tint::mint: return "mint";
        case ShopScreenTexts::StateLine::Tint::dim: return "dim";
    }
    return "dim";
}

// Plays through the shared VLSounds player only when the caller passed no playSound of its own.
ShopServices withAppServices(ShopServices services) {
    if (!services.playSound) services.playSound = [](Sound sound) { VLSounds::shared().play(sound); };
    return services;
}

// Holds the keys every section shares; a missing subtitle becomes an empty string, so QML always
// reads text.
QVariantMap heading(const char* kind, std::string_view title, const std::optional<std::string>& subtitle) {
    return {{"kind", kind}, {"title", qs(title)}, {"subtitle", qs(subtitle.value_or(""))}};
}

}  // namespace

// Members are built in declaration order, so model_ exists before the hook is set and before
// rebuild reads it.
ShopScreen::ShopScreen(const Profile& profile, ShopShelf shelf, const std::optional<std::string>& focusItemID,
                       const ScreenContext& context, ShopServices services, QObject* parent)
    : QObject(parent),
      context_(context),
      model_(std::make_unique<ShopViewModel>(profile, shelf, focusItemID, withAppServices(std::move(services)))),
      shelves_(new RowListModel({"shelf", "lockedLevel"}, "shelf", this)),
      tiles_(new RowListModel({"explorer", "shineLevel", "isWorn", "isSelected"}, "explorer", this)) {
    // Inside a batch only the dirty mark is set, and the closing flush does the work once.
    model_->setOnChange([this] {
        dirty_ = true;
        if (batch_ == 0) flush();
    });
    // Fills the properties before the page reads them; no signal is emitted, since nothing is
    // connected yet.
    rebuild();
}

// model_ is destroyed after this body, so the hook is cleared to keep the model from calling into
// this screen while it is torn down.
ShopScreen::~ShopScreen() { model_->setOnChange(nullptr); }

// Many fields change during one action; the page hears of them once, at the end.
void ShopScreen::flush() {
    // A flush with no change since the last one emits nothing.
    if (!dirty_) return;
    dirty_ = false;
    // A success after a purchase, a selection tick after a wear.
    if (model_->purchaseCount() != seenPurchases_) ++successFeedbacks_;
    if (model_->wearCount() != seenWears_) ++selectionFeedbacks_;
    seenPurchases_ = model_->purchaseCount();
    seenWears_ = model_->wearCount();
    // The card and tile entries are the same model pointers from one rebuild to the next. So the
    // list compares equal unless the shelf, headings or lock levels changed.
    const QVariantList before = sections_;
    rebuild();
    if (sections_ != before) emit sectionsChanged();
    emit changed();
}

void ShopScreen::rebuild() {
    look_ = LookValue(model_->look());
    previewLook_ = LookValue(model_->previewLook());

    const ShopViewModel& m = *model_;
    QVariantList shelfRows;
    // One row per shelf in orderedShelves order; lockedLevel is 0 when the shelf is open.
    for (const ShopShelf shelf : orderedShelves()) {
        const auto locked = m.lockedLevel(shelf);
        shelfRows << QVariantMap{{"shelf", static_cast<int>(shelf)}, {"lockedLevel", locked ? static_cast<int>(*locked) : 0}};
    }
    shelves_->setRows(shelfRows);

    QVariantList list;
    const ShopShelf current = m.shelf();
    const auto shelfSlots = slotsOf(current);
    const auto locked = m.lockedLevel(current);
    auto slotSection = [&](ShopSlot slot) {
        QVariantMap section = heading("slot", title(slot), ShopScreenTexts::subtitle(slot));
        section["slot"] = qs(rawValue(slot));
        section["isFun"] = slot == ShopSlot::fun;
        // Only the shelf's first slot section carries the lock level. For example, a shelf locked
        // at 3 with slots [a, b] gives a 3 and b 0; a shelf with no slots gives it to none.
        const bool isFirst = !shelfSlots.empty() && shelfSlots.front() == slot;
        section["lockedLevel"] = isFirst && locked ? static_cast<int>(*locked) : 0;
        // The card model is keyed by the slot's raw text, so each slot reuses its model across
        // rebuilds.
        section["cards"] = QVariant::fromValue(cards(section["slot"].toString(), slot));
        return section;
    };
    // The explorer shelf has its own layout: the explorer tiles, the ring slot, the titles and a
    // Shine heading with no cards. The Shine card's data comes from the shineCard property
    // instead.
    if (current != ShopShelf::explorer) {
        for (const ShopSlot slot : shelfSlots) list << slotSection(slot);
    } else {
        QVariantMap explorers = heading("explorers", "Explorers", std::string("Every explorer is free."));
        QList<QVariantMap> tiles;
        for (const AvatarKind kind : allAvatarKinds()) tiles << tileRow(kind);
        // tiles_ is reused, so its rows update in place rather than being replaced.
        tiles_->setRows(tiles);
        explorers["tiles"] = QVariant::fromValue(tiles_);
        list << explorers << slotSection(ShopSlot::ring);

        QVariantMap titles = heading("titles", "Titles", std::string("Shown under your name."));
        // Titles are stored under the key "titles" in cards_.
        titles["cards"] = QVariant::fromValue(cards(QStringLiteral("titles"), ShopSlot::title));
        list << titles;
        list << heading("shine", "Shine",
                        std::string("Shine belongs to the explorer it is bought for, and it never runs out of levels."));
    }
    sections_ = list;
}

RowListModel* ShopScreen::cards(const QString& section, ShopSlot slot) {
    // A reference into the hash, so a model made here stays stored for the next rebuild; this
    // screen is its parent and owner.
    RowListModel*& cards = cards_[section];
    if (!cards) cards = new RowListModel({"itemId", "stateKind", "stateValue", "held", "isSelected"}, "itemId", this);
    QList<QVariantMap> rows;
    // One row per catalog item in the slot, keyed by itemId.
    for (const ShopItem& item : model_->catalog().items(slot)) rows << cardRow(item);
    cards->setRows(rows);
    return cards;
}

QVariantMap ShopScreen::cardRow(const ShopItem& item) const {
    const auto state = model_->itemState(item);
    return {{"itemId", qs(item.id)},
            {"stateKind", static_cast<int>(state.kind)},
            {"stateValue", static_cast<qint64>(state.value)},
            {"held", item.isExpendable ? static_cast<int>(model_->wallet().held(item.id)) : 0},
            {"isSelected", model_->isSelected(ShopViewModel::Selection::forItem(item))}};
}

QVariantMap ShopScreen::tileRow(AvatarKind explorer) const {
    return {{"explorer", qs(rawValue(explorer))},
            {"shineLevel", static_cast<int>(model_->wallet().shineLevel("shine." + std::string(rawValue(explorer))))},
            {"isWorn", explorer == model_->wornExplorer()},
            {"isSelected", model_->isSelected(ShopViewModel::Selection::forExplorer(explorer))}};
}

QVariantMap ShopScreen::shineCard() const {
    const auto state = model_->shineState();
    return {{"explorer", qs(rawValue(model_->wornExplorer()))},
            {"level", static_cast<int>(model_->shineOffer().level - 1)},
            {"price", static_cast<int>(model_->shinePrice())},
            {"stateKind", static_cast<int>(state.kind)},
            {"stateValue", static_cast<int>(state.value)},
            {"isSelected", model_->isSelected(ShopViewModel::Selection::shine())}};
}

QString ShopScreen::previewSlot() const {
    const auto slot = model_->previewSlot();
    // An empty string stands for no preview slot.
    return slot ? qs(rawValue(*slot)) : QString();
}

QString ShopScreen::backdropItemId() const {
    return qs(previewLook_.look().item(ShopSlot::backdrop, model_->catalog()).id);
}

QString ShopScreen::shownName() const { return QString::fromStdString(ShopScreenTexts::shownName(model_->profile())); }

QString ShopScreen::previewTitle() const { return QString::fromStdString(previewLook_.look().title().value_or("")); }

QString ShopScreen::previewLabel() const { return QString::fromStdString(ShopScreenTexts::previewLabel(*model_)); }

QString ShopScreen::selectionName() const { return QString::fromStdString(ShopScreenTexts::selectionName(*model_)); }

int ShopScreen::selectionSparkles() const {
    const auto tier = model_->selectionTier();
    // 0 when the selection has no price tier.
    return tier ? ShopCardTexts::sparkleCount(*tier) : 0;
}

QString ShopScreen::recentPurchase() const { return QString::fromStdString(model_->recentPurchase().value_or("")); }

QString ShopScreen::status() const { return QString::fromLatin1(statusName(model_->selectionStatus().kind)); }

QVariantMap ShopScreen::stateLine() const {
    // The texts are formatted for the user's locale name.
    const auto line = ShopScreenTexts::stateLine(*model_, userLocaleName());
    return {{"showsCoins", line.showsCoins},
            {"coins", static_cast<qint64>(line.coins)},
            {"held", QString::fromStdString(line.held)},
            {"text", QString::fromStdString(line.text)},
            {"tint", tintName(line.tint)}};
}

QString ShopScreen::actionText() const {
    return QString::fromStdString(ShopScreenTexts::actionText(*model_, userLocaleName()));
}

// Not batched, so any change the model reports flushes at once.
void ShopScreen::setIsConfirmingPurchase(bool confirming) { model_->setIsConfirmingPurchase(confirming); }

QString ShopScreen::alertTitle() const {
    return QString::fromStdString(ShopScreenTexts::alertTitle(*model_, userLocaleName()));
}

QString ShopScreen::alertMessage() const {
    return QString::fromStdString(ShopScreenTexts::alertMessage(*model_, userLocaleName()));
}

QString ShopScreen::celebrationItemId() const {
    const auto& selection = model_->selection();
    // Empty unless the selection is an item in the celebration slot that CelebrationLook::from
    // accepts.
    if (!selection || selection->kind != ShopViewModel::Selection::Kind::item ||
        selection->item.slot != ShopSlot::celebration || !CelebrationLook::from(selection->item))
        return {};
    return qs(selection->item.id);
}

QString ShopScreen::wornExplorer() const { return qs(rawValue(model_->wornExplorer())); }

QString ShopScreen::focusTarget() const {
    const auto& focus = model_->focusItemID();
    if (!focus) return {};
    constexpr std::string_view kShine = "shine.";
    // "shine." followed by a known explorer maps to the Shine card. With an unknown explorer the
    // raw id is returned as is.
    if (focus->starts_with(kShine) && avatarKindFromRaw(std::string_view(*focus).substr(kShine.size())))
        return QStringLiteral("shop.shine");
    return QString::fromStdString(*focus);
}

// ---- actions ------------------------------------------------------------------

void ShopScreen::appeared() {
    // The router and the load are batched, so they produce one flush. Without a store only the
    // router is set, but the flush still runs.
    ++batch_;
    model_->setRouter(context_.router);
    if (context_.store) model_->load(*context_.store);
    --batch_;
    flush();
}

void ShopScreen::close() {
    // Without a router, closing does nothing.
    if (auto* router = model_->router()) router->closeShop();
}

void ShopScreen::showShelf(int shelf) {
    // The index is the shelf's enum value, the same number the shelf rows carry. Out-of-range
    // values are ignored.
    if (shelf < 0 || shelf >= static_cast<int>(orderedShelves().size())) return;
    model_->showShelf(static_cast<ShopShelf>(shelf));
}

void ShopScreen::selectExplorer(const QString& explorer) {
    // Unknown explorer text is ignored.
    if (const auto kind = avatarKindFromRaw(explorer.toStdString()))
        model_->select(ShopViewModel::Selection::forExplorer(*kind));
}

void ShopScreen::selectItem(const QString& itemId) {
    // Ids missing from the catalog are ignored.
    if (const ShopItem* item = model_->catalog().item(itemId.toStdString()))
        model_->select(ShopViewModel::Selection::forItem(*item));
}

void ShopScreen::selectShine() { model_->select(ShopViewModel::Selection::shine()); }

void ShopScreen::performPrimaryAction() {
    // Without a store nothing happens and nothing is flushed.
    if (!context_.store) return;
    ++batch_;
    model_->performPrimaryAction(*context_.store);
    --batch_;
    flush();
}

void ShopScreen::confirmPurchase() {
    ++batch_;
    // The question is closed before the purchase, inside the same batch. Without a store it closes
    // without buying.
    model_->setIsConfirmingPurchase(false);
    if (context_.store) model_->confirmPurchase(*context_.store);
    --batch_;
    flush();
}

void ShopScreen::cancelPurchase() {
    ++batch_;
    model_->setIsConfirmingPurchase(false);
    // Clearing the pending purchase as well keeps a later confirm from buying the dropped item.
    model_->setPendingPurchase(std::nullopt);
    --batch_;
    flush();
}

}  // namespace vornabel
