// What a postcard says: its spoken description, the sample postcard of a look,
// and the scale of a postcard drawn at another width than its 600 × 400 points.
#pragma once

#include <string>
#include <string_view>

#include "Vornabel/Model/Looks/VLLook.hpp"
#include "Vornabel/Model/Trophies/VLPostcard.hpp"

namespace vornabel::PostcardTexts {

inline constexpr double cardWidth = 600;
inline constexpr double cardHeight = 400;

// "Postcard from March 5, 2025: the Lion, 3 of 3 stars, 1,250 coins, 30 questions."
[[nodiscard]] std::string accessibilityDescription(const Postcard& postcard, std::string_view localeName,
                                                   std::string_view timeZone = {});
[[nodiscard]] std::string accessibilityDescription(const Postcard& postcard);
// "the Lion", or the bare name of an explorer named after a person.
[[nodiscard]] std::string explorerPart(std::string_view explorerText);
// "30 questions"; none below 1.
[[nodiscard]] std::string questionsText(std::int64_t questions);

// A postcard that shows a look: 3 stars, no coins, 30 questions, taken now.
[[nodiscard]] Postcard sample(const Look& look, quorin::Date now, const ShopCatalog& catalog);

// The thumbnail's scale for a width (width ÷ 600) and its height (400 × scale).
[[nodiscard]] inline double thumbnailScale(double width) { return width / cardWidth; }
[[nodiscard]] inline double thumbnailHeight(double width) { return cardHeight * thumbnailScale(width); }

}  // namespace vornabel::PostcardTexts
