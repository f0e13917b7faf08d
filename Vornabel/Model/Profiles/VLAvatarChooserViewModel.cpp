/*
 * Holds the avatar list and the highlighted avatar. setSelected moves the highlight and calls the
 * change callback, and choose passes the highlight to the choose callback. forProfile builds one
 * over every avatar kind, wiring the router's finishAvatarChoice in as that callback.
 */
#include "Vornabel/Model/Profiles/VLAvatarChooserViewModel.hpp"

#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"

namespace vornabel {

AvatarChooserViewModel::AvatarChooserViewModel(std::vector<AvatarKind> avatars, AvatarKind selected,
                                               std::function<void(AvatarKind)> onChoose)
    : avatars_(std::move(avatars)), selected_(selected), onChoose_(std::move(onChoose)) {}

AvatarChooserViewModel AvatarChooserViewModel::forProfile(const Profile& profile, AppFlowRouting& router,
                                                          quorin::RandomSource& random) {
    const auto& all = allAvatarKinds();
    AvatarKind selected = all[0];
    // Text that names no known kind falls through to a random pick, an index from nextBounded over
    // the kind count.
    if (const auto kind = avatarKindFromRaw(profile.avatarSymbolName)) selected = *kind;
    else selected = all[static_cast<std::size_t>(random.nextBounded(all.size()))];
    // The lambda keeps a reference to the router, so the router must outlive this view model.
    return AvatarChooserViewModel(std::vector<AvatarKind>(all.begin(), all.end()), selected,
                                  [&router](AvatarKind kind) { router.finishAvatarChoice(kind); });
}

void AvatarChooserViewModel::setSelected(AvatarKind kind) {
    if (selected_ == kind) return;
    selected_ = kind;
    if (onChange_) onChange_();
}

void AvatarChooserViewModel::choose() const {
    if (onChoose_) onChoose_(selected_);
}

}  // namespace vornabel
