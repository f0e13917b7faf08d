/*
 * The trophy case reads a profile's wallet, look, postcards and pilot level from the store and
 * turns them into keyed row models: milestones, planets of the current table size, repeatable
 * counts, secrets and theater groups. While the store is open it watches for changes and folds
 * several commits into one reload on the next event-loop turn. Theater videos and cached files
 * come from TheaterServices, whose answers are queued onto the application thread. Each callback
 * checks a QPointer to the model, so answers that arrive after the model is gone are dropped. Only
 * videos already seen can be played; they loop muted in a player made by the factory.
 */
#include "Vornabel/Screens/TrophyCase/VLTrophyCaseViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <map>
#include <tuple>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Art/Controls/LevelChip.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/AwardTexts.hpp"
#include "Vornabel/Model/Shell/CoinText.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "Vornabel/Screens/Award/PostcardModel.hpp"

namespace vornabel {
namespace {

using quorin::qs;

const quorin::QuorinLogger& trophyCaseViewModelLog() {
    static const quorin::QuorinLogger logger("awards");
    return logger;
}

QString numberText(std::int64_t n) { return QString::number(n); }

// Repeatable trophies are shown with a count; each id must have a TrophyInfo or its row is
// skipped.
const std::vector<std::string>& repeatableIDs() {
    static const std::vector<std::string> ids{"perfect", "comeback", "marathon", "five-days"};
    return ids;
}

// Secret trophies stay hidden until recorded; an unfound one shows only its id.
const std::vector<std::string>& secretIDs() {
    static const std::vector<std::string> ids{"secret-mirror", "secret-squares", "secret-tour", "secret-sevens"};
    return ids;
}

// Seen videos are recorded by file name under the "video." prefix, which is the key isSeen looks
// up.
std::string seenKey(const TheaterVideo& video) { return "video." + video.fileName; }

// The avatar's shown name, or the key itself when it names none.
std::string explorerName(const std::string& key) {
    if (const auto kind = avatarKindFromRaw(key)) return displayName(*kind);
    return key;
}

// The shared roles; repeatables add "count" and "countText", and secrets add "found".
QList<QByteArray> trophyRoles() { return {"id", "name", "detail", "symbol", "tier", "earned", "label"}; }

// The label joins name, state and detail, as in "<name>, not yet. <detail>".
QVariantMap trophyMap(const TrophyInfo& info, bool earned) {
    return {{QStringLiteral("id"), qs(info.id)},
            {QStringLiteral("name"), qs(info.name)},
            {QStringLiteral("detail"), qs(info.detail)},
            {QStringLiteral("symbol"), qs(info.symbol)},
            {QStringLiteral("tier"), static_cast<int>(info.tier)},
            {QStringLiteral("earned"), earned},
            {QStringLiteral("label"),
             qs(info.name + ", " + (earned ? "earned" : "not yet") + ". " + info.detail)}};
}

}  // namespace

TheaterServices TheaterServices::shared() {
    // Each answer is queued onto the application's thread, whatever thread gave it.
    auto onGui = [](auto done) {
        // The QPointer becomes null if the application object is destroyed, and the answer is then
        // dropped instead of being posted.
        QPointer<QCoreApplication> app = QCoreApplication::instance();
        return [app, done](auto outcome) {
            if (!app) return;
            // The outcome is copied into the queued call, so the callback runs later on the
            // application's thread, not on the thread that answered.
            QMetaObject::invokeMethod(app, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
        };
    };
    TheaterServices services;
    services.theaterVideos = [onGui](std::function<void(Videos)> done) {
        AwardService::shared().theaterVideos(onGui(std::move(done)));
    };
    services.cachedAwardVideo = [onGui](const std::string& url, std::function<void(File)> done) {
        AwardService::shared().cachedAwardVideo(url, onGui(std::move(done)));
    };
    return services;
}

TrophyCaseViewModel::TrophyCaseViewModel(const Profile& profile, const ScreenContext& context,
                                         TheaterServices services, VideoPlayerFactory makePlayer,
                                         const quorin::KeyValueStore* defaults, std::string localeName,
                                         QObject* parent)
    : QObject(parent),
      profile_(profile),
      context_(context),
      services_(std::move(services)),
      makePlayer_(std::move(makePlayer)),
      isAppReview_(defaults && defaults->boolean("isAppReview").value_or(false)),
      locale_(std::move(localeName)),
      milestones_(new RowListModel(trophyRoles(), "id", this)),
      planets_(new RowListModel({"number", "earned", "label"}, "number", this)),
      repeatables_(new RowListModel(trophyRoles() << "count" << "countText", "id", this)),
      secrets_(new RowListModel(trophyRoles() << "found", "id", this)),
      theaterGroups_(new RowListModel({"key", "explorer", "name", "videos"}, "key", this)) {
    // Until the first load the look is the profile's avatar alone, with the astronaut when the
    // avatar name is unknown.
    look_.explorer = avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
    if (context_.store) {
        // The case follows the store while it is open: a trophy earned, a video seen, a new look or table size.
        storeObservation_ = context_.store->observe([this](const ChangeSet& changes) {
            // Only profile, progress, loadout and wallet records affect the case; other changes do
            // not trigger a reload.
            if (changes.contains(RecordKind::profile) || changes.contains(RecordKind::progress) ||
                changes.contains(RecordKind::loadout) || changes.contains(RecordKind::walletEntry))
                scheduleLoad();
        });
    }
    // The rows are filled from the empty initial state so QML has complete models before any load.
    updateRows();
}

TrophyCaseViewModel::~TrophyCaseViewModel() = default;

// ---- loading -----------------------------------------------------------------

void TrophyCaseViewModel::appeared() {
    // Every appearance takes the router again and reloads from the store.
    router_ = context_.router;
    load();
}

void TrophyCaseViewModel::load() {
    if (!context_.store) return;
    StoreContext& ctx = *context_.store;
    // A snapshot of the shown state, compared after loading to decide which signals to emit.
    const auto before = std::make_tuple(profile_, look_, trophyCase_, pilot_, postcards_);
    try {
        if (const auto record = ProfileRecord::fetch(profile_.id, ctx)) profile_ = record->profile();
        look_ = Look::load(profile_, ctx, ShopCatalog::shared());
        wallet_ = Wallet(WalletEntry::entries(profile_.id, ctx));
        trophyCase_ = TrophyCase(wallet_);
        postcards_ = AlbumPostcard::album(wallet_.entries());
        const auto lifetime = PilotLevel::Lifetime::load(profile_.id, ctx, &wallet_);
        pilot_ = PilotLevel{std::max<std::int64_t>(lifetime.answers, 0)};
    } catch (const std::exception& error) {
        trophyCaseViewModelLog().error("Failed to load the Trophy Case for profile " + profile_.id.uuidString(), error);
    }
    // Postcard models are recreated only when the album itself changed, so QML keeps the same
    // objects otherwise.
    if (std::get<4>(before) != postcards_) rebuildPostcardModels();
    updateRows();
    if (before != std::make_tuple(profile_, look_, trophyCase_, pilot_, postcards_)) emit caseChanged();
    // What was seen, and the own avatar that leads the groups, shape the theater too.
    if (std::get<2>(before).seenVideos != trophyCase_.seenVideos ||
        std::get<0>(before).avatarSymbolName != profile_.avatarSymbolName)
        emit theaterChanged();
}

void TrophyCaseViewModel::scheduleLoad() {
    // A reload already queued covers this change too.
    if (loadPending_) return;
    loadPending_ = true;
    // Read after the commit has returned, once for several commits in one turn.
    QTimer::singleShot(0, this, [this] {
        loadPending_ = false;
        load();
    });
}

void TrophyCaseViewModel::updateRows() {
    milestones_->setRows(milestoneRows());
    planets_->setRows(planetRows());
    repeatables_->setRows(repeatableRows());
    secrets_->setRows(secretRows());
    theaterGroups_->setRows(theaterGroupList());
}

void TrophyCaseViewModel::rebuildPostcardModels() {
    // deleteLater lets QML that still holds the old models finish the current turn before they go.
    for (QObject* model : postcardModels_) model->deleteLater();
    postcardModels_.clear();
    for (const auto& album : postcards_) {
        auto* model = new PostcardModel(this);
        model->setPostcard(album.postcard);
        // postcardModels_ keeps the same order as postcards_; openPostcardModel relies on matching
        // indexes.
        postcardModels_.append(model);
    }
}

void TrophyCaseViewModel::loadTheater() {
    if (!services_.theaterVideos) return;
    QPointer<TrophyCaseViewModel> self(this);
    services_.theaterVideos([self](TheaterServices::Videos outcome) {
        if (!self) return;
        if (!outcome.ok()) {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& error) {
                trophyCaseViewModelLog().error("Failed to load the video theater", error);
            } catch (...) {
                trophyCaseViewModelLog().error("Failed to load the video theater");
            }
            // A failure leaves the earlier videos in place and emits only when the state actually
            // changes to unavailable.
            if (self->theaterState_ != TheaterState::unavailable) {
                self->theaterState_ = TheaterState::unavailable;
                emit self->theaterChanged();
            }
            return;
        }
        const bool changed = self->videos_ != *outcome.value || self->theaterState_ != TheaterState::loaded;
        self->videos_ = *outcome.value;
        self->theaterState_ = TheaterState::loaded;
        // The group rows are always rebuilt; theaterChanged is emitted only when the list or the
        // state changed.
        self->theaterGroups_->setRows(self->theaterGroupList());
        if (changed) emit self->theaterChanged();
    });
}

// ---- the theater -------------------------------------------------------------

bool TrophyCaseViewModel::isSeen(const TheaterVideo& video) const {
    return trophyCase_.seenVideos.count(seenKey(video)) > 0;
}

std::int64_t TrophyCaseViewModel::seenVideoCount() const {
    return std::count_if(videos_.begin(), videos_.end(), [this](const auto& v) { return isSeen(v); });
}

std::vector<std::pair<std::string, std::vector<TheaterVideo>>> TrophyCaseViewModel::theaterGroups() const {
    std::map<std::string, std::vector<TheaterVideo>> grouped;
    // std::map groups the videos by explorer key with the keys in order. Within a group, videos
    // sort by percent, then by file name.
    for (const auto& video : videos_) grouped[video.explorerKey].push_back(video);
    std::vector<std::pair<std::string, std::vector<TheaterVideo>>> groups(grouped.begin(), grouped.end());
    for (auto& [key, list] : groups)
        std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
            return x.percent != y.percent ? x.percent < y.percent : x.fileName < y.fileName;
        });
    const std::string own = profile_.avatarSymbolName;
    // The profile's own avatar leads, and the other groups follow by shown name. The stable sort
    // keeps key order between groups that share a name.
    std::stable_sort(groups.begin(), groups.end(), [&own](const auto& x, const auto& y) {
        if ((x.first == own) != (y.first == own)) return x.first == own;
        return explorerName(x.first) < explorerName(y.first);
    });
    return groups;
}

void TrophyCaseViewModel::play(const QString& fileName) {
    const auto name = fileName.toStdString();
    // A file name that is not in the list is ignored.
    const auto it = std::find_if(videos_.begin(), videos_.end(), [&](const auto& v) { return v.fileName == name; });
    if (it != videos_.end()) play(*it);
}

void TrophyCaseViewModel::playEntry(int entry) {
    // Out-of-range entries are ignored; entry is the index that theaterGroupList hands to each
    // tile.
    if (entry < 0 || static_cast<std::size_t>(entry) >= videos_.size()) return;
    play(TheaterVideo(videos_[static_cast<std::size_t>(entry)]));
}

void TrophyCaseViewModel::play(const TheaterVideo& video) {
    if (!isSeen(video)) return;  // a video not yet seen stays locked
    // Any running or loading video is cleared first, so only one video is current at a time.
    stopVideo();
    playing_ = video;
    isLoadingVideo_ = true;
    videoError_.clear();
    emit videoChanged();
    // Without a file service the video stays in the loading state.
    if (!services_.cachedAwardVideo) return;
    QPointer<TrophyCaseViewModel> self(this);
    services_.cachedAwardVideo(video.fileUrl, [self, video](TheaterServices::File outcome) {
        if (!self) return;
        if (outcome.ok()) {
            // The explorer may have closed the video or chosen another meanwhile.
            if (self->playing_ != video) return;
            self->startPlayer(*outcome.value);
            return;
        }
        // A failure is always logged, but the video state changes only if this video is still the
        // current one.
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& error) {
            trophyCaseViewModelLog().error("Failed to play " + video.fileName, error);
        } catch (...) {
            trophyCaseViewModelLog().error("Failed to play " + video.fileName);
        }
        if (self->playing_ != video) return;
        self->isLoadingVideo_ = false;
        self->videoError_ = QStringLiteral("Couldn\u2019t load this video.");
        emit self->videoChanged();
    });
}

void TrophyCaseViewModel::startPlayer(const std::filesystem::path& file) {
    // No factory, or a factory that returns null, still ends loading and emits; the view then has
    // no player.
    player_ = makePlayer_ ? makePlayer_() : nullptr;
    isLoadingVideo_ = false;
    if (player_) {
        const QUrl url = QUrl::fromLocalFile(qs(file.string()));
        VideoPlayer* player = player_.get();
        // Endless and muted: each end starts the same file again.
        connect(player, &VideoPlayer::reachedEnd, this, [player, url] { player->playMuted(url); });
        // An output set earlier by setVideoOutput is attached before playback starts.
        if (videoOutput_) player->setVideoOutput(videoOutput_);
        player->playMuted(url);
    }
    emit videoChanged();
}

void TrophyCaseViewModel::stopVideo() {
    // The signal is emitted only if something was actually playing, loading or showing an error.
    const bool changed = playing_ || player_ || isLoadingVideo_ || !videoError_.isEmpty();
    player_.reset();  // a destroyed player stops
    playing_.reset();
    isLoadingVideo_ = false;
    videoError_.clear();
    if (changed) emit videoChanged();
}

void TrophyCaseViewModel::setVideoOutput(QObject* output) {
    // The output is remembered for later players even when none is playing now; a null output
    // leaves the current player unchanged.
    videoOutput_ = output;
    if (player_ && output) player_->setVideoOutput(output);
}

void TrophyCaseViewModel::close() {
    // Playback stops before leaving the screen, whether or not a router exists.
    stopVideo();
    if (router_) router_->closeTrophyCase();
}

void TrophyCaseViewModel::openPostcardAt(int index) {
    if (index < 0 || index >= static_cast<int>(postcards_.size())) return;
    // Choosing the postcard that is already open emits nothing.
    if (openPostcard_ == postcards_[static_cast<std::size_t>(index)]) return;
    openPostcard_ = postcards_[static_cast<std::size_t>(index)];
    emit openPostcardChanged();
}

void TrophyCaseViewModel::closePostcard() {
    if (!openPostcard_) return;
    openPostcard_.reset();
    emit openPostcardChanged();
}

// ---- planets -----------------------------------------------------------------

std::set<std::int64_t> TrophyCaseViewModel::currentPlanets() const {
    const auto bySize = trophyCase_.planetsBySize();
    // A negative table size counts as 0; a size with no planets gives an empty set.
    const auto it = bySize.find(std::max<std::int64_t>(profile_.maxFactor, 0));
    return it == bySize.end() ? std::set<std::int64_t>{} : it->second;
}

std::int64_t TrophyCaseViewModel::otherSizePlanetCount() const {
    std::int64_t count = 0;
    const std::int64_t size = std::max<std::int64_t>(profile_.maxFactor, 0);
    // Planets are summed over every other size: with {10: two planets, 12: one} and size 12, the
    // count is 2.
    for (const auto& [s, planets] : trophyCase_.planetsBySize())
        if (s != size) count += static_cast<std::int64_t>(planets.size());
    return count;
}

// ---- texts -------------------------------------------------------------------

QString TrophyCaseViewModel::nameText() const {
    return profile_.name.empty() ? QStringLiteral("Explorer") : qs(profile_.name);
}

QString TrophyCaseViewModel::levelLine() const {
    const auto level = pilot_.level();
    return QStringLiteral("Level ") + numberText(level) + QStringLiteral(" \u00B7 ") + qs(PilotLevel::title(level));
}

QString TrophyCaseViewModel::nextLevelLine() const {
    const auto next = pilot_.level() + 1;
    // The count never goes below zero, even when the answers already pass the next threshold.
    const auto needed = std::max<std::int64_t>(0, PilotLevel::threshold(next) - pilot_.answers);
    return qs(groupedNumber(needed, locale_)) + QStringLiteral(" more right answers to Level ") + numberText(next);
}

QString TrophyCaseViewModel::trophyCountText() const {
    const auto count = trophyCase_.totalCount();
    return qs(groupedNumber(count, locale_)) + (count == 1 ? QStringLiteral(" trophy") : QStringLiteral(" trophies"));
}

QString TrophyCaseViewModel::levelCardLabel() const {
    const auto count = trophyCase_.totalCount();
    return qs(profile_.name) + QStringLiteral(". ") + LevelChip::spokenText(pilot_) + QStringLiteral(" ") + numberText(count) +
           (count == 1 ? QStringLiteral(" trophy.") : QStringLiteral(" trophies."));
}

QVariantList TrophyCaseViewModel::milestoneRows() const {
    QVariantList list;
    for (const auto& info : TrophyInfo::milestones()) list.append(trophyMap(info, trophyCase_.isRecorded(info.id)));
    return list;
}

QString TrophyCaseViewModel::planetsSubtitle() const {
    const auto n = std::max<std::int64_t>(profile_.maxFactor, 0);
    return QStringLiteral("Every fact of a number, both ways, at ") + numberText(n) + QStringLiteral(" \u00D7 ") + numberText(n) +
           QStringLiteral(".");
}

QVariantList TrophyCaseViewModel::planetRows() const {
    QVariantList list;
    const auto earned = currentPlanets();
    // One row for each number from 0 to the table size, each marked earned or not from the current
    // size's set.
    for (std::int64_t n = 0; n <= std::max<std::int64_t>(profile_.maxFactor, 0); ++n) {
        const bool has = earned.count(n) > 0;
        list.append(QVariantMap{{QStringLiteral("number"), int(n)},
                                {QStringLiteral("earned"), has},
                                {QStringLiteral("label"), QStringLiteral("Planet ") + numberText(n) +
                                                              (has ? QStringLiteral(", earned") : QStringLiteral(", not yet"))}});
    }
    return list;
}

QString TrophyCaseViewModel::otherPlanetsText() const {
    const auto k = otherSizePlanetCount();
    // An empty string when no other table size has planets, so the view can hide the line.
    if (k < 1) return {};
    return numberText(k) + (k == 1 ? QStringLiteral(" more planet") : QStringLiteral(" more planets")) +
           QStringLiteral(" at other table sizes");
}

QString TrophyCaseViewModel::repeatableLabel(const TrophyInfo& info, std::int64_t count, const std::string& locale) {
    // Below one the row reads like an unearned trophy.
    if (count < 1) return qs(info.name + ", not yet. " + info.detail);
    std::vector<std::string> phrases;
    for (const auto& group : TrophyRollup(count).groups) {
        std::string phrase = std::to_string(group.count) + " ";
        if (group.place == 0)
            phrase += group.count == 1 ? "trophy" : "trophies";
        else
            phrase += groupedNumber(group.value, locale) + (group.count == 1 ? " times trophy" : " times trophies");
        phrases.push_back(std::move(phrase));
    }
    return qs(info.name + ", " + std::to_string(count) + ": " + conjunctionList(phrases, locale) + ". " + info.detail);
}

QVariantList TrophyCaseViewModel::repeatableRows() const {
    QVariantList list;
    for (const auto& id : repeatableIDs()) {
        const auto info = TrophyInfo::info(id);
        if (!info) continue;
        const auto it = trophyCase_.counts.find(id);
        const std::int64_t count = it == trophyCase_.counts.end() ? 0 : it->second;
        QVariantMap map = trophyMap(*info, count >= 1);
        // The count goes to QML as a double, and countText shows it as "×" with the locale's
        // grouping.
        map[QStringLiteral("count")] = static_cast<double>(count);
        map[QStringLiteral("countText")] = QStringLiteral("\u00D7") + qs(groupedNumber(count, locale_));
        map[QStringLiteral("label")] = repeatableLabel(*info, count, locale_);
        list.append(map);
    }
    return list;
}

QVariantList TrophyCaseViewModel::secretRows() const {
    QVariantList list;
    for (const auto& id : secretIDs()) {
        const auto info = TrophyInfo::info(id);
        if (trophyCase_.isRecorded(id) && info) {
            QVariantMap map = trophyMap(*info, true);
            map[QStringLiteral("found")] = true;
            list.append(map);
        } else {
            // An unfound secret, or one without info, carries only its id, so its name and detail
            // stay hidden.
            list.append(QVariantMap{{QStringLiteral("id"), qs(id)}, {QStringLiteral("found"), false}});
        }
    }
    return list;
}

QString TrophyCaseViewModel::theaterStateName() const {
    switch (theaterState_) {
        case TheaterState::loading: return QStringLiteral("loading");
        case TheaterState::loaded: return QStringLiteral("loaded");
        case TheaterState::unavailable: return QStringLiteral("unavailable");
    }
    return QStringLiteral("loading");
}

QString TrophyCaseViewModel::theaterSubtitle() const {
    switch (theaterState_) {
        case TheaterState::loading: return {};
        case TheaterState::unavailable:
            // With no video list, the subtitle counts the seen records alone.
            return numberText(static_cast<std::int64_t>(trophyCase_.seenVideos.size())) + QStringLiteral(" seen");
        case TheaterState::loaded:
            return numberText(seenVideoCount()) + QStringLiteral(" of ") + numberText(static_cast<std::int64_t>(videos_.size())) +
                   QStringLiteral(" seen");
    }
    return {};
}

QVariantList TrophyCaseViewModel::theaterGroupList() const {
    // Where a video stands in `videos`: what a tile hands back to playEntry().
    const auto entryOf = [this](const TheaterVideo& video) {
        // The index of the first equal video in videos_, which is the entry playEntry expects.
        return static_cast<int>(std::find(videos_.begin(), videos_.end(), video) - videos_.begin());
    };
    QVariantList groups;
    for (const auto& [key, list] : theaterGroups()) {
        // Cards and tiles fall back to the astronaut for a key that names no avatar.
        const AvatarKind explorer = avatarKindFromRaw(key).value_or(AvatarKind::astronaut);
        const std::string name = displayName(explorer);
        QVariantList videos;
        for (const auto& video : list) {
            const bool seen = isSeen(video);
            // A percent above 99 counts as a perfect mission.
            const bool perfect = video.percent > 99;
            QString caption = seen ? (perfect ? QStringLiteral("Perfect") : QStringLiteral("Play")) : qs(video.requirement());
            QString label = seen ? qs(name + " video" + (perfect ? ", perfect mission" : "") + ", seen. Play it")
                                 : qs(name + " video, not seen yet. " + video.requirement());
            videos.append(QVariantMap{
                {QStringLiteral("entry"), entryOf(video)},
                {QStringLiteral("fileName"), qs(video.fileName)},
                {QStringLiteral("seen"), seen},
                {QStringLiteral("badge"), seen ? QStringLiteral("play.circle.fill")
                                               : (perfect ? QStringLiteral("star.fill") : QStringLiteral("lock.fill"))},
                {QStringLiteral("caption"), caption},
                {QStringLiteral("label"), label}});
        }
        groups.append(QVariantMap{{QStringLiteral("key"), qs(key)},
                                  {QStringLiteral("explorer"), qs(std::string(rawValue(explorer)))},
                                  {QStringLiteral("name"), qs(name)},
                                  {QStringLiteral("videos"), videos}});
    }
    return groups;
}

QString TrophyCaseViewModel::albumSubtitle() const {
    const auto p = static_cast<std::int64_t>(postcards_.size());
    // Empty when there are no postcards, so the view can hide the album's subtitle.
    if (p == 0) return {};
    return numberText(p) + (p == 1 ? QStringLiteral(" postcard") : QStringLiteral(" postcards"));
}

QList<QObject*> TrophyCaseViewModel::postcardModels() const { return postcardModels_; }

QObject* TrophyCaseViewModel::openPostcardModel() const {
    if (!openPostcard_) return nullptr;
    // The first postcard equal to the open one selects the model at the same index; with no match,
    // or no model at that index, the result is null.
    for (std::size_t i = 0; i < postcards_.size(); ++i)
        if (postcards_[i] == *openPostcard_ && i < static_cast<std::size_t>(postcardModels_.size()))
            return postcardModels_[static_cast<qsizetype>(i)];
    return nullptr;
}

// The playing video's explorer name, or the raw key when it names no avatar; empty when nothing is
// playing.
QString TrophyCaseViewModel::playingTitle() const { return playing_ ? qs(explorerName(playing_->explorerKey)) : QString(); }

}  // namespace vornabel
