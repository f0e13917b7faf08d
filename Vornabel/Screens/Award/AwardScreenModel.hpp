// The award screen's view model for QML: the award model's values as
// properties, its operations as invokables, and the screen's timed steps.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Motion/MotionLookValues.hpp"
#include "Vornabel/Model/Award/VLAwardViewModel.hpp"

namespace vornabel {

// Held only by pointer in this header.
class QmlAwardVideo;

// Created from C++ only. Properties share grouped notify signals: video, news, look and layout
// each have one, and each tick has its own, so a model field change refreshes its whole group.
class AwardScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for the award route")

    // Only the screen's three buttons lead away: the stack's back control stays hidden.
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(bool isCompact READ isCompact WRITE setCompact NOTIFY layoutChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY layoutChanged)

    Q_PROPERTY(QString greeting READ greeting CONSTANT)
    Q_PROPERTY(int starCount READ starCount CONSTANT)
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY lookChanged)

    Q_PROPERTY(int videoState READ videoState NOTIFY videoChanged)  // 0 idle, 1 loading, 2 loaded, 3 failed
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY videoChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY videoChanged)
    Q_PROPERTY(QUrl videoUrl READ videoUrl NOTIFY videoChanged)
    Q_PROPERTY(bool isVideoPlaying READ isVideoPlaying NOTIFY videoChanged)

    Q_PROPERTY(bool showsCoinTally READ showsCoinTally NOTIFY newsChanged)
    Q_PROPERTY(QVariantList coinLines READ coinLines NOTIFY newsChanged)
    Q_PROPERTY(qint64 coinTotal READ coinTotal NOTIFY newsChanged)
    Q_PROPERTY(double cardsDelay READ cardsDelay NOTIFY newsChanged)

    Q_PROPERTY(bool hasNews READ hasNews NOTIFY newsChanged)
    Q_PROPERTY(bool showsNewsCard READ showsNewsCard NOTIFY newsChanged)
    Q_PROPERTY(int newLevel READ newLevel NOTIFY newsChanged)  // 0: none
    Q_PROPERTY(QString levelLine READ levelLine NOTIFY newsChanged)
    Q_PROPERTY(QVariantList trophies READ trophies NOTIFY newsChanged)
    Q_PROPERTY(QString announcement READ announcement NOTIFY newsChanged)
    Q_PROPERTY(bool isCaseReady READ isCaseReady NOTIFY newsChanged)

    Q_PROPERTY(bool hasFun READ hasFun NOTIFY newsChanged)
    Q_PROPERTY(int poppers READ poppers NOTIFY newsChanged)
    Q_PROPERTY(int postcards READ postcards NOTIFY newsChanged)
    Q_PROPERTY(bool isPostcardTaken READ isPostcardTaken NOTIFY newsChanged)
    Q_PROPERTY(bool isPopping READ isPopping NOTIFY newsChanged)

    Q_PROPERTY(bool hasWish READ hasWish NOTIFY newsChanged)
    Q_PROPERTY(QString wishName READ wishName NOTIFY newsChanged)
    Q_PROPERTY(qint64 wishPrice READ wishPrice NOTIFY newsChanged)
    Q_PROPERTY(bool isShineWish READ isShineWish NOTIFY newsChanged)
    Q_PROPERTY(QString wishExplorer READ wishExplorer NOTIFY newsChanged)
    Q_PROPERTY(int wishShineLevel READ wishShineLevel NOTIFY newsChanged)
    Q_PROPERTY(QString wishItemID READ wishItemID NOTIFY newsChanged)
    Q_PROPERTY(qint64 balanceBefore READ balanceBefore NOTIFY newsChanged)
    Q_PROPERTY(qint64 balanceAfter READ balanceAfter NOTIFY newsChanged)
    Q_PROPERTY(QString canBuyText READ canBuyText NOTIFY newsChanged)
    Q_PROPERTY(bool isCanBuyShown READ isCanBuyShown NOTIFY canBuyShownChanged)

    Q_PROPERTY(int entranceTick READ entranceTick NOTIFY entranceTickChanged)
    Q_PROPERTY(int popTick READ popTick NOTIFY popTickChanged)
    Q_PROPERTY(int postcardTick READ postcardTick NOTIFY postcardTickChanged)
    Q_PROPERTY(vornabel::CelebrationLookValue entranceCelebration READ entranceCelebration NOTIFY lookChanged)
    Q_PROPERTY(vornabel::CelebrationLookValue popperCelebration READ popperCelebration CONSTANT)

public:
    // Injected by the caller. A null awards, executor or announcer, or an empty playSound, is
    // replaced in the constructor; router, store and catalog are used as given.
    struct Services {
        AppFlowRouting* router = nullptr;
        // A null store makes appeared(), pop() and takePostcard() skip their model calls.
        StoreContext* store = nullptr;
        AwardVideoSource* awards = nullptr;  // the shared service on the GUI thread when null
        // Runs the model's work and also drives the timeline's timed steps.
        quorin::MainExecutor* executor = nullptr;
        Announcer* announcer = nullptr;
        // When empty, sounds play through VLSounds::shared().
        std::function<void(Sound)> playSound;
        const ShopCatalog* catalog = nullptr;
    };

    // Profile and mission go to AwardViewModel::make; services are moved in and kept.
    AwardScreenModel(const Profile& profile, const Mission& mission, Services services, QObject* parent = nullptr);
    ~AwardScreenModel() override;

    // Changes made directly on the model still reach QML through the observer set in the
    // constructor.
    [[nodiscard]] AwardViewModel& model() { return *model_; }

    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] bool isCompact() const { return compact_; }
    void setCompact(bool compact);
    [[nodiscard]] bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    [[nodiscard]] QString greeting() const;
    [[nodiscard]] int starCount() const { return static_cast<int>(model_->starCount()); }
    [[nodiscard]] LookValue look() const { return LookValue(model_->look()); }

    [[nodiscard]] int videoState() const { return static_cast<int>(model_->state()); }
    [[nodiscard]] QString failureMessage() const { return QString::fromStdString(model_->failureMessage()); }
    [[nodiscard]] bool hasPlayer() const { return model_->player() != nullptr; }
    [[nodiscard]] QUrl videoUrl() const;
    [[nodiscard]] bool isVideoPlaying() const;

    [[nodiscard]] bool showsCoinTally() const { return model_->showsCoinTally(); }
    [[nodiscard]] QVariantList coinLines() const;
    // Reads 0 until the coin tally is loaded.
    [[nodiscard]] qint64 coinTotal() const { return model_->coins() ? model_->coins()->coins : 0; }
    [[nodiscard]] double cardsDelay() const { return model_->cardsDelay(); }

    [[nodiscard]] bool hasNews() const { return model_->hasNews(); }
    // The news card shows when there is a new level or trophy news.
    [[nodiscard]] bool showsNewsCard() const { return model_->newLevel().has_value() || model_->hasTrophyNews(); }
    // No new level reads as 0, which the property treats as none.
    [[nodiscard]] int newLevel() const { return static_cast<int>(model_->newLevel().value_or(0)); }
    [[nodiscard]] QString levelLine() const { return QString::fromStdString(model_->levelLine()); }
    [[nodiscard]] QVariantList trophies() const;
    // A missing announcement reads as an empty string.
    [[nodiscard]] QString announcement() const { return QString::fromStdString(model_->announcement().value_or("")); }
    [[nodiscard]] bool isCaseReady() const { return model_->isCaseReady(); }

    [[nodiscard]] bool hasFun() const { return model_->hasFun(); }
    // Held fun items are looked up by wallet key and narrowed to int for QML.
    [[nodiscard]] int poppers() const { return static_cast<int>(model_->wallet().held("fun.popper")); }
    [[nodiscard]] int postcards() const { return static_cast<int>(model_->wallet().held("fun.postcard")); }
    [[nodiscard]] bool isPostcardTaken() const { return model_->isPostcardTaken(); }
    [[nodiscard]] bool isPopping() const { return model_->isPopping(); }

    [[nodiscard]] bool hasWish() const { return model_->wish().has_value(); }
    [[nodiscard]] QString wishName() const;
    // Reads 0 when there is no wish.
    [[nodiscard]] qint64 wishPrice() const { return model_->wish() ? model_->wish()->price : 0; }
    [[nodiscard]] bool isShineWish() const;
    [[nodiscard]] QString wishExplorer() const;
    [[nodiscard]] int wishShineLevel() const;
    [[nodiscard]] QString wishItemID() const;
    [[nodiscard]] qint64 balanceBefore() const { return model_->balanceBefore(); }
    // balanceAfter is the model's current balance, not a separately stored value.
    [[nodiscard]] qint64 balanceAfter() const { return model_->balance(); }
    [[nodiscard]] QString canBuyText() const { return QString::fromStdString(model_->canBuyText().value_or("")); }
    // This flag lives in the timeline, not the model, so it gets its own signal, raised from the
    // timeline's onCanBuyShown callback.
    [[nodiscard]] bool isCanBuyShown() const { return timeline_->isCanBuyShown(); }

    // Each tick has its own notify signal, raised from onField when that field changes.
    [[nodiscard]] int entranceTick() const { return static_cast<int>(model_->entranceTick()); }
    [[nodiscard]] int popTick() const { return static_cast<int>(model_->popTick()); }
    [[nodiscard]] int postcardTick() const { return static_cast<int>(model_->postcardTick()); }
    [[nodiscard]] CelebrationLookValue entranceCelebration() const {
        return CelebrationLookValue(model_->entranceCelebration());
    }
    // Declared CONSTANT, so QML reads it once and never rebinds.
    [[nodiscard]] CelebrationLookValue popperCelebration() const {
        return CelebrationLookValue(model_->popperCelebration());
    }

    // The view's appearance: the three loads, the entrance and the scroll.
    Q_INVOKABLE void appeared();
    // Only the timeline is told; the model is untouched here.
    Q_INVOKABLE void disappeared();
    // The view calls this when the can-buy chip comes into view, and the timeline receives
    // reduceMotion_ with it.
    Q_INVOKABLE void canBuyChipAppeared();
    Q_INVOKABLE void pop();
    Q_INVOKABLE void takePostcard();
    Q_INVOKABLE void openWish();
    Q_INVOKABLE void flyAgain();
    Q_INVOKABLE void showMissionReview();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void openTrophyCase();

signals:
    // Shared by isCompact and reduceMotion.
    void layoutChanged();
    void lookChanged();
    // Raised for model state and player changes and for each changed signal of the current
    // QmlAwardVideo.
    void videoChanged();
    // Notifies every property in the coin, news, fun and wish groups; onField raises it for any
    // Field without its own signal.
    void newsChanged();
    void canBuyShownChanged();
    void entranceTickChanged();
    void popTickChanged();
    void postcardTickChanged();
    // Bring the news group into view (animated 0.5 s ease-in-out unless not).
    void scrollToNews(bool animated);

private:
    // Maps one model Field to its signal, then restarts the scroll if hasNews flipped.
    void onField(AwardViewModel::Field field);
    // Both layouts scroll their cards when the window is too short for them, so both bring
    // the news into view; where the cards fit, the page has nothing to scroll.
    [[nodiscard]] bool scrollsToNews() const { return true; }

    // Kept after construction so appeared() and the store-backed actions can reach the store.
    Services services_;
    // Shared with the timeline, which is given model_ at construction.
    std::shared_ptr<AwardViewModel> model_;
    // Reset explicitly in the destructor, after the model's observer is cleared.
    std::unique_ptr<AwardScreenTimeline> timeline_;
    // Set each time the player factory runs, so it points at the most recently made video.
    QmlAwardVideo* video_ = nullptr;  // owned by the model's player pointer
    bool compact_ = false;
    bool reduceMotion_ = false;
    // The last seen hasNews value, seeded in appeared() and compared in onField.
    bool hadNews_ = false;
};

}  // namespace vornabel
