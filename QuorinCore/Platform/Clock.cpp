/*
 * Holds the one process-wide SystemClock, created on first use.
 */
#include "QuorinCore/Platform/Clock.hpp"

namespace quorin {

SystemClock& SystemClock::shared() {
    static SystemClock clock;
    return clock;
}

}  // namespace quorin
