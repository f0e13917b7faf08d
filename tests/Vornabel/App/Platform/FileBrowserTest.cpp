#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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

    // Into a folder and back up again.
    browser.activate(1);
    EXPECT_EQ(browser.folderName(), "b-folder");
    EXPECT_TRUE(rows(browser).isEmpty());
    browser.goUp();
    EXPECT_EQ(QDir(browser.folder()), QDir(root));
    // A file's row gives its name.
    browser.activate(2);
    EXPECT_EQ(browser.fileName(), "Alpha.json");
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
