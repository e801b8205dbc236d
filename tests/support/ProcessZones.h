#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace kq::test {

// Runs `check` with each of `zones` as the process's zone (TZ), to show that what it checks does not depend
// on the machine's zone: in a child of this binary per zone, whose zone is its own from its start, as a
// machine's is (the C library reads TZ from the environment, which is never written while threads run).
// The rest of the calling case runs in each child too.
inline void inEachZone(std::initializer_list<const char*> zones, const std::function<void()>& check) {
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        inChildWith({{"TZ", zone}}, check);
        if (inChild()) return;
    }
}

}  // namespace kq::test
