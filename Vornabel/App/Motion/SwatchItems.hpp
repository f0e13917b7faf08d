// The still pictures of the moving looks for QML: a celebration's frozen frame
// in a rounded square, a trail's swatch and one burst piece.
#pragma once

#include <QColor>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

#include "Vornabel/App/Motion/MotionLookValues.hpp"

namespace vornabel {

// Exposed to QML as CelebrationSwatch. It paints the celebration look into a size-by-size square.
class CelebrationSwatchItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CelebrationSwatch)
    Q_PROPERTY(vornabel::CelebrationLookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit CelebrationSwatchItem(QQuickItem* parent = nullptr);
    [[nodiscard]] const CelebrationLookValue& look() const { return look_; }
    void setLook(const CelebrationLookValue& look);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    // Draws at the item's top-left corner, while the other two items centre their picture.
    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void sizeChanged();

private:
    CelebrationLookValue look_;
    // Zero until QML sets it. Writing 0 again is ignored by the equality check.
    qreal size_ = 0;
};

// Exposed as TrailSwatch. Its implicit size follows the trail swatch's frame rather than the size
// alone.
class TrailSwatchItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TrailSwatch)
    Q_PROPERTY(vornabel::TrailLookValue trail READ trail WRITE setTrail NOTIFY trailChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit TrailSwatchItem(QQuickItem* parent = nullptr);
    [[nodiscard]] const TrailLookValue& trail() const { return trail_; }
    void setTrail(const TrailLookValue& trail);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    void paint(QPainter* painter) override;

signals:
    void trailChanged();
    void sizeChanged();

private:
    // Recomputes the implicit size from the current trail and size. Both setters call it before
    // they emit.
    void resize();
    TrailLookValue trail_;
    qreal size_ = 0;
};

// Exposed as BurstPiece. Changes to look and size also resize the item, while color and heading
// changes only repaint it.
class BurstPieceItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BurstPiece)
    // The piece's style comes from a burst look; its colour is given on its own.
    Q_PROPERTY(vornabel::BurstLookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY colorChanged)
    Q_PROPERTY(qreal heading MEMBER heading_ NOTIFY headingChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit BurstPieceItem(QQuickItem* parent = nullptr);
    [[nodiscard]] const BurstLookValue& look() const { return look_; }
    void setLook(const BurstLookValue& look);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void colorChanged();
    void headingChanged();
    void sizeChanged();

private:
    void resize();
    BurstLookValue look_;
    QColor color_ = Qt::white;
    qreal heading_ = 0;
    // Nonzero so that the constructor's resize gives the piece a frame before any property is set.
    qreal size_ = 8;
};

}  // namespace vornabel
