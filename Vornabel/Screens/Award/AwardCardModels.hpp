// The timed cards of the award screen for QML. Each card makes its model, sets
// the inputs, calls start() when it comes on screen and cancel() when it leaves;
// sounds go to the program's sound player, announcements to Announcements.
#pragma once

#include <array>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/Model/Award/VLAwardNewsCard.hpp"
#include "Vornabel/Model/Award/VLCoinTallyCard.hpp"
#include "Vornabel/Model/Award/VLFunViews.hpp"
#include "Vornabel/Model/Award/VLWishCard.hpp"

namespace vornabel {

// Turns the screen's coin lines and total into a counted-up tally. setLines and setTotal fill in
// the inputs, and start builds the count-up on first use. Each step emits stepped, which refreshes
// the revealed rows, the running total and the animation flag.
class CoinTallyCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{label, coins, kind, count, keys}] as the award screen hands them.
    Q_PROPERTY(QVariantList lines READ lines WRITE setLines NOTIFY inputsChanged)
    Q_PROPERTY(double total READ total WRITE setTotal NOTIFY inputsChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY inputsChanged)
    Q_PROPERTY(QStringList amounts READ amounts NOTIFY inputsChanged)
    Q_PROPERTY(QString accessibilitySummary READ accessibilitySummary NOTIFY inputsChanged)
    Q_PROPERTY(int revealed READ revealed NOTIFY stepped)
    Q_PROPERTY(QString totalText READ totalText NOTIFY stepped)
    Q_PROPERTY(bool animates READ animates NOTIFY stepped)

public:
    using QObject::QObject;
    [[nodiscard]] QVariantList lines() const { return linesVariant_; }
    void setLines(const QVariantList& lines);
    // The total is stored as a whole number, so QML reads back the truncated value.
    [[nodiscard]] double total() const { return double(total_); }
    void setTotal(double total);
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] QStringList amounts() const;
    [[nodiscard]] QString accessibilitySummary() const;
    // Stays at 0 until start has built the count-up.
    [[nodiscard]] int revealed() const { return countUp_ ? int(countUp_->revealed()) : 0; }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] bool animates() const { return animates_; }
    // The amount a row shows: its coins once revealed, 0 before.
    Q_INVOKABLE QString amountAt(int index) const;

    Q_INVOKABLE void start(bool reduceMotion);
    Q_INVOKABLE void cancel();

signals:
    void inputsChanged();
    void stepped();

private:
    // Parsed from linesVariant_ by setLines; both are replaced together.
    std::vector<CoinRules::Line> lines_;
    QVariantList linesVariant_;
    qint64 total_ = 0;
    // Null until the first start, so cancel before then does nothing.
    std::unique_ptr<CoinTally::CountUp> countUp_;
    // Set by each count-up step and false before any step.
    bool animates_ = false;
};

// Reveals the level, the trophies and the trophy case in steps, through an AwardNews::Reveal built
// at the first start from the member properties.
class AwardNewsCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int newLevel MEMBER newLevel_ NOTIFY inputsChanged)  // 0: none
    Q_PROPERTY(QString levelLine MEMBER levelLine_ NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList trophies MEMBER trophies_ NOTIFY inputsChanged)  // [{name, symbol, tier}]
    Q_PROPERTY(bool isCaseReady MEMBER isCaseReady_ NOTIFY inputsChanged)
    Q_PROPERTY(QString announcement MEMBER announcement_ NOTIFY inputsChanged)
    Q_PROPERTY(double delay MEMBER delay_ NOTIFY inputsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY inputsChanged)
    Q_PROPERTY(QString levelLabel READ levelLabel NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList medals READ medals NOTIFY inputsChanged)  // the first three
    Q_PROPERTY(bool isLevelShown READ isLevelShown NOTIFY stepped)
    Q_PROPERTY(int shownTrophies READ shownTrophies NOTIFY stepped)
    Q_PROPERTY(bool isCaseShown READ isCaseShown NOTIFY stepped)
    Q_PROPERTY(int animation READ animation NOTIFY stepped)

public:
    using QObject::QObject;
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QString levelLabel() const;
    // Returns up to the first three trophies, or fewer if fewer were given.
    [[nodiscard]] QVariantList medals() const { return trophies_.mid(0, 3); }
    // Before start, the level, the trophies and the case all read as not shown.
    [[nodiscard]] bool isLevelShown() const { return reveal_ && reveal_->isLevelShown(); }
    [[nodiscard]] int shownTrophies() const { return reveal_ ? int(reveal_->shownTrophies()) : 0; }
    [[nodiscard]] bool isCaseShown() const { return reveal_ && reveal_->isCaseShown(); }
    [[nodiscard]] int animation() const { return animation_; }

    Q_INVOKABLE void start(bool reduceMotion);
    Q_INVOKABLE void cancel();

signals:
    void inputsChanged();
    void stepped();

private:
    // 0 means there is no new level; only positive values reach the reveal.
    int newLevel_ = 0;
    QString levelLine_;
    QVariantList trophies_;
    bool isCaseReady_ = false;
    QString announcement_;
    // The delay handed to the reveal unless QML sets delay before start.
    double delay_ = 0.3;
    std::unique_ptr<AwardNews::Reveal> reveal_;
    // The latest animation number passed by the reveal's step callback.
    int animation_ = 0;
};

// The chip row for poppers and postcards. Its visible elements come from chipRow on each read, and
// the row fades in once through start.
class FunChipsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int poppers MEMBER poppers_ NOTIFY inputsChanged)
    Q_PROPERTY(int postcards MEMBER postcards_ NOTIFY inputsChanged)
    Q_PROPERTY(bool isPostcardTaken MEMBER isPostcardTaken_ NOTIFY inputsChanged)
    Q_PROPERTY(bool isPopping MEMBER isPopping_ NOTIFY inputsChanged)
    Q_PROPERTY(bool showsPopper READ showsPopper NOTIFY inputsChanged)
    Q_PROPERTY(bool popperEnabled READ popperEnabled NOTIFY inputsChanged)
    Q_PROPERTY(int postcardElement READ postcardElement NOTIFY inputsChanged)  // 0 none, 1 button, 2 saved
    Q_PROPERTY(QString popperText READ popperText NOTIFY inputsChanged)
    Q_PROPERTY(QString popperLabel READ popperLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString postcardText READ postcardText NOTIFY inputsChanged)
    Q_PROPERTY(QString postcardLabel READ postcardLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString postcardHint READ postcardHint CONSTANT)
    Q_PROPERTY(QString savedText READ savedText CONSTANT)
    Q_PROPERTY(QString savedLabel READ savedLabel CONSTANT)
    Q_PROPERTY(bool isShown READ isShown NOTIFY shownChanged)

public:
    using QObject::QObject;
    [[nodiscard]] bool showsPopper() const { return row().showsPopper; }
    [[nodiscard]] bool popperEnabled() const { return row().popperEnabled; }
    // The row's postcard value cast to an int for QML.
    [[nodiscard]] int postcardElement() const { return int(row().postcard); }
    [[nodiscard]] QString popperText() const { return QString::fromStdString(FunViews::popperChipText(poppers_)); }
    [[nodiscard]] QString popperLabel() const { return QString::fromStdString(FunViews::popperChipLabel(poppers_)); }
    [[nodiscard]] QString postcardText() const { return QString::fromStdString(FunViews::postcardChipText(postcards_)); }
    [[nodiscard]] QString postcardLabel() const {
        return QString::fromStdString(FunViews::postcardChipLabel(postcards_));
    }
    [[nodiscard]] QString postcardHint() const { return FunViews::postcardChipHint; }
    [[nodiscard]] QString savedText() const { return FunViews::postcardSavedText; }
    [[nodiscard]] QString savedLabel() const { return FunViews::postcardSavedLabel; }
    [[nodiscard]] bool isShown() const { return shown_; }

    Q_INVOKABLE void start(double delay, bool reduceMotion);
    Q_INVOKABLE void cancel();

signals:
    void inputsChanged();
    void shownChanged();

private:
    // Recomputed on every read from the four inputs, so each derived property stays in step with
    // them without any cached state.
    [[nodiscard]] FunViews::ChipRow row() const {
        return FunViews::chipRow(poppers_, postcards_, isPostcardTaken_, isPopping_);
    }
    int poppers_ = 0;
    int postcards_ = 0;
    bool isPostcardTaken_ = false;
    bool isPopping_ = false;
    // Set once by the fade-in and not reset by cancel.
    bool shown_ = false;
    std::unique_ptr<FunViews::ChipsFadeIn> fade_;
};

// The wish bar, saving toward name_ at price_. Start slides the shown balance from before_ to
// after_.
class WishBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name_ NOTIFY inputsChanged)
    Q_PROPERTY(double price MEMBER price_ NOTIFY inputsChanged)
    Q_PROPERTY(double before MEMBER before_ NOTIFY inputsChanged)
    Q_PROPERTY(double after MEMBER after_ NOTIFY inputsChanged)
    Q_PROPERTY(QString savingText READ savingText NOTIFY inputsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY inputsChanged)
    Q_PROPERTY(double balance READ balance NOTIFY moved)
    Q_PROPERTY(QString progressText READ progressText NOTIFY moved)
    Q_PROPERTY(double fraction READ fraction NOTIFY moved)
    Q_PROPERTY(double slideSeconds READ slideSeconds NOTIFY moved)

public:
    using QObject::QObject;
    [[nodiscard]] QString savingText() const { return QStringLiteral("Saving for ") + name_; }
    [[nodiscard]] QString accessibilityLabel() const;
    // Until the slide reports a value, the bar shows the before balance.
    [[nodiscard]] qint64 balance() const { return slide_ && slide_->shown() ? *slide_->shown() : qint64(before_); }
    [[nodiscard]] QString progressText() const;
    // Derived from the current balance, so it moves along with the slide.
    [[nodiscard]] double fraction() const { return WishCard::fraction(balance(), qint64(price_)); }
    [[nodiscard]] double slideSeconds() const { return slideSeconds_; }
    // The fill's width in a bar of the given width.
    Q_INVOKABLE double fillWidth(double fraction, double barWidth) const {
        return WishCard::fillWidth(fraction, barWidth);
    }

    Q_INVOKABLE void start(double delay, bool reduceMotion);
    Q_INVOKABLE void cancel();

signals:
    void inputsChanged();
    void moved();

private:
    QString name_;
    // Prices and balances are doubles for QML and are truncated to whole coins wherever they are
    // used.
    double price_ = 0;
    double before_ = 0;
    double after_ = 0;
    // The duration of the latest slide step, for QML's animation.
    double slideSeconds_ = 0;
    std::unique_ptr<WishCard::Slide> slide_;
};

// The shield's pill: each fire() shows it, announces it and hides it 1.6 s later.
class ShieldMomentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShown READ isShown NOTIFY shownChanged)

public:
    explicit ShieldMomentModel(QObject* parent = nullptr);
    ~ShieldMomentModel() override;
    [[nodiscard]] bool isShown() const { return shown_; }
    Q_INVOKABLE void fire();

signals:
    void shownChanged();

private:
    bool shown_ = false;
    // Shared with the sequence's callbacks through weak pointers; the destructor nulls the pointee
    // so they stop reaching this object.
    std::shared_ptr<ShieldMomentModel*> self_;
};

// The meteor shower's three waves: each fire() ticks wave i after its delay.
class MeteorShowerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList waveTicks READ waveTicks NOTIFY ticked)
    Q_PROPERTY(QVariantList waveOffsets READ waveOffsets CONSTANT)

public:
    explicit MeteorShowerModel(QObject* parent = nullptr);
    ~MeteorShowerModel() override;
    [[nodiscard]] QVariantList waveTicks() const;
    [[nodiscard]] QVariantList waveOffsets() const;
    Q_INVOKABLE void fire();

signals:
    void ticked();

private:
    // One counter per wave, each raised by every tick of that wave.
    std::array<int, 3> ticks_{0, 0, 0};
    std::shared_ptr<MeteorShowerModel*> self_;
};

}  // namespace vornabel
