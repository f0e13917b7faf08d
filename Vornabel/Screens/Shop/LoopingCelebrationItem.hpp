// A celebration that replays on a fixed cycle with a pause after each lap, every
// frame a pure function of the clock: all loops of one style and pause run in
// step, and reduced motion shows one still frame.
#pragma once

#include <QColor>
#include <QList>
#include "Vornabel/App/Controls/PaintedItem.hpp"
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

class LoopingCelebrationItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoopingCelebration)
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY changed)
    Q_PROPERTY(double pause READ pause WRITE setPause NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)

public:
    explicit LoopingCelebrationItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString style() const { return style_; }
    void setStyle(const QString& s);
    [[nodiscard]] QList<QColor> colors() const { return colors_; }
    void setColors(const QList<QColor>& c);
    [[nodiscard]] double pause() const { return pause_; }
    void setPause(double p);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool r);

    void paint(QPainter* painter) override;
    // Draws the frame of a clock time (seconds since the reference date).
    void paintAt(QPainter& painter, double clockSeconds, double w, double h) const;

signals:
    void changed();

private:
    void updateTimer();
    QString style_ = QStringLiteral("confetti");
    QList<QColor> colors_;
    double pause_ = 0;
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    QTimer frames_;
};

}  // namespace vornabel
