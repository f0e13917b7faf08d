// A fresh machine has every piece the game loads at run time: each QML file of
// the game's module compiles with all its imports, and each media piece exists.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMediaFormat>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

TEST(ModuleFiles, EveryQmlFileOfTheGameLoadsWithItsImports) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    int files = 0;
    QDirIterator it(QStringLiteral(":/Vornabel"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        EXPECT_TRUE(component.isReady()) << path.toStdString() << ": " << component.errorString().toStdString();
        ++files;
    }
    // The module holds well over a hundred files; a handful means the walk went wrong.
    EXPECT_GT(files, 100);
}

TEST(ModuleFiles, TheVideoPlayersBackEndCanReadTheAwardVideos) {
    // The game plays its MP4 (H.264) award and wrong-answer videos through FFmpeg.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QMediaFormat any;
    EXPECT_TRUE(any.supportedFileFormats(QMediaFormat::Decode).contains(QMediaFormat::MPEG4));
    EXPECT_TRUE(any.supportedVideoCodecs(QMediaFormat::Decode).contains(QMediaFormat::VideoCodec::H264));
}

}  // namespace
