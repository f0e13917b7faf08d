// Painted keypad keys in the theme of a keypad item over a backdrop item.
#pragma once

#include <QString>
#include <QStringList>

#include "Vornabel/App/StillArt/ArtItem.hpp"
#include "Vornabel/Art/Controls/ThemedKey.hpp"
#include "Vornabel/Model/Looks/KeypadTheme.hpp"

namespace vornabel {

// Resolves both ids through the catalogue, each to its slot's default item when unknown or of the
// wrong slot.
[[nodiscard]] KeypadTheme keypadThemeOf(const QString& keypadItemId, const QString& backdropItemId);

// One themed key; every property notifies changed, so setting any of them recomputes the overhang
// and repaints.
class ThemedKeyPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keypadItemId MEMBER keypadItemId_ NOTIFY changed)
    Q_PROPERTY(QString backdropItemId MEMBER backdropItemId_ NOTIFY changed)
    Q_PROPERTY(Role role MEMBER role_ NOTIFY changed)
    Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY changed)
    Q_PROPERTY(bool keyEnabled MEMBER keyEnabled_ NOTIFY changed)
    Q_PROPERTY(qreal keyHeight MEMBER keyHeight_ NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ NOTIFY changed)
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
    Q_PROPERTY(qreal textSize MEMBER textSize_ NOTIFY changed)
    // Black weight when true, bold otherwise.
    Q_PROPERTY(bool heavyText MEMBER heavyText_ NOTIFY changed)

public:
    // The role as QML sets it; key() maps it to the drawing code's key role, with Digit as the
    // fallback.
    enum Role { Digit, Delete, Submit };
    Q_ENUM(Role)

    explicit ThemedKeyPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

protected:
    // Draws the key in the frame, with its text at textSize.
    void paintArt(QPainter& painter, const QRectF& frame) override;
    // Taken from a key built from the current properties.
    [[nodiscard]] qreal computeOverhang() const override;

private:
    // Rebuilt on each call, theme lookup included, so it always matches the properties.
    [[nodiscard]] ThemedKey key() const;

    QString keypadItemId_, backdropItemId_;
    Role role_ = Digit;
    bool pressed_ = false, keyEnabled_ = true;
    // Defaults used until QML sets them: a key 44 high with corners of radius 10.
    qreal keyHeight_ = 44, cornerRadius_ = 10;
    QString text_;
    qreal textSize_ = 20;
    bool heavyText_ = true;
};

// A row of keys, one per string in keys, drawn in the theme at rowWidth; its keyHeight is
// read-only and follows from the theme and that width.
class KeypadRowPainter : public ArtItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keypadItemId MEMBER keypadItemId_ NOTIFY changed)
    Q_PROPERTY(QString backdropItemId MEMBER backdropItemId_ NOTIFY changed)
    Q_PROPERTY(QStringList keys MEMBER keys_ NOTIFY changed)
    Q_PROPERTY(qreal rowWidth MEMBER rowWidth_ NOTIFY changed)
    Q_PROPERTY(qreal keyHeight READ keyHeight NOTIFY changed)

public:
    // Has no own state beyond its properties; each changed signal recomputes the overhang and
    // repaints.
    explicit KeypadRowPainter(QQuickItem* parent = nullptr) : ArtItem(parent) {}

    // Recomputed from a fresh row on each read; QML learns of changes through changed.
    [[nodiscard]] qreal keyHeight() const;

protected:
    void paintArt(QPainter& painter, const QRectF& frame) override;
    [[nodiscard]] qreal computeOverhang() const override;

private:
    // Rebuilt on each call from the ids, keys and width.
    [[nodiscard]] KeypadRowPreview row() const;

    QString keypadItemId_, backdropItemId_;
    QStringList keys_;
    // Zero until QML sets it.
    qreal rowWidth_ = 0;
};

}  // namespace vornabel
