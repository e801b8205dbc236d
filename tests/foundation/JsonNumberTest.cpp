/*
 * Checks how JsonNumber turns a JSON value or a text into a C++ number, and when it gives nullopt
 * because the target type cannot hold the value. The tests are tables of input and expected
 * readings, run in a loop, so a new case is usually one more row. The first two use of() with its
 * default text rule, the third passes each text rule explicitly, and the last covers saturated(),
 * which clamps to a bound where of() refuses.
 */
#include "foundation/JsonNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace kq {
namespace {

using nlohmann::json;
using Text = JsonNumber::Text;

// One document and what each of four target types must make of it; nullopt means refused. The
// readings are independent: 2147483648 is one past INT32_MAX, so int32 is empty while the other
// three hold it.
struct Case {
    const char* document;  // one JSON value
    std::optional<int32_t> int32;
    std::optional<int64_t> int64;
    std::optional<uint64_t> uint64;
    std::optional<double> real;
};

TEST(JsonNumberTest, ReadsWhatFitsAndNothingElse) {
    // A JSON number loses its fraction toward zero before the range is checked: -41.9 becomes -41,
    // which int64 takes and uint64 refuses. Text is stricter, as "2.5" gives no integer at all.
    const Case cases[] = {
        {"42", 42, 42, 42u, 42.0},
        {"-7", -7, -7, std::nullopt, -7.0},
        {"41.9", 41, 41, 41u, 41.9},
        {"-41.9", -41, -41, std::nullopt, -41.9},
        // Numbers stored as doubles that no integer holds, the server's 1e19 among them.
        {"1e19", std::nullopt, std::nullopt, 10000000000000000000u, 1e19},
        {"1e300", std::nullopt, std::nullopt, std::nullopt, 1e300},
        {"-1e19", std::nullopt, std::nullopt, std::nullopt, -1e19},
        {"2147483648", std::nullopt, 2147483648, 2147483648u, 2147483648.0},
        {"18446744073709551615", std::nullopt, std::nullopt, UINT64_MAX, 18446744073709551615.0},
        {"-9223372036854775808", std::nullopt, INT64_MIN, std::nullopt, -9223372036854775808.0},
        // Text holding a number, whole.
        {"\"30000\"", 30000, 30000, 30000u, 30000.0},
        {"\"-3\"", -3, -3, std::nullopt, -3.0},
        {"\"2.5\"", std::nullopt, std::nullopt, std::nullopt, 2.5},
        {"\"99999999999999999999\"", std::nullopt, std::nullopt, std::nullopt, 1e20},
        {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\" 12\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"inf\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"nan\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"1e400\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // Not numbers.
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"{\"id\":1}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Parsed rather than built in C++, so the value has the storage the parser picks: 42 is
        // kept as unsigned, -7 as signed, 41.9 and 1e19 as double. All three kinds pass through
        // the same calls.
        const json value = json::parse(c.document);
        EXPECT_EQ(JsonNumber::of<int32_t>(value), c.int32) << c.document;
        EXPECT_EQ(JsonNumber::of<int64_t>(value), c.int64) << c.document;
        EXPECT_EQ(JsonNumber::of<uint64_t>(value), c.uint64) << c.document;
        EXPECT_EQ(JsonNumber::of<double>(value), c.real) << c.document;
    }
}

TEST(JsonNumberTest, NarrowTypesRefuseWhatTheyCannotHold) {
    EXPECT_EQ(JsonNumber::of<int8_t>(json(127)), int8_t{127});
    EXPECT_EQ(JsonNumber::of<int8_t>(json(128)), std::nullopt);
    EXPECT_EQ(JsonNumber::of<uint16_t>(json(-1)), std::nullopt);
    // Above the maximum of 65535, yet accepted, because the fraction is dropped before the range
    // check.
    EXPECT_EQ(JsonNumber::of<uint16_t>(json(65535.5)), uint16_t{65535});
    EXPECT_EQ(JsonNumber::of<float>(json(1.5)), 1.5f);
    // Finite as a double but far beyond the largest float (about 3.4e38); it is refused rather
    // than turned into infinity.
    EXPECT_EQ(JsonNumber::of<float>(json(1e300)), std::nullopt);
    EXPECT_EQ(JsonNumber::of<float>(json("3.25")), 3.25f);
}

TEST(JsonNumberTest, TextIsReadAsTheCallerSays) {
    // kLeading skips blanks and a plus sign and stops at the first character that does not belong
    // to the number. What belongs depends on the type: in "1e19" an integer ends at the "e" and
    // gives 1, while a double takes the exponent and gives 1e19.
    const struct {
        const char* text;
        Text how;
        std::optional<int64_t> integer;
        std::optional<double> real;
    } cases[] = {
        {"12abc", Text::kLeading, 12, 12.0},
        {"  +12.5x", Text::kLeading, 12, 12.5},
        {"\t-3", Text::kLeading, -3, -3.0},
        {"1e19", Text::kLeading, 1, 1e19},
        {"99999999999999999999", Text::kLeading, std::nullopt, 1e20},
        {"abc", Text::kLeading, std::nullopt, std::nullopt},
        {"inf", Text::kLeading, std::nullopt, std::nullopt},
        {"12", Text::kRefused, std::nullopt, std::nullopt},
        {"12", Text::kWhole, 12, 12.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNumber::of<int64_t>(json(c.text), c.how), c.integer) << c.text;
        EXPECT_EQ(JsonNumber::of<double>(json(c.text), c.how), c.real) << c.text;
        // The direct text entry point must agree with the reading of the same text inside a JSON
        // value.
        EXPECT_EQ(JsonNumber::fromText<int64_t>(c.text, c.how), c.integer) << c.text;
    }
    // Numbers are numbers whatever the text rule.
    EXPECT_EQ(JsonNumber::of<int64_t>(json(5), Text::kRefused), 5);
}

TEST(JsonNumberTest, SaturatedReadingsTakeTheBoundOnTheirSide) {
    const struct {
        // Held as json and not as document text, since infinity and NaN cannot be written in JSON.
        json value;
        std::optional<int32_t> expected;
    } cases[] = {
        {json(12), 12},
        {json(2.9), 2},
        {json(-2.9), -2},
        {json(1e19), INT32_MAX},
        {json(-1e300), INT32_MIN},
        {json(UINT64_MAX), INT32_MAX},
        {json(INT64_MIN), INT32_MIN},
        {json(std::numeric_limits<double>::infinity()), INT32_MAX},
        {json(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {json("12"), std::nullopt},
        {json(true), std::nullopt},
    };
    // Infinity has a side and takes that bound; NaN has none and gives nullopt. Text and booleans
    // are refused here, even "12", which of() would read by default.
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNumber::saturated<int32_t>(c.value), c.expected) << c.value.dump();
    }
}

}  // namespace
}  // namespace kq
