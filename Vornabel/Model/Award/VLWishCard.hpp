// The wish card's numbers and its slide from the balance before the mission to
// the balance after it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Shop/VLShopKeeper.hpp"
#include "Vornabel/Model/Award/ViewTask.hpp"

namespace vornabel::WishCard {

// "120 of 1,500": the balance kept within 0…price, both grouped.
[[nodiscard]] std::string progressText(std::int64_t balance, std::int64_t price, std::string_view localeName);
// Balance ÷ price, a price below 1 counting as 1.
[[nodiscard]] double fraction(std::int64_t balance, std::int64_t price);
// The fill's width: the share clamped to 0…1 (not a number counts as 0), at
// least 8 points whenever it is above 0.
[[nodiscard]] double fillWidth(double fraction, double barWidth);
// "Saving for " + name + ", " + progress after the mission + " coins".
[[nodiscard]] std::string accessibilityLabel(const ShopKeeper::Wish& wish, std::int64_t after,
                                             std::string_view localeName);

// Moves the shown balance to `after` once: after `delay` in a 1.1 s ease-out,
// at once under reduced motion, without animation when the card leaves early.
class Slide {
public:
    explicit Slide(quorin::MainExecutor& executor) : task_(executor) {}
    // moveTo(balance, animationSeconds)
    void start(std::int64_t after, double delay, bool reduceMotion,
               std::function<void(std::int64_t, double)> moveTo);
    void cancel() { task_.cancel(); }
    [[nodiscard]] const std::optional<std::int64_t>& shown() const { return shown_; }
    static constexpr double slideSeconds = 1.1;

private:
    ViewTask task_;
    std::optional<std::int64_t> shown_;
    bool started_ = false;
};

}  // namespace vornabel::WishCard
