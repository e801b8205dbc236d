#pragma once

// Every user of asio includes it through this header, never <asio.hpp> directly.
//
// asio chooses how it allocates (aligned_alloc or operator new, and the matching free) from the standard
// library's configuration macros, and it reads them when its own configuration header is first seen. A file
// that reached asio before any standard header chose the other path, and its inline allocation functions
// then disagreed with those of every other file: memory taken with operator new was given back with free.
// A standard header first makes the choice the same everywhere.
#include <cstddef>

#include <asio.hpp>
