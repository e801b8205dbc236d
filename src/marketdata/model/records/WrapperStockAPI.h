#pragma once

#include <string_view>

namespace kq {

// The kind of a mainland security (fund, warrant, bond, B share) from its code alone ("A" Shenzhen, "B"
// Shanghai, then the exchange code). Only the first four characters are looked at, byte by byte and
// case-sensitively; the security master is not consulted. An empty code, or one shorter than a
// predicate's minimum length, is never of that kind. Stateless; any thread.
class WrapperStockAPI {
public:
    // Minimum length 3: A1 then 5, 6 or 8.
    static bool isSZfund(std::string_view code);
    // Minimum length 3: B5 then 0, 1 or 2.
    static bool isSHfund(std::string_view code);
    static bool isFund(std::string_view code);
    // Minimum length 4: A03 then 0, 1, 2, 8 or 9; or B58.
    static bool isWarrant(std::string_view code);
    // Minimum length 4: A1 then 0, 1 or 3; or B009, B01, B10, B11, B12, B20.
    static bool isZaiQuan(std::string_view code);
    // Minimum length 4: A200.
    static bool isSZBStock(std::string_view code);
    // Minimum length 4: B9.
    static bool isSHBStock(std::string_view code);
    static bool isBStock(std::string_view code);
};

}  // namespace kq
