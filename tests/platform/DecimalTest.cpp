/*
 * Checks Decimal's arithmetic, reading, comparison, rounding and conversions, largely by exact
 * text: operands go in through dec() and results come out through toString() or toFixed(), so
 * binary floating point does not blur the expected digits. Many rows sit at the edge of 38
 * significant digits, where rounding starts. Two seeded random tests take their expected values
 * from 128-bit integers instead. The locale tests switch a process-wide or thread-wide setting,
 * run one shared set of expectations and put the setting back.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>

#include "platform/Decimal.h"
#include "support/TestSupport.h"

using kq::Decimal;
using Mode = kq::Decimal::RoundingMode;

namespace {

// Text with no leading number gives NaN instead of failing here, and trailing text is ignored, so
// a mistyped operand shows up only in the result.
Decimal dec(std::string_view text) {
    return Decimal::fromString(text);
}

// nines(38) is 10^38 - 1, the largest integer of 38 digits, so adding 1, or even 0.5 once rounded,
// carries into a 39th.
std::string nines(int count) {
    return std::string(static_cast<std::size_t>(count), '9');
}

// Exact text of a 128-bit integer, for checking results against integer arithmetic.
std::string int128Text(__int128 value) {
    if (value == 0) {
        return "0";
    }
    const bool negative = value < 0;
    // Converted to unsigned before negating, because the lowest 128-bit value has no positive
    // signed counterpart and negating it as signed would overflow.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
    std::string out;
    while (magnitude != 0) {
        // Remainders arrive lowest digit first, so each goes in front: 120 builds up as 0, 20,
        // 120.
        out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    return negative ? "-" + out : out;
}

struct ArithmeticCase {
    std::string a;
    char op;
    std::string b;
    std::string expected;
};

Decimal apply(const Decimal& a, char op, const Decimal& b) {
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

}  // namespace

TEST(Decimal, ArithmeticTable) {
    const std::string one38 = "1." + std::string(37, '0');  // 1 followed by 37 zeros after the point
    // Expected texts carry no trailing zeros, so 1.50 + 1.50 is 3. The rows around one38 probe the
    // rounding position: 1 + 5e-38 needs 39 digits and its final 5 rounds up to 1e-37, while
    // 4.9e-38 rounds away entirely.
    const ArithmeticCase cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1.50", '+', "1.50", "3"},
        {"2.5", '*', "4", "10"},
        {"1000", '-', "250.5", "749.5"},
        {"5", '-', "5", "0"},
        {"3", '-', "5", "-2"},
        {"-3", '-', "-5", "2"},
        {"12.345", '*', "200", "2469"},
        {"7", '+', "12.5kg", "19.5"},
        {"1,234.5", '+', "1", "2"},
        {"10", '/', "4", "2.5"},
        {"-7.5", '/', "2.5", "-3"},
        {"0.5", '*', "-0.2", "-0.1"},
        {"0", '*', "-5", "0"},
        {"-5", '+', "5", "0"},
        {"0", '/', "-3", "0"},
        {"1e-5", '+', "0", "0.00001"},
        {"0.001", '-', "0.0005", "0.0005"},
        {"99.99", '+', "0.01", "100"},
        {"1000000", '-', "0.000001", "999999.999999"},
        // Non-terminating quotients: 38 significant digits, the 39th rounded half away from zero.
        {"1", '/', "3", "0." + std::string(38, '3')},
        {"2", '/', "3", "0." + std::string(37, '6') + "7"},
        {"-2", '/', "3", "-0." + std::string(37, '6') + "7"},
        {"1", '/', "7", "0.14285714285714285714285714285714285714"},
        {"100", '/', "3", "33." + std::string(36, '3')},
        // 38-digit boundaries.
        {nines(38), '+', "1", "1" + std::string(38, '0')},
        {nines(38), '+', "0.5", "1" + std::string(38, '0')},
        {"-" + nines(38), '-', "0.5", "-1" + std::string(38, '0')},
        {nines(38), '+', "0.4", nines(38)},
        {"1", '+', "1e-38", "1"},
        {"1", '+', "5e-38", one38.substr(0, one38.size() - 1) + "1"},
        {"-1", '-', "5e-38", "-" + one38.substr(0, one38.size() - 1) + "1"},
        {"1", '+', "4.9e-38", "1"},
        {"1e100", '+', "1e-100", "1" + std::string(100, '0')},
        {"1e100", '-', "1e-100", "1" + std::string(100, '0')},
        {"12345678901234567890123456789012345678", '*', "10", "123456789012345678901234567890123456780"},
        {"12345678901234567890123456789012345678", '*', "3", "37037036703703703670370370367037037034"},
        {nines(38), '*', nines(38), "99999999999999999999999999999999999998" + std::string(38, '0')},
        {nines(38), '-', nines(37), "9" + std::string(37, '0')},
        // Division by zero, and operands that are not numbers.
        {"10", '/', "0", "NaN"},
        {"10", '/', "0.00", "NaN"},
        {"10", '/', "-0", "NaN"},
        {"abc", '+', "1", "NaN"},
        {"", '+', "1", "NaN"},
        {"1", '*', "x", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply(dec(c.a), c.op, dec(c.b)).toString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, AgreesWithIntegerArithmetic) {
    std::mt19937_64 random(20240601);
    // With at most 15 digits on each side a product has at most 30, below the 38 where rounding
    // starts, so exact equality can be demanded.
    std::uniform_int_distribution<int64_t> value(-999'999'999'999'999, 999'999'999'999'999);
    std::uniform_int_distribution<int> scale(0, 12);
    for (int i = 0; i < 2000; ++i) {
        const int64_t a = value(random);
        const int64_t b = value(random);
        // Both operands carry the same number of decimal places, so the integer results hold the digits.
        const int places = scale(random);
        const Decimal da = Decimal::fromInt64(a).scaledByPowerOf10(-places);
        const Decimal db = Decimal::fromInt64(b).scaledByPowerOf10(-places);
        const Decimal sum = (da + db).scaledByPowerOf10(places);
        const Decimal difference = (da - db).scaledByPowerOf10(places);
        // Each factor carries 10^-places, so the product carries it twice. With a = 15, b = 4 and
        // one place, 1.5 * 0.4 = 0.6, and moving two places gives 60.
        const Decimal product = (da * db).scaledByPowerOf10(2 * places);
        ASSERT_EQ(sum.toString(), int128Text(static_cast<__int128>(a) + b)) << a << " + " << b;
        ASSERT_EQ(difference.toString(), int128Text(static_cast<__int128>(a) - b)) << a << " - " << b;
        ASSERT_EQ(product.toString(), int128Text(static_cast<__int128>(a) * b)) << a << " * " << b;
        if (b != 0) {
            ASSERT_EQ((da * db / db).toString(), da.toString()) << a << " * " << b << " / " << b;
        }
    }
}

TEST(Decimal, DividesByWideDivisorsExactly) {
    // Divisors of three and four 32-bit limbs, with quotients that fit beside them in 38 digits: the
    // product divided again gives the quotient back exactly, and one more unit in the dividend leaves a
    // remainder just above it.
    constexpr unsigned __int128 kLow = 1'000'000'000'000'000'000u;  // 10^18
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        const unsigned __int128 wide = (static_cast<unsigned __int128>(random()) << 64) | random();
        // Divisors run from 10^18 to just below 10^29 + 10^18 and quotients from 1 to 10^8, so
        // products stay below 10^37 + 10^26, within both 38 digits and an unsigned 128-bit
        // integer. Much wider bounds would let divisor * quotient wrap or be rounded.
        const unsigned __int128 divisor = kLow + wide % (kLow * 100'000'000'000u);
        const uint64_t quotient = random() % 100'000'000u + 1;
        const Decimal d = Decimal::fromParts(false, divisor, 0);
        const Decimal product = Decimal::fromParts(false, divisor * quotient, 0);
        ASSERT_EQ((product / d).toString(), std::to_string(quotient)) << int128Text(divisor);
        // The true result is quotient + 1/divisor. A quotient of at most nine digits leaves at
        // least 29 decimals, and 1/divisor is about 10^-29 or more, so the excess survives
        // rounding.
        const Decimal above = (product + Decimal::fromInt64(1)) / d;
        ASSERT_TRUE(Decimal::fromUInt64(quotient) < above) << int128Text(divisor);
        ASSERT_TRUE(above < Decimal::fromUInt64(quotient + 1)) << int128Text(divisor);
    }
}

TEST(Decimal, ReadsLeadingNumber) {
    struct Case {
        std::string text;
        std::string expected;
        std::size_t consumed;  // kWhole: all of the text
    };
    constexpr std::size_t kWhole = std::string::npos;
    const std::string zeros37(37, '0');
    // The consumed count includes leading white space: "  12.5kg" uses 2 + 4 = 6. An exponent mark
    // without digits is not part of the number, so "1e" stops after one character. Exponents out
    // of range differ by direction: too small gives zero with the text consumed, too large gives
    // NaN with nothing consumed.
    const Case cases[] = {
        {"-12.3400", "-12.34", 8},
        {"  12.5kg", "12.5", 6},
        {"\t\n7", "7", 3},
        {"+5", "5", 2},
        {".5", "0.5", 2},
        {"-.5", "-0.5", 3},
        {"5.", "5", 2},
        {"1e5", "100000", 3},
        {"1E-2", "0.01", 4},
        {"2.5e+3x", "2500", 6},
        {"1e", "1", 1},
        {"1e+", "1", 1},
        {"1,234.5", "1", 1},
        {"0x1A", "0", 1},
        {"000123.4500", "123.45", 11},
        {"-0", "0", 2},
        {"-0.000", "0", 6},
        // Beyond 38 significant digits the text rounds half away from zero, as if read in full.
        {"12345678901234567890123456789012345678901234567890",
         "12345678901234567890123456789012345679" + std::string(12, '0'), kWhole},
        {"1." + zeros37 + "5", "1." + zeros37.substr(1) + "1", kWhole},
        {"-1." + zeros37 + "5", "-1." + zeros37.substr(1) + "1", kWhole},
        {"1." + zeros37 + "49999999999", "1", kWhole},
        {"1." + zeros37 + "50000000000", "1." + zeros37.substr(1) + "1", kWhole},
        {"0." + std::string(47, '0') + "1234", "0." + std::string(47, '0') + "1234", kWhole},
        {"1e127", "1" + std::string(127, '0'), 5},
        {"1e-128", "0." + std::string(127, '0') + "1", 6},
        {"5e-129", "0." + std::string(127, '0') + "1", 6},
        {"4e-129", "0", 6},
        {"1e-200", "0", 6},
        {"1e200", "NaN", 0},
        {"1e99999999999", "NaN", 0},
        {"", "NaN", 0},
        {"   ", "NaN", 0},
        {".", "NaN", 0},
        {"-", "NaN", 0},
        {"+.e1", "NaN", 0},
        {"abc", "NaN", 0},
        {"nan", "NaN", 0},
        {"inf", "NaN", 0},
    };
    for (const auto& c : cases) {
        // 99 matches no expected count, so a call that leaves this output untouched fails its row.
        std::size_t consumed = 99;
        const Decimal d = Decimal::fromString(c.text, &consumed);
        EXPECT_EQ(d.toString(), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(consumed, c.consumed == kWhole ? c.text.size() : c.consumed) << '"' << c.text << '"';
    }
}

TEST(Decimal, NeverPrintsNegativeZero) {
    // Each entry reaches zero by a different route: parsed, negated, cancelled, multiplied,
    // rounded, underflowed and converted from a double.
    for (const Decimal& zero : {dec("-0"), -Decimal(), dec("-5") + dec("5"), dec("0") * dec("-1"),
                                dec("-0.001").rounded(2), dec("-1e-200"), Decimal::fromDouble(-0.0)}) {
        EXPECT_TRUE(zero.isZero());
        EXPECT_FALSE(zero.isNegative());
        EXPECT_EQ(zero.toString(), "0");
        EXPECT_EQ(zero.toFixed(2), "0.00");
    }
    // Here the value is a true negative and only the rounding makes it zero, so the sign has to be
    // dropped after rounding.
    EXPECT_EQ(dec("-0.004").toFixed(2), "0.00");
}

TEST(Decimal, Comparison) {
    EXPECT_TRUE(dec("1.0") == dec("1"));
    EXPECT_TRUE(dec("10") > dec("9.99"));
    EXPECT_TRUE(dec("-1") < dec("0"));
    EXPECT_TRUE(dec("0") == dec("-0.00"));
    EXPECT_TRUE(dec("1e100") > dec("99999"));
    EXPECT_TRUE(dec("-1e100") < dec("-99999"));
    // The two values differ by 1e-38, a gap that a comparison through double would lose.
    EXPECT_TRUE(dec("0.5") > dec("0.49999999999999999999999999999999999999"));
    EXPECT_TRUE(dec("-0.5") < dec("-0.49999999999999999999999999999999999999"));
    EXPECT_TRUE(dec("123.45") < dec("123.4500000001"));
    EXPECT_TRUE(dec("2") >= dec("2.000"));

    const Decimal nan = Decimal::notANumber();
    // The operators treat NaN as unordered, even against itself, while compare() gives a total
    // order with NaN below the numbers and equal to itself. The operators therefore cannot be a
    // bare test of compare()'s result.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < dec("1"));
    EXPECT_FALSE(nan > dec("1"));
    EXPECT_FALSE(dec("1") == nan);
    EXPECT_EQ(nan.compare(dec("-1e100")), -1);
    EXPECT_EQ(dec("-1e100").compare(nan), 1);
    EXPECT_EQ(nan.compare(nan), 0);
    EXPECT_EQ(dec("2.50").compare(dec("2.5")), 0);
    EXPECT_EQ(dec("2.51").compare(dec("2.5")), 1);
}

TEST(Decimal, RoundingToPlaces) {
    struct Case {
        std::string value;
        int places;
        Mode mode;
        std::string expected;
    };
    // Down and Up follow the number line, not the magnitude: -2.1 Down is -3 and -2.7 Up is -2.
    // Bankers sends only exact halves to the even neighbour, so 2.5 gives 2 but 2.500001 gives 3.
    // Negative places round left of the point: at -2, 1250 is 12.5 hundreds, which goes to 12 and
    // gives 1200.
    const Case cases[] = {
        {"2.5", 0, Mode::Plain, "3"},
        {"-2.5", 0, Mode::Plain, "-3"},
        {"2.49", 0, Mode::Plain, "2"},
        {"2.5", 0, Mode::Bankers, "2"},
        {"3.5", 0, Mode::Bankers, "4"},
        {"-2.5", 0, Mode::Bankers, "-2"},
        {"2.500001", 0, Mode::Bankers, "3"},
        {"2.7", 0, Mode::Down, "2"},
        {"-2.1", 0, Mode::Down, "-3"},
        {"2.1", 0, Mode::Up, "3"},
        {"-2.7", 0, Mode::Up, "-2"},
        {"-2.7", 0, Mode::TowardZero, "-2"},
        {"2.1", 0, Mode::AwayFromZero, "3"},
        {"-2.1", 0, Mode::AwayFromZero, "-3"},
        {"1234.5678", 2, Mode::Plain, "1234.57"},
        {"1234.5678", -2, Mode::Plain, "1200"},
        {"1250", -2, Mode::Bankers, "1200"},
        {"9.995", 2, Mode::Plain, "10"},
        {"0.004", 2, Mode::Plain, "0"},
        {"0.0001", 2, Mode::Up, "0.01"},
        {"-0.0001", 2, Mode::Up, "0"},
        {"-0.0001", 2, Mode::Down, "-0.01"},
        {"1e-100", 3, Mode::AwayFromZero, "0.001"},
        {"1.5", 5, Mode::Plain, "1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.value).rounded(c.places, c.mode).toString(), c.expected)
            << c.value << " to " << c.places << " mode " << static_cast<int>(c.mode);
    }
    // toFixed() pads with zeros up to the requested places, where rounded() followed by toString()
    // drops them.
    EXPECT_EQ(dec("2.5").toFixed(2), "2.50");
    EXPECT_EQ(dec("2").toFixed(2), "2.00");
    EXPECT_EQ(dec("-1.005").toFixed(2), "-1.01");
    EXPECT_EQ(dec("1.005").toFixed(2, Mode::TowardZero), "1.00");
    EXPECT_EQ(dec("1234.5").toFixed(0), "1235");
    EXPECT_EQ(dec("1234.5").toFixed(-1), "1230");
    EXPECT_EQ(Decimal::notANumber().toFixed(2), "NaN");
}

TEST(Decimal, ConversionsFromNumbers) {
    // The magnitude of this value is one more than int64_t can hold, so flipping its sign in that
    // type would overflow.
    EXPECT_EQ(Decimal::fromInt64(std::numeric_limits<int64_t>::min()).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::fromUInt64(std::numeric_limits<uint64_t>::max()).toString(), "18446744073709551615");
    // The double nearest 0.1 is really 0.1000000000000000055 and so on; the conversion gives the
    // short decimal, not that binary expansion.
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(1e-5).toString(), "0.00001");
    EXPECT_EQ(Decimal::fromDouble(-2.5).toString(), "-2.5");
    EXPECT_EQ(Decimal::fromDouble(123456789.125).toString(), "123456789.125");
    EXPECT_EQ(Decimal::fromDouble(1e22).toString(), "1" + std::string(22, '0'));
    EXPECT_TRUE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()).isNaN());
    EXPECT_TRUE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).isNaN());
    EXPECT_DOUBLE_EQ(dec("0.3").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(dec("-1e-5").toDouble(), -1e-5);
    EXPECT_TRUE(std::isnan(Decimal::notANumber().toDouble()));
    // The cast comes first so that the multiplication is done in 128 bits: 10^19 fits in 64 bits,
    // 10^38 does not.
    const unsigned __int128 max38 =
        static_cast<unsigned __int128>(10'000'000'000'000'000'000ull) * 10'000'000'000'000'000'000ull -
        1;  // 10^38 - 1
    EXPECT_EQ(Decimal::fromParts(true, max38, -2).toString(), "-" + nines(36) + ".99");
    EXPECT_EQ(Decimal::fromParts(false, max38 + 1, 0).toString(), "1" + std::string(38, '0'));
    // 12 * 10^200 lies above the range and becomes NaN, just as the text "1e200" does.
    EXPECT_EQ(Decimal::fromParts(false, 12, 200).toString(), "NaN");
}

namespace {

// The texts that a comma-decimal locale would change if any conversion went through it.
void expectLocaleFreeTexts() {
    // These checks are EXPECT only, so a mismatch still returns to the caller, which then restores
    // its locale.
    EXPECT_EQ(dec("1234.5").toString(), "1234.5");
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ(dec("1,5").toString(), "1");
    EXPECT_EQ(Decimal::fromDouble(1.5).toString(), "1.5");
    EXPECT_DOUBLE_EQ(dec("2.5").toDouble(), 2.5);
    // Seven integer digits make thousands grouping show up as well as a decimal comma.
    EXPECT_EQ(dec("-1234567.891").toFixed(2), "-1234567.89");
}

}  // namespace

TEST(Decimal, TextIgnoresGlobalCppLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so the new needs no matching delete. The
    // setting is process-wide, so the previous one must come back before other tests run.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    expectLocaleFreeTexts();
    std::locale::global(previous);
}

TEST(Decimal, TextIgnoresGermanCLocale) {
    // Set for this thread only (uselocale), which is where the conversions run. A machine without the
    // generated locale gets one compiled from the locale sources into a folder of the test's own, which
    // newlocale reads by its path.
    kq::test::TempDir folder;
    locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    const std::string compiled = (folder / "de_DE.UTF-8").string();
    // newlocale returns null when the locale is not installed; only then is localedef run, and the
    // second attempt follows only if it exits with 0.
    if (german == static_cast<locale_t>(nullptr) &&
        kq::test::runCommand("localedef -c -i de_DE -f UTF-8 '" + compiled + "' >/dev/null 2>&1") == 0) {
        german = ::newlocale(LC_ALL_MASK, compiled.c_str(), static_cast<locale_t>(nullptr));
    }
    if (german == static_cast<locale_t>(nullptr)) {
        GTEST_SKIP() << "de_DE.UTF-8 is neither generated nor buildable here (localedef, package locales)";
    }
    // The earlier handle is kept because the thread must be switched back before german is freed;
    // freeing a locale that is still in use is undefined.
    const locale_t previous = ::uselocale(german);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");  // the locale really is in force
    expectLocaleFreeTexts();
    ::uselocale(previous);
    ::freelocale(german);
}
