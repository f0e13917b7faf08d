/*
 * Supplies the default looks for the QML value types and turns style values into the names QML
 * reads.
 */
#include "Vornabel/App/Motion/MotionLookValues.hpp"

#include "Vornabel/Model/Looks/LookColors.hpp"

namespace vornabel {

namespace {

// Maps each burst kind to its QML name; a value outside the listed kinds yields an empty string.
QString burstStyleName(BurstLook::Kind kind) {
    switch (kind) {
        case BurstLook::Kind::dots: return QStringLiteral("dots");
        case BurstLook::Kind::symbols: return QStringLiteral("symbols");
        case BurstLook::Kind::confetti: return QStringLiteral("confetti");
        case BurstLook::Kind::fireworks: return QStringLiteral("fireworks");
        case BurstLook::Kind::bubbles: return QStringLiteral("bubbles");
        case BurstLook::Kind::pixels: return QStringLiteral("pixels");
    }
    return {};
}

// Built without the catalogue: a value made before any look is loaded.
FlybyLook plainFlyby() {
    // Each part gets white as its only colour, and the celebration is the starcloud style, which
    // FlybyRunner treats as no celebration.
    FlybyLook look;
    look.burst.colors = {kWhite};
    look.starCloud.colors = {kWhite};
    look.trail.colors = {kWhite};
    look.celebration = CelebrationLook::make(CelebrationLook::Style::starcloud, {});
    return look;
}

}  // namespace

// A default burst has white as its one colour.
BurstLookValue::BurstLookValue() { look_.colors = {kWhite}; }
QString BurstLookValue::style() const { return burstStyleName(look_.style.kind); }

CelebrationLookValue::CelebrationLookValue()
    : look_(CelebrationLook::make(CelebrationLook::Style::starcloud, {})) {}
QString CelebrationLookValue::style() const {
    // Converted with an explicit length, so the raw text need not end in a null.
    const std::string_view raw = CelebrationLook::rawValue(look_.style);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// The default comes from plainFlyby, with no catalogue involved.
FlybyLookValue::FlybyLookValue() : look_(plainFlyby()) {}

}  // namespace vornabel
