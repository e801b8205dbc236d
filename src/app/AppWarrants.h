#pragma once

#include "features/navigation/ui/VQSepcialtyTabViewController.h"

namespace kq {

// The specialty area's warrant and CBBC tabs over the process's market data, with the codes other screens
// pass to them.
void addWarrantScreens(VQSepcialtyTabViewController::Environment& environment);

}  // namespace kq
