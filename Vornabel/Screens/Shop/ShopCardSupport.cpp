/*
 * Gives QML one singleton of lookup helpers for shop cards. Each call finds an item by id in the
 * shared catalog and converts model texts, colours, looks and layouts to Qt types. QML passes item
 * states as a kind number plus a value, and passes looks as LookValue variants; anything else
 * reads as the standard look. Unknown ids give empty text, zero, empty lists, the dot picture or
 * standard looks, so cards can ask about any id.
 */
#include "Vornabel/Screens/Shop/ShopCardSupport.hpp"
#include "QuorinUI/QtText.hpp"

#include <QQmlEngine>

#include "Vornabel/Art/Support/ShopColorArt.hpp"
#include "Vornabel/Model/Looks/CelebrationLook.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Looks/TrailLook.hpp"
#include "Vornabel/Model/Shop/ShopCardTexts.hpp"
#include "Vornabel/Model/Shop/ShopSwatchRules.hpp"

namespace vornabel {

namespace {

using quorin::qs;

const ShopCatalog& catalog() { return ShopCatalog::shared(); }

const ShopItem* find(const QString& id) { return catalog().item(id.toStdString()); }

ShopKeeper::ItemState stateOf(int kind, qint64 value) {
    using K = ShopKeeper::ItemState::Kind;
    // Kind numbers 0 to 5 map onto ItemState::Kind in declaration order, and anything outside that
    // range reads as owned; for example, 7 with value 3 gives owned with value 3.
    const K k = kind >= 0 && kind <= 5 ? static_cast<K>(kind) : K::owned;
    return ShopKeeper::ItemState{k, value};
}

// Unknown explorer text reads as the astronaut.
AvatarKind explorerOf(const QString& text) { return avatarKindFromRaw(text.toStdString()).value_or(AvatarKind::astronaut); }


QVariantList piecesOf(const BurstLook& look, double size) {
    // One map per piece of the burst layout at the given size. Kind and symbol are the same for
    // every piece, while the colour is picked by the piece's colour index, or white when the look
    // has no colours.
    QVariantList out;
    for (const auto& p : ShopSwatchRules::burstLayout(look, size)) {
        out.push_back(QVariantMap{{"dx", p.dx},
                                  {"dy", p.dy},
                                  {"heading", p.headingDegrees},
                                  {"rotation", p.rotationDegrees},
                                  {"size", p.size},
                                  {"kind", int(look.style.kind)},
                                  {"symbol", qs(look.style.symbol)},
                                  {"color", look.colors.empty() ? QColor(Qt::white) : toQColor(look.colors[p.colorIndex])}});
    }
    return out;
}

}  // namespace

// A fresh instance for each engine that asks; the engine arguments are not needed.
ShopCardSupport* ShopCardSupport::create(QQmlEngine*, QJSEngine*) { return new ShopCardSupport; }

bool ShopCardSupport::hasItem(const QString& itemId) const { return find(itemId) != nullptr; }

QString ShopCardSupport::itemName(const QString& itemId) const {
    const ShopItem* item = find(itemId);
    return item ? qs(item->name) : QString();
}

qint64 ShopCardSupport::itemPrice(const QString& itemId) const {
    const ShopItem* item = find(itemId);
    return item ? item->price : 0;
}

bool ShopCardSupport::isDefault(const QString& itemId) const {
    const ShopItem* item = find(itemId);
    return item && item->isDefault;
}

Look ShopCardSupport::lookFrom(const QVariant& value) {
    // Only a LookValue variant counts; any other variant, including an empty one, gives the
    // standard look.
    if (value.metaType() == QMetaType::fromType<LookValue>()) return value.value<LookValue>().look();
    return Look::standard();
}

QString ShopCardSupport::swatchPicture(const QString& itemId, const QVariant& look) const {
    const ShopItem* item = find(itemId);
    if (!item) return QStringLiteral("dot");
    return QString::fromLatin1(ShopSwatchRules::pictureName(ShopSwatchRules::picture(*item, lookFrom(look), catalog())));
}

QString ShopCardSupport::titleText(const QString& itemId) const {
    const ShopItem* item = find(itemId);
    return item ? qs(ShopSwatchRules::titleText(*item)) : QString();
}

QVariantList ShopCardSupport::itemColors(const QString& itemId) const {
    QVariantList out;
    for (const auto& c : catalog().color(itemId.toStdString())) out.push_back(toQColor(c));
    return out;
}

QVariantList ShopCardSupport::artColors(const QString& itemId) const {
    QVariantList out;
    if (const ShopItem* item = find(itemId))
        for (const auto& c : item->art.palette()) out.push_back(toQColor(c));
    return out;
}

QString ShopCardSupport::firstCheer(const QString& itemId) const {
    const ShopItem* item = find(itemId);
    // Empty when the item has no cheers or no everyday cheer.
    if (!item || !item->art.cheers || item->art.cheers->everyday.empty()) return {};
    return qs(item->art.cheers->everyday.front());
}

QString ShopCardSupport::wornItem(const QVariant& look, const QString& slot) const {
    // The slot text is compared with each listed slot's raw value; a match returns the id of what
    // the look wears there, and text naming none of them gives empty.
    for (auto s : {ShopSlot::ring, ShopSlot::title, ShopSlot::cheers, ShopSlot::burst, ShopSlot::planet, ShopSlot::keypad,
                   ShopSlot::trailColor, ShopSlot::trailStyle, ShopSlot::backdrop, ShopSlot::starmap,
                   ShopSlot::celebration, ShopSlot::fun}) {
        if (QString::fromUtf8(rawValue(s).data()) == slot) return qs(lookFrom(look).item(s, catalog()).id);
    }
    return {};
}

LookValue ShopCardSupport::lookOf(const QString& explorer, int shineLevel) const {
    Look look;
    look.explorer = explorerOf(explorer);
    // Negative levels are raised to 0.
    look.shineLevel = std::max(shineLevel, 0);
    return LookValue(look);
}

LookValue ShopCardSupport::lookWearing(const QVariant& look, const QString& itemId) const {
    Look out = lookFrom(look);
    // Puts the item into its own slot, replacing what was worn there; an unknown id returns the
    // look unchanged.
    if (const ShopItem* item = find(itemId)) out.worn[item->slot] = *item;
    return LookValue(out);
}

CelebrationLookValue ShopCardSupport::celebrationLook(const QString& itemId) const {
    if (const ShopItem* item = find(itemId))
        if (auto look = CelebrationLook::from(*item)) return CelebrationLookValue(*look);
    return CelebrationLookValue(CelebrationLook::standard());
}

CelebrationLookValue ShopCardSupport::funCelebration(const QString& kind) const {
    // Only meteors is told apart and any other kind gives confetti; the colours come from the
    // catalog entry named fun. followed by the kind.
    const auto style = kind == QStringLiteral("meteors") ? CelebrationLook::Style::meteors : CelebrationLook::Style::confetti;
    return CelebrationLookValue(CelebrationLook::make(style, catalog().color(("fun." + kind).toStdString())));
}

BurstLookValue ShopCardSupport::burstLook(const QString& itemId) const {
    if (const ShopItem* item = find(itemId))
        if (auto look = BurstLook::from(*item)) return BurstLookValue(*look);
    return BurstLookValue(BurstLook::standard());
}

BurstLookValue ShopCardSupport::dotsBurstLook(const QColor& color) const {
    BurstLook look;
    look.style.kind = BurstLook::Kind::dots;
    // A dots burst in the one given colour, with its alpha dropped.
    look.colors = {ShopColor{color.redF(), color.greenF(), color.blueF()}};
    return BurstLookValue(look);
}

TrailLookValue ShopCardSupport::swatchTrail(const QString& itemId, const QVariant& lookValue) const {
    const Look look = lookFrom(lookValue);
    const ShopItem* item = find(itemId);
    if (!item) return TrailLookValue();
    // A trail-style item is paired with the look's trail colour, and any other item with the
    // look's trail style.
    TrailLook trail = item->slot == ShopSlot::trailStyle
                          ? TrailLook::make(look.item(ShopSlot::trailColor), *item, std::nullopt)
                          : TrailLook::make(*item, look.item(ShopSlot::trailStyle), std::nullopt);
    // The swatch is always shown, and falls back to white when no colours came out.
    if (trail.colors.empty()) trail.colors = {ShopColor{1, 1, 1}};
    trail.isVisible = true;
    return TrailLookValue(trail);
}

TrailLookValue ShopCardSupport::goldenTrail(const QVariant& lookValue) const {
    const Look look = lookFrom(lookValue);
    // The look's flyby made with the first golden fun colour from the catalog.
    return TrailLookValue(look.flyby(catalog().color("fun.golden").front(), true).trail);
}

QVariantList ShopCardSupport::burstPieces(const QString& itemId, double size) const {
    const ShopItem* item = find(itemId);
    if (!item) return {};
    // Items whose burst look cannot be built give no pieces.
    const auto look = BurstLook::from(*item);
    return look ? piecesOf(*look, size) : QVariantList{};
}

QVariantList ShopCardSupport::dotsBurstPieces(const QColor& color, double size) const {
    BurstLook look;
    look.style.kind = BurstLook::Kind::dots;
    look.colors = {ShopColor{color.redF(), color.greenF(), color.blueF()}};
    return piecesOf(look, size);
}

QVariantMap ShopCardSupport::stateLine(int kind, qint64 value, qint64 price) const {
    // The price picks the tier and the user's locale formats the text; the line's look number
    // selects one of the four style names, in order.
    const auto line = ShopCardTexts::stateLine(stateOf(kind, value), shopPriceTier(price), userLocaleName());
    static const char* looks[] = {"price", "soft", "mint", "paper"};
    return {{"look", looks[int(line.look)]}, {"text", qs(line.text)}, {"symbol", qs(line.symbol)},
            {"sparkles", line.sparkles}};
}

QString ShopCardSupport::itemCardLabel(const QString& itemId, int kind, qint64 value) const {
    const ShopItem* item = find(itemId);
    return item ? qs(ShopCardTexts::itemCardLabel(*item, stateOf(kind, value), userLocaleName())) : QString();
}

QString ShopCardSupport::funCardLabel(const QString& itemId, int kind, qint64 value, int held) const {
    const ShopItem* item = find(itemId);
    return item ? qs(ShopCardTexts::funCardLabel(*item, stateOf(kind, value), held, userLocaleName())) : QString();
}

QString ShopCardSupport::funDescription(const QString& itemId) const {
    return qs(ShopCardTexts::funDescription(itemId.toStdString()).value_or(""));
}

QString ShopCardSupport::explorerName(const QString& explorer) const { return qs(displayName(explorerOf(explorer))); }

QString ShopCardSupport::explorerTileLabel(const QString& explorer, bool isWorn) const {
    return qs(ShopCardTexts::explorerTileLabel(explorerOf(explorer), isWorn));
}

QString ShopCardSupport::shineHeading(const QString& explorer, int level) const {
    return qs(ShopCardTexts::shineHeading(explorerOf(explorer), level));
}

QString ShopCardSupport::nextShineText(int level) const { return qs(ShopCardTexts::nextShineText(level)); }

QString ShopCardSupport::tierHint(int level) const { return qs(ShopCardTexts::tierHint(catalog().shine(), level)); }

QString ShopCardSupport::shineCardLabel(const QString& explorer, int level, int kind, qint64 value) const {
    return qs(ShopCardTexts::shineCardLabel(explorerOf(explorer), level, stateOf(kind, value), catalog().shine(),
                                           userLocaleName()));
}

QString ShopCardSupport::shelfTitle(int shelf) const {
    // A shelf number is accepted only from 0 up to the count of ordered shelves, and is then cast
    // straight to ShopShelf.
    if (shelf < 0 || shelf >= int(orderedShelves().size())) return {};
    return QString::fromUtf8(title(static_cast<ShopShelf>(shelf)).data());
}

QString ShopCardSupport::shelfChipLabel(int shelf, int lockedLevel) const {
    if (shelf < 0 || shelf >= int(orderedShelves().size())) return {};
    // A locked level of 0 or less means the shelf is not locked.
    return qs(ShopCardTexts::shelfChipLabel(static_cast<ShopShelf>(shelf),
                                           lockedLevel > 0 ? std::optional<std::int64_t>(lockedLevel) : std::nullopt));
}

QString ShopCardSupport::lockedNoteTitle(int level) const { return qs(ShopCardTexts::lockedNoteTitle(level)); }

QString ShopCardSupport::lockedNoteLine(qint64 pilotAnswers) const {
    // The pilot's answer count is wrapped in PilotLevel for the text.
    return qs(ShopCardTexts::lockedNoteLine(PilotLevel{pilotAnswers}));
}

// Uses the same price tier as stateLine, so the sparkle count matches the state line's tier.
int ShopCardSupport::sparkles(qint64 price) const { return ShopCardTexts::sparkleCount(shopPriceTier(price)); }

}  // namespace vornabel
