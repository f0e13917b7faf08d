/*
 * Formats the wish card's progress text, share, fill width and spoken label, and runs the balance
 * slide once through a ViewTask sleep.
 */
#include "Vornabel/Model/Award/VLWishCard.hpp"

#include <algorithm>
#include <cmath>

#include "Vornabel/Model/Shell/CoinText.hpp"

namespace vornabel::WishCard {

std::string progressText(std::int64_t balance, std::int64_t price, std::string_view localeName) {
    // Example: balance 2,000 at price 1,500 reads 1,500 of 1,500; a negative balance reads 0.
    const std::int64_t saved = std::max<std::int64_t>(std::min(balance, price), 0);
    return groupedNumber(saved, localeName) + " of " + groupedNumber(price, localeName);
}

double fraction(std::int64_t balance, std::int64_t price) {
    return static_cast<double>(balance) / static_cast<double>(std::max<std::int64_t>(price, 1));
}

double fillWidth(double share, double barWidth) {
    const double p = std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
    if (p <= 0) return 0;
    // Example: share 0.01 on a 300-point bar is 3 points, raised to 8.
    return std::max(barWidth * p, 8.0);
}

std::string accessibilityLabel(const ShopKeeper::Wish& wish, std::int64_t after, std::string_view localeName) {
    return "Saving for " + wish.name + ", " + progressText(after, wish.price, localeName) + " coins";
}

void Slide::start(std::int64_t after, double delay, bool reduceMotion,
                  std::function<void(std::int64_t, double)> moveTo) {
    if (started_ || shown_) return;
    started_ = true;
    if (reduceMotion) {
        shown_ = after;
        moveTo(after, 0);
        return;
    }
    // The step captures this; destroying the Slide runs ViewTask's destructor, which drops the
    // step before it can run.
    task_.sleep(delay, [this, after, moveTo = std::move(moveTo)](bool cancelled) {
        shown_ = after;
        moveTo(after, cancelled ? 0 : slideSeconds);
    });
}

}  // namespace vornabel::WishCard
