/*
 * The program's sound player: a SoundBank made with a player factory and a check of the
 * "soundsEnabled" default. makeSinkPlayer turns a WAV byte vector into a SinkPlayer by skipping
 * the first 44 bytes and playing the rest as 44100 Hz mono 16-bit samples on the default output.
 * QML receives the one shared instance and plays sounds by name.
 */
#include "Vornabel/App/Platform/VLSounds.hpp"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QQmlEngine>

namespace vornabel {
namespace {

// Plays 16-bit mono PCM from memory through the default output.
class SinkPlayer final : public AudioPlayer {
public:
    SinkPlayer(const QAudioDevice& device, const QAudioFormat& format, QByteArray pcm)
        : pcm_(std::move(pcm)), buffer_(&pcm_), sink_(device, format) {
        // The buffer reads pcm_ in place; pcm_ is declared before buffer_, so it is built first.
        buffer_.open(QIODevice::ReadOnly);
    }

    [[nodiscard]] bool isPlaying() const override { return sink_.state() == QAudio::ActiveState; }

    void playFromStart() override {
        // Stopping and rewinding first makes a sound that is still playing start over.
        sink_.stop();
        buffer_.seek(0);
        sink_.start(&buffer_);
    }

private:
    QByteArray pcm_;
    QBuffer buffer_;
    QAudioSink sink_;
};

std::unique_ptr<AudioPlayer> makeSinkPlayer(const std::vector<std::uint8_t>& wav) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // No device, or fewer than 44 bytes (the part skipped as header), gives no player, so that
    // sound stays silent.
    if (device.isNull() || wav.size() < 44) return nullptr;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // An output that cannot take this format also gives no player.
    if (!device.isFormatSupported(format)) return nullptr;
    QByteArray pcm(reinterpret_cast<const char*>(wav.data()) + 44, static_cast<qsizetype>(wav.size() - 44));
    return std::make_unique<SinkPlayer>(device, format, std::move(pcm));
}

}  // namespace

VLSounds::VLSounds()
    : bank_(makeSinkPlayer, [] { return isEnabled(quorin::DefaultsStore::standard()); }) {}

VLSounds& VLSounds::shared() {
    static auto* sounds = new VLSounds;
    return *sounds;
}

VLSounds* VLSounds::create(QQmlEngine*, QJSEngine*) {
    auto* sounds = &shared();
    // C++ ownership, so the QML engine never deletes the process-wide instance.
    QQmlEngine::setObjectOwnership(sounds, QQmlEngine::CppOwnership);
    return sounds;
}

bool VLSounds::isEnabled(const quorin::KeyValueStore& defaults) { return defaults.boolean(kEnabledKey).value_or(true); }

void VLSounds::play(const QString& name) {
    // A linear search that compares each sound's name; a name with no match falls through and
    // nothing plays.
    for (Sound sound : kAllSounds) {
        if (name.toStdString() == soundName(sound)) {
            play(sound);
            return;
        }
    }
}

}  // namespace vornabel
