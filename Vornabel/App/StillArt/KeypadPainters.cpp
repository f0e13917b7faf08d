/*
 * Builds key and row values from catalogue item ids each time they are needed, so every paint and
 * overhang reads the current properties; unknown ids fall back to each slot's default item.
 */
#include "Vornabel/App/StillArt/KeypadPainters.hpp"

#include "Vornabel/App/StillArt/CatalogItems.hpp"

namespace vornabel {

KeypadTheme keypadThemeOf(const QString& keypadItemId, const QString& backdropItemId) {
    return KeypadTheme::make(CatalogItems::item(keypadItemId, ShopSlot::keypad),
                             CatalogItems::item(backdropItemId, ShopSlot::backdrop));
}

ThemedKey ThemedKeyPainter::key() const {
    // Maps the QML enum onto the keypad's own key roles; any value other than Submit or Delete
    // paints as a digit.
    const auto role = role_ == Submit   ? KeypadKeyRole::submit
                      : role_ == Delete ? KeypadKeyRole::deleteKey
                                        : KeypadKeyRole::digit;
    return {keypadThemeOf(keypadItemId_, backdropItemId_), role, pressed_, keyEnabled_, keyHeight_, cornerRadius_};
}

qreal ThemedKeyPainter::computeOverhang() const { return key().overhang(); }

void ThemedKeyPainter::paintArt(QPainter& painter, const QRectF& frame) {
    // Black weight when heavyText is set, bold otherwise.
    key().paint(painter, frame,
                {text_, textSize_, heavyText_ ? RoundedFont::Weight::black : RoundedFont::Weight::bold});
}

KeypadRowPreview KeypadRowPainter::row() const {
    // The QStringList is copied into the vector the row preview takes.
    return {keypadThemeOf(keypadItemId_, backdropItemId_), rowWidth_, std::vector<QString>(keys_.begin(), keys_.end())};
}

// Derived from the theme and the row width, not set directly.
qreal KeypadRowPainter::keyHeight() const { return row().keyHeight(); }

qreal KeypadRowPainter::computeOverhang() const { return row().overhang(); }

void KeypadRowPainter::paintArt(QPainter& painter, const QRectF& frame) { row().paint(painter, frame); }

}  // namespace vornabel
