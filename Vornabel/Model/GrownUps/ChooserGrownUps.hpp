// The grown-ups' menu of the explorer chooser: which tiles show, in which
// order, what each says, and what a press or the back button does. Support
// and Sounds open as pages inside the menu; the other tiles leave it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornabel {

enum class ChooserGrownUpsDestination { account, support, sounds, ourApps, website, share };

inline constexpr std::array<ChooserGrownUpsDestination, 6> kAllChooserGrownUpsDestinations = {
    ChooserGrownUpsDestination::account, ChooserGrownUpsDestination::support, ChooserGrownUpsDestination::sounds,
    ChooserGrownUpsDestination::ourApps, ChooserGrownUpsDestination::website, ChooserGrownUpsDestination::share};

// The tile's title, which is also the page title and the raw value.
[[nodiscard]] std::string_view rawValue(ChooserGrownUpsDestination destination);
[[nodiscard]] std::optional<ChooserGrownUpsDestination> chooserGrownUpsDestination(std::string_view title);
// The case's name as code spells it ("ourApps"), used in accessibility identifiers.
[[nodiscard]] std::string_view caseName(ChooserGrownUpsDestination destination);
[[nodiscard]] std::optional<ChooserGrownUpsDestination> chooserGrownUpsDestinationNamed(std::string_view name);
[[nodiscard]] std::string_view symbolName(ChooserGrownUpsDestination destination);
// The website tile names the product's web domain.
[[nodiscard]] std::string tileDescription(ChooserGrownUpsDestination destination, std::string_view webDomain);
// Website and share leave the game; the others stay inside it.
[[nodiscard]] bool leavesGame(ChooserGrownUpsDestination destination);

class ChooserGrownUpsMenu {
public:
    // What the chooser does after a press.
    enum class Effect { none, close, openAccount, openOurApps, openWebsite, share };

    // Account, support and sounds; then Our Apps when shown; then website and share when shown.
    [[nodiscard]] static std::vector<ChooserGrownUpsDestination> visibleEntries(bool showsLinks, bool showsOurApps);

    [[nodiscard]] const std::optional<ChooserGrownUpsDestination>& page() const { return page_; }
    // "Grown-ups" on the tiles, else the open page's title.
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string backAccessibilityLabel() const;

    // Support and sounds open their page; every other tile leaves the page as it is.
    Effect press(ChooserGrownUpsDestination destination);
    // Back to the tiles from a page; from the tiles, out of the menu.
    Effect back();
    // The menu is shown again: it starts on its tiles.
    void reset() { page_.reset(); }

private:
    std::optional<ChooserGrownUpsDestination> page_;
};

}  // namespace vornabel
