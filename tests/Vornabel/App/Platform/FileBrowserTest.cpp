#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <functional>
#include <vector>

#include "Vornabel/App/Platform/FileBrowser.hpp"
#include "support/core/TestEnvironment.hpp"

using namespace vornabel;

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList rows(const FileBrowser& browser) {
    QStringList out;
    for (int i = 0; i < browser.rowCount(); ++i) {
        const QModelIndex index = browser.index(i, 0);
        out << (browser.data(index, FileBrowser::IsFolderRole).toBool() ? "/" : "") +
                   browser.data(index, FileBrowser::NameRole).toString();
    }
    return out;
}

TEST(FileBrowser, ShowsFoldersFirstThenFilesOfTheFilterAndNothingHidden) {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    QDir(root).mkpath("b-folder");
    QDir(root).mkpath("A-folder");
    QDir(root).mkpath(".hidden-folder");
    for (const char* name : {"zeta.json", "Alpha.json", "notes.txt", ".secret.json"}) touch(root + "/" + name);

    FileBrowser browser;
    browser.setNameFilters({"JSON files (*.json)"});
    browser.openFolder(root);
    EXPECT_EQ(rows(browser), QStringList({"/A-folder", "/b-folder", "Alpha.json", "zeta.json"}));
    EXPECT_TRUE(browser.canGoUp());

    EXPECT_TRUE(browser.isFolderAt(1));
    EXPECT_FALSE(browser.isFolderAt(2));
    EXPECT_FALSE(browser.isFolderAt(4));

    // Into a folder and back up again.
    EXPECT_FALSE(browser.activate(1));
    EXPECT_EQ(browser.folderName(), "b-folder");
    EXPECT_TRUE(rows(browser).isEmpty());
    browser.goUp();
    EXPECT_EQ(QDir(browser.folder()), QDir(root));
    // A file's row gives its name, and says the dialog may take it.
    EXPECT_TRUE(browser.activate(2));
    EXPECT_EQ(browser.fileName(), "Alpha.json");
    EXPECT_EQ(browser.currentRow(), 2);
    // A row that is not there does nothing.
    EXPECT_FALSE(browser.activate(4));
    EXPECT_FALSE(browser.activate(-1));
    EXPECT_EQ(browser.fileName(), "Alpha.json");
    EXPECT_EQ(QDir(browser.folder()), QDir(root));
}

// Opening, the chosen file is the one at the current row, and only there: another
// folder starts with nothing chosen, even where it holds a file of the chosen name
// (an older backup), and so does a folder's row. Saving, the typed name stays through
// every change of folder, as in every desktop's save dialog; a file's row still gives
// its name.
TEST(FileBrowser, OpeningAFolderChoosesNoFile) {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    for (const char* folder : {"Older", "Older/Oldest"}) QDir(root).mkpath(folder);
    for (const char* file : {"Ada.json", "Older/Ada.json", "Older/Oldest/Ada.json", "Older/Bo.json"})
        touch(root + "/" + file);
    const auto older = [&] { return QDir(root).filePath("Older"); };

    struct Case {
        const char* change;
        std::function<void(FileBrowser&)> run;
        int currentRow = -1;
    };
    // Each from "Ada.json" chosen at its row in the shown folder.
    const std::vector<Case> changes = {
        {"a folder's row opened", [](FileBrowser& b) { EXPECT_FALSE(b.activate(0)); }},
        {"up to the enclosing folder", [](FileBrowser& b) { b.goUp(); }},
        {"a folder opened by its path", [&](FileBrowser& b) { b.openFolder(QDir(root).filePath("Older/Oldest")); }},
        {"the same folder read again", [](FileBrowser& b) { b.openFolder(b.folder()); }},
        {"the filters changed", [](FileBrowser& b) { b.setNameFilters({"All (*)"}); }},
        {"a folder's row made current", [](FileBrowser& b) { b.setCurrentRow(0); }, 0},
        {"no row current", [](FileBrowser& b) { b.setCurrentRow(-1); }},
        {"a row that is not there", [](FileBrowser& b) { b.setCurrentRow(9); }},
    };
    for (const bool saving : {false, true}) {
        for (const Case& c : changes) {
            SCOPED_TRACE(testing::Message() << (saving ? "saving, " : "opening, ") << c.change);
            FileBrowser browser;
            browser.setNameFilters({"JSON files (*.json)"});
            browser.setSaving(saving);
            browser.openFolder(older());
            // "Oldest", then "Ada.json": the file there is chosen.
            ASSERT_EQ(rows(browser), QStringList({"/Oldest", "Ada.json", "Bo.json"}));
            browser.setCurrentRow(1);
            ASSERT_EQ(browser.fileName(), "Ada.json");
            ASSERT_TRUE(browser.canAccept());
            c.run(browser);
            // Every folder holds an "Ada.json": the name would stand for a file in each.
            ASSERT_TRUE(QFileInfo::exists(QDir(browser.folder()).filePath("Ada.json")));
            EXPECT_EQ(browser.currentRow(), c.currentRow);
            if (saving) {
                EXPECT_EQ(browser.fileName(), "Ada.json");
                EXPECT_EQ(browser.chosenFile().toLocalFile(), QDir(browser.folder()).filePath("Ada.json"));
            } else {
                EXPECT_EQ(browser.fileName(), "");
                EXPECT_FALSE(browser.canAccept());
                EXPECT_TRUE(browser.chosenFile().isEmpty());
            }
        }
    }

    // A file's row chooses its file; moving on to another file's row chooses that one.
    FileBrowser browser;
    browser.setNameFilters({"JSON files (*.json)"});
    browser.openFolder(older());
    browser.setCurrentRow(2);
    EXPECT_EQ(browser.chosenFile().toLocalFile(), QDir(older()).filePath("Bo.json"));
    browser.setCurrentRow(1);
    EXPECT_EQ(browser.chosenFile().toLocalFile(), QDir(older()).filePath("Ada.json"));
    // Saving, a name typed over a file's row is what is saved under, until a row is chosen.
    browser.setSaving(true);
    browser.setFileName("Typed");
    browser.setCurrentRow(0);
    EXPECT_EQ(browser.fileName(), "Typed");
    browser.setCurrentRow(2);
    EXPECT_EQ(browser.fileName(), "Bo.json");
}

TEST(FileBrowser, ListKeysMoveTheCurrentRowAndStopAtTheEnds) {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    QDir(root).mkpath("folder");
    for (int i = 0; i < 11; ++i) touch(root + QStringLiteral("/file-%1.json").arg(i, 2, 10, QChar('0')));
    FileBrowser browser;
    browser.openFolder(root);
    ASSERT_EQ(browser.rowCount(), 12);

    struct Case {
        int row;
        Qt::Key key;
        int pageRows;
        int expected;
    };
    // Five rows in view: a page moves four, so the row at the far edge comes to the near one.
    for (const Case& c : {// No current row yet: the first key lands on the first row, End on the last.
                          Case{-1, Qt::Key_Down, 5, 0}, Case{-1, Qt::Key_Up, 5, 0}, Case{-1, Qt::Key_PageDown, 5, 0},
                          Case{-1, Qt::Key_PageUp, 5, 0}, Case{-1, Qt::Key_Home, 5, 0}, Case{-1, Qt::Key_End, 5, 11},
                          // One row, a page, the ends; never past them.
                          Case{3, Qt::Key_Down, 5, 4}, Case{3, Qt::Key_Up, 5, 2}, Case{0, Qt::Key_Up, 5, 0},
                          Case{11, Qt::Key_Down, 5, 11}, Case{0, Qt::Key_PageDown, 5, 4}, Case{4, Qt::Key_PageUp, 5, 0},
                          Case{9, Qt::Key_PageDown, 5, 11}, Case{2, Qt::Key_PageUp, 5, 0}, Case{6, Qt::Key_Home, 5, 0},
                          Case{6, Qt::Key_End, 5, 11},
                          // A view of one row (or none) still pages by one.
                          Case{6, Qt::Key_PageDown, 1, 7}, Case{6, Qt::Key_PageUp, 0, 5},
                          // A row left over from a longer folder counts as none.
                          Case{40, Qt::Key_Up, 5, 0},
                          // Other keys leave the row.
                          Case{6, Qt::Key_Left, 5, 6}, Case{6, Qt::Key_Return, 5, 6}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", key " << QKeySequence(c.key).toString().toStdString());
        EXPECT_EQ(browser.rowAfterKey(c.row, c.key, c.pageRows), c.expected);
    }
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        EXPECT_TRUE(browser.isListKey(key)) << key;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab})
        EXPECT_FALSE(browser.isListKey(key)) << key;

    // An empty folder has no row to land on.
    browser.activate(0);
    ASSERT_EQ(browser.rowCount(), 0);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home})
        EXPECT_EQ(browser.rowAfterKey(-1, key, 5), -1) << key;
}

TEST(FileBrowser, TheChosenFileStaysInTheShownFolderAndTakesTheSuffix) {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    touch(root + "/kept.json");
    FileBrowser browser;
    browser.setDefaultSuffix("json");
    browser.setSaving(true);
    browser.openFolder(root);

    struct Case {
        const char* typed;
        const char* chosen;  // null: nothing can be accepted
        bool exists;
    };
    for (const Case& c : {Case{"Ada", "Ada.json", false}, Case{"Ada.json", "Ada.json", false},
                          Case{"kept", "kept.json", true}, Case{"picture.png", "picture.png", false},
                          Case{"", nullptr, false}, Case{"   ", nullptr, false}, Case{"..", nullptr, false},
                          Case{"../outside", nullptr, false}, Case{"sub/inside", nullptr, false}}) {
        SCOPED_TRACE(c.typed);
        browser.setFileName(c.typed);
        EXPECT_EQ(browser.canAccept(), c.chosen != nullptr);
        EXPECT_EQ(browser.chosenFile().toLocalFile(), c.chosen ? QDir(root).filePath(c.chosen) : QString());
        EXPECT_EQ(browser.chosenFileExists(), c.exists);
    }

    // Opening needs a file that is there.
    browser.setSaving(false);
    browser.setFileName("kept.json");
    EXPECT_TRUE(browser.canAccept());
    browser.setFileName("missing.json");
    EXPECT_FALSE(browser.canAccept());
}

TEST(FileBrowser, StartsAtTheSuggestedFileOrAtHome) {
    test::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());
    FileBrowser browser;
    browser.setSaving(true);
    browser.start(QUrl::fromLocalFile(root + "/Vornabel-Ada.json"));
    EXPECT_EQ(QDir(browser.folder()), QDir(root));
    EXPECT_EQ(browser.fileName(), "Vornabel-Ada.json");
    // A suggestion in a folder that is not there starts in the documents folder or at home.
    browser.start(QUrl::fromLocalFile(root + "/missing/x.json"));
    EXPECT_TRUE(browser.folder().startsWith(QDir::homePath()));
}

}  // namespace
