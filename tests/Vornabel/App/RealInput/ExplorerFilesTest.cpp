// An explorer is exported and imported again through the file dialogs, by mouse and
// by keys alone; the dialog's list moves by the keys desktop lists know, shows the ring
// on its current row and names the list and its rows to a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <algorithm>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLProfileExport.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

int cardsNamed(WindowReader& w, const QString& name) { return static_cast<int>(w.withText(name).size()); }

// The documents folder the dialogs start in, emptied, with a folder "Older" (holding no
// explorer file) and `files` files "Backup-NN.json", all listed before the explorer's own.
QString filesDocuments(int files) {
    const QString documents = QDir::homePath() + "/Documents";
    QDir(documents).removeRecursively();
    QDir().mkpath(documents + "/Older");
    QFile(documents + "/Older/notes.txt").open(QIODevice::WriteOnly);
    for (int i = 1; i <= files; ++i)
        QFile(documents + QStringLiteral("/Backup-%1.json").arg(i, 2, 10, QChar('0'))).open(QIODevice::WriteOnly);
    return documents;
}

// The list's row that stands as the current one, or null.
QQuickItem* filesCurrentRow(const WindowReader& w) {
    QQuickItem* list = w.named("fileDialog.list");
    if (!list) return nullptr;
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems())
        if (row->isVisible() && row->property("isCurrent").toBool()) return row;
    return nullptr;
}

// What the list's current row shows, when it is in view; empty with none.
QString filesCurrentName(const WindowReader& w) {
    QQuickItem* row = filesCurrentRow(w);
    if (!row || !w.isShown(row)) return {};
    for (QQuickItem* text : w.ofType("QQuickText"))
        if (row->isAncestorOf(text)) return text->property("text").toString();
    return {};
}

// The rows wholly in the list's view, by their place in the list.
QList<int> filesRowsInView(const WindowReader& w) {
    QQuickItem* list = w.named("fileDialog.list");
    QList<int> rows;
    if (!list) return rows;
    const QRectF view = WindowReader::windowRect(list).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (row->isVisible() && row->property("index").isValid() && view.contains(WindowReader::windowRect(row)))
            rows << row->property("index").toInt();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int filesCurrentIndex(const WindowReader& w) {
    const QQuickItem* row = filesCurrentRow(w);
    return row ? row->property("index").toInt() : -1;
}

bool filesCanAccept(const WindowReader& w) { return w.named("fileDialog.accept")->isEnabled(); }

// The pixels that differ clearly between two pictures of a control's edge.
int filesChangedPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96)
                ++changed;
        }
    }
    return changed;
}

QAccessibleInterface* filesAccessible(QQuickItem* item) {
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

// What the window reported as focused to assistive technology, by name, in order: focus
// events, and rows whose focused state came on.
QStringList& filesFocusReports() {
    static QStringList names;
    return names;
}
QAccessible::UpdateHandler& filesPreviousHandler() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}
void filesRecordFocus(QAccessibleEvent* event) {
    const bool focusCame = event->type() == QAccessible::Focus ||
                           (event->type() == QAccessible::StateChanged &&
                            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().focused);
    if (focusCame)
        if (QAccessibleInterface* iface = event->accessibleInterface(); iface && iface->state().focused)
            filesFocusReports() << iface->text(QAccessible::Name);
    if (filesPreviousHandler()) filesPreviousHandler()(event);
}

// The accessibility layer on, as a screen reader turns it on, recording what it is told.
struct FilesScreenReader {
    FilesScreenReader() {
        setAccessibilityActive(true);
        filesFocusReports().clear();
        filesPreviousHandler() = QAccessible::installUpdateHandler(&filesRecordFocus);
    }
    ~FilesScreenReader() {
        QAccessible::installUpdateHandler(filesPreviousHandler());
        setAccessibilityActive(false);
    }
};

TEST(RealInput, AnExplorerIsExportedAndImportedThroughTheFileDialogs) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    const QString home = QDir::homePath();
    QFile::remove(home + "/Vornabel-Ada.json");
    QFile::remove(home + "/Documents/Vornabel-Ada.json");
    QDir(home).mkpath("Documents");

    // The explorer's menu opens where it was clicked, in the game's colours.
    QQuickItem* card = w.text("Ada");
    w.click(card, Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return w.text("Export Profile") != nullptr; }));
    EXPECT_TRUE(WindowReader::windowRect(w.text("Export Profile")).intersects(WindowReader::windowRect(card).adjusted(-200, -200, 200, 200)));
    w.shoot("real-input", "explorer-menu");
    {
        // In the game's colours: a dark card, not the desktop's white menu.
        const QRectF entry = WindowReader::windowRect(w.text("Export Profile"));
        const QColor ground = w.grab().pixelColor(QPoint(int(entry.right()) + 4, int(entry.center().y())));
        EXPECT_LT(ground.lightnessF(), 0.35) << ground.name().toStdString();
    }
    ASSERT_TRUE(w.clickText("Export Profile"));

    // Saving: the suggested name in the documents folder, "Save" writes it. The keys are
    // on the name, opened by the mouse as by the keys.
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    EXPECT_TRUE(keysReach(w, "fileDialog.name")) << keysOn(w);
    EXPECT_TRUE(w.text("Export Profile"));
    EXPECT_TRUE(w.text("Documents"));
    EXPECT_EQ(w.named("fileDialog.name")->property("text").toString(), "Vornabel-Ada.json");
    EXPECT_TRUE(w.text("Save"));
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.shoot("real-input", "export-dialog");
    {
        const QRectF card = WindowReader::windowRect(w.named("fileDialog"));
        const QColor ground = w.grab().pixelColor((card.topLeft() + QPointF(30, card.height() / 2)).toPoint());
        EXPECT_LT(ground.lightnessF(), 0.35) << ground.name().toStdString();
    }
    ASSERT_TRUE(w.clickText("Save"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(home + "/Documents/Vornabel-Ada.json"); }));
    EXPECT_FALSE(w.named("fileDialog"));

    // Saving again over it asks first; Escape on the dialog leaves the file as it is.
    w.click(w.text("Ada"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Export Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Replace the File?") != nullptr; }));
    w.shoot("real-input", "export-replace");
    ASSERT_TRUE(w.clickText("Replace"));
    EXPECT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));

    // Importing: the new-explorer card's menu, the file picked with the mouse, "Open".
    w.click(w.named("chooser.newExplorer"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Import Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    EXPECT_TRUE(w.text("Open"));
    // The keys start on the list, and stay there once the menu has gone.
    EXPECT_TRUE(keysReach(w, "fileDialog.list")) << keysOn(w);
    w.waitStill();
    EXPECT_EQ(keysOn(w), "fileDialog.list");
    // The list fills in as the dialog lays out, a moment after it opens.
    if (!w.waitForText("Vornabel-Ada.json", 5000)) {
        // The dialog starts at home when it has no file to start from.
        w.click(w.text("Documents"));
        w.click(w.text("Documents"));
    }
    QQuickItem* file = w.waitForText("Vornabel-Ada.json");
    ASSERT_NE(file, nullptr) << w.texts().join(" | ").toStdString();
    w.click(file);
    // A click chooses the file: "Open" takes it.
    EXPECT_TRUE(waitUntil([&] { return filesCanAccept(w); }));
    EXPECT_EQ(filesCurrentName(w), "Vornabel-Ada.json");
    w.shoot("real-input", "import-dialog");
    ASSERT_TRUE(w.clickText("Open"));
    ASSERT_TRUE(waitUntil([&] { return cardsNamed(w, "Ada") == 2; })) << w.texts().join(" | ").toStdString();
}

// With keys alone, as a screen reader user goes: the Menu key on an explorer's card,
// "Export Profile", the dialog with the keys on the named name field, Return saves; the
// Menu key on "New explorer", "Import Profile", the dialog with the keys on the named
// list, the arrows to a folder (Return enters it), back up by "Enclosing folder", the
// arrows to the file, Return imports it. Each Return does one thing.
TEST(RealInput, AnExplorerIsExportedAndImportedByKeysAlone) {
    TempDir dir;
    FilesScreenReader reader;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    const QString documents = filesDocuments(3);
    storeKeysExplorer(game.app().store().mainContext(), "Ada");
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Ada") != nullptr && focused(w) != nullptr; }));

    ASSERT_TRUE(tabTo(w, "chooser.card.Ada")) << keysOn(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(keysReach(w, "Open Profile")) << keysOn(w);
    ASSERT_TRUE(tabTo(w, "Export Profile", Qt::Key_Down)) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    ASSERT_TRUE(keysReach(w, "fileDialog.name")) << keysOn(w);
    w.waitStill();
    EXPECT_EQ(keysOn(w), "fileDialog.name");
    {
        QAccessibleInterface* field = filesAccessible(focused(w));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Name), "File name");
        EXPECT_EQ(field->text(QAccessible::Value), "Vornabel-Ada.json");
    }
    EXPECT_TRUE(filesFocusReports().contains("File name")) << filesFocusReports().join(" | ").toStdString();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(documents + "/Vornabel-Ada.json"); }));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));
    EXPECT_TRUE(keysReach(w, "chooser.card.Ada")) << keysOn(w);
    EXPECT_EQ(w.text("Replace the File?"), nullptr);

    // Importing: the keys on the list, which is named after its folder; nothing chosen yet.
    ASSERT_TRUE(tabTo(w, "chooser.newExplorer", Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(keysReach(w, "Import Profile")) << keysOn(w);
    filesFocusReports().clear();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    ASSERT_TRUE(keysReach(w, "fileDialog.list")) << keysOn(w);
    w.waitStill();
    EXPECT_EQ(keysOn(w), "fileDialog.list");
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Vornabel-Ada.json") != nullptr; }));
    {
        QAccessibleInterface* list = filesAccessible(focused(w));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), "Documents");
        EXPECT_TRUE(list->state().focused);
        // Its rows by the names they show: "Older", three backups, the explorer's file.
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i)
            if (QAccessibleInterface* row = list->child(i); row && row->role() == QAccessible::ListItem)
                rows << row->text(QAccessible::Name);
        EXPECT_EQ(rows.join(", ").toStdString(), "Older, Backup-01.json, Backup-02.json, Backup-03.json, Vornabel-Ada.json");
    }
    EXPECT_EQ(filesFocusReports().value(filesFocusReports().size() - 1), "Documents")
        << filesFocusReports().join(" | ").toStdString();
    EXPECT_FALSE(filesCanAccept(w));

    // Down lands on the folder, reported as the focused, selected row; "Open" stays dimmed.
    filesFocusReports().clear();
    w.press(Qt::Key_Down);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));
    {
        QAccessibleInterface* row = filesAccessible(filesCurrentRow(w));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->text(QAccessible::Name), "Older");
        EXPECT_TRUE(row->state().focused);
        EXPECT_TRUE(row->state().selected);
    }
    EXPECT_EQ(filesFocusReports().join(" | ").toStdString(), "Older");
    EXPECT_FALSE(filesCanAccept(w));
    EXPECT_EQ(keysOn(w), "fileDialog.list");

    // End and Home go to the ends; a file the keys come to is chosen.
    w.press(Qt::Key_End);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Vornabel-Ada.json")));
    EXPECT_TRUE(filesCanAccept(w));
    EXPECT_TRUE(filesFocusReports().contains("Vornabel-Ada.json")) << filesFocusReports().join(" | ").toStdString();
    w.press(Qt::Key_Home);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));

    // Return on a folder enters it, with no row current there; the dialog stays.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("No files here") != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_EQ(filesCurrentIndex(w), -1);
    EXPECT_EQ(keysOn(w), "fileDialog.list");
    EXPECT_EQ(filesAccessible(focused(w))->text(QAccessible::Name), "Older");
    EXPECT_FALSE(filesCanAccept(w));
    // Return there, with nothing to open, does nothing: the dialog stays.
    w.press(Qt::Key_Return);
    w.waitStill();
    EXPECT_NE(w.named("fileDialog"), nullptr);
    EXPECT_EQ(cardsNamed(w, "Ada"), 1);

    // Back up by "Enclosing folder", just before the list; Tab to the list again.
    w.press(Qt::Key_Backtab);
    ASSERT_EQ(keysOn(w), "fileDialog.up");
    EXPECT_EQ(filesAccessible(focused(w))->text(QAccessible::Name), "Enclosing folder");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Vornabel-Ada.json") != nullptr; })) << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysOn(w), "fileDialog.list");

    // The arrows to the file, and Return imports it, once: the chooser stays, with the keys
    // back on "New explorer".
    for (int i = 0; i < 8 && filesCurrentName(w) != "Vornabel-Ada.json"; ++i) w.press(Qt::Key_Down);
    ASSERT_EQ(filesCurrentName(w), "Vornabel-Ada.json");
    w.press(Qt::Key_Down);
    EXPECT_EQ(filesCurrentName(w), "Vornabel-Ada.json") << "Down went past the last row";
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cardsNamed(w, "Ada") == 2; })) << w.texts().join(" | ").toStdString();
    EXPECT_EQ(w.named("fileDialog"), nullptr);
    EXPECT_TRUE(keysReach(w, "chooser.newExplorer")) << keysOn(w);
    w.waitStill();
    EXPECT_EQ(cardsNamed(w, "Ada"), 2);
    EXPECT_NE(w.text("Who's flying today?"), nullptr) << "the Return went on to the page";
    EXPECT_EQ(keysOn(w), "chooser.newExplorer");

    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// With keys alone: a file the arrows chose stays chosen in its own folder only. Into
// "Older" and onto its "Vornabel-Ada.json", then up by "Enclosing folder" to the documents,
// which hold a file of that name too: Return there, with no row current, opens nothing and
// "Open" is off. Likewise once the arrows went from a file back to a folder's row: "Open"
// is off there, and Return enters the folder, where the next Return opens nothing.
TEST(RealInput, AFileChosenInOneFolderIsNotOpenedFromAnother) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    const QString documents = filesDocuments(0);
    StoreContext& store = game.app().store().mainContext();
    const Profile ada = storeKeysExplorer(store, "Ada");
    // The explorer's file in both folders, an older backup in "Older": opening either
    // imports a second "Ada".
    const QByteArray exported =
        QByteArray::fromStdString(ProfileExportDocument{ProfileExportBundle::gather(ada, store)}.fileContents());
    for (const QString& path : {documents + "/Vornabel-Ada.json", documents + "/Older/Vornabel-Ada.json"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(exported);
    }
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Ada") != nullptr && focused(w) != nullptr; }));
    const auto nothingOpened = [&](const char* where) {
        w.waitStill();
        EXPECT_NE(w.named("fileDialog"), nullptr) << where << ": the dialog closed";
        EXPECT_EQ(cardsNamed(w, "Ada"), 1) << where << ": a file was imported";
    };

    ASSERT_TRUE(tabTo(w, "chooser.newExplorer", Qt::Key_Backtab)) << keysOn(w);
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(keysReach(w, "Import Profile")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    ASSERT_TRUE(keysReach(w, "fileDialog.list")) << keysOn(w);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Vornabel-Ada.json") != nullptr; })) << w.texts().join(" | ").toStdString();

    // Into "Older", and the arrows onto its explorer file: chosen.
    w.press(Qt::Key_Down);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Documents") == nullptr && w.anyText("Vornabel-Ada.json") != nullptr; }))
        << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Down);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Vornabel-Ada.json")));
    EXPECT_TRUE(filesCanAccept(w));

    // Up by "Enclosing folder", and back on the list: no row current, nothing chosen.
    w.press(Qt::Key_Backtab);
    ASSERT_EQ(keysOn(w), "fileDialog.up");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Documents") != nullptr; })) << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysOn(w), "fileDialog.list");
    EXPECT_EQ(filesCurrentIndex(w), -1);
    EXPECT_FALSE(filesCanAccept(w)) << "\"Open\" is on with no file chosen";
    w.press(Qt::Key_Return);
    nothingOpened("up from a file chosen in \"Older\"");

    // From the documents' own file back to the folder's row: nothing chosen there either.
    w.press(Qt::Key_End);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Vornabel-Ada.json")));
    EXPECT_TRUE(filesCanAccept(w));
    w.press(Qt::Key_Home);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));
    EXPECT_FALSE(filesCanAccept(w)) << "\"Open\" is on with a folder's row current";
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Documents") == nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_EQ(filesCurrentIndex(w), -1);
    EXPECT_FALSE(filesCanAccept(w));
    w.press(Qt::Key_Return);
    nothingOpened("into \"Older\" from a file chosen in the documents");

    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));
    EXPECT_EQ(cardsNamed(w, "Ada"), 1);
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// The list at a narrow and a wide window: Tab reaches the dialog's controls (not its rows)
// in order with their rings; Page Up and Page Down move by what the view shows and keep
// the current row in view; Up and Down stop at the ends; the current row draws the keys'
// ring (gone after a click elsewhere); a click on a row chooses it, a double click on a
// folder opens it.
class FileDialogList : public ::testing::TestWithParam<double> {};

TEST_P(FileDialogList, MovesByPagesAndShowsTheRingOnItsRow) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    filesDocuments(30);
    ASSERT_TRUE(waitUntil([&] { return w.named("chooser.newExplorer") != nullptr; }));
    w.click(w.named("chooser.newExplorer"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Import Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Backup-01.json") != nullptr; })) << w.texts().join(" | ").toStdString();
    ASSERT_TRUE(keysReach(w, "fileDialog.list")) << keysOn(w);
    // "Open" waits for a file: it is no stop yet.
    EXPECT_EQ(walkProblems(w, {"fileDialog.up", "fileDialog.list", "fileDialog.cancel"}, shotAt("import-dialog", GetParam())),
              "");
    ASSERT_TRUE(tabTo(w, "fileDialog.list")) << keysOn(w);

    w.press(Qt::Key_Up);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));
    w.press(Qt::Key_Up);
    EXPECT_EQ(filesCurrentName(w), "Older");
    // A page down from the first row lands on the last one wholly in view, and the next
    // one moves as far again, in view.
    const QList<int> inView = filesRowsInView(w);
    ASSERT_GE(inView.size(), 3) << "the list shows too few rows";
    ASSERT_EQ(inView.first(), 0);
    const int page = inView.last();
    w.press(Qt::Key_PageDown);
    ASSERT_TRUE(eventually([&] { return filesCurrentIndex(w); }, page));
    w.press(Qt::Key_PageDown);
    ASSERT_TRUE(eventually([&] { return filesCurrentIndex(w); }, 2 * page));
    EXPECT_TRUE(filesRowsInView(w).contains(2 * page)) << "the current row went out of view";
    EXPECT_EQ(filesCurrentName(w), QStringLiteral("Backup-%1.json").arg(2 * page, 2, 10, QChar('0')));
    EXPECT_TRUE(filesCanAccept(w));
    w.press(Qt::Key_PageUp);
    ASSERT_TRUE(eventually([&] { return filesCurrentIndex(w); }, page));
    EXPECT_TRUE(filesRowsInView(w).contains(page));
    w.press(Qt::Key_End);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Backup-30.json")));
    w.press(Qt::Key_Down);
    w.press(Qt::Key_PageDown);
    EXPECT_EQ(filesCurrentName(w), "Backup-30.json");
    w.press(Qt::Key_Home);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Older")));
    EXPECT_EQ(filesRowsInView(w).value(0), 0);

    // The ring on the current row: drawn for the keys, gone after a click that leaves the
    // keys on the list.
    w.press(Qt::Key_Down);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Backup-01.json")));
    QQuickItem* row = filesCurrentRow(w);
    ASSERT_TRUE(w.waitStill());
    const QImage keyed = ringBand(w, row);
    w.shoot("real-input", QStringLiteral("import-dialog-row-%1").arg(GetParam()));
    const auto idle = idlePoint(w, row);
    ASSERT_TRUE(idle.has_value());
    w.clickAt(*idle);
    ASSERT_TRUE(w.waitStill());
    EXPECT_EQ(keysOn(w), "fileDialog.list");
    ASSERT_EQ(filesCurrentRow(w), row);
    const QRectF box = WindowReader::windowRect(row);
    EXPECT_GT(filesChangedPixels(keyed, ringBand(w, row)), 1.2 * 2 * (box.width() + box.height()))
        << "no ring on the current row for the keys, or one left after a click";

    // A click on a row chooses it and gives the list the keys, without the ring.
    QQuickItem* other = w.text("Backup-02.json");
    ASSERT_NE(other, nullptr);
    w.click(other);
    ASSERT_TRUE(eventually([&] { return filesCurrentName(w); }, QString("Backup-02.json")));
    EXPECT_TRUE(filesCanAccept(w));
    EXPECT_EQ(keysOn(w), "fileDialog.list");
    // A double click opens a folder.
    QQuickItem* older = w.text("Older");
    ASSERT_NE(older, nullptr);
    QTest::mouseDClick(game.window(), Qt::LeftButton, Qt::NoModifier, WindowReader::windowRect(older).center().toPoint());
    EXPECT_NE(w.waitForText("No files here"), nullptr);
    EXPECT_FALSE(filesCanAccept(w));
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Sides, FileDialogList, ::testing::Values(400.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
