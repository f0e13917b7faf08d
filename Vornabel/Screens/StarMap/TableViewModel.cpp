/*
 * Builds the star map screen from one profile and its progress record. Every a × b from 0 up to
 * the table size becomes a cell whose state comes from the introduced fact records. The grid rows
 * are pushed into the keyed row model at construction and again on each progress change. The look
 * starts as the bare avatar and is loaded from the store on the first appearance, which also takes
 * the router used to close the map and open a fact. The adjustment sheet keeps a factor between
 * the starting block and the table size. Saving marks facts complete on a copy of the progress,
 * writes that copy to the store and only then adopts it.
 */
#include "Vornabel/Screens/StarMap/TableViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "QuorinCore/QuorinBuildInfo.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shell/LocaleFormat.hpp"
#include "Vornabel/Model/Looks/StarMapLook.hpp"
#include "Vornabel/Model/Trainer/VLJourney.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel {
namespace {

using quorin::qs;

// A function-local static, so the logger is created on first use and shared by every call.
const quorin::QuorinLogger& tableViewModelLog() {
    static const quorin::QuorinLogger logger("trainer");
    return logger;
}

QString num(std::int64_t n) { return QString::number(n); }

// These are the strings QML reads in each cell's "state" role; the fallback is reached only for a
// value outside the enum.
const char* cellStateName(TableViewModel::CellState state) {
    switch (state) {
        case TableViewModel::CellState::mastered: return "mastered";
        case TableViewModel::CellState::learning: return "learning";
        case TableViewModel::CellState::notYet: return "notYet";
    }
    return "notYet";
}

}  // namespace

TableViewModel::TableViewModel(const Profile& profile, const Progress& progress, const ScreenContext& context,
                               const quorin::KeyValueStore* defaults, std::string localeName, quorin::Clock& clock,
                               QObject* parent)
    : QObject(parent),
      profile_(profile),
      progress_(progress),
      context_(context),
      isAppReview_(defaults && defaults->boolean("isAppReview").value_or(false)),
      locale_(std::move(localeName)),
      clock_(clock) {
    // Until the look is loaded: the avatar alone, no Shine, nothing worn.
    look_.explorer = avatarKindFromRaw(profile_.avatarSymbolName).value_or(AvatarKind::astronaut);
    // The slider starts at the starting block, capped at the table size: with block 5 and size 12
    // it starts at 5, and with no complete block it starts at 0.
    adjustmentFactor_ = std::min(tableSize(), startingBlockOrZero());
    // Filling the rows here gives QML the whole grid before any progress change arrives.
    cells_.setRows(cellRows());
}

std::int64_t TableViewModel::tableSize() const { return FactTrainer::tableSize(profile_.maxFactor); }

std::optional<std::int64_t> TableViewModel::startingBlock() const {
    return FactTrainer::completedThrough(tableSize(), config_, progress_.trainerState.introducedFacts);
}

std::int64_t TableViewModel::startingBlockOrZero() const { return startingBlock().value_or(0); }

TableViewModel::CellState TableViewModel::cellState(std::int64_t a, std::int64_t b) const {
    const auto& facts = progress_.trainerState.introducedFacts;
    const auto own = facts.find(FactTrainer::FactID{a, b});
    const auto mirror = facts.find(FactTrainer::FactID{b, a});
    if (own == facts.end() && mirror == facts.end()) return CellState::notYet;
    // On the diagonal both lookups find the same record, since a × a is its own mirror, so that
    // one record decides.
    if (a == b) return config_.isMastered(own->second) ? CellState::mastered : CellState::learning;
    // Both ways must be known before the cell counts as mastered.
    if (own != facts.end() && mirror != facts.end() && config_.isMastered(own->second) &&
        config_.isMastered(mirror->second))
        return CellState::mastered;
    // One direction missing or not yet mastered leaves the cell learning; for example, 4 × 6
    // mastered with no record for 6 × 4.
    return CellState::learning;
}

std::optional<FactTrainer::FactState> TableViewModel::factState(std::int64_t a, std::int64_t b) const {
    const auto& facts = progress_.trainerState.introducedFacts;
    if (auto it = facts.find(FactTrainer::FactID{a, b}); it != facts.end()) return it->second;
    if (auto it = facts.find(FactTrainer::FactID{b, a}); it != facts.end()) return it->second;
    return std::nullopt;
}

QColor TableViewModel::textColor(CellState state) {
    switch (state) {
        case CellState::mastered: return QColor(6, 40, 31);
        case CellState::learning: return QColor(58, 29, 0);
        case CellState::notYet: break;
    }
    // Cells not yet learned get the pale text at 38% opacity instead of the dark text used on
    // filled cells.
    return QColor::fromRgbF(246 / 255.0, 243 / 255.0, 1.0, 0.38);
}

QString TableViewModel::cellLabel(std::int64_t a, std::int64_t b, CellState state) {
    const char* word = state == CellState::mastered ? "mastered" : state == CellState::learning ? "learning" : "not yet";
    return num(a) + QStringLiteral(" times ") + num(b) + QStringLiteral(" is ") + num(a * b) + QStringLiteral(", ") +
           QString::fromLatin1(word);
}

void TableViewModel::setLook(const Look& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
}

QString TableViewModel::titleText() const { return qs(profile_.name) + QStringLiteral("\u2019s Star Map"); }

QString TableViewModel::starsLine() const {
    // The last argument tells Journey whether at least one mission has been flown.
    return qs(Journey(progress_.trainerState, profile_.maxFactor, config_, progress_.missions > 0).starsLine());
}

int TableViewModel::maxFactor() const { return static_cast<int>(tableSize()); }

QList<QVariantMap> TableViewModel::cellRows() const {
    QList<QVariantMap> cells;
    // The grid covers 0 through m on both axes, so m = 12 gives 13 × 13 = 169 cells, appended row
    // by row with b varying fastest.
    const std::int64_t m = tableSize();
    for (std::int64_t a = 0; a <= m; ++a) {
        for (std::int64_t b = 0; b <= m; ++b) {
            const CellState state = cellState(a, b);
            // Only a learned cell that has a record in either direction can be tapped; openFact
            // applies the same test.
            const bool tappable = state != CellState::notYet && factState(a, b).has_value();
            // The "fact" value, such as "4x6", is the key the row model uses to match old rows
            // with new ones.
            cells.append(QVariantMap{{QStringLiteral("fact"), num(a) + QLatin1Char('x') + num(b)},
                                     {QStringLiteral("a"), int(a)},
                                     {QStringLiteral("b"), int(b)},
                                     {QStringLiteral("number"), num(a * b)},
                                     {QStringLiteral("state"), QString::fromLatin1(cellStateName(state))},
                                     {QStringLiteral("textColor"), textColor(state)},
                                     {QStringLiteral("tappable"), tappable},
                                     {QStringLiteral("label"), cellLabel(a, b, state)}});
        }
    }
    return cells;
}

QVariantList TableViewModel::masteredCells() const {
    QVariantList cells;
    const std::int64_t m = tableSize();
    for (std::int64_t a = 0; a <= m; ++a)
        for (std::int64_t b = 0; b <= m; ++b)
            if (cellState(a, b) == CellState::mastered)
                cells.append(QVariantMap{{QStringLiteral("row"), int(a)}, {QStringLiteral("col"), int(b)}});
    return cells;
}

QString TableViewModel::starMapItemId() const { return qs(look_.item(ShopSlot::starmap).id); }

QString TableViewModel::starMapStyle() const {
    // A missing star map item, or one StarMapLook cannot read, is shown in the standard style.
    const auto look = StarMapLook::from(look_.item(ShopSlot::starmap)).value_or(StarMapLook::standard());
    switch (look.style.kind) {
        case StarMapLook::Kind::lit: return QStringLiteral("lit");
        case StarMapLook::Kind::constellation: return QStringLiteral("constellation");
        case StarMapLook::Kind::symbol: return QStringLiteral("symbol");
        case StarMapLook::Kind::gems: return QStringLiteral("gems");
        case StarMapLook::Kind::planets: return QStringLiteral("planets");
        case StarMapLook::Kind::neon: return QStringLiteral("neon");
    }
    // Reached only for a kind outside the enum; it is shown as lit.
    return QStringLiteral("lit");
}

QString TableViewModel::backdropItemId() const { return qs(look_.item(ShopSlot::backdrop).id); }

void TableViewModel::setShowingAdjustmentSheet(bool shown) {
    if (shown == isShowingAdjustmentSheet_) return;
    isShowingAdjustmentSheet_ = shown;
    emit adjustmentSheetChanged();
}

void TableViewModel::setAdjustmentFactor(int factor) {
    if (factor == adjustmentFactor_) return;
    adjustmentFactor_ = factor;
    emit adjustmentChanged();
}

QString TableViewModel::startingBlockText() const {
    const auto s = startingBlock();
    if (!s) return QStringLiteral("No starting block is complete yet");
    return QStringLiteral("Complete through ") + num(*s) + QStringLiteral(" x ") + num(*s);
}

QString TableViewModel::adjustmentFactorText() const {
    return num(adjustmentFactor_) + QStringLiteral(" x ") + num(adjustmentFactor_);
}

QString TableViewModel::adjustmentMessage() const {
    const std::int64_t m = tableSize();
    // Once the starting block reaches the table size there is nothing left to mark, and the
    // message says so.
    if (startingBlockOrZero() >= m)
        return QStringLiteral("All facts through ") + num(m) + QStringLiteral(" x ") + num(m) +
               QStringLiteral(" are already complete.");
    return QStringLiteral("Mark facts from 0 x 0 through ") + num(adjustmentFactor_) + QStringLiteral(" x ") +
           num(adjustmentFactor_) + QStringLiteral(" complete. Existing progress will not be lowered.");
}

// The slider's lower end is the starting block, so the sheet cannot offer to lower progress.
int TableViewModel::sliderFrom() const { return static_cast<int>(std::min(startingBlockOrZero(), tableSize())); }

bool TableViewModel::isTableComplete() const { return startingBlockOrZero() >= tableSize(); }

// Only the host part of the build's web base URL is shown.
QString TableViewModel::siteDomain() const { return QUrl(qs(std::string(quorin::build::webBaseURL))).host(); }

QSizeF TableViewModel::cellSize(int maxFactor, bool compact, double tableWidth) {
    // Outside compact layout, or before a width is measured (0 or less), every cell is the fixed
    // 44 × 32.
    if (!compact || tableWidth <= 0) return {44, 32};
    const double k = std::max(maxFactor, 0) + 2;
    // k columns (the factors 0…maxFactor plus a header column) with 2-point gaps: maxFactor 12 and
    // width 600 give k = 14 and floor((600 − 26) / 14) = 41, while width 400 gives 26.7, floored
    // and clamped to 26.
    const double w = std::clamp(std::floor((tableWidth - 2 * (k - 1)) / k), 26.0, 44.0);
    return {w, std::min(w, 32.0)};
}

int TableViewModel::cellFontSize(double cellWidth) {
    // The font is 42% of the cell width, capped at 14: width 26 gives 11, width 44 gives 18.48,
    // which is capped to 14.
    return static_cast<int>(std::min(std::round(cellWidth * 0.42), 14.0));
}

void TableViewModel::appeared() {
    router_ = context_.router;
    // The router is taken again on every appearance. The look is loaded once, and only when a
    // store exists, so a later appearance with a store can still load it.
    if (lookLoaded_ || !context_.store) return;
    lookLoaded_ = true;
    setLook(Look::load(profile_, *context_.store, ShopCatalog::shared()));
}

void TableViewModel::close() {
    if (router_) router_->closeTable();
}

void TableViewModel::openFact(int a, int b) {
    // Nothing happens without a router or for a cell not yet learned; the record passed on is that
    // of a × b, else of b × a.
    if (!router_ || cellState(a, b) == CellState::notYet) return;
    if (const auto fact = factState(a, b)) router_->showFact(profile_, *fact);
}

void TableViewModel::clampAdjustment() {
    const std::int64_t m = tableSize();
    // The factor is raised to at least the starting block and capped at the table size: with size
    // 12 and block 5, a factor of 3 becomes 5 and a factor of 20 becomes 12.
    setAdjustmentFactor(static_cast<int>(std::min(std::max(std::min(startingBlockOrZero(), m), adjustmentFactor_), m)));
}

void TableViewModel::beginAdjustment() {
    // Clamping first means the sheet always opens on a factor inside the slider's range.
    clampAdjustment();
    setShowingAdjustmentSheet(true);
}

void TableViewModel::moveSlider(double value) {
    // NaN and infinities are ignored, and so are values outside int's range. No clamping is done
    // here; beginAdjustment and saveAdjustment clamp.
    if (!std::isfinite(value)) return;
    const double rounded = std::round(value);  // halves away from zero
    if (rounded < INT32_MIN || rounded > INT32_MAX) return;
    setAdjustmentFactor(static_cast<int>(rounded));
}

void TableViewModel::setProgress(const Progress& progress) {
    // An equal record changes nothing and emits nothing.
    if (progress == progress_) return;
    progress_ = progress;
    // The rows are rebuilt before the signals, so handlers that read cells already see the new
    // grid.
    cells_.setRows(cellRows());
    emit progressChanged();
    emit adjustmentChanged();  // the message depends on the starting block
}

bool TableViewModel::saveAdjustment() {
    const std::int64_t m = tableSize();
    // A complete table has nothing to mark, and counts as a success without writing anything.
    if (startingBlockOrZero() >= m) return true;
    clampAdjustment();
    const std::int64_t through = adjustmentFactor_;
    const auto& before = progress_.trainerState.introducedFacts;
    const auto masteredBefore = FactTrainer::masteredCount(m, config_, before);
    const auto introducedBefore = FactTrainer::introducedCount(m, before);

    // The marking is done on a copy; progress_ is replaced only after the store accepts the write.
    Progress marked = progress_;
    marked.trainerState.markComplete(through, m, config_, clock_.now());
    const auto& after = marked.trainerState.introducedFacts;
    const auto total = static_cast<double>(FactTrainer::allFacts(m).size());
    // The progress fraction is mastered facts over all facts, capped at 1; for example, 91
    // mastered of 169 gives about 0.538.
    marked.progress = std::min(1.0, static_cast<double>(FactTrainer::masteredCount(m, config_, after)) / total);
    const auto masteredAfter = FactTrainer::masteredCount(m, config_, after);
    const auto introducedAfter = FactTrainer::introducedCount(m, after);

    std::vector<FactTrainer::FactID> active;
    // The facts still being practised after the marking, sorted by a then b and joined as
    // "2x3,2x7" for the log.
    for (const auto& [id, state] : after)
        if (!config_.isMastered(state)) active.push_back(id);
    std::sort(active.begin(), active.end(),
              [](const auto& x, const auto& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    std::string activeText;
    for (const auto& id : active) {
        if (!activeText.empty()) activeText += ',';
        activeText += std::to_string(id.a) + "x" + std::to_string(id.b);
    }
    // The log line is written before the save is attempted, so it appears even when saving fails.
    tableViewModelLog().debug("TRAINER adjustmentSave profile=" + profile_.id.shortID() + " profileId=" + profile_.id.uuidString() +
                " through=" + std::to_string(through) + "x" + std::to_string(through) +
                " maxFactor=" + std::to_string(profile_.maxFactor) + " mastered=" + std::to_string(masteredBefore) +
                "->" + std::to_string(masteredAfter) + " introduced=" + std::to_string(introducedBefore) + "->" +
                std::to_string(introducedAfter) + " activeFacts=[" + activeText +
                "] progress=" + fixedDecimalText(marked.progress, 4, locale_));

    // Without a store, nothing is saved and false tells the sheet so.
    if (!context_.store) return false;
    try {
        marked.save(*context_.store);
    } catch (const std::exception& error) {
        tableViewModelLog().error("Failed to save progress adjustment", error);
        return false;
    }
    setProgress(marked);
    // Once the new progress is adopted, the factor is raised to the new starting block if that
    // block now lies above it.
    setAdjustmentFactor(static_cast<int>(std::max(std::min(startingBlockOrZero(), m), adjustmentFactor_)));
    return true;
}

bool TableViewModel::savePostcard(const QVariant& image, const QUrl& file) {
    const QImage picture = image.value<QImage>();
    // An empty image or a URL that is not a local file gives false; otherwise the result is
    // whether the PNG write succeeded.
    if (picture.isNull() || !file.isLocalFile()) return false;
    return picture.save(file.toLocalFile(), "PNG");
}

bool TableViewModel::copyPostcard(const QVariant& image) {
    const QImage picture = image.value<QImage>();
    if (picture.isNull()) return false;
    // True is returned even when there is no clipboard to copy to.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(picture);
    return true;
}

}  // namespace vornabel
