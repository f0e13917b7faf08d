/*
 * Bridges the avatar chooser view model to QML. Avatars travel to QML as their raw text and are
 * turned back into AvatarKind on each call, and the model's change callback becomes
 * selectedChanged. With a router, the model is built for the profile; without one, it lists every
 * avatar kind and highlights the profile's saved avatar. The explorer's look is loaded once, and
 * only when the context has a store.
 */
#include "Vornabel/Screens/Profiles/AvatarChooserScreen.hpp"

#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"

namespace vornabel {
namespace {

// The avatar's raw value as QML text, which is the same text that avatarKindFromRaw reads back in
// select and avatarName.
QString text(AvatarKind kind) {
    const auto raw = rawValue(kind);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace

AvatarChooserScreen::AvatarChooserScreen(const Profile& profile, const ScreenContext& context, QObject* parent,
                                         quorin::RandomSource& random)
    : QObject(parent) {
    if (context.router) {
        model_ = std::make_unique<AvatarChooserViewModel>(
            AvatarChooserViewModel::forProfile(profile, *context.router, random));
    } else {
        // Without a router, every kind is offered and the model gets a null router. The saved
        // avatar is highlighted, or the first kind is when the saved name reads as no avatar.
        const auto& all = allAvatarKinds();
        model_ = std::make_unique<AvatarChooserViewModel>(
            std::vector<AvatarKind>(all.begin(), all.end()),
            avatarKindFromRaw(profile.avatarSymbolName).value_or(all[0]), nullptr);
    }
    // From here on, every change the model reports reaches QML as selectedChanged.
    model_->setOnChange([this] { emit selectedChanged(); });
    // Without a store, look_ keeps its default value.
    if (context.store) look_ = LookValue(Look::load(profile, *context.store, ShopCatalog::shared()));
}

QStringList AvatarChooserScreen::avatars() const {
    QStringList list;
    for (const auto kind : model_->avatars()) list << text(kind);
    return list;
}

QString AvatarChooserScreen::selected() const { return text(model_->selected()); }

QString AvatarChooserScreen::avatarName(const QString& avatar) const {
    const auto kind = avatarKindFromRaw(avatar.toStdString());
    return kind ? QString::fromStdString(displayName(*kind)) : QString();
}

void AvatarChooserScreen::select(const QString& avatar) {
    if (const auto kind = avatarKindFromRaw(avatar.toStdString())) model_->setSelected(*kind);
}

void AvatarChooserScreen::choose() { model_->choose(); }

}  // namespace vornabel
