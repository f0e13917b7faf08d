/*
 * Adapts AwardViewModel for QML. The constructor fills the model's Environment and substitutes a
 * shared default for each null service that has one. It then turns every model Field change into
 * the matching Qt notify signal. An AwardScreenTimeline built on the same executor runs the timed
 * steps; it is told when the view appears or disappears, and it restarts the scroll when hasNews
 * flips. Getters reshape model values into QString, QUrl and QVariantList, and invokables forward
 * user actions; the store-backed actions do nothing without a store.
 */
#include "Vornabel/Screens/Award/AwardScreenModel.hpp"

#include <QColor>
#include <QPointer>

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Award/VLCoinTallyCard.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"

namespace vornabel {

AwardScreenModel::AwardScreenModel(const Profile& profile, const Mission& mission, Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    AwardViewModel::Environment env;
    env.router = services_.router;
    // A null awards source falls back to GuiThreadAwardSource, so fetch results reach the model on
    // the GUI thread; executor, announcer and sound fall back the same way.
    env.awards = services_.awards ? services_.awards : &GuiThreadAwardSource::shared();
    env.executor = services_.executor ? services_.executor : &QtMainExecutor::shared();
    env.announcer = services_.announcer ? services_.announcer : &Announcements::shared();
    env.playSound = services_.playSound ? services_.playSound : [](Sound s) { VLSounds::shared().play(s); };
    // Router and catalog have no fallback and pass through as given, possibly null.
    env.catalog = services_.catalog;
    // The model may call the player factory later; the QPointer makes it return nullptr once this
    // screen model is destroyed instead of touching a dead object.
    QPointer<AwardScreenModel> self(this);
    env.makePlayer = [self]() -> std::shared_ptr<AwardVideoPlayer> {
        if (!self) return nullptr;
        auto video = std::make_shared<QmlAwardVideo>();
        // Only a raw pointer is kept here; the returned shared_ptr goes to the model. Relaying
        // changed as videoChanged makes QML reread videoUrl and isVideoPlaying after load or play.
        self->video_ = video.get();
        QObject::connect(video.get(), &QmlAwardVideo::changed, self, &AwardScreenModel::videoChanged);
        return video;
    };
    model_ = AwardViewModel::make(profile, mission, env);
    // The observer captures this without a guard, which is why the destructor clears it first.
    model_->setObserver([this](AwardViewModel::Field f) { onField(f); });
    timeline_ = std::make_unique<AwardScreenTimeline>(model_, *env.executor);
    timeline_->onCanBuyShown = [this] { emit canBuyShownChanged(); };
    timeline_->onScrollToNews = [this](bool animated) { emit scrollToNews(animated); };
}

AwardScreenModel::~AwardScreenModel() {
    // The observer is cleared before anything else, so a model still held through another
    // shared_ptr cannot call onField on this destroyed object. Only then is the timeline dropped.
    model_->setObserver({});
    timeline_.reset();
}

// Both layout setters share layoutChanged, and an unchanged value emits nothing.
void AwardScreenModel::setCompact(bool compact) {
    if (compact_ == compact) return;
    compact_ = compact;
    emit layoutChanged();
}

void AwardScreenModel::setReduceMotion(bool reduce) {
    if (reduceMotion_ == reduce) return;
    reduceMotion_ = reduce;
    emit layoutChanged();
}

void AwardScreenModel::onField(AwardViewModel::Field field) {
    using F = AwardViewModel::Field;
    // State and player both feed the video properties. hasLoadedWish and hasPlayedEntrance map to
    // no property. Every field not listed falls through to newsChanged.
    switch (field) {
        case F::state:
        case F::player: emit videoChanged(); break;
        case F::look: emit lookChanged(); break;
        case F::entranceTick: emit entranceTickChanged(); break;
        case F::popTick: emit popTickChanged(); break;
        case F::postcardTick: emit postcardTickChanged(); break;
        case F::hasLoadedWish:
        case F::hasPlayedEntrance: break;
        default: emit newsChanged(); break;
    }
    // Only a flip of hasNews restarts the scroll. For example, if hasNews is false at appearance
    // and becomes true after a later load, hadNews_ goes from false to true and the timeline
    // scrolls once, honoring reduceMotion_.
    if (hasNews() != hadNews_) {
        hadNews_ = hasNews();
        timeline_->restartScroll(reduceMotion_, scrollsToNews());
    }
}

QString AwardScreenModel::greeting() const {
    // For a profile named Mia this gives "Awesome job, Mia!".
    return QStringLiteral("Awesome job, ") + QString::fromStdString(model_->profile().name) + QStringLiteral("!");
}

// model_->player() is checked first because video_ points into the player the model holds.
QUrl AwardScreenModel::videoUrl() const { return model_->player() && video_ ? video_->url() : QUrl(); }

bool AwardScreenModel::isVideoPlaying() const { return model_->player() && video_ && video_->isPlaying(); }

// Returns one map per tally line, with keys label, coins, kind, count and keys; with no tally
// loaded the list is empty.
QVariantList AwardScreenModel::coinLines() const {
    QVariantList out;
    if (!model_->coins()) return out;
    for (const auto& line : model_->coins()->detail.lines) {
        out.push_back(QVariantMap{{"label", QString::fromStdString(CoinTally::label(line))},
                                  {"coins", QVariant::fromValue<qint64>(line.coins)},
                                  {"kind", int(line.kind)},
                                  {"count", QVariant::fromValue<qint64>(line.count)},
                                  {"keys", [&] {
                                       // This immediately invoked lambda builds the QStringList
                                       // inside the map initializer.
                                       QStringList keys;
                                       for (const auto& k : line.keys) keys << QString::fromStdString(k);
                                       return keys;
                                   }()}});
    }
    return out;
}

QVariantList AwardScreenModel::trophies() const {
    QVariantList out;
    for (const auto& info : model_->trophies()) {
        out.push_back(QVariantMap{{"id", QString::fromStdString(info.id)},
                                  {"name", QString::fromStdString(info.name)},
                                  {"symbol", QString::fromStdString(info.symbol)},
                                  {"tier", int(info.tier)}});
    }
    return out;
}

QString AwardScreenModel::wishName() const {
    return model_->wish() ? QString::fromStdString(model_->wish()->name) : QString();
}

bool AwardScreenModel::isShineWish() const {
    return model_->wish() && model_->wish()->offer.kind == ShopKeeper::Offer::Kind::shine;
}

QString AwardScreenModel::wishExplorer() const {
    if (!model_->wish()) return {};
    const auto& offer = model_->wish()->offer;
    // A shine offer names its own explorer; any other offer is shown on the explorer of the
    // player's current look.
    return QString::fromUtf8(rawValue(offer.kind == ShopKeeper::Offer::Kind::shine ? offer.explorer : model_->look().explorer).data());
}

int AwardScreenModel::wishShineLevel() const {
    // Returns 0 when there is no wish or when the wish is not a shine offer.
    return isShineWish() ? static_cast<int>(model_->wish()->offer.level) : 0;
}

QString AwardScreenModel::wishItemID() const {
    return model_->wish() ? QString::fromStdString(model_->wish()->offer.id()) : QString();
}

// With a store, coins are loaded, then the wish, then the main loading starts. Seeding hadNews_
// afterwards means onField restarts the scroll only on later changes.
void AwardScreenModel::appeared() {
    if (services_.store) {
        model_->loadCoins(*services_.store);
        model_->loadWish(*services_.store);
        model_->startLoading(*services_.store);
    }
    hadNews_ = hasNews();
    timeline_->appeared(reduceMotion_, scrollsToNews());
}

void AwardScreenModel::disappeared() { timeline_->disappeared(); }

void AwardScreenModel::canBuyChipAppeared() { timeline_->canBuyChipAppeared(reduceMotion_); }

void AwardScreenModel::pop() {
    // Without a store, pop and takePostcard do nothing.
    if (services_.store) model_->pop(*services_.store);
}

void AwardScreenModel::takePostcard() {
    if (services_.store) model_->takePostcard(*services_.store);
}

// These actions need no store and forward straight to the model.
void AwardScreenModel::openWish() { model_->openWish(); }
void AwardScreenModel::flyAgain() { model_->flyAgain(); }
void AwardScreenModel::showMissionReview() { model_->showMissionReview(); }
void AwardScreenModel::finish() { model_->finish(); }
void AwardScreenModel::openTrophyCase() { model_->openTrophyCase(); }

}  // namespace vornabel
