// A star burst for QML: each change of `trigger` throws the look's pieces out
// from the item's centre. The item is square and large enough for the pieces'
// whole flight, so it is centred on what it rewards.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Motion/MotionItem.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/App/Motion/StarBurstRunner.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

class StarBurstItem : public MotionItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StarBurst)
    Q_PROPERTY(vornabel::BurstLookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(qreal reach READ reach WRITE setReach NOTIFY reachChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int burstCount READ burstCount NOTIFY burstCountChanged)

public:
    explicit StarBurstItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const BurstLookValue& look() const { return look_; }
    void setLook(const BurstLookValue& look);
    [[nodiscard]] int trigger() const { return trigger_; }
    void setTrigger(int trigger);
    [[nodiscard]] qreal reach() const { return reach_; }
    void setReach(qreal reach);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    [[nodiscard]] int burstCount() const { return static_cast<int>(runner_->bursts().size()); }
    [[nodiscard]] const StarBurstRunner& runner() const { return *runner_; }

    // How far the pieces may fly from the centre at this reach.
    [[nodiscard]] static double overhang(double reach);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void triggerChanged();
    void reachChanged();
    void reduceMotionChanged();
    void burstCountChanged();

protected:
    [[nodiscard]] bool isRunning() const override { return runner_->isRunning(); }
    void rebuild() override;
    void completed() override;

private:
    void configure();

    BurstLookValue look_;
    int trigger_ = 0;
    qreal reach_ = 1;
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    std::unique_ptr<StarBurstRunner> runner_;
};

}  // namespace vornabel
