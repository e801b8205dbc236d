/*
 * Sorts mainland codes into kinds by comparing their leading characters with fixed prefix lists.
 * The single-market and mixed predicates hand matches a minimum length and one list per market,
 * and it picks the list by the first letter; isFund and isBStock join two such predicates.
 */
#include "marketdata/model/records/WrapperStockAPI.h"

#include <initializer_list>

namespace kq {

namespace {

constexpr char kShenzhen = 'A';
constexpr char kShanghai = 'B';

// An empty list gives false, which is how isSZfund turns down every "B" code.
bool startsWithAny(std::string_view code, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) {
        if (code.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// The rule of the code's market: Shenzhen prefixes for "A", Shanghai prefixes for "B", no other market.
bool matches(std::string_view code, size_t minimumLength, std::initializer_list<std::string_view> shenzhen,
             std::initializer_list<std::string_view> shanghai) {
    // Must precede code.front(), which is undefined on an empty view.
    if (code.size() < minimumLength) {
        return false;
    }
    switch (code.front()) {
    case kShenzhen:
        return startsWithAny(code, shenzhen);
    case kShanghai:
        return startsWithAny(code, shanghai);
    default:
        return false;
    }
}

}  // namespace

bool WrapperStockAPI::isSZfund(std::string_view code) {
    return matches(code, 3, {"A15", "A16", "A18"}, {});
}

bool WrapperStockAPI::isSHfund(std::string_view code) {
    return matches(code, 3, {}, {"B50", "B51", "B52"});
}

bool WrapperStockAPI::isFund(std::string_view code) {
    return isSZfund(code) || isSHfund(code);
}

bool WrapperStockAPI::isWarrant(std::string_view code) {
    // "A038" passes on the Shenzhen list; "B58" alone has three characters and fails the length
    // test, while "B580" passes.
    return matches(code, 4, {"A030", "A031", "A032", "A038", "A039"}, {"B58"});
}

bool WrapperStockAPI::isZaiQuan(std::string_view code) {
    // "B010" matches through B01, but "B001" matches nothing, since B009 needs all four
    // characters.
    return matches(code, 4, {"A10", "A11", "A13"}, {"B009", "B01", "B10", "B11", "B12", "B20"});
}

bool WrapperStockAPI::isSZBStock(std::string_view code) {
    return matches(code, 4, {"A200"}, {});
}

bool WrapperStockAPI::isSHBStock(std::string_view code) {
    return matches(code, 4, {}, {"B9"});
}

bool WrapperStockAPI::isBStock(std::string_view code) {
    return isSZBStock(code) || isSHBStock(code);
}

}  // namespace kq
