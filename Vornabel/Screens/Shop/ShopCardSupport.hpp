// What the shop's cards and swatches ask of the rules, for QML: the picture of
// an item's swatch, the state line and spoken labels, Shine texts, burst
// layouts and fun item colours. QML only lays these out.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"

class QQmlEngine;
class QJSEngine;

namespace vornabel {

class ShopCardSupport : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopCards)
    QML_SINGLETON

public:
    static ShopCardSupport* create(QQmlEngine*, QJSEngine*);

    // ---- items ----
    Q_INVOKABLE bool hasItem(const QString& itemId) const;
    Q_INVOKABLE QString itemName(const QString& itemId) const;
    Q_INVOKABLE qint64 itemPrice(const QString& itemId) const;
    Q_INVOKABLE bool isDefault(const QString& itemId) const;
    // "ring", "title", … "dot": the picture a swatch shows.
    Q_INVOKABLE QString swatchPicture(const QString& itemId, const QVariant& look) const;
    Q_INVOKABLE QString titleText(const QString& itemId) const;
    // The item's art colours; gold alone when it has none (fun items).
    Q_INVOKABLE QVariantList itemColors(const QString& itemId) const;
    // The art's colours, none when it has none.
    Q_INVOKABLE QVariantList artColors(const QString& itemId) const;
    Q_INVOKABLE QString firstCheer(const QString& itemId) const;
    // The id of the item the look wears in a slot ("backdrop", "ring" …), or the slot's default.
    Q_INVOKABLE QString wornItem(const QVariant& look, const QString& slot) const;
    // An explorer's look with a Shine level and nothing worn.
    Q_INVOKABLE vornabel::LookValue lookOf(const QString& explorer, int shineLevel) const;
    // A look that wears the item in its slot (for swatches drawn in another look).
    Q_INVOKABLE vornabel::LookValue lookWearing(const QVariant& look, const QString& itemId) const;
    // A look handed over from QML; the standard look for anything else (an unset property).
    [[nodiscard]] static Look lookFrom(const QVariant& value);

    // ---- the moving art's looks ----
    Q_INVOKABLE vornabel::CelebrationLookValue celebrationLook(const QString& itemId) const;
    // Confetti for the popper, meteors for the meteor shower, in the item's colours.
    Q_INVOKABLE vornabel::CelebrationLookValue funCelebration(const QString& kind) const;
    Q_INVOKABLE vornabel::BurstLookValue burstLook(const QString& itemId) const;
    Q_INVOKABLE vornabel::BurstLookValue dotsBurstLook(const QColor& color) const;
    // A trail colour or trail style item in the trail of the look's other half;
    // white when it has no colours, always visible.
    Q_INVOKABLE vornabel::TrailLookValue swatchTrail(const QString& itemId, const QVariant& look) const;
    // The look's trail on a golden mission.
    Q_INVOKABLE vornabel::TrailLookValue goldenTrail(const QVariant& look) const;

    // ---- bursts: [{dx, dy, heading, rotation, size, color}] ----
    Q_INVOKABLE QVariantList burstPieces(const QString& itemId, double size) const;
    Q_INVOKABLE QVariantList dotsBurstPieces(const QColor& color, double size) const;

    // ---- state lines and labels ----
    // kind: 0 wearing, 1 owned, 2 price, 3 needMore, 4 locked, 5 full
    Q_INVOKABLE QVariantMap stateLine(int kind, qint64 value, qint64 price) const;
    Q_INVOKABLE QString itemCardLabel(const QString& itemId, int kind, qint64 value) const;
    Q_INVOKABLE QString funCardLabel(const QString& itemId, int kind, qint64 value, int held) const;
    Q_INVOKABLE QString funDescription(const QString& itemId) const;
    Q_INVOKABLE QString explorerName(const QString& explorer) const;
    Q_INVOKABLE QString explorerTileLabel(const QString& explorer, bool isWorn) const;
    Q_INVOKABLE QString shineHeading(const QString& explorer, int level) const;
    Q_INVOKABLE QString nextShineText(int level) const;
    Q_INVOKABLE QString tierHint(int level) const;
    Q_INVOKABLE QString shineCardLabel(const QString& explorer, int level, int kind, qint64 value) const;
    Q_INVOKABLE QString shelfTitle(int shelf) const;
    Q_INVOKABLE QString shelfChipLabel(int shelf, int lockedLevel) const;  // lockedLevel 0: open
    Q_INVOKABLE QString lockedNoteTitle(int level) const;
    Q_INVOKABLE QString lockedNoteLine(qint64 pilotAnswers) const;
    Q_INVOKABLE int sparkles(qint64 price) const;
};

}  // namespace vornabel
