/*
 * Connects QML properties to a FlybyRunner that plays the explorer's flight across the band, and
 * paints each frame from the runner's pose, trail and star bursts. Look, size, width and reduce
 * motion go to the runner at once. Trigger, streak and the slow flag are held and handed over
 * together in one queued commit, so a trigger sees the streak of the same answer. The runner
 * reports its changes through a callback, which this item turns into tick signals and a refresh.
 * rebuild replaces the runner and copies every held setting into it.
 */
#include "Vornabel/App/Motion/AvatarFlybyBandItem.hpp"

#include <QMetaObject>
#include <QPainter>

#include "Vornabel/Art/Avatars/AvatarPictures.hpp"
#include "Vornabel/Art/Support/ShopColorArt.hpp"

namespace vornabel {

AvatarFlybyBandItem::AvatarFlybyBandItem(QQuickItem* parent) : MotionItem(parent) {
    // The shine starts at level 0 to match the default of shineLevel_.
    shine_ = PortraitShine::forLevel(0);
    rebuild();
    // A new explorer changes only the portrait, so a refresh is enough.
    connect(this, &AvatarFlybyBandItem::explorerChanged, this, &MotionItem::refresh);
}

void AvatarFlybyBandItem::rebuild() {
    // The new runner replaces the old one, and the old runner's state goes with it.
    runner_ = std::make_unique<FlybyRunner>(executor(), *random_);
    // Portrait animation time is counted from this moment.
    portraitEpoch_ = executor().now();
    // Reset so that any nonzero tick the new runner reports counts as a change.
    lastCelebrationTick_ = lastVictoryTick_ = 0;
    configure();
    // Before completion the trigger is held back, and completed hands it over once the initial
    // bindings are set.
    if (isComponentComplete()) runner_->setTrigger(trigger_);
}

void AvatarFlybyBandItem::setRandomSource(quorin::RandomSource& random) {
    random_ = &random;
    rebuild();
    emit flightChanged();
}

void AvatarFlybyBandItem::configure() {
    runner_->setLook(look_.look());
    runner_->setSize(size_);
    runner_->setWidth(width());
    runner_->setStreak(streak_);
    runner_->setIsSlow(isSlow_);
    runner_->setReduceMotion(reduceMotion_);
    // The callback captures this, which holds because the item owns the runner.
    runner_->setOnChange([this] { runnerChanged(); });
}

void AvatarFlybyBandItem::completed() { runner_->setTrigger(trigger_); }

void AvatarFlybyBandItem::runnerChanged() {
    // Signals only when a tick moved, so QML handlers run once per celebration or victory and not
    // on every runner change.
    if (runner_->celebrationTick() != lastCelebrationTick_) {
        lastCelebrationTick_ = runner_->celebrationTick();
        emit celebrationTickChanged();
    }
    if (runner_->victoryTick() != lastVictoryTick_) {
        lastVictoryTick_ = runner_->victoryTick();
        emit victoryTickChanged();
    }
    refresh();
}

void AvatarFlybyBandItem::scheduleCommit() {
    // Before completion the trigger goes through completed instead. While a commit is queued,
    // later changes are picked up by that same commit.
    if (!isComponentComplete() || commitPending_) return;
    // The answer's streak and slow flag arrive through their own bindings; the
    // flight starts once all of them are in.
    commitPending_ = true;
    QMetaObject::invokeMethod(this, [this] { commit(); }, Qt::QueuedConnection);
}

void AvatarFlybyBandItem::commit() {
    commitPending_ = false;
    runner_->setStreak(streak_);
    runner_->setIsSlow(isSlow_);
    runner_->setTrigger(trigger_);
    emit flightChanged();
    refresh();
}

void AvatarFlybyBandItem::setShineLevel(int level) {
    if (level == shineLevel_) return;
    shineLevel_ = level;
    shine_ = PortraitShine::forLevel(level);
    emit shineLevelChanged();
    refresh();
}

void AvatarFlybyBandItem::setLook(const FlybyLookValue& look) {
    if (look == look_) return;
    look_ = look;
    runner_->setLook(look.look());
    emit lookChanged();
    emit flightChanged();
    refresh();
}

void AvatarFlybyBandItem::setTrigger(int trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    emit triggerChanged();
    scheduleCommit();
}

void AvatarFlybyBandItem::setStreak(int streak) {
    if (streak == streak_) return;
    streak_ = streak;
    emit streakChanged();
    // Without a new flight the move and cheer of the same trigger follow the new values.
    scheduleCommit();
}

void AvatarFlybyBandItem::setIsSlow(bool slow) {
    if (slow == isSlow_) return;
    isSlow_ = slow;
    emit isSlowChanged();
    scheduleCommit();
}

void AvatarFlybyBandItem::setSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    runner_->setSize(size);
    // The band is 2.2 avatar sides tall; for example, size 40 gives 88.
    setImplicitHeight(2.2 * size);
    emit sizeChanged();
    // lapFromX and lapToX are both derived from the size.
    emit lapChanged();
    refresh();
}

void AvatarFlybyBandItem::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    runner_->setReduceMotion(reduce);
    emit reduceMotionChanged();
    refresh();
}

void AvatarFlybyBandItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    MotionItem::geometryChange(newGeometry, oldGeometry);
    runner_->setWidth(newGeometry.width());
    // lapToX depends on the width. The runner gets the width even when only the height changed.
    if (newGeometry.width() != oldGeometry.width()) emit lapChanged();
}

QString AvatarFlybyBandItem::move() const {
    const std::string_view name = AvatarFlyby::name(runner_->move());
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString AvatarFlybyBandItem::cheer() const { return QString::fromStdString(runner_->cheer()); }

ExplorerPortrait AvatarFlybyBandItem::portrait() const {
    ExplorerPortrait p;
    // An explorer name that does not parse to an avatar kind leaves the portrait without an image.
    if (const auto kind = avatarKindFromRaw(explorer_.toStdString())) p.image = AvatarPictures::picture(*kind);
    p.size = size_;
    p.shineLevel = shineLevel_;
    p.shine = shine_;
    p.reduceMotion = reduceMotion_;
    return p;
}

AvatarFlybyBand::Frame AvatarFlybyBandItem::frame(const ExplorerPortrait& portrait) const {
    AvatarFlybyBand::Frame f;
    const double now = runner_->now();
    f.pose = runner_->pose();
    // The frame points into the portrait, so the caller must keep the portrait alive while the
    // frame is used, as paint does.
    f.portrait = &portrait;
    // Time since the runner was built by rebuild.
    f.portraitTime = now - portraitEpoch_;
    f.shineLevel = shineLevel_;
    const FlybyLook& look = look_.look();
    std::optional<QColor> tint;
    if (look.tint) tint = toQColor(*look.tint);
    // The cheer goes with the flight: a flight that ends below the band (a peek)
    // would otherwise leave the top of its bubble standing on the band's edge.
    if (runner_->isFlying())
        f.bubble = CheerBubble{QString::fromStdString(runner_->cheer()), runner_->move() == AvatarFlyby::Move::victory,
                               size_, tint, false};
    f.burstStyle = look.starCloud.style;
    // Each burst's age is the current time minus the time it fired.
    for (const auto& burst : runner_->starCloud().bursts()) f.bursts.push_back({&burst.sparks, now - burst.firedAt});
    f.trail = &look.trail;
    f.trailSamples = runner_->trailSamples();
    return f;
}

void AvatarFlybyBandItem::paint(QPainter* painter) {
    // A zero, negative or NaN size or width paints nothing; the negated comparisons also catch
    // NaN.
    if (!(size_ > 0) || !(width() > 0)) return;
    const ExplorerPortrait p = portrait();
    const AvatarFlybyBand band{size_, width()};
    // The band keeps to the bottom of the item.
    band.paint(*painter, QPointF(0, height() - band.height()), frame(p));
}

}  // namespace vornabel
