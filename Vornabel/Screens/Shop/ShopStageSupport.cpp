/*
 * A QML singleton that answers the shop preview stage's questions by handing them to
 * ShopPreviewStage. QML looks are turned into model looks through ShopCardSupport::lookFrom, and
 * everything is checked against the shared shop catalog. Cheers and the burst trigger read clock_,
 * so a test that swaps the clock controls what they return.
 */
#include "Vornabel/Screens/Shop/ShopStageSupport.hpp"

#include "Vornabel/Model/Shop/ShopPreviewStage.hpp"
#include "Vornabel/Screens/Shop/ShopCardSupport.hpp"

namespace vornabel {
namespace {

const ShopCatalog& stageCatalog() { return ShopCatalog::shared(); }

const char* contentName(ShopPreviewStage::Content content) {
    using C = ShopPreviewStage::Content;
    switch (content) {
        case C::ring: return "ring";
        case C::cheers: return "cheers";
        case C::burst: return "burst";
        case C::trail: return "trail";
        case C::keypad: return "keypad";
        case C::planet: return "planet";
        case C::starmap: return "starmap";
        case C::fun: return "fun";
    }
    // Reached only for a value outside the listed enumerators; such a value is shown as the ring.
    return "ring";
}

}  // namespace

ShopStageSupport* ShopStageSupport::create(QQmlEngine*, QJSEngine*) { return new ShopStageSupport; }

QString ShopStageSupport::content(const QString& slot, const QVariant& look) const {
    return QString::fromLatin1(contentName(
        ShopPreviewStage::content(shopSlot(slot.toStdString()), ShopCardSupport::lookFrom(look), stageCatalog())));
}

QVariantMap ShopStageSupport::cheer(const QVariant& look, bool reduceMotion) const {
    const auto lines = ShopPreviewStage::cheerLines(ShopCardSupport::lookFrom(look), stageCatalog());
    // reduceMotion is passed through unchanged; shownCheer decides what it does to the line on
    // show.
    const auto shown = ShopPreviewStage::shownCheer(lines, clock_->now(), reduceMotion);
    return {{"text", QString::fromStdString(shown.text)}, {"isVictory", shown.isVictory}};
}

int ShopStageSupport::burstTrigger() const {
    // Masking to the low 31 bits keeps the int non-negative whatever the trigger's width; for
    // example 2^32 + 5 becomes 5.
    return static_cast<int>(ShopPreviewStage::burstTrigger(clock_->now()) & 0x7fffffff);
}

TrailLookValue ShopStageSupport::trail(const QVariant& look) const {
    return TrailLookValue(ShopPreviewStage::trail(ShopCardSupport::lookFrom(look), stageCatalog()));
}

bool ShopStageSupport::hasTrail(const QVariant& look) const {
    return ShopPreviewStage::trail(ShopCardSupport::lookFrom(look), stageCatalog()).isVisible;
}

QString ShopStageSupport::funKind(const QVariant& look) const {
    const auto kind = ShopPreviewStage::funKind(ShopCardSupport::lookFrom(look), stageCatalog());
    // No fun item gives an empty string, which QML can test as false.
    if (!kind) return {};
    const auto raw = Expendables::rawValue(*kind);
    // The raw value is copied with its explicit length, so it does not need to end in a
    // terminator.
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace vornabel
