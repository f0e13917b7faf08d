// The trophy case's view model: the explorer's pilot level, milestones, planets,
// repeatable and secret trophies and postcard album, rebuilt from the store on
// each appearance and after each commit while it is open; and the video theater, whose award videos already seen on the
// award screen play again here, muted, in an endless loop.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/App/Platform/VideoPlayer.hpp"
#include "Vornabel/Model/Award/VLAwardService.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"
#include "Vornabel/Model/Shell/ObserverList.hpp"

namespace vornabel {

class AppFlowRouting;
class PostcardModel;

// What the theater needs of the award service; answers arrive on the GUI thread.
struct TheaterServices {
    using Videos = AwardOutcome<std::vector<TheaterVideo>>;
    using File = AwardOutcome<std::filesystem::path>;
    std::function<void(std::function<void(Videos)>)> theaterVideos;
    std::function<void(const std::string& url, std::function<void(File)>)> cachedAwardVideo;

    // The shared award service, its answers queued onto the GUI thread.
    [[nodiscard]] static TheaterServices shared();
};

class TrophyCaseViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router for the trophy case route")
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY caseChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY caseChanged)
    Q_PROPERTY(QString levelLine READ levelLine NOTIFY caseChanged)
    Q_PROPERTY(double levelProgress READ levelProgress NOTIFY caseChanged)
    Q_PROPERTY(QString nextLevelLine READ nextLevelLine NOTIFY caseChanged)
    Q_PROPERTY(QString trophyCountText READ trophyCountText NOTIFY caseChanged)
    Q_PROPERTY(QString levelCardLabel READ levelCardLabel NOTIFY caseChanged)
    Q_PROPERTY(vornabel::RowListModel* milestones READ milestones CONSTANT)
    Q_PROPERTY(QString planetsSubtitle READ planetsSubtitle NOTIFY caseChanged)
    Q_PROPERTY(vornabel::RowListModel* planets READ planets CONSTANT)
    Q_PROPERTY(QString otherPlanetsText READ otherPlanetsText NOTIFY caseChanged)
    Q_PROPERTY(vornabel::RowListModel* repeatables READ repeatables CONSTANT)
    Q_PROPERTY(vornabel::RowListModel* secrets READ secrets CONSTANT)
    Q_PROPERTY(QString theaterState READ theaterStateName NOTIFY theaterChanged)
    Q_PROPERTY(QString theaterSubtitle READ theaterSubtitle NOTIFY theaterChanged)
    Q_PROPERTY(vornabel::RowListModel* theaterGroups READ theaterGroupModel CONSTANT)
    Q_PROPERTY(QString albumSubtitle READ albumSubtitle NOTIFY caseChanged)
    Q_PROPERTY(QList<QObject*> postcards READ postcardModels NOTIFY caseChanged)
    Q_PROPERTY(QObject* openPostcard READ openPostcardModel NOTIFY openPostcardChanged)
    Q_PROPERTY(bool isVideoOpen READ isVideoOpen NOTIFY videoChanged)
    Q_PROPERTY(QString playingTitle READ playingTitle NOTIFY videoChanged)
    Q_PROPERTY(bool isLoadingVideo READ isLoadingVideo NOTIFY videoChanged)
    Q_PROPERTY(QString videoError READ videoError NOTIFY videoChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY videoChanged)
    Q_PROPERTY(bool isAppReview READ isAppReview CONSTANT)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)

public:
    enum class TheaterState { loading, loaded, unavailable };

    // `defaults` holds "isAppReview" (none reads false).
    TrophyCaseViewModel(const Profile& profile, const ScreenContext& context, TheaterServices services,
                        VideoPlayerFactory makePlayer, const quorin::KeyValueStore* defaults, std::string localeName,
                        QObject* parent = nullptr);
    ~TrophyCaseViewModel() override;

    // ---- state ----
    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Look& lookValue() const { return look_; }
    [[nodiscard]] const Wallet& wallet() const { return wallet_; }
    [[nodiscard]] const TrophyCase& trophyCase() const { return trophyCase_; }
    [[nodiscard]] const PilotLevel& pilot() const { return pilot_; }
    [[nodiscard]] const std::vector<AlbumPostcard>& albumPostcards() const { return postcards_; }
    [[nodiscard]] TheaterState theaterState() const { return theaterState_; }
    [[nodiscard]] const std::vector<TheaterVideo>& videos() const { return videos_; }
    [[nodiscard]] const std::optional<TheaterVideo>& playing() const { return playing_; }
    [[nodiscard]] VideoPlayer* player() const { return player_.get(); }
    [[nodiscard]] const std::optional<AlbumPostcard>& openAlbumPostcard() const { return openPostcard_; }
    [[nodiscard]] bool hasRouter() const { return router_ != nullptr; }

    // ---- derived ----
    [[nodiscard]] std::vector<std::pair<std::string, std::vector<TheaterVideo>>> theaterGroups() const;
    [[nodiscard]] std::int64_t seenVideoCount() const;
    [[nodiscard]] std::set<std::int64_t> currentPlanets() const;
    [[nodiscard]] std::int64_t otherSizePlanetCount() const;
    [[nodiscard]] bool isSeen(const TheaterVideo& video) const;

    // ---- what the screen shows ----
    [[nodiscard]] LookValue look() const { return LookValue(look_); }
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString levelLine() const;
    [[nodiscard]] double levelProgress() const { return pilot_.progress(); }
    [[nodiscard]] QString nextLevelLine() const;
    [[nodiscard]] QString trophyCountText() const;
    [[nodiscard]] QString levelCardLabel() const;
    // The tiles, row by row: a store commit changes only the rows and roles it touches.
    [[nodiscard]] RowListModel* milestones() const { return milestones_; }
    [[nodiscard]] QString planetsSubtitle() const;
    [[nodiscard]] RowListModel* planets() const { return planets_; }
    [[nodiscard]] QString otherPlanetsText() const;
    [[nodiscard]] RowListModel* repeatables() const { return repeatables_; }
    [[nodiscard]] RowListModel* secrets() const { return secrets_; }
    [[nodiscard]] QString theaterStateName() const;
    [[nodiscard]] QString theaterSubtitle() const;
    [[nodiscard]] RowListModel* theaterGroupModel() const { return theaterGroups_; }
    // The rows the models above are given.
    [[nodiscard]] QVariantList milestoneRows() const;
    [[nodiscard]] QVariantList planetRows() const;
    [[nodiscard]] QVariantList repeatableRows() const;
    [[nodiscard]] QVariantList secretRows() const;
    [[nodiscard]] QVariantList theaterGroupList() const;
    [[nodiscard]] QString albumSubtitle() const;
    [[nodiscard]] QList<QObject*> postcardModels() const;
    [[nodiscard]] QObject* openPostcardModel() const;
    [[nodiscard]] bool isVideoOpen() const { return playing_.has_value(); }
    [[nodiscard]] QString playingTitle() const;
    [[nodiscard]] bool isLoadingVideo() const { return isLoadingVideo_; }
    [[nodiscard]] QString videoError() const { return videoError_; }
    [[nodiscard]] bool hasPlayer() const { return player_ != nullptr; }
    [[nodiscard]] bool isAppReview() const { return isAppReview_; }
    [[nodiscard]] bool hidesBackButton() const { return true; }

    // The repeatable card's spoken label: "Perfect, 23: 2 10 times trophies and 3 trophies. …".
    [[nodiscard]] static QString repeatableLabel(const TrophyInfo& info, std::int64_t count, const std::string& locale);

    // Each appearance: the router, then the case from the store.
    Q_INVOKABLE void appeared();
    // Rebuilds profile, look, wallet, trophies, album and level; failures are logged.
    Q_INVOKABLE void load();
    // Asks the award service for the theater's videos.
    Q_INVOKABLE void loadTheater();
    // Plays a seen video of the theater, by file name (the first entry with it); an
    // unseen one does nothing.
    Q_INVOKABLE void play(const QString& fileName);
    // Plays the entry a tile shows (its "entry" in theaterGroups): avatars may share a file name.
    Q_INVOKABLE void playEntry(int entry);
    void play(const TheaterVideo& video);
    Q_INVOKABLE void stopVideo();
    // Stops any video, then leaves the trophy case.
    Q_INVOKABLE void close();
    Q_INVOKABLE void openPostcardAt(int index);
    Q_INVOKABLE void closePostcard();
    // Where the playing video's frames go (the player's VideoOutput).
    Q_INVOKABLE void setVideoOutput(QObject* output);

signals:
    void caseChanged();
    void theaterChanged();
    void videoChanged();
    void openPostcardChanged();

private:
    void rebuildPostcardModels();
    void scheduleLoad();
    void updateRows();
    void startPlayer(const std::filesystem::path& file);

    Profile profile_;
    ScreenContext context_;
    TheaterServices services_;
    VideoPlayerFactory makePlayer_;
    AppFlowRouting* router_ = nullptr;
    Look look_;
    Wallet wallet_;
    TrophyCase trophyCase_;
    PilotLevel pilot_;
    std::vector<AlbumPostcard> postcards_;
    QList<QObject*> postcardModels_;
    std::optional<AlbumPostcard> openPostcard_;
    TheaterState theaterState_ = TheaterState::loading;
    std::vector<TheaterVideo> videos_;
    std::optional<TheaterVideo> playing_;
    std::unique_ptr<VideoPlayer> player_;
    QPointer<QObject> videoOutput_;
    bool isLoadingVideo_ = false;
    QString videoError_;
    bool isAppReview_ = false;
    std::string locale_;
    RowListModel* milestones_;
    RowListModel* planets_;
    RowListModel* repeatables_;
    RowListModel* secrets_;
    RowListModel* theaterGroups_;
    bool loadPending_ = false;
    Observation storeObservation_;  // the store may go first
};

}  // namespace vornabel
