// The avatar chooser: every avatar as a tile, one highlighted. A tile only
// moves the highlight; "Choose" hands the highlighted avatar on.
#pragma once

#include <functional>
#include <vector>

#include "QuorinCore/Platform/RandomSource.hpp"
#include "Vornabel/Model/Store/VLAvatarKind.hpp"

namespace vornabel {

class AppFlowRouting;
struct Profile;

class AvatarChooserViewModel {
public:
    AvatarChooserViewModel(std::vector<AvatarKind> avatars, AvatarKind selected,
                           std::function<void(AvatarKind)> onChoose);

    // The profile's avatar highlighted (a random one when its text names none);
    // "Choose" finishes the router's avatar choice.
    [[nodiscard]] static AvatarChooserViewModel forProfile(const Profile& profile, AppFlowRouting& router,
                                                           quorin::RandomSource& random =
                                                               quorin::SystemRandomSource::shared());

    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    [[nodiscard]] const std::vector<AvatarKind>& avatars() const { return avatars_; }
    [[nodiscard]] AvatarKind selected() const { return selected_; }
    void setSelected(AvatarKind kind);
    void choose() const;

private:
    std::vector<AvatarKind> avatars_;
    AvatarKind selected_;
    std::function<void(AvatarKind)> onChoose_;
    std::function<void()> onChange_;
};

}  // namespace vornabel
