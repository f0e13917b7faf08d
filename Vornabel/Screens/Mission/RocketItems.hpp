// The painted pieces of the flight path: the track with its trail and rocket,
// and the rocket alone (the launch pad shows it too).
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class FlightTrackItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlightTrack)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY changed)

public:
    explicit FlightTrackItem(QQuickItem* parent = nullptr);
    [[nodiscard]] double progress() const { return progress_; }
    void setProgress(double progress);
    [[nodiscard]] double barHeight() const { return barHeight_; }
    void setBarHeight(double height);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    double progress_ = 0;
    double barHeight_ = 28;
};

class RocketGlyphItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RocketGlyph)
    Q_PROPERTY(QColor bodyColor READ bodyColor WRITE setBodyColor NOTIFY changed)
    Q_PROPERTY(QColor windowColor READ windowColor WRITE setWindowColor NOTIFY changed)

public:
    explicit RocketGlyphItem(QQuickItem* parent = nullptr);
    [[nodiscard]] QColor bodyColor() const { return body_; }
    void setBodyColor(const QColor& color);
    [[nodiscard]] QColor windowColor() const { return window_; }
    void setWindowColor(const QColor& color);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor body_{246, 243, 255};
    QColor window_{11, 16, 48};
};

}  // namespace vornabel
