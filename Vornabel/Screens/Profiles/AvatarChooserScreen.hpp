// The avatar chooser for QML: the 38 avatars in order, the highlighted one, and
// "Choose", which hands it to the router (the only way off the screen).
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/App/Controls/LookValue.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Profiles/VLAvatarChooserViewModel.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

class AvatarChooserScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the router")
    Q_PROPERTY(QStringList avatars READ avatars CONSTANT)
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)
    Q_PROPERTY(vornabel::LookValue look READ look CONSTANT)

public:
    AvatarChooserScreen(const Profile& profile, const ScreenContext& context, QObject* parent = nullptr,
                        quorin::RandomSource& random = quorin::SystemRandomSource::shared());

    [[nodiscard]] QStringList avatars() const;
    [[nodiscard]] QString selected() const;
    [[nodiscard]] bool hidesBackButton() const { return true; }
    // The explorer's look, for the backdrop.
    [[nodiscard]] LookValue look() const { return look_; }
    [[nodiscard]] AvatarChooserViewModel* model() { return model_.get(); }

    // A tile after its press; unknown text changes nothing.
    Q_INVOKABLE void select(const QString& avatar);
    // The shown name of an avatar, which screen readers speak for its tile; empty for unknown text.
    Q_INVOKABLE QString avatarName(const QString& avatar) const;
    Q_INVOKABLE void choose();

signals:
    void selectedChanged();

private:
    std::unique_ptr<AvatarChooserViewModel> model_;
    LookValue look_;
};

}  // namespace vornabel
