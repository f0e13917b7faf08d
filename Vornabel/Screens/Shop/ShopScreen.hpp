// The shop for QML: one explorer's shop over its view model. Every text, state
// and rule comes from the model; the page only lays them out. What the page
// reads is rebuilt once after each action and announced with one signal; the
// shelf chips and the cards are list models that change row by row.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shop/VLShopViewModel.hpp"

namespace vornabel {

class ShopScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router")
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY changed)
    Q_PROPERTY(vornabel::LookValue previewLook READ previewLook NOTIFY changed)
    Q_PROPERTY(QString previewSlot READ previewSlot NOTIFY changed)
    Q_PROPERTY(QString backdropItemId READ backdropItemId NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed)
    Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY changed)
    Q_PROPERTY(qint64 balance READ balance NOTIFY changed)
    Q_PROPERTY(int shelf READ shelf NOTIFY changed)
    Q_PROPERTY(vornabel::RowListModel* shelves READ shelves CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString selectionName READ selectionName NOTIFY changed)
    Q_PROPERTY(int selectionSparkles READ selectionSparkles NOTIFY changed)
    Q_PROPERTY(QString recentPurchase READ recentPurchase NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap stateLine READ stateLine NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(bool isConfirmingPurchase READ isConfirmingPurchase WRITE setIsConfirmingPurchase NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY changed)
    Q_PROPERTY(int purchaseCount READ purchaseCount NOTIFY changed)
    Q_PROPERTY(int wearCount READ wearCount NOTIFY changed)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY changed)
    Q_PROPERTY(QString celebrationItemId READ celebrationItemId NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantMap shineCard READ shineCard NOTIFY changed)
    Q_PROPERTY(QString wornExplorer READ wornExplorer NOTIFY changed)
    Q_PROPERTY(QString focusTarget READ focusTarget CONSTANT)
    Q_PROPERTY(qint64 pilotAnswers READ pilotAnswers NOTIFY changed)

public:
    ShopScreen(const Profile& profile, ShopShelf shelf, const std::optional<std::string>& focusItemID,
               const ScreenContext& context, ShopServices services = {}, QObject* parent = nullptr);
    ~ShopScreen() override;

    [[nodiscard]] ShopViewModel& model() { return *model_; }

    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] LookValue look() const { return look_; }
    [[nodiscard]] LookValue previewLook() const { return previewLook_; }
    // The slot the stage shows as its raw text; empty for none.
    [[nodiscard]] QString previewSlot() const;
    [[nodiscard]] QString backdropItemId() const;
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString previewTitle() const;
    [[nodiscard]] QString previewLabel() const;
    [[nodiscard]] qint64 balance() const { return model_->wallet().balance(); }
    [[nodiscard]] int shelf() const { return static_cast<int>(model_->shelf()); }
    // Each row: shelf (its key), lockedLevel (0: open).
    [[nodiscard]] RowListModel* shelves() const { return shelves_; }
    [[nodiscard]] bool hasSelection() const { return model_->selection().has_value(); }
    [[nodiscard]] QString selectionName() const;
    // 0 without a price tier.
    [[nodiscard]] int selectionSparkles() const;
    [[nodiscard]] QString recentPurchase() const;
    // "price", "needMore", "saving", "locked", "full", "none", "owned", "wearing".
    [[nodiscard]] QString status() const;
    // showsCoins, coins, held, text, tint ("gold", "mint", "dim").
    [[nodiscard]] QVariantMap stateLine() const;
    [[nodiscard]] QString actionText() const;
    [[nodiscard]] bool isConfirmingPurchase() const { return model_->isConfirmingPurchase(); }
    void setIsConfirmingPurchase(bool confirming);
    [[nodiscard]] QString alertTitle() const;
    [[nodiscard]] QString alertMessage() const;
    [[nodiscard]] int purchaseCount() const { return static_cast<int>(model_->purchaseCount()); }
    [[nodiscard]] int wearCount() const { return static_cast<int>(model_->wearCount()); }
    [[nodiscard]] int selectionCount() const { return static_cast<int>(model_->selectionCount()); }
    // The selected celebration that plays over the preview card; empty otherwise.
    [[nodiscard]] QString celebrationItemId() const;
    // The shelf's sections, each with a "kind": "slot", "explorers", "titles" or
    // "shine"; "cards" and "tiles" are list models kept per section, so the list
    // changes only with the shelf while a purchase or a wear updates the cards'
    // rows in place. Card rows: itemId (key), stateKind, stateValue, held,
    // isSelected; tile rows: explorer (key), shineLevel, isWorn, isSelected.
    [[nodiscard]] QVariantList sections() const { return sections_; }
    // explorer, level, price, stateKind, stateValue, isSelected.
    [[nodiscard]] QVariantMap shineCard() const;
    [[nodiscard]] QString wornExplorer() const;
    // The card to scroll to once: "shop.shine", an item id, or empty.
    [[nodiscard]] QString focusTarget() const;
    [[nodiscard]] qint64 pilotAnswers() const { return model_->pilot().answers; }
    // The platform's sensory feedback has no Linux counterpart; these count what it would have played.
    [[nodiscard]] int successFeedbacks() const { return successFeedbacks_; }
    [[nodiscard]] int selectionFeedbacks() const { return selectionFeedbacks_; }

    // The page came on screen: the router, then the load.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void close();
    Q_INVOKABLE void showShelf(int shelf);
    Q_INVOKABLE void selectExplorer(const QString& explorer);
    Q_INVOKABLE void selectItem(const QString& itemId);
    Q_INVOKABLE void selectShine();
    Q_INVOKABLE void performPrimaryAction();
    // The purchase question's two answers.
    Q_INVOKABLE void confirmPurchase();
    Q_INVOKABLE void cancelPurchase();

signals:
    void changed();
    void sectionsChanged();

private:
    void flush();
    void rebuild();
    // The section's card model (made on first use), its rows brought up to date.
    [[nodiscard]] RowListModel* cards(const QString& section, ShopSlot slot);
    [[nodiscard]] QVariantMap cardRow(const ShopItem& item) const;
    [[nodiscard]] QVariantMap tileRow(AvatarKind explorer) const;

    ScreenContext context_;
    std::unique_ptr<ShopViewModel> model_;
    bool dirty_ = false;
    int batch_ = 0;
    LookValue look_;
    LookValue previewLook_;
    QVariantList sections_;
    RowListModel* shelves_;
    RowListModel* tiles_;
    QHash<QString, RowListModel*> cards_;
    std::int64_t seenPurchases_ = 0;
    std::int64_t seenWears_ = 0;
    int successFeedbacks_ = 0;
    int selectionFeedbacks_ = 0;
};

}  // namespace vornabel
