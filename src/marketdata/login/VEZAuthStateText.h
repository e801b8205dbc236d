#pragma once

#include <cstdint>
#include <string>

namespace kq {

// The user-facing texts of the market-data authentication codes (-11 to 0) and of the reasons for a forced
// log-out, from the string table with the Chinese text as key.
std::string VEZAuthStateText(int32_t code);
std::string VEZLogoutReasonText(int32_t code);

}  // namespace kq
