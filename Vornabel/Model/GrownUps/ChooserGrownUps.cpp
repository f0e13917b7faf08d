/*
 * Maps each chooser grown-ups destination to its title, code name, symbol and description, finds
 * destinations by title or code name, and keeps the menu's open page, which press() sets only for
 * Support and Sounds and back() clears before it reports close.
 */
#include "Vornabel/Model/GrownUps/ChooserGrownUps.hpp"

namespace vornabel {

using Destination = ChooserGrownUpsDestination;

std::string_view rawValue(Destination destination) {
    switch (destination) {
        case Destination::account: return "Account and access";
        case Destination::support: return "Support";
        case Destination::sounds: return "Sounds";
        case Destination::ourApps: return "Our Apps";
        case Destination::website: return "Website";
        case Destination::share: return "Share";
    }
    // Reached only for a value outside the six enumerators.
    return "";
}

// Linear, exact and case-sensitive search over the six destinations: "Support" finds support,
// "support" finds nothing.
std::optional<Destination> chooserGrownUpsDestination(std::string_view title) {
    for (Destination d : kAllChooserGrownUpsDestinations)
        if (rawValue(d) == title) return d;
    return std::nullopt;
}

std::string_view caseName(Destination destination) {
    switch (destination) {
        case Destination::account: return "account";
        case Destination::support: return "support";
        case Destination::sounds: return "sounds";
        case Destination::ourApps: return "ourApps";
        case Destination::website: return "website";
        case Destination::share: return "share";
    }
    return "";
}

// The same search against caseName, so "ourApps" matches while the title "Our Apps" does not.
std::optional<Destination> chooserGrownUpsDestinationNamed(std::string_view name) {
    for (Destination d : kAllChooserGrownUpsDestinations)
        if (caseName(d) == name) return d;
    return std::nullopt;
}

std::string_view symbolName(Destination destination) {
    switch (destination) {
        case Destination::account: return "person.crop.circle.badge.checkmark";
        case Destination::support: return "lifepreserver.fill";
        case Destination::sounds: return "speaker.wave.2.fill";
        case Destination::ourApps: return "square.grid.2x2.fill";
        case Destination::website: return "safari.fill";
        case Destination::share: return "square.and.arrow.up.fill";
    }
    return "";
}

std::string tileDescription(Destination destination, std::string_view webDomain) {
    switch (destination) {
        case Destination::account: return "Sign in and manage access.";
        case Destination::support: return "Save diagnostic logs and send a report.";
        case Destination::sounds: return "Turn sounds on or off for this device.";
        case Destination::ourApps: return "See the other Vornabel apps.";
        // The domain is inserted as given, followed by a full stop.
        case Destination::website: return "Open " + std::string(webDomain) + ".";
        case Destination::share: return "Share Vornabel.";
    }
    return "";
}

bool leavesGame(Destination destination) {
    return destination == Destination::website || destination == Destination::share;
}

// The order is fixed: both flags off gives three entries, both on gives all six in enum order, and
// showsLinks adds website and share as a pair.
std::vector<Destination> ChooserGrownUpsMenu::visibleEntries(bool showsLinks, bool showsOurApps) {
    std::vector<Destination> entries{Destination::account, Destination::support, Destination::sounds};
    if (showsOurApps) entries.push_back(Destination::ourApps);
    if (showsLinks) {
        entries.push_back(Destination::website);
        entries.push_back(Destination::share);
    }
    return entries;
}

// Only press sets page_, and only to support or sounds, so a page title here is "Support" or
// "Sounds".
std::string ChooserGrownUpsMenu::title() const { return page_ ? std::string(rawValue(*page_)) : "Grown-ups"; }

std::string ChooserGrownUpsMenu::backAccessibilityLabel() const { return page_ ? "Back to Grown-ups" : "Back"; }

// For account, Our Apps, website and share the chooser carries out the returned effect while page_
// keeps its value, so a later back() still returns to that page first.
ChooserGrownUpsMenu::Effect ChooserGrownUpsMenu::press(Destination destination) {
    switch (destination) {
        case Destination::support:
        case Destination::sounds:
            page_ = destination;
            return Effect::none;
        case Destination::account: return Effect::openAccount;
        case Destination::ourApps: return Effect::openOurApps;
        case Destination::website: return Effect::openWebsite;
        case Destination::share: return Effect::share;
    }
    return Effect::none;
}

// From a page, two backs are needed: the first returns none and clears page_, the second returns
// close.
ChooserGrownUpsMenu::Effect ChooserGrownUpsMenu::back() {
    if (!page_) return Effect::close;
    page_.reset();
    return Effect::none;
}

}  // namespace vornabel
