#include "foundation/DecimalUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kq {
namespace {

const std::filesystem::path kCases =
    kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "decimal_cases.tsv";

struct ArithmeticCase {
    const char* a;
    const char* b;
    const char* result;
};

TEST(DecimalUtilsTest, Arithmetic) {
    using Operation = std::function<std::string(std::string_view, std::string_view)>;
    const std::vector<std::pair<Operation, std::vector<ArithmeticCase>>> table = {
        {DecimalUtils::jia,
         {
             {"0.1", "0.2", "0.3"},
             {"1.50", "1.50", "3"},
             {"-0.5", "0.5", "0"},  // never "-0"
             {"7", "12.5kg", "19.5"},
             {"1,234.5", "1", "2"},  // reading stops at the comma
             {"  3", "+4", "7"},
             {"1e3", "2.5E-1", "1000.25"},
             {"abc", "1", "0"},
             {"", "1", "0"},
             {"1", "-", "0"},
         }},
        {DecimalUtils::jian,
         {
             {"1000", "250.5", "749.5"},
             {"5", "5", "0"},
             {"3", "5", "-2"},
             {"0.3", "0.1", "0.2"},
             {"-0", "0", "0"},
         }},
        {DecimalUtils::chengyi,
         {
             {"12.345", "200", "2469"},
             {"2.5", "4", "10"},
             {"-3", "0", "0"},
             {"-1.5", "-2", "3"},
             {"1e100", "1e100", "0"},  // beyond the 38-digit range
         }},
        {DecimalUtils::chuyi,
         {
             {"10", "4", "2.5"},
             {"2", "3", "0.66666666666666666666666666666666666667"},
             {"-2", "3", "-0.66666666666666666666666666666666666667"},
             {"1", "3", "0.33333333333333333333333333333333333333"},
             {"10", "0.00", "0"},  // a zero divisor answers "0"
             {"10", "-0", "0"},
             {"10", "0", "0"},
             {"0", "7", "0"},
             {"x", "7", "0"},
         }},
    };
    for (const auto& [operation, cases] : table) {
        for (const ArithmeticCase& c : cases) {
            EXPECT_EQ(operation(c.a, c.b), c.result) << c.a << " with " << c.b;
        }
    }
}

TEST(DecimalUtilsTest, LargeResultsArePlainDigits) {
    EXPECT_EQ(DecimalUtils::jia("1e100", "1e100"), "2" + std::string(100, '0'));
    EXPECT_EQ(DecimalUtils::chuyi("1", "1e50"), "0." + std::string(49, '0') + "1");
}

TEST(DecimalUtilsTest, Comparisons) {
    EXPECT_TRUE(DecimalUtils::dengyu("1.0", "1"));
    EXPECT_TRUE(DecimalUtils::dengyu("-0", "0.000"));
    EXPECT_FALSE(DecimalUtils::dengyu("1.0000000001", "1"));
    EXPECT_TRUE(DecimalUtils::dayu("10", "9.99"));
    EXPECT_FALSE(DecimalUtils::dayu("9.99", "10"));
    EXPECT_FALSE(DecimalUtils::dayu("1", "1.00"));
    EXPECT_TRUE(DecimalUtils::xiaoyu("-1", "0"));
    EXPECT_FALSE(DecimalUtils::xiaoyu("0", "-1"));
    // Nothing holds for a text that is not a number.
    for (const auto& compare : {DecimalUtils::dayu, DecimalUtils::dengyu, DecimalUtils::xiaoyu}) {
        EXPECT_FALSE(compare("abc", "1"));
        EXPECT_FALSE(compare("1", ""));
        EXPECT_FALSE(compare("", ""));
    }
}

// Cases written by fixtures/decimal_cases.py with Python's decimal module at 38 digits, half away from zero.
TEST(DecimalUtilsTest, AgreesWithPythonsDecimalModule) {
    std::ifstream in(kCases);
    ASSERT_TRUE(in) << kCases;
    const std::map<std::string, std::function<std::string(std::string_view, std::string_view)>> operations = {
        {"jia", DecimalUtils::jia},
        {"jian", DecimalUtils::jian},
        {"chengyi", DecimalUtils::chengyi},
        {"chuyi", DecimalUtils::chuyi},
        {"dayu", [](auto a, auto b) { return DecimalUtils::dayu(a, b) ? "YES" : "NO"; }},
        {"dengyu", [](auto a, auto b) { return DecimalUtils::dengyu(a, b) ? "YES" : "NO"; }},
        {"xiaoyu", [](auto a, auto b) { return DecimalUtils::xiaoyu(a, b) ? "YES" : "NO"; }},
    };
    std::map<std::string, int> counts;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string name, a, b, expected;
        ASSERT_TRUE(std::getline(fields, name, '\t') && std::getline(fields, a, '\t') &&
                    std::getline(fields, b, '\t') && std::getline(fields, expected))
            << "line " << lineNumber;
        const auto operation = operations.find(name);
        ASSERT_NE(operation, operations.end()) << "line " << lineNumber;
        EXPECT_EQ(operation->second(a, b), expected)
            << "line " << lineNumber << ": " << name << " " << a << " " << b;
        ++counts[name];
    }
    // Guards against a truncated or emptied fixture.
    EXPECT_EQ(counts.size(), operations.size());
    for (const auto& [name, count] : counts) {
        EXPECT_GE(count, 100) << name;
    }
}

}  // namespace
}  // namespace kq
