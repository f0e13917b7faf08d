// The explorer chooser for QML: the cards, read again after every store commit
// that touches explorers and applied row by row (a scrolled grid keeps its place),
// the grown-up question around deleting, and export and import through file dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <optional>

#include "Vornabel/App/Controls/ControlItems.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/GrownUps/ChooserGrownUps.hpp"
#include "Vornabel/Model/Profiles/VLProfileChooserView.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"
#include "Vornabel/Model/Profiles/VLProfileChooserViewModel.hpp"

namespace vornabel {

class ProfileChooserScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router")
    Q_PROPERTY(vornabel::RowListModel* cards READ cards CONSTANT)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(bool isShowingGrownUps READ isShowingGrownUps WRITE setShowingGrownUps NOTIFY changed)
    Q_PROPERTY(vornabel::ParentGateModel* gate READ gate CONSTANT)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY changed)
    Q_PROPERTY(QString exportFileName READ exportFileName NOTIFY changed)
    Q_PROPERTY(QUrl exportFileUrl READ exportFileUrl NOTIFY changed)
    Q_PROPERTY(bool isExportingProfile READ isExportingProfile WRITE setExportingProfile NOTIFY changed)
    Q_PROPERTY(bool isImportingProfile READ isImportingProfile WRITE setImportingProfile NOTIFY changed)
    Q_PROPERTY(QVariantList grownUpsEntries READ grownUpsEntries NOTIFY changed)
    // The page open inside the grown-ups menu ("support", "sounds"); empty on its tiles.
    Q_PROPERTY(QString grownUpsPage READ grownUpsPage NOTIFY changed)
    Q_PROPERTY(QString grownUpsTitle READ grownUpsTitle NOTIFY changed)
    Q_PROPERTY(QString grownUpsBackLabel READ grownUpsBackLabel NOTIFY changed)
    Q_PROPERTY(bool soundsEnabled READ soundsEnabled WRITE setSoundsEnabled NOTIFY soundsEnabledChanged)
    // The support page's screen, made when first asked for.
    Q_PROPERTY(QObject* support READ support CONSTANT)
    // "Link copied" for a moment after "Share" put the link on the clipboard, else empty.
    Q_PROPERTY(QString shareNote READ shareNote NOTIFY shareNoteChanged)

public:
    explicit ProfileChooserScreen(const ScreenContext& context, QObject* parent = nullptr);
    ~ProfileChooserScreen() override;

    // One row per explorer, keyed by its id: id, name, firstWord, title, journey, facts,
    // spokenLabel, explorer, shineLevel, look.
    [[nodiscard]] RowListModel* cards() { return &cards_; }
    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] bool isShowingGrownUps() const { return isShowingGrownUps_; }
    void setShowingGrownUps(bool value);
    [[nodiscard]] ParentGateModel* gate() { return &gate_; }
    [[nodiscard]] QString deleteMessage() const;
    [[nodiscard]] QString exportFileName() const;
    // The default name with ".json", in the user's documents folder.
    [[nodiscard]] QUrl exportFileUrl() const;
    [[nodiscard]] bool isExportingProfile() const { return model_ && model_->isExportingProfile(); }
    void setExportingProfile(bool value);
    [[nodiscard]] bool isImportingProfile() const { return model_ && model_->isImportingProfile(); }
    void setImportingProfile(bool value);
    // The menu's tiles in order: id (case name), title, symbol, description, leaves.
    [[nodiscard]] QVariantList grownUpsEntries() const;
    [[nodiscard]] QString grownUpsPage() const;
    [[nodiscard]] QString grownUpsTitle() const;
    [[nodiscard]] QString grownUpsBackLabel() const;
    [[nodiscard]] bool soundsEnabled() const;
    void setSoundsEnabled(bool value);
    [[nodiscard]] QObject* support();
    [[nodiscard]] QString shareNote() const { return shareNote_; }
    // How long the note stays.
    static constexpr int kShareNoteMilliseconds = 2500;

    [[nodiscard]] ProfileChooserViewModel* model() { return model_.get(); }
    [[nodiscard]] const std::map<quorin::Uuid, std::int64_t>& levels() const { return levels_; }

    // The screen came on screen: the levels are read again.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void createProfile();
    Q_INVOKABLE void openProfile(int index);
    Q_INVOKABLE void requestDelete(int index);
    Q_INVOKABLE void exportProfile(int index);
    Q_INVOKABLE void importProfile();
    // The file dialogs' answers.
    Q_INVOKABLE void exportTo(const QUrl& file);
    Q_INVOKABLE void importFrom(const QUrl& file);
    Q_INVOKABLE void openGrownUpsEntry(const QString& id);
    // The menu's back button: to the tiles from a page, else out of the menu.
    Q_INVOKABLE void grownUpsBack();

    // Reads the lists now (tests; the store's commits schedule it otherwise).
    void refresh();

signals:
    void changed();
    void soundsEnabledChanged();
    void shareNoteChanged();

private:
    void scheduleRefresh();
    void reloadLevels();
    void rebuildCards();
    [[nodiscard]] std::optional<Profile> profileAt(int index) const;

    ScreenContext context_;
    std::unique_ptr<ProfileChooserViewModel> model_;
    ParentGateModel gate_;
    ProfileChooserList list_;
    std::map<quorin::Uuid, std::int64_t> levels_;
    std::optional<std::string> progressKey_;
    std::vector<ExplorerCard> shownCards_;  // in the order of the rows of cards_
    RowListModel cards_;
    bool isShowingGrownUps_ = false;
    ChooserGrownUpsMenu grownUpsMenu_;
    // Read when the menu is shown, as the tiles are laid out then.
    bool showsOurApps_ = false;
    QObject* support_ = nullptr;
    QString shareNote_;
    QTimer shareNoteTimer_;
    bool refreshPending_ = false;
    Observation storeObservation_;  // this page may be deleted after the store
};

}  // namespace vornabel
