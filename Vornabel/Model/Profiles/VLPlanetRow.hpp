// The journey planet row: one planet per table from 0 up to the table size,
// working, done or plain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornabel {

struct Journey;

struct PlanetCell {
    enum class State { working, done, plain };
    std::int64_t table = 0;
    State state = State::plain;

    // "The 7s, working on it", "The 3s, done", "The 9s".
    [[nodiscard]] std::string accessibilityLabel() const;
    friend bool operator==(const PlanetCell&, const PlanetCell&) = default;
};

// Tables 0 … maxFactor in order; the working table wins over a finished one.
[[nodiscard]] std::vector<PlanetCell> planetCells(const Journey& journey);

}  // namespace vornabel
