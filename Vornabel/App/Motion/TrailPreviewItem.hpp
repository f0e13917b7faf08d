// A trail behind a small portrait of the explorer looping on a figure-eight,
// for QML. Its clock is the wall clock, so two previews on screen move in step.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "QuorinCore/Platform/Clock.hpp"
#include "Vornabel/App/Motion/MotionItem.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/Art/Motion/TrailViews.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

// Exposed to QML as TrailPreview. refresh runs whenever any of its six properties changes or its
// visibility flips.
class TrailPreviewItem : public MotionItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TrailPreview)
    Q_PROPERTY(vornabel::TrailLookValue trail READ trail WRITE setTrail NOTIFY trailChanged)
    Q_PROPERTY(QString explorer MEMBER explorer_ NOTIFY explorerChanged)
    Q_PROPERTY(int shineLevel MEMBER shineLevel_ NOTIFY shineLevelChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isStill READ isStill WRITE setIsStill NOTIFY isStillChanged)
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)

public:
    explicit TrailPreviewItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const TrailLookValue& trail() const { return trail_; }
    void setTrail(const TrailLookValue& trail);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    [[nodiscard]] bool isStill() const { return isStill_; }
    void setIsStill(bool still);

    // Tests only: the wall clock the loop follows.
    void setClock(const quorin::Clock& clock);
    // Builds a new TrailPreview from the current fields on each call. Both paint and isRunning go
    // through it.
    [[nodiscard]] TrailPreview preview() const;

    void paint(QPainter* painter) override;

signals:
    void trailChanged();
    void explorerChanged();
    void shineLevelChanged();
    void sizeChanged();
    void isStillChanged();
    void reduceMotionChanged();

protected:
    [[nodiscard]] bool isRunning() const override;
    // Nothing is cached between frames, so there is nothing to rebuild. paint reads everything
    // through preview().
    void rebuild() override {}
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    TrailLookValue trail_;
    QString explorer_;
    int shineLevel_ = 0;
    // Zero until set, and isRunning stays false while it is zero.
    qreal size_ = 0;
    bool isStill_ = false;
    // Taken from the shared environment when the item is made. This item does not follow later
    // changes there, only writes to its own property.
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    // Starts as the system clock. setClock stores the address of the caller's clock, so that clock
    // must outlive the item.
    const quorin::Clock* clock_ = &quorin::SystemClock::shared();
};

}  // namespace vornabel
