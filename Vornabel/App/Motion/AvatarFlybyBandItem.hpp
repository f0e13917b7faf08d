// The band at the bottom of the mission screen through which the explorer
// flies after every correct answer, for QML. Its width is the band's width W;
// its height follows the avatar's side S (2.2 S). A change of `trigger` starts
// a flight once the bindings of that change have all arrived, so the streak and
// the slow flag of the same answer choose its move.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Motion/FlybyRunner.hpp"
#include "Vornabel/App/Motion/MotionItem.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/Art/Avatars/ExplorerPortrait.hpp"
#include "Vornabel/App/Platform/AppEnvironment.hpp"

namespace vornabel {

class AvatarFlybyBandItem : public MotionItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarFlybyBand)
    Q_PROPERTY(QString explorer MEMBER explorer_ NOTIFY explorerChanged)
    Q_PROPERTY(int shineLevel READ shineLevel WRITE setShineLevel NOTIFY shineLevelChanged)
    Q_PROPERTY(vornabel::FlybyLookValue look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(int trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(int streak READ streak WRITE setStreak NOTIFY streakChanged)
    Q_PROPERTY(bool isSlow READ isSlow WRITE setIsSlow NOTIFY isSlowChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int celebrationTick READ celebrationTick NOTIFY celebrationTickChanged)
    Q_PROPERTY(int victoryTick READ victoryTick NOTIFY victoryTickChanged)
    Q_PROPERTY(QString move READ move NOTIFY flightChanged)
    Q_PROPERTY(QString cheer READ cheer NOTIFY flightChanged)
    // The victory celebration's lap: across the band from one avatar beyond its
    // left edge to one beyond its right edge, as long as the victory flight.
    Q_PROPERTY(qreal lapFromX READ lapFromX NOTIFY lapChanged)
    Q_PROPERTY(qreal lapToX READ lapToX NOTIFY lapChanged)
    Q_PROPERTY(qreal lapDuration READ lapDuration CONSTANT)

public:
    explicit AvatarFlybyBandItem(QQuickItem* parent = nullptr);

    [[nodiscard]] int shineLevel() const { return shineLevel_; }
    void setShineLevel(int level);
    [[nodiscard]] const FlybyLookValue& look() const { return look_; }
    void setLook(const FlybyLookValue& look);
    [[nodiscard]] int trigger() const { return trigger_; }
    void setTrigger(int trigger);
    [[nodiscard]] int streak() const { return streak_; }
    void setStreak(int streak);
    [[nodiscard]] bool isSlow() const { return isSlow_; }
    void setIsSlow(bool slow);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    [[nodiscard]] int celebrationTick() const { return static_cast<int>(runner_->celebrationTick()); }
    [[nodiscard]] int victoryTick() const { return static_cast<int>(runner_->victoryTick()); }
    [[nodiscard]] qreal lapFromX() const { return -size_; }
    [[nodiscard]] qreal lapToX() const { return width() + size_; }
    [[nodiscard]] static qreal lapDuration() { return 1.4; }
    [[nodiscard]] QString move() const;
    [[nodiscard]] QString cheer() const;
    [[nodiscard]] const FlybyRunner& runner() const { return *runner_; }
    // Tests only: the source of the deck seed (drawn again, with the state rebuilt).
    void setRandomSource(quorin::RandomSource& random);

    // What a frame shows now.
    [[nodiscard]] AvatarFlybyBand::Frame frame(const ExplorerPortrait& portrait) const;
    [[nodiscard]] ExplorerPortrait portrait() const;

    void paint(QPainter* painter) override;

signals:
    void explorerChanged();
    void shineLevelChanged();
    void lookChanged();
    void triggerChanged();
    void streakChanged();
    void isSlowChanged();
    void sizeChanged();
    void reduceMotionChanged();
    void celebrationTickChanged();
    void victoryTickChanged();
    void flightChanged();
    void lapChanged();

protected:
    [[nodiscard]] bool isRunning() const override { return runner_->isRunning(); }
    void rebuild() override;
    void completed() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void configure();
    void scheduleCommit();
    void commit();
    void runnerChanged();

    QString explorer_;
    int shineLevel_ = 0;
    FlybyLookValue look_;
    int trigger_ = 0;
    int streak_ = 0;
    bool isSlow_ = false;
    qreal size_ = 0;
    bool reduceMotion_ = AppEnvironment::shared().reduceMotion();
    bool commitPending_ = false;
    quorin::RandomSource* random_ = &quorin::SystemRandomSource::shared();
    PortraitShine shine_;
    double portraitEpoch_ = 0;
    std::unique_ptr<FlybyRunner> runner_;
    std::int64_t lastCelebrationTick_ = 0;
    std::int64_t lastVictoryTick_ = 0;
};

}  // namespace vornabel
