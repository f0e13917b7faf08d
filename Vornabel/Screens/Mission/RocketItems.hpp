// The painted pieces of the mission screens: the flight path's track with its
// trail and rocket, the rocket alone (the launch pad shows it too), and the
// star row of the reviews.
#pragma once

#include <QColor>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class FlightTrackItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlightTrack)
    Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed)
    Q_PROPERTY(double barHeight MEMBER barHeight_ NOTIFY changed)

public:
    explicit FlightTrackItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    double progress_ = 0;
    double barHeight_ = 28;
};

class RocketGlyphItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RocketGlyph)
    Q_PROPERTY(QColor bodyColor MEMBER body_ READ bodyColor NOTIFY changed)
    Q_PROPERTY(QColor windowColor MEMBER window_ READ windowColor NOTIFY changed)

public:
    explicit RocketGlyphItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QColor bodyColor() const { return body_; }
    [[nodiscard]] QColor windowColor() const { return window_; }
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor body_{246, 243, 255};
    QColor window_{11, 16, 48};
};

// `total` stars, the first `count` filled gold with a glow, the rest faint
// outlines, `size` apart by a fifth of a star. The glow reaches past the item
// by `margin` on every side, so the item is placed that much further out.
class StarRowItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StarRowPainter)
    Q_PROPERTY(int count MEMBER count_ READ count NOTIFY changed)
    Q_PROPERTY(int total MEMBER total_ READ total NOTIFY changed)
    Q_PROPERTY(double starSize MEMBER size_ READ starSize NOTIFY changed)
    Q_PROPERTY(double margin READ margin NOTIFY changed)

public:
    explicit StarRowItem(QQuickItem* parent = nullptr);
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int total() const { return total_; }
    [[nodiscard]] double starSize() const { return size_; }
    [[nodiscard]] double margin() const { return size_ * 0.3; }
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    int count_ = 0;
    int total_ = 3;
    double size_ = 28;
};

}  // namespace vornabel
