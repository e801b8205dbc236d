#pragma once

#include <cstdint>

namespace kq {

// Moves on whenever a bundle look-up may give another text than before: a change of resources folder, tables
// forgotten, another preferred language (the app's, or the environment's as a look-up notices it). What keeps
// looked-up texts keeps them while this stays. Apart from Bundle.h, which nearly every file includes.
uint64_t bundleTextsGeneration();

}  // namespace kq
