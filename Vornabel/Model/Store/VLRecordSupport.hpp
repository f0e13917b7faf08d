// Small helpers shared by the record files.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "QuorinCore/Values/Uuid.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"

namespace vornabel::records {

// A stored UUID, or the declared default (a fresh one) when the field is missing.
inline quorin::Uuid uuidOrFresh(const Query& q, int column, StoreContext& context) {
    auto id = q.uuid(column);
    return id ? *id : context.uuids().make();
}

inline std::string textOr(const Query& q, int column, const char* fallback) {
    return q.isNull(column) ? std::string(fallback) : q.text(column);
}

inline std::int64_t int64Or(const Query& q, int column, std::int64_t fallback) {
    return q.isNull(column) ? fallback : q.int64(column);
}

inline double realOr(const Query& q, int column, double fallback) {
    return q.isNull(column) ? fallback : q.real(column);
}

inline quorin::Date dateOrNow(const Query& q, int column, StoreContext& context) {
    return q.isNull(column) ? context.clock().now() : q.real(column);
}

// SQLite would store NaN as NULL and the field would silently read as its
// default; such a number is refused before anything is written.
inline double storable(double value, const char* field) {
    if (!std::isfinite(value))
        throw StoreError(StoreError::Kind::invalidValue, 0, std::string("The value of ") + field + " is not a finite number.");
    return value;
}

template <class T>
inline std::optional<double> storable(const std::optional<T>& value, const char* field) {
    if (!value) return std::nullopt;
    return storable(static_cast<double>(*value), field);
}

}  // namespace vornabel::records
