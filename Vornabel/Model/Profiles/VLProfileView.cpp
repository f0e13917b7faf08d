/*
 * Turns a ProfileViewModel into the launch pad's display strings and chips, and sends the launch
 * pad's taps back into the model. These free functions read the model afresh on each call and hold
 * no state of their own. The tap functions pass the given store context through to the model,
 * which does the saving and the navigation.
 */
#include "Vornabel/Model/Profiles/VLProfileView.hpp"

#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Profiles/VLProfileViewModel.hpp"

namespace vornabel::LaunchPad {
namespace {

constexpr const char* kReady = "ready for your next mission";

std::string count(std::int64_t n) { return std::to_string(n); }

// The meteor chip's fixed tint, parsed from a hex literal on each call.
ShopColor gold() { return *ShopColor::fromHex("#FFD24A"); }

}  // namespace

std::string shownName(const Profile& profile) { return profile.name.empty() ? "Explorer" : profile.name; }

std::string factsChipText(const ProfileViewModel& model) {
    // The count comes from the journey built over the trainer state, not from masteredShare.
    return "\u2605 " + count(model.journey().masteredCount) + " facts";
}

std::optional<std::string> lastMissionText(const ProfileViewModel& model) {
    const auto stars = model.lastMissionStars();
    if (!stars) return std::nullopt;
    std::string text = "Last mission ";
    // Adds one star per point of lastMissionStars, which runs from 1 to 3, so a newest mission at
    // 0.9 accuracy gives two stars.
    for (std::int64_t i = 0; i < *stars; ++i) text += "\u2605";
    return text;
}

std::string avatarAccessibilityLabel(const ProfileViewModel& model) {
    // A new explorer has no saved avatar to name yet, so the label invites choosing one and the
    // hint stays empty.
    if (model.isNewProfile()) return "Choose avatar";
    return "Your explorer, " + displayName(model.look().explorer);
}

std::string avatarAccessibilityHint(const ProfileViewModel& model) {
    return model.isNewProfile() ? "" : "Opens the shop";
}

std::vector<FunChip> funChips(const ProfileViewModel& model) {
    std::vector<FunChip> chips;
    const auto armed = model.currentlyArmed();

    // The meteor chip appears only while at least one meteor is held, and it is disabled while a
    // shower is running, matching the guard in fireMeteors.
    const std::int64_t meteors = model.held(ProfileViewModel::kMeteorsID);
    if (meteors >= 1) {
        FunChip chip;
        chip.itemID = ProfileViewModel::kMeteorsID;
        chip.label = "Meteors (" + count(meteors) + ")";
        chip.symbol = "sparkles";
        chip.isEnabled = !model.isMeteorShowerOn();
        chip.tint = gold();
        chip.accessibilityLabel = "Meteor Shower, " + count(meteors) + " held";
        chip.accessibilityHint = "Fires a meteor shower";
        chips.push_back(std::move(chip));
    }

    struct Armable {
        std::string_view id;
        const char* name;
        const char* spokenName;
        const char* symbol;
        const char* armHint;
    };
    // The order of this table fixes the order of the toggle chips after the meteor chip: shield
    // first, then golden.
    const Armable armables[] = {
        {ProfileViewModel::kShieldID, "Shield", "Streak Shield", "shield",
         "Tap to get it ready. One miss won\u2019t end your streak."},
        {ProfileViewModel::kGoldenID, "Golden", "Golden Mission", "star", "Tap to make your next mission golden."},
    };
    for (const auto& a : armables) {
        const std::int64_t held = model.held(a.id);
        if (held < 1) continue;
        // currentlyArmed counts an item only if the loadout arms it and the wallet still holds it,
        // so a spent item never shows as ready.
        const bool isArmed = armed.contains(std::string(a.id));
        FunChip chip;
        chip.itemID = a.id;
        chip.isToggle = true;
        chip.isOn = isArmed;
        // For example, two shields that are not armed give "Shield (2)" with symbol "shield";
        // armed, they give "Shield ready" and "shield.fill", while the spoken label still says
        // "Streak Shield, 2 held".
        chip.label = isArmed ? std::string(a.name) + " ready" : std::string(a.name) + " (" + count(held) + ")";
        chip.symbol = isArmed ? std::string(a.symbol) + ".fill" : std::string(a.symbol);
        // Takes the first color the catalog lists for the item.
        chip.tint = model.catalog().color(a.id).front();
        chip.accessibilityLabel = std::string(a.spokenName) + ", " + count(held) + " held";
        chip.accessibilityValue = isArmed ? kReady : "off";
        chip.accessibilityHint = isArmed ? "Tap to put it away" : a.armHint;
        chips.push_back(std::move(chip));
    }
    return chips;
}

void tapFunChip(std::string_view itemID, ProfileViewModel& model, StoreContext& context) {
    // Any ID other than the meteor one is treated as armable and toggled.
    if (itemID == ProfileViewModel::kMeteorsID) model.fireMeteors(context);
    else model.toggleArmed(itemID, context);
}

std::string missionsToGoText(const std::optional<std::int64_t>& missionsToGo) {
    // Zero or a negative count means the wish is already affordable, so nothing is shown; a count
    // of 1 gets the singular wording.
    if (!missionsToGo || *missionsToGo < 1) return "";
    return "About " + count(*missionsToGo) + (*missionsToGo == 1 ? " more mission" : " more missions");
}

void tapAvatar(ProfileViewModel& model, StoreContext& context) {
    // Both branches save the profile before routing.
    if (model.isNewProfile()) model.chooseAvatar(context);
    else model.showShop(ShopShelf::explorer, std::nullopt, context);
}

void openWish(ProfileViewModel& model, StoreContext& context) {
    const auto wish = model.wish();
    // With no wish there is no navigation; otherwise the shop opens at the wish's shelf with the
    // ID of its offer.
    if (!wish) return;
    model.showShop(wish->shelf(), wish->offer.id(), context);
}

}  // namespace vornabel::LaunchPad
