// The one sound player of the program. Screens name a sound and play it; it is
// silent while "soundsEnabled" is off, and without an audio device.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/Model/Sounds/SoundBank.hpp"

namespace vornabel {

class VLSounds : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Sounds)
    QML_SINGLETON

public:
    static constexpr const char* kEnabledKey = "soundsEnabled";

    static VLSounds& shared();
    static VLSounds* create(QQmlEngine*, QJSEngine*);

    void play(Sound sound) { bank_.play(sound); }
    void preload(const std::vector<Sound>& sounds) { bank_.preload(sounds); }
    // A missing key or a value of another type means on.
    [[nodiscard]] static bool isEnabled(const quorin::KeyValueStore& defaults);

    // QML: the sound's name as the code spells it ("coin", "kaChing" …); unknown names do nothing.
    Q_INVOKABLE void play(const QString& name);

    [[nodiscard]] SoundBank& bank() { return bank_; }

private:
    VLSounds();
    SoundBank bank_;
};

}  // namespace vornabel
