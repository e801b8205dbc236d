/*
 * Classifies security codes by their market letter and the digits behind it, and checks the
 * answers against a table. Each row names the predicates that must hold for one code, and a double
 * loop puts every predicate to every code, so a missing match fails as surely as an unwanted one.
 * Many codes sit right at a length or prefix limit: "A15" is already a fund, while "A20" is one
 * character short of a B share.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/WrapperStockAPI.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {
namespace {

TEST(WrapperStockAPITest, KindsFromTheFirstFourCharacters) {
    // The names are the keys that join this list to the sets below. A name in a set that matches
    // none of these is never looked up, so a misspelt extra entry goes unnoticed.
    const std::vector<std::pair<std::string, std::function<bool(std::string_view)>>> predicates = {
        {"isSZfund", WrapperStockAPI::isSZfund},     {"isSHfund", WrapperStockAPI::isSHfund},
        {"isFund", WrapperStockAPI::isFund},         {"isWarrant", WrapperStockAPI::isWarrant},
        {"isZaiQuan", WrapperStockAPI::isZaiQuan},   {"isSZBStock", WrapperStockAPI::isSZBStock},
        {"isSHBStock", WrapperStockAPI::isSHBStock}, {"isBStock", WrapperStockAPI::isBStock},
    };
    // Each code with the predicates that hold for it; every other one must be false.
    const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
        {"", {}},
        {"A", {}},
        {"A1", {}},  // shorter than every minimum
        {"A15", {"isSZfund", "isFund"}},
        {"A159915", {"isSZfund", "isFund"}},
        {"A160105", {"isSZfund", "isFund"}},
        {"A184801", {"isSZfund", "isFund"}},
        {"A170001", {}},
        {"B500001", {"isSHfund", "isFund"}},
        {"B510050", {"isSHfund", "isFund"}},
        {"B520001", {"isSHfund", "isFund"}},
        {"B530001", {}},
        {"B58", {}},  // three characters: too short for a warrant
        {"B580", {"isWarrant"}},
        {"B580001", {"isWarrant"}},
        {"A0300", {"isWarrant"}},
        {"A031001", {"isWarrant"}},
        {"A032001", {"isWarrant"}},
        {"A038001", {"isWarrant"}},
        {"A039001", {"isWarrant"}},
        {"A0330", {}},
        {"A030", {"isWarrant"}},
        {"A03", {}},
        {"A100001", {"isZaiQuan"}},
        {"A110001", {"isZaiQuan"}},
        {"A130001", {"isZaiQuan"}},
        {"A120001", {}},
        {"B0091", {"isZaiQuan"}},
        {"B0100", {"isZaiQuan"}},
        {"B0020", {}},
        {"B100001", {"isZaiQuan"}},
        {"B110001", {"isZaiQuan"}},
        {"B120001", {"isZaiQuan"}},
        {"B200001", {"isZaiQuan"}},
        {"B130001", {}},
        {"A200025", {"isSZBStock", "isBStock"}},
        {"A200", {"isSZBStock", "isBStock"}},
        {"A20", {}},
        {"B900901", {"isSHBStock", "isBStock"}},
        {"B9", {}},  // shorter than four
        {"A900001", {}},  // a Shanghai rule under the Shenzhen letter
        {"A000001", {}},
        {"B600000", {}},
        {"E00700", {}},
        {"a159915", {}},  // lower-case market letters never match
        {"b900901", {}},
        {"b580001", {}},
    };
    for (const auto& [code, holding] : cases) {
        // For "B580" this expects true from isWarrant and false from the other seven.
        for (const auto& [name, predicate] : predicates) {
            // A mismatch doesn't stop the loops, and the message reads like the failing call, for
            // example isFund(A159915).
            EXPECT_EQ(predicate(code), holding.contains(name)) << name << "(" << code << ")";
        }
    }
}

}  // namespace
}  // namespace kq
