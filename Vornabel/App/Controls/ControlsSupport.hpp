// QML singletons behind the shared controls: colours, type, texts, springs and
// the text field's filter and focus. QML binds to these; the rules stay here.
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/Art/Support/Palette.hpp"

namespace vornabel {

class PaletteObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VLPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor night READ night CONSTANT)
    Q_PROPERTY(QColor foreground READ foreground CONSTANT)
    Q_PROPERTY(QColor foregroundDim READ foregroundDim CONSTANT)
    Q_PROPERTY(QColor foregroundFaint READ foregroundFaint CONSTANT)
    Q_PROPERTY(QColor cream READ cream CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor onGold READ onGold CONSTANT)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor bronzeLight READ bronzeLight CONSTANT)
    Q_PROPERTY(QColor bronze READ bronze CONSTANT)
    Q_PROPERTY(QColor silverLight READ silverLight CONSTANT)
    Q_PROPERTY(QColor silver READ silver CONSTANT)
    Q_PROPERTY(QColor goldDeep READ goldDeep CONSTANT)
    Q_PROPERTY(QColor platinumLight READ platinumLight CONSTANT)
    Q_PROPERTY(QColor platinum READ platinum CONSTANT)
    Q_PROPERTY(QColor lilac READ lilac CONSTANT)
    Q_PROPERTY(QColor violetDeep READ violetDeep CONSTANT)
    Q_PROPERTY(QColor medalInk READ medalInk CONSTANT)
    Q_PROPERTY(QColor glass READ glass CONSTANT)
    Q_PROPERTY(QColor glassStrong READ glassStrong CONSTANT)
    Q_PROPERTY(QColor dusk READ dusk CONSTANT)

public:
    using QObject::QObject;
    [[nodiscard]] QColor night() const { return Palette::night; }
    [[nodiscard]] QColor foreground() const { return Palette::foreground; }
    [[nodiscard]] QColor foregroundDim() const { return Palette::foregroundDim; }
    [[nodiscard]] QColor foregroundFaint() const { return Palette::foregroundFaint; }
    [[nodiscard]] QColor cream() const { return Palette::cream; }
    [[nodiscard]] QColor gold() const { return Palette::gold; }
    [[nodiscard]] QColor orange() const { return Palette::orange; }
    [[nodiscard]] QColor rose() const { return Palette::rose; }
    [[nodiscard]] QColor onGold() const { return Palette::onGold; }
    [[nodiscard]] QColor mint() const { return Palette::mint; }
    [[nodiscard]] QColor amber() const { return Palette::amber; }
    [[nodiscard]] QColor violet() const { return Palette::violet; }
    [[nodiscard]] QColor blue() const { return Palette::blue; }
    [[nodiscard]] QColor bronzeLight() const { return Palette::bronzeLight; }
    [[nodiscard]] QColor bronze() const { return Palette::bronze; }
    [[nodiscard]] QColor silverLight() const { return Palette::silverLight; }
    [[nodiscard]] QColor silver() const { return Palette::silver; }
    [[nodiscard]] QColor goldDeep() const { return Palette::goldDeep; }
    [[nodiscard]] QColor platinumLight() const { return Palette::platinumLight; }
    [[nodiscard]] QColor platinum() const { return Palette::platinum; }
    [[nodiscard]] QColor lilac() const { return Palette::lilac; }
    [[nodiscard]] QColor violetDeep() const { return Palette::violetDeep; }
    [[nodiscard]] QColor medalInk() const { return Palette::medalInk; }
    [[nodiscard]] QColor glass() const { return Palette::glass; }
    [[nodiscard]] QColor glassStrong() const { return Palette::glassStrong; }
    [[nodiscard]] QColor dusk() const { return Palette::dusk; }
    // A colour at a fraction of its own opacity.
    Q_INVOKABLE QColor withOpacity(const QColor& color, double opacity) const {
        return Palette::withOpacity(color, opacity);
    }
};

// The environment values every screen reads.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString roundedFamily READ roundedFamily CONSTANT)
    // Nothing sets the compact layout: every screen shows its regular one.
    Q_PROPERTY(bool isCompactLayout READ isCompactLayout CONSTANT)

public:
    using QObject::QObject;
    [[nodiscard]] static QString roundedFamily();
    [[nodiscard]] bool isCompactLayout() const { return false; }
};

// Texts made from numbers.
class Formats : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString coinText(qint64 count, bool isSigned = false) const;
    Q_INVOKABLE QString elapsedText(double seconds) const;
};

// Springs given as (response, damping fraction), as an easing curve and a duration.
class Spring : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The step response of a damped spring that settles at 1.
    [[nodiscard]] static double value(double response, double damping, double t);
    // Until the motion stays within 0.1 % of its end.
    [[nodiscard]] static double settleTime(double response, double damping);
    Q_INVOKABLE QEasingCurve curve(double response, double damping) const;
    Q_INVOKABLE int duration(double response, double damping) const;
};

// The text field's filter and its automatic focus.
class TextFieldSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static constexpr int kFocusRetries = 5;

    Q_INVOKABLE QString filtered(const QString& text, bool isNumeric, int maxLength, bool digitsOnly = false) const;
    // Focuses the field once it is in a window, trying on up to six turns of the
    // event loop; after one success the field never focuses itself again.
    Q_INVOKABLE void requestInitialFocus(QQuickItem* field);

private:
    void attempt(QPointer<QQuickItem> field, int attemptsLeft);
};

}  // namespace vornabel
