/*
 * Builds one planet cell per table, from 0 up to the journey's table size, and the cell's spoken
 * label.
 */
#include "Vornabel/Model/Profiles/VLPlanetRow.hpp"

#include <algorithm>

#include "Vornabel/Model/Trainer/VLJourney.hpp"

namespace vornabel {

std::string PlanetCell::accessibilityLabel() const {
    // Tables are written as plain decimal integers, so table 0 reads "The 0s".
    std::string label = "The " + std::to_string(table) + "s";
    if (state == State::done) label += ", done";
    else if (state == State::working) label += ", working on it";
    return label;
}

std::vector<PlanetCell> planetCells(const Journey& journey) {
    std::vector<PlanetCell> cells;
    // The journey's table size is one of the game's (0…20); nothing larger is drawn.
    const std::int64_t last = std::clamp<std::int64_t>(journey.maxFactor, -1, 20);
    // A negative size clamps to -1 and gives no cells; a size of 25 gives the 21 tables 0…20.
    for (std::int64_t n = 0; n <= last; ++n) {
        PlanetCell cell{n, PlanetCell::State::plain};
        if (journey.workingOnFactor && *journey.workingOnFactor == n) cell.state = PlanetCell::State::working;
        else if (journey.completedFactors.contains(n)) cell.state = PlanetCell::State::done;
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace vornabel
