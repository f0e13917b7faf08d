// A celebration for QML: each change of `trigger` plays the look's style over
// the item for its duration; under reduce motion its frozen frame shows and
// fades instead, and `isStill` shows the frozen frame for good.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Motion/CelebrationRunner.hpp"
#include "Vornabel/App/Motion/MotionItem.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

// Keeps its state in runner_; the fields below mirror the QML properties so a rebuilt runner can
// be set up again from them.
class CelebrationViewItem : public MotionItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CelebrationView)
    Q_PROPERTY(vornabel::CelebrationLookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    // The horizontal pass the rainbow follows; without one it sweeps the whole width.
    Q_PROPERTY(bool hasLap READ hasLap WRITE setHasLap NOTIFY lapChanged)
    Q_PROPERTY(qreal lapFromX READ lapFromX WRITE setLapFromX NOTIFY lapChanged)
    Q_PROPERTY(qreal lapToX READ lapToX WRITE setLapToX NOTIFY lapChanged)
    Q_PROPERTY(qreal lapDuration READ lapDuration WRITE setLapDuration NOTIFY lapChanged)
    Q_PROPERTY(bool isStill READ isStill WRITE setIsStill NOTIFY isStillChanged)
    Q_PROPERTY(bool playsOnAppear READ playsOnAppear WRITE setPlaysOnAppear NOTIFY playsOnAppearChanged)
    Q_PROPERTY(bool drawsStarCloud READ drawsStarCloud WRITE setDrawsStarCloud NOTIFY drawsStarCloudChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    explicit CelebrationViewItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const CelebrationLookValue& look() const { return look_; }
    void setLook(const CelebrationLookValue& look);
    [[nodiscard]] int trigger() const { return trigger_; }
    void setTrigger(int trigger);
    [[nodiscard]] bool hasLap() const { return hasLap_; }
    void setHasLap(bool has);
    [[nodiscard]] qreal lapFromX() const { return lap_.fromX; }
    void setLapFromX(qreal x);
    [[nodiscard]] qreal lapToX() const { return lap_.toX; }
    void setLapToX(qreal x);
    [[nodiscard]] qreal lapDuration() const { return lap_.duration; }
    void setLapDuration(qreal seconds);
    [[nodiscard]] bool isStill() const { return isStill_; }
    void setIsStill(bool still);
    [[nodiscard]] bool playsOnAppear() const { return playsOnAppear_; }
    void setPlaysOnAppear(bool plays);
    [[nodiscard]] bool drawsStarCloud() const { return drawsStarCloud_; }
    void setDrawsStarCloud(bool draws);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    // The reference points into runner_, which each rebuild replaces.
    [[nodiscard]] const CelebrationRunner& runner() const { return *runner_; }
    // Starts one run, as a trigger change does.
    Q_INVOKABLE void play();

    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void triggerChanged();
    // One signal serves all four lap properties.
    void lapChanged();
    void isStillChanged();
    void playsOnAppearChanged();
    void drawsStarCloudChanged();
    void reduceMotionChanged();

protected:
    // The item asks for frames exactly while the runner reports it is running.
    [[nodiscard]] bool isRunning() const override { return runner_->isRunning(); }
    [[nodiscard]] bool isBlank() const override;
    // Makes a new runner on the current executor and reapplies every field to it.
    void rebuild() override;
    // Passes the trigger set during creation to the runner as its baseline.
    void completed() override;
    // Tells the runner the item appeared, then redraws.
    void appeared() override;

private:
    // Pushes every stored value and the change callback into runner_; setters that change one
    // value call the runner directly instead.
    void configure();

    CelebrationLookValue look_;
    int trigger_ = 0;
    bool hasLap_ = false;
    // Its values are kept while hasLap_ is false and are sent only once hasLap_ is true.
    CelebrationLap lap_;
    bool isStill_ = false;
    bool playsOnAppear_ = false;
    bool drawsStarCloud_ = true;
    // Starts from the app-wide setting, read once when the item is built; QML may set it
    // otherwise.
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    // Replaced on each rebuild; the constructor builds it first because every method dereferences
    // it.
    std::unique_ptr<CelebrationRunner> runner_;
};

}  // namespace vornabel
