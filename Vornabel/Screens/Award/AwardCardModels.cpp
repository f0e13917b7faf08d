/*
 * Implements the award screen's QML card models. They turn QML values into model inputs and drive
 * timed sequences from the award model layer on the main-thread executor. Each card builds its
 * sequence on the first start() and reuses it on later starts. The step callbacks store the step's
 * state and emit a signal that refreshes the bound QML properties. The shield and meteor models
 * instead give each fire() a weak handle that the destructor nulls, so callbacks arriving late do
 * nothing.
 */
#include "Vornabel/Screens/Award/AwardCardModels.hpp"

#include <cmath>

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"

namespace vornabel {

namespace {

void play(Sound s) { VLSounds::shared().play(s); }
void say(const std::string& text) { Announcements::shared().announce(text); }

std::vector<TrophyInfo> trophyInfos(const QVariantList& list) {
    std::vector<TrophyInfo> out;
    for (const auto& v : list) {
        const auto m = v.toMap();
        TrophyInfo info;
        info.id = m.value("id").toString().toStdString();
        info.name = m.value("name").toString().toStdString();
        info.symbol = m.value("symbol").toString().toStdString();
        // A tier number for which trophyTier gives no value is shown as bronze.
        info.tier = trophyTier(m.value("tier").toInt()).value_or(TrophyTier::bronze);
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace

// ---- coin tally ----

void CoinTallyCardModel::setLines(const QVariantList& lines) {
    // The raw list is kept for the lines getter, while the parsed lines feed labels, amounts, the
    // summary and the count-up.
    linesVariant_ = lines;
    lines_.clear();
    for (const auto& v : lines) {
        const auto m = v.toMap();
        CoinRules::Line line;
        // The kind is cast from its integer without a range check, so the screen must pass a valid
        // Line::Kind number.
        line.kind = static_cast<CoinRules::Line::Kind>(m.value("kind").toInt());
        line.count = m.value("count").toLongLong();
        line.coins = m.value("coins").toLongLong();
        for (const auto& k : m.value("keys").toStringList()) line.keys.push_back(k.toStdString());
        lines_.push_back(std::move(line));
    }
    emit inputsChanged();
}

void CoinTallyCardModel::setTotal(double total) {
    // NaN or infinity becomes 0; a finite value is truncated toward zero, so 1250.9 becomes 1250.
    total_ = std::isfinite(total) ? qint64(total) : 0;
    emit inputsChanged();
}

QStringList CoinTallyCardModel::labels() const {
    QStringList out;
    for (const auto& line : lines_) out << QString::fromStdString(CoinTally::label(line));
    return out;
}

QStringList CoinTallyCardModel::amounts() const {
    QStringList out;
    for (const auto& line : lines_) out << QString::fromStdString(groupedNumber(line.coins, userLocaleName()));
    return out;
}

QString CoinTallyCardModel::amountAt(int index) const {
    // Rows at or past revealed() and any out-of-range index show 0. Before start, revealed() is 0,
    // so every row shows 0.
    const bool shown = index < revealed() && index >= 0 && index < int(lines_.size());
    return QString::fromStdString(groupedNumber(shown ? lines_[std::size_t(index)].coins : 0, userLocaleName()));
}

QString CoinTallyCardModel::accessibilitySummary() const {
    return QString::fromStdString(CoinTally::accessibilitySummary(lines_, total_, userLocaleName()));
}

QString CoinTallyCardModel::totalText() const {
    // Before start there is no count-up, so the total reads as 0 coins.
    return QString::fromStdString(coinText(countUp_ ? countUp_->shownTotal() : 0, true));
}

void CoinTallyCardModel::start(bool reduceMotion) {
    // Built once, from the lines and total held at the first start. Its step effect records
    // whether the step animates and emits stepped, which refreshes revealed, totalText and
    // animates.
    if (!countUp_) {
        countUp_ = std::make_unique<CoinTally::CountUp>(
            lines_, total_, QtMainExecutor::shared(),
            CoinTally::CountUp::Effects{play, say,
                                        [this](bool animated) {
                                            animates_ = animated;
                                            emit stepped();
                                        }},
            userLocaleName());
    }
    countUp_->start(reduceMotion);
}

void CoinTallyCardModel::cancel() {
    if (countUp_) countUp_->cancel();
}

// ---- news card ----

QString AwardNewsCardModel::summaryText() const {
    return QString::fromStdString(AwardNews::summaryText(trophyInfos(trophies_), userLocaleName()));
}

QString AwardNewsCardModel::levelLabel() const {
    return QString::fromStdString(AwardNews::levelLabel(newLevel_, levelLine_.toStdString()));
}

void AwardNewsCardModel::start(bool reduceMotion) {
    if (!reveal_) {
        AwardNews::Inputs in;
        // A newLevel of 0 or less leaves in.newLevel unset, meaning there is no level news; an
        // empty announcement is likewise left unset.
        if (newLevel_ > 0) in.newLevel = newLevel_;
        in.levelLine = levelLine_.toStdString();
        in.trophyCount = std::size_t(trophies_.size());
        in.isCaseReady = isCaseReady_;
        if (!announcement_.isEmpty()) in.announcement = announcement_.toStdString();
        in.delay = delay_;
        reveal_ = std::make_unique<AwardNews::Reveal>(std::move(in), QtMainExecutor::shared(),
                                                      AwardNews::Reveal::Effects{play, say, [this](int animation) {
                                                                                     animation_ = animation;
                                                                                     emit stepped();
                                                                                 }});
    }
    reveal_->start(reduceMotion);
}

void AwardNewsCardModel::cancel() {
    if (reveal_) reveal_->cancel();
}

// ---- fun chips ----

void FunChipsModel::start(double delay, bool reduceMotion) {
    if (!fade_) fade_ = std::make_unique<FunViews::ChipsFadeIn>(QtMainExecutor::shared());
    fade_->start(delay, reduceMotion, [this] {
        // The callback sets shown_ only once, so later fade-ins emit nothing.
        if (shown_) return;
        shown_ = true;
        emit shownChanged();
    });
}

void FunChipsModel::cancel() {
    if (fade_) fade_->cancel();
}

// ---- wish bar ----

QString WishBarModel::accessibilityLabel() const {
    // Only the name and price are filled in, and the label is built against the after balance,
    // which is the one the slide ends on.
    ShopKeeper::Wish wish;
    wish.name = name_.toStdString();
    wish.price = qint64(price_);
    return QString::fromStdString(WishCard::accessibilityLabel(wish, qint64(after_), userLocaleName()));
}

QString WishBarModel::progressText() const {
    return QString::fromStdString(WishCard::progressText(balance(), qint64(price_), userLocaleName()));
}

void WishBarModel::start(double delay, bool reduceMotion) {
    if (!slide_) slide_ = std::make_unique<WishCard::Slide>(QtMainExecutor::shared());
    // The slide moves toward the after balance. Each step stores its duration and emits moved,
    // after which balance reads the slide's shown value.
    slide_->start(qint64(after_), delay, reduceMotion, [this](std::int64_t, double seconds) {
        slideSeconds_ = seconds;
        emit moved();
    });
}

void WishBarModel::cancel() {
    if (slide_) slide_->cancel();
}

// ---- shield moment ----

ShieldMomentModel::ShieldMomentModel(QObject* parent)
    : QObject(parent), self_(std::make_shared<ShieldMomentModel*>(this)) {}

// Nulls the shared pointee so a sequence still running finds no object to touch.
ShieldMomentModel::~ShieldMomentModel() { *self_ = nullptr; }

void ShieldMomentModel::fire() {
    // Sequences are never cancelled; one outliving the view does nothing.
    std::weak_ptr<ShieldMomentModel*> weak = self_;
    FunViews::playShieldMoment(
        QtMainExecutor::shared(),
        [weak](bool shown) {
            auto self = weak.lock();
            // Also skips an unchanged value, so shownChanged fires only on a real change.
            if (!self || !*self || (*self)->shown_ == shown) return;
            (*self)->shown_ = shown;
            emit (*self)->shownChanged();
        },
        say);
}

// ---- meteor shower ----

MeteorShowerModel::MeteorShowerModel(QObject* parent)
    : QObject(parent), self_(std::make_shared<MeteorShowerModel*>(this)) {}

// Nulls the pointee so ticks that arrive after destruction are dropped.
MeteorShowerModel::~MeteorShowerModel() { *self_ = nullptr; }

QVariantList MeteorShowerModel::waveTicks() const { return {ticks_[0], ticks_[1], ticks_[2]}; }

QVariantList MeteorShowerModel::waveOffsets() const {
    QVariantList out;
    for (const auto& wave : FunViews::meteorWaves) out.push_back(wave.offset);
    return out;
}

void MeteorShowerModel::fire() {
    std::weak_ptr<MeteorShowerModel*> weak = self_;
    FunViews::fireMeteorShower(QtMainExecutor::shared(), [weak](std::size_t wave) {
        auto self = weak.lock();
        if (!self || !*self) return;
        // The wave index goes straight into ticks_, so it must be 0, 1 or 2.
        ++(*self)->ticks_[wave];
        emit (*self)->ticked();
    });
}

}  // namespace vornabel
