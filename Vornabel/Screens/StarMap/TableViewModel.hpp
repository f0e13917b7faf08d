// The star map's view model: every fact of the explorer's table as a cell by how
// far it is learned, the fact review of a learned cell, and the grown-ups'
// "Mark facts known" adjustment, which raises a block of facts and saves the
// progress record without lowering anything already earned.
#pragma once

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Trainer/VLFactTrainer.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"

namespace vornabel {

class TableViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router for the table route")
    Q_PROPERTY(vornabel::LookValue look READ look NOTIFY lookChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString starsLine READ starsLine NOTIFY progressChanged)
    Q_PROPERTY(int maxFactor READ maxFactor CONSTANT)
    // Every cell row by row, {fact, a, b, number, state, textColor, tappable, label}, keyed
    // by its fact ("4x6"): a progress change updates only the cells whose state moved.
    Q_PROPERTY(vornabel::RowListModel* cells READ cells CONSTANT)
    // The mastered cells as {row, col} for the constellation overlay, which paints them all at once.
    Q_PROPERTY(QVariantList masteredCells READ masteredCells NOTIFY progressChanged)
    Q_PROPERTY(QString starMapItemId READ starMapItemId NOTIFY lookChanged)
    Q_PROPERTY(QString starMapStyle READ starMapStyle NOTIFY lookChanged)
    Q_PROPERTY(QString backdropItemId READ backdropItemId NOTIFY lookChanged)
    Q_PROPERTY(bool isShowingAdjustmentSheet READ isShowingAdjustmentSheet WRITE setShowingAdjustmentSheet NOTIFY
                   adjustmentSheetChanged)
    Q_PROPERTY(int adjustmentFactor READ adjustmentFactor WRITE setAdjustmentFactor NOTIFY adjustmentChanged)
    Q_PROPERTY(QString startingBlockText READ startingBlockText NOTIFY progressChanged)
    Q_PROPERTY(QString adjustmentFactorText READ adjustmentFactorText NOTIFY adjustmentChanged)
    Q_PROPERTY(QString adjustmentMessage READ adjustmentMessage NOTIFY adjustmentChanged)
    Q_PROPERTY(int sliderFrom READ sliderFrom NOTIFY progressChanged)
    Q_PROPERTY(bool isTableComplete READ isTableComplete NOTIFY progressChanged)
    Q_PROPERTY(bool isAppReview READ isAppReview CONSTANT)
    Q_PROPERTY(QString siteDomain READ siteDomain CONSTANT)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)

public:
    enum class CellState { mastered, learning, notYet };

    // `defaults` holds "isAppReview" (none reads false); `clock` dates the marked facts.
    TableViewModel(const Profile& profile, const Progress& progress, const ScreenContext& context,
                   const quorin::KeyValueStore* defaults, std::string localeName,
                   quorin::Clock& clock = quorin::SystemClock::shared(), QObject* parent = nullptr);

    [[nodiscard]] const Profile& profile() const { return profile_; }
    [[nodiscard]] const Progress& progress() const { return progress_; }
    [[nodiscard]] const FactTrainer::Config& config() const { return config_; }
    [[nodiscard]] const Look& lookValue() const { return look_; }
    void setLook(const Look& look);

    [[nodiscard]] CellState cellState(std::int64_t a, std::int64_t b) const;
    // The record of a × b, else of b × a, else none.
    [[nodiscard]] std::optional<FactTrainer::FactState> factState(std::int64_t a, std::int64_t b) const;
    [[nodiscard]] static QColor textColor(CellState state);
    // The spoken label of a cell: "4 times 6 is 24, not yet".
    [[nodiscard]] static QString cellLabel(std::int64_t a, std::int64_t b, CellState state);

    // The largest complete block, none when 0 × 0 is not mastered.
    [[nodiscard]] std::optional<std::int64_t> startingBlock() const;

    [[nodiscard]] LookValue look() const { return LookValue(look_); }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString starsLine() const;
    [[nodiscard]] int maxFactor() const;
    [[nodiscard]] RowListModel* cells() { return &cells_; }
    [[nodiscard]] QVariantList masteredCells() const;
    [[nodiscard]] QString starMapItemId() const;
    [[nodiscard]] QString starMapStyle() const;
    [[nodiscard]] QString backdropItemId() const;
    [[nodiscard]] bool isShowingAdjustmentSheet() const { return isShowingAdjustmentSheet_; }
    void setShowingAdjustmentSheet(bool shown);
    [[nodiscard]] int adjustmentFactor() const { return static_cast<int>(adjustmentFactor_); }
    void setAdjustmentFactor(int factor);
    [[nodiscard]] QString startingBlockText() const;
    [[nodiscard]] QString adjustmentFactorText() const;
    [[nodiscard]] QString adjustmentMessage() const;
    [[nodiscard]] int sliderFrom() const;
    [[nodiscard]] bool isTableComplete() const;
    [[nodiscard]] bool isAppReview() const { return isAppReview_; }
    [[nodiscard]] QString siteDomain() const;
    [[nodiscard]] bool hidesBackButton() const { return true; }
    [[nodiscard]] bool hasRouter() const { return router_ != nullptr; }

    // The box of every grid cell: 44 × 32, or in compact layout after a width is
    // measured, the width that fits a whole row (26…44) and at most 32 high.
    Q_INVOKABLE static QSizeF cellSize(int maxFactor, bool compact, double tableWidth);
    Q_INVOKABLE static int cellFontSize(double cellWidth);

    // The first appearance hands over the router and loads the look; later ones keep it.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void close();
    // Opens the fact review of a learned cell; nothing for a cell without a record.
    Q_INVOKABLE void openFact(int a, int b);
    Q_INVOKABLE void beginAdjustment();
    // The slider's value, rounded half away from zero.
    Q_INVOKABLE void moveSlider(double value);
    // True when there was nothing to do or the progress was saved.
    Q_INVOKABLE bool saveAdjustment();
    // The rendered postcard as a PNG file, or on the clipboard; false when it cannot.
    Q_INVOKABLE bool savePostcard(const QVariant& image, const QUrl& file);
    Q_INVOKABLE bool copyPostcard(const QVariant& image);

signals:
    void lookChanged();
    void progressChanged();
    void adjustmentSheetChanged();
    void adjustmentChanged();

private:
    [[nodiscard]] std::int64_t tableSize() const;
    // S₀: the starting block, 0 when none.
    [[nodiscard]] std::int64_t startingBlockOrZero() const;
    void setProgress(const Progress& progress);
    [[nodiscard]] QList<QVariantMap> cellRows() const;
    void clampAdjustment();

    Profile profile_;
    Progress progress_;
    FactTrainer::Config config_;
    ScreenContext context_;
    AppFlowRouting* router_ = nullptr;
    Look look_;
    bool lookLoaded_ = false;
    bool isShowingAdjustmentSheet_ = false;
    std::int64_t adjustmentFactor_ = 0;
    bool isAppReview_ = false;
    std::string locale_;
    quorin::Clock& clock_;
    RowListModel cells_{{"fact", "a", "b", "number", "state", "textColor", "tappable", "label"}, "fact", this};
};

}  // namespace vornabel
