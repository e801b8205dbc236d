#pragma once

#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The indices and the index future the terminal's status bar offers in its index picker, beyond those the
// universe already holds: Hong Kong's China-enterprises and red-chip indices and the Hang Seng index future,
// the mainland's composite and component indices, and three US indices. They join the universe, and so the
// simulation, the snapshot pages and the channels.
class StatusBarIndices {
public:
    static void addTo(SecurityUniverse& universe);
};

}  // namespace kq::localmarket
