/*
 * Does decimal arithmetic on numbers held as a sign, a 128-bit mantissa and a power of ten, or as
 * NaN. The operators widen the mantissas into Wide, compute there, and hand the result to
 * DecimalBuilder::make(), which rounds to 38 digits and checks the range. Sums and products reach
 * it exact; division and text input, which cannot keep every digit, add one sticky digit for what
 * was cut. Since make() also strips trailing zeros, a non-zero value has a single representation.
 * NaN operands give NaN in arithmetic.
 */
#include "platform/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>

namespace kq {

namespace {

using U128 = unsigned __int128;

// Magnitudes of 10^165 and more do not fit: 38 digits with the largest exponent, 127.
constexpr int kMaxMagnitudeDigits = 165;
// Digits kept in intermediate results: two beyond the 38, so that a sticky digit appended below them
// (standing for everything cut off) never reaches the rounding position.
constexpr int kWorkingDigits = Decimal::kMaxDigits + 2;

// 10^9 is the largest power of ten that fits in 32 bits, hence the steps of nine digits in Wide.
constexpr std::array<uint32_t, 10> kPow10 = {1,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};

constexpr std::array<U128, 39> makePowersOf10() {
    std::array<U128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}

// 10^0 ... 10^38; 128-bit division is slow, so digit counts come from comparisons.
constexpr std::array<U128, 39> kPow10Wide = makePowersOf10();

int digitCount(U128 value) {
    if (value >= kPow10Wide.back()) {
        return 39;
    }
    // The number of powers not above the value is its digit count: for 100 these are 1, 10 and
    // 100, so 3. Zero has 0 digits.
    const auto above = std::upper_bound(kPow10Wide.begin(), kPow10Wide.end(), value);
    return static_cast<int>(above - kPow10Wide.begin());
}

// An unsigned integer wide enough for two aligned operands (exponents -128 to 164 plus 38 digits, about
// 331 decimal digits) in 32-bit limbs, least significant first. Fixed capacity keeps it off the heap.
struct Wide {
    // 40 limbs are 1280 bits, about 385 decimal digits, which leaves some room above the 331
    // needed.
    static constexpr int kLimbs = 40;
    std::array<uint32_t, kLimbs> limb{};
    // Limbs in use. The top one must not be zero: isZero(), compare() and digits() depend on it,
    // so operations that can clear it end with trim().
    int size = 0;
    // Once set, the value is meaningless; make() turns it into NaN.
    bool overflow = false;

    static Wide fromU128(U128 value) {
        Wide w;
        while (value != 0) {
            w.limb[w.size++] = static_cast<uint32_t>(value);
            value >>= 32;
        }
        return w;
    }

    bool isZero() const { return size == 0; }

    void trim() {
        while (size > 0 && limb[size - 1] == 0) {
            --size;
        }
    }

    void push(uint32_t value) {
        if (size < kLimbs) {
            limb[size++] = value;
        } else {
            overflow = true;
        }
    }

    // `factor` must not be zero, or zero limbs would stay on top. The 64-bit `t` cannot overflow:
    // limb × factor plus carry is at most (2^32 - 1) × 2^32.
    void mulSmall(uint32_t factor) {
        uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const uint64_t t = static_cast<uint64_t>(limb[i]) * factor + carry;
            limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            push(static_cast<uint32_t>(carry));
        }
    }

    // On a zero value the loop does not run and `value` becomes the first limb, which is how the
    // first digit enters an empty number. Adding zero to zero pushes nothing.
    void addSmall(uint32_t value) {
        uint64_t carry = value;
        for (int i = 0; i < size && carry != 0; ++i) {
            const uint64_t t = static_cast<uint64_t>(limb[i]) + carry;
            limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            push(static_cast<uint32_t>(carry));
        }
    }

    // Multiplies in steps: a count of 14 is 10^9, then 10^5. A count of zero or less changes
    // nothing.
    void mulPow10(int64_t count) {
        if (isZero()) {
            return;
        }
        for (; count >= 9 && !overflow; count -= 9) {
            mulSmall(kPow10[9]);
        }
        if (count > 0) {
            mulSmall(kPow10[count]);
        }
    }

    // Divides in place and returns the remainder.
    uint32_t divSmall(uint32_t divisor) {
        uint64_t rem = 0;
        for (int i = size - 1; i >= 0; --i) {
            // `rem` is below the divisor, so the quotient of this step fits in one limb.
            const uint64_t cur = (rem << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(cur / divisor);
            rem = cur % divisor;
        }
        trim();
        return static_cast<uint32_t>(rem);
    }

    // Drops `count` low decimal digits; true when any dropped digit was not zero.
    bool dropDigits(int64_t count) {
        bool nonZero = false;
        for (; count >= 9 && !isZero(); count -= 9) {
            // `|=` runs the division every time, where || would skip it after the first non-zero
            // remainder. Dropping 2 digits of 12345 leaves 123 and returns true for the 45.
            nonZero |= divSmall(kPow10[9]) != 0;
        }
        if (count > 0 && !isZero()) {
            nonZero |= divSmall(kPow10[count]) != 0;
        }
        return nonZero;
    }

    int digits() const {
        Wide copy = *this;
        int count = 0;
        // Above two limbs the value is at least 2^64, so each division removes exactly nine digits
        // and cannot reach zero.
        while (copy.size > 2) {
            copy.divSmall(kPow10[9]);
            count += 9;
        }
        uint64_t rest = copy.size == 0 ? 0 : copy.limb[0];
        if (copy.size == 2) {
            rest |= static_cast<uint64_t>(copy.limb[1]) << 32;
        }
        return count + digitCount(rest);
    }

    // Only for values known to fit in 128 bits.
    U128 toU128() const {
        U128 value = 0;
        for (int i = std::min(size, 4) - 1; i >= 0; --i) {
            value = (value << 32) | limb[i];
        }
        return value;
    }

    static int compare(const Wide& a, const Wide& b) {
        if (a.size != b.size) {
            return a.size < b.size ? -1 : 1;
        }
        for (int i = a.size - 1; i >= 0; --i) {
            if (a.limb[i] != b.limb[i]) {
                return a.limb[i] < b.limb[i] ? -1 : 1;
            }
        }
        return 0;
    }

    void add(const Wide& other) {
        uint64_t carry = 0;
        // Taken before the loop, because push() raises `size` while it runs.
        const int n = std::max(size, other.size);
        for (int i = 0; i < n; ++i) {
            const uint64_t t =
                static_cast<uint64_t>(i < size ? limb[i] : 0) + (i < other.size ? other.limb[i] : 0) + carry;
            if (i < size) {
                limb[i] = static_cast<uint32_t>(t);
            } else {
                push(static_cast<uint32_t>(t));
            }
            carry = t >> 32;
        }
        if (carry != 0) {
            push(static_cast<uint32_t>(carry));
        }
        overflow |= other.overflow;
    }

    // Requires *this >= other.
    void subtract(const Wide& other) {
        int64_t borrow = 0;
        for (int i = 0; i < size; ++i) {
            int64_t t = static_cast<int64_t>(limb[i]) - (i < other.size ? other.limb[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0) {
                t += int64_t{1} << 32;
            }
            limb[i] = static_cast<uint32_t>(t);
        }
        // Close operands cancel at the top: 2^32 - 1 goes from two limbs to one.
        trim();
    }

    static Wide multiply(const Wide& a, const Wide& b) {
        Wide r;
        if (a.isZero() || b.isZero()) {
            return r;
        }
        if (a.size + b.size > kLimbs) {
            r.overflow = true;
            return r;
        }
        r.size = a.size + b.size;
        for (int i = 0; i < a.size; ++i) {
            uint64_t carry = 0;
            for (int j = 0; j < b.size; ++j) {
                // At most (2^32 - 1)^2 plus twice 2^32 - 1, which is exactly 2^64 - 1, so `t`
                // cannot overflow.
                const uint64_t t = static_cast<uint64_t>(a.limb[i]) * b.limb[j] + r.limb[i + j] + carry;
                r.limb[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            // Earlier rows ended one limb lower, so this limb is still unused and can be assigned
            // instead of added to.
            r.limb[i + b.size] = static_cast<uint32_t>(carry);
        }
        r.trim();
        return r;
    }

    // Long division a whole 32-bit limb at a time (Knuth's algorithm D): each quotient limb is estimated
    // from the top limbs of the normalized operands and corrected at most twice, so the cost grows with the
    // limbs of the dividend rather than its bits.
    static Wide divide(const Wide& dividend, U128 divisor, U128* remainder) {
        // `divisor` must not be zero, as n would be 0 and the limb below the first would be read;
        // operator/ returns before calling with zero.
        const Wide d = fromU128(divisor);
        const int n = d.size;
        // The main loop looks at the two top limbs of the divisor, so a single limb goes through
        // divSmall() instead.
        if (n == 1) {
            Wide q = dividend;
            *remainder = q.divSmall(d.limb[0]);
            return q;
        }
        // A smaller dividend is its own remainder and fits in 128 bits, since the divisor does.
        // Past this test it has at least n limbs, so m - n below is not negative.
        if (compare(dividend, d) < 0) {
            *remainder = dividend.toU128();
            return Wide{};
        }
        // Shift both so that the divisor's top limb has its high bit set; the estimates rely on it.
        const int shift = std::countl_zero(d.limb[n - 1]);
        // Gives the upper 32 bits of the pair after the shift, so that bits leaving the lower limb
        // enter the one above.
        const auto shifted = [shift](uint32_t high, uint32_t low) {
            return static_cast<uint32_t>(((static_cast<uint64_t>(high) << 32) | low) >> (32 - shift));
        };
        std::array<uint32_t, 4> v{};
        for (int i = n - 1; i > 0; --i) {
            v[i] = shift == 0 ? d.limb[i] : shifted(d.limb[i], d.limb[i - 1]);
        }
        v[0] = d.limb[0] << shift;
        const int m = dividend.size;
        // One limb more than the dividend can have, for the bits shifted out at its top; the first
        // round reads that limb as u[j + n].
        std::array<uint32_t, kLimbs + 1> u{};
        u[m] = shift == 0 ? 0 : shifted(0, dividend.limb[m - 1]);
        for (int i = m - 1; i > 0; --i) {
            u[i] = shift == 0 ? dividend.limb[i] : shifted(dividend.limb[i], dividend.limb[i - 1]);
        }
        u[0] = dividend.limb[0] << shift;

        constexpr uint64_t kBase = uint64_t{1} << 32;
        Wide q;
        q.size = m - n + 1;
        for (int j = m - n; j >= 0; --j) {
            // Each round finds one quotient limb, from the highest down. The window's two top
            // limbs over the divisor's top limb give the estimate, and the next limb of each
            // serves to correct it.
            const uint64_t top = (static_cast<uint64_t>(u[j + n]) << 32) | u[j + n - 1];
            uint64_t qhat = top / v[n - 1];
            uint64_t rhat = top % v[n - 1];
            while (qhat >= kBase || qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])) {
                --qhat;
                rhat += v[n - 1];
                // From here on `rhat` << 32 would no longer fit in 64 bits, and the test could not
                // find the estimate too large any more.
                if (rhat >= kBase) {
                    break;
                }
            }
            // Subtract qhat × divisor from the window of the dividend.
            int64_t borrow = 0;
            for (int i = 0; i < n; ++i) {
                const uint64_t product = qhat * v[i];
                const int64_t t =
                    static_cast<int64_t>(u[i + j]) - borrow - static_cast<int64_t>(product & 0xFFFFFFFFu);
                u[i + j] = static_cast<uint32_t>(t);
                // When the limb went below zero, `t >> 32` is negative, so subtracting it adds to
                // the borrow for the next limb.
                borrow = static_cast<int64_t>(product >> 32) - (t >> 32);
            }
            const int64_t t = static_cast<int64_t>(u[j + n]) - borrow;
            u[j + n] = static_cast<uint32_t>(t);
            if (t < 0) {
                // The estimate was one too large: add the divisor back.
                --qhat;
                uint64_t carry = 0;
                for (int i = 0; i < n; ++i) {
                    const uint64_t sum = static_cast<uint64_t>(u[i + j]) + v[i] + carry;
                    u[i + j] = static_cast<uint32_t>(sum);
                    carry = sum >> 32;
                }
                // The carry cancels the borrow left in the top limb; the unsigned wraparound is
                // intended.
                u[j + n] += static_cast<uint32_t>(carry);
            }
            q.limb[j] = static_cast<uint32_t>(qhat);
        }
        q.trim();
        // The low n limbs of `u` now hold the remainder, still shifted like the operands; shifting
        // right restores its real value.
        U128 rem = 0;
        for (int i = n - 1; i >= 0; --i) {
            const uint32_t limb = shift == 0 ? u[i] : static_cast<uint32_t>(
                ((static_cast<uint64_t>(u[i + 1]) << 32) | u[i]) >> shift);
            rem = (rem << 32) | limb;
        }
        *remainder = rem;
        return q;
    }
};

// Drops `count` (>= 1) low digits of `m` and rounds what stays by `mode`; `negative` is the value's sign.
void dropAndRound(Wide& m, int64_t count, bool negative, Decimal::RoundingMode mode) {
    // Only the last dropped digit is looked at by value; `sticky` tells whether anything non-zero
    // lay below it. Dropping 2 digits of 12345 keeps 123, with digit 4 and sticky set by the 5.
    const bool sticky = count > 1 && m.dropDigits(count - 1);
    // Even with every digit gone, some modes still round up to 1: dropping three digits of 5 gives
    // digit 0, but sticky makes it inexact.
    const uint32_t digit = m.isZero() ? 0 : m.divSmall(10);
    const bool inexact = digit != 0 || sticky;
    bool up = false;
    switch (mode) {
    case Decimal::RoundingMode::Plain:
        // Works on the magnitude, so halves go away from zero: -2.5 becomes -3.
        up = digit >= 5;
        break;
    case Decimal::RoundingMode::Bankers:
        // An exact half goes to the even neighbour: 2.5 to 2, 3.5 to 4, 0.5 to 0. Anything
        // non-zero below the 5 makes it more than a half, which goes up.
        up = digit > 5 || (digit == 5 && (sticky || (m.size > 0 && (m.limb[0] & 1u) != 0)));
        break;
    case Decimal::RoundingMode::Down:
        // Toward negative infinity: -2.1 becomes -3 while 2.1 becomes 2. Up mirrors this.
        up = negative && inexact;
        break;
    case Decimal::RoundingMode::Up:
        up = !negative && inexact;
        break;
    case Decimal::RoundingMode::TowardZero:
        up = false;
        break;
    case Decimal::RoundingMode::AwayFromZero:
        up = inexact;
        break;
    }
    if (up) {
        m.addSmall(1);
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 128-bit division is a library call, so the value is cut into 19-digit chunks once and the digits of each
// chunk come from 64-bit arithmetic.
std::string mantissaDigits(U128 value) {
    constexpr uint64_t kChunk = 10'000'000'000'000'000'000u;  // 10^19
    constexpr int kChunkDigits = 19;
    std::array<uint64_t, 3> chunks{};
    int count = 0;
    do {
        // A 128-bit value has at most 39 digits, so three chunks suffice. The loop runs once even
        // for zero, which then prints as "0".
        chunks[count++] = static_cast<uint64_t>(value % kChunk);
        value /= kChunk;
    } while (value != 0);
    std::array<char, 3 * kChunkDigits> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), chunks[count - 1]).ptr;
    for (int i = count - 2; i >= 0; --i) {
        char* const chunkEnd = end + kChunkDigits;
        uint64_t chunk = chunks[i];
        // Lower chunks are filled backwards to their full 19 digits to keep leading zeros: 10^19
        // is split into 1 and 0, and that 0 must print as nineteen zeros.
        for (char* p = chunkEnd; p != end;) {
            *--p = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
        end = chunkEnd;
    }
    return std::string(text.data(), end);
}

}  // namespace

// Builds compact values from exact intermediate results; the one place where rounding and range apply.
struct DecimalBuilder {
    static Decimal make(bool negative, Wide m, int64_t exponent) {
        if (m.overflow) {
            return Decimal::notANumber();
        }
        // A zero comes back as the default value, whatever sign and exponent came in.
        if (m.isZero()) {
            return Decimal{};
        }
        // Most results fit in 128 bits; count their digits without dividing.
        const int digits = m.size <= 4 ? digitCount(m.toU128()) : m.digits();
        int64_t drop = std::max<int64_t>(0, digits - Decimal::kMaxDigits);
        // Digits below 10^-128 must go too. Both limits are merged into one count so that the
        // value is rounded only once: 75 × 10^-129 drops one digit and becomes 8 × 10^-128.
        if (exponent + drop < Decimal::kMinExponent) {
            drop = Decimal::kMinExponent - exponent;
        }
        if (drop > 0) {
            dropAndRound(m, drop, negative, Decimal::RoundingMode::Plain);
            exponent += drop;
            if (m.isZero()) {
                return Decimal{};
            }
        }
        // At most 38 digits now, or exactly 10^38 after a carry: both fit in 128 bits.
        U128 v = m.toU128();
        // Gives equal values one form: 1.50 and 1.5 both become 15 × 10^-1, and 10^38 becomes 1
        // with the exponent raised by 38.
        while (v != 0 && v % 10 == 0) {
            v /= 10;
            ++exponent;
        }
        // The position of the leading digit counts, not the exponent alone: 1 × 10^164 is kept, 1
        // × 10^165 is NaN. The cast to int below relies on this bound.
        if (exponent + digitCount(v) > kMaxMagnitudeDigits) {
            return Decimal::notANumber();
        }
        Decimal d;
        d.m_negative = negative;
        d.m_mantissa = v;
        d.m_exponent = static_cast<int>(exponent);
        return d;
    }

    static Decimal sum(const Decimal& a, const Decimal& b, bool negateB) {
        if (a.m_nan || b.m_nan) {
            return Decimal::notANumber();
        }
        const Decimal rhs = negateB ? -b : b;
        if (a.isZero()) {
            return rhs;
        }
        if (rhs.isZero()) {
            return a;
        }
        // Aligning to the smaller exponent keeps both operands whole: 1.5 + 0.25 becomes 150 + 25
        // at exponent -2, so 175 × 10^-2.
        const int exponent = std::min(a.m_exponent, rhs.m_exponent);
        Wide x = Wide::fromU128(a.m_mantissa);
        Wide y = Wide::fromU128(rhs.m_mantissa);
        x.mulPow10(a.m_exponent - exponent);
        y.mulPow10(rhs.m_exponent - exponent);
        if (a.m_negative == rhs.m_negative) {
            x.add(y);
            return make(a.m_negative, x, exponent);
        }
        // With opposite signs the smaller magnitude is taken from the larger, whose sign the
        // result gets, because subtract() cannot go below zero.
        const int order = Wide::compare(x, y);
        if (order == 0) {
            return Decimal{};
        }
        if (order > 0) {
            x.subtract(y);
            return make(a.m_negative, x, exponent);
        }
        y.subtract(x);
        return make(rhs.m_negative, y, exponent);
    }
};

Decimal Decimal::notANumber() {
    Decimal d;
    d.m_nan = true;
    return d;
}

Decimal Decimal::fromInt64(int64_t value) {
    const bool negative = value < 0;
    // Through unsigned arithmetic so that the most negative value has a magnitude too.
    const uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    return DecimalBuilder::make(negative, Wide::fromU128(magnitude), 0);
}

Decimal Decimal::fromUInt64(uint64_t value) {
    return DecimalBuilder::make(false, Wide::fromU128(value), 0);
}

Decimal Decimal::fromDouble(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ec != std::errc{}) {
        return notANumber();
    }
    std::size_t consumed = 0;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // A double beyond the range, such as 1e300, is NaN already here and leaves `consumed` at 0.
    const Decimal d = fromString(text, &consumed);
    // "inf" and "nan" do not read as numbers; anything else to_chars writes is read whole.
    return consumed == text.size() ? d : notANumber();
}

Decimal Decimal::fromParts(bool negative, unsigned __int128 mantissa, int exponent) {
    return DecimalBuilder::make(negative, Wide::fromU128(mantissa), exponent);
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12 with
// `consumed` 2. On NaN `consumed` is 0, so a caller that wants the whole text compares it with the
// size, as fromDouble() does.
Decimal Decimal::fromString(std::string_view text, std::size_t* consumed) {
    if (consumed) {
        *consumed = 0;
    }
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The first kWorkingDigits significant digits are kept; the rest only tell whether anything non-zero
    // was cut, which becomes the sticky digit, so rounding to 38 digits comes out as on the full text.
    Wide m;
    int significant = 0;
    bool sticky = false;
    bool anyDigit = false;
    int64_t exponent = 0;
    auto takeDigit = [&](int digit, bool fraction) {
        anyDigit = true;
        if (significant == 0 && digit == 0) {
            // Leading zeros only move the exponent: in "0.05" the zero after the point makes it -1
            // and the 5 makes it -2, giving 5 × 10^-2.
            exponent -= fraction ? 1 : 0;
        } else if (significant < kWorkingDigits) {
            m.mulSmall(10);
            m.addSmall(static_cast<uint32_t>(digit));
            ++significant;
            exponent -= fraction ? 1 : 0;
        } else {
            sticky |= digit != 0;
            // A cut digit before the point still stands for a place, so the exponent rises; one
            // after the point moves nothing.
            exponent += fraction ? 0 : 1;
        }
    };
    for (; i < n && isDigit(text[i]); ++i) {
        takeDigit(text[i] - '0', false);
    }
    if (i < n && text[i] == '.') {
        std::size_t j = i + 1;
        for (; j < n && isDigit(text[j]); ++j) {
            takeDigit(text[j] - '0', true);
        }
        // A point needs a digit on at least one side: "5." and ".5" are read whole, "." is not a
        // number.
        if (anyDigit) {
            i = j;
        }
    }
    if (!anyDigit) {
        return notANumber();
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // Without digits after it, the "e" is not part of the number: "3em" reads as 3 and
        // consumes one character.
        if (j < n && isDigit(text[j])) {
            int64_t value = 0;
            for (; j < n && isDigit(text[j]); ++j) {
                // Saturates far beyond the range: such a number is zero or NaN anyway.
                value = std::min<int64_t>(value * 10 + (text[j] - '0'), 1'000'000);
            }
            exponent += negativeExponent ? -value : value;
            i = j;
        }
    }
    if (sticky) {
        m.mulSmall(10);
        m.addSmall(1);
        --exponent;
    }
    const Decimal result = DecimalBuilder::make(negative, m, exponent);
    if (consumed && !result.isNaN()) {
        *consumed = i;
    }
    return result;
}

Decimal Decimal::operator+(const Decimal& other) const {
    return DecimalBuilder::sum(*this, other, false);
}

Decimal Decimal::operator-(const Decimal& other) const {
    return DecimalBuilder::sum(*this, other, true);
}

Decimal Decimal::operator*(const Decimal& other) const {
    if (m_nan || other.m_nan) {
        return notANumber();
    }
    // Two 38-digit mantissas give at most 76 digits, well inside Wide, so the product is exact
    // until make() rounds it.
    const Wide product = Wide::multiply(Wide::fromU128(m_mantissa), Wide::fromU128(other.m_mantissa));
    return DecimalBuilder::make(m_negative != other.m_negative, product,
                                static_cast<int64_t>(m_exponent) + other.m_exponent);
}

Decimal Decimal::operator/(const Decimal& other) const {
    if (m_nan || other.m_nan || other.isZero()) {
        return notANumber();
    }
    if (isZero()) {
        return Decimal{};
    }
    // Scale the dividend so that the quotient has at least kWorkingDigits digits; a non-zero remainder then
    // becomes a sticky digit below them.
    const int shift = std::max(0, kWorkingDigits + digitCount(other.m_mantissa) - digitCount(m_mantissa));
    Wide dividend = Wide::fromU128(m_mantissa);
    dividend.mulPow10(shift);
    U128 remainder = 0;
    // For 1 / 3 the shift is 40: 10^40 / 3 gives forty 3s and remainder 1. The sticky digit makes
    // 41 digits at exponent -41, and make() drops three, leaving thirty-eight 3s × 10^-38.
    Wide quotient = Wide::divide(dividend, other.m_mantissa, &remainder);
    int64_t exponent = static_cast<int64_t>(m_exponent) - other.m_exponent - shift;
    if (remainder != 0) {
        quotient.mulSmall(10);
        quotient.addSmall(1);
        --exponent;
    }
    return DecimalBuilder::make(m_negative != other.m_negative, quotient, exponent);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    // Zero keeps its sign, so negating it creates no negative zero.
    if (!d.m_nan && d.m_mantissa != 0) {
        d.m_negative = !d.m_negative;
    }
    return d;
}

Decimal Decimal::scaledByPowerOf10(int power) const {
    if (m_nan || isZero()) {
        return *this;
    }
    // Powers this large lie far outside the range either way, so the clamp changes no result: it
    // ends as zero or NaN.
    const int64_t clamped = std::clamp(power, -100'000, 100'000);
    return DecimalBuilder::make(m_negative, Wide::fromU128(m_mantissa), m_exponent + clamped);
}

std::partial_ordering Decimal::operator<=>(const Decimal& other) const {
    if (m_nan || other.m_nan) {
        return std::partial_ordering::unordered;
    }
    auto signOf = [](const Decimal& d) { return d.m_mantissa == 0 ? 0 : (d.m_negative ? -1 : 1); };
    const int sa = signOf(*this);
    const int sb = signOf(other);
    if (sa != sb || sa == 0) {
        return sa <=> sb;
    }
    // Same sign: compare magnitudes, first by the position of the leading digit.
    const int topA = m_exponent + digitCount(m_mantissa);
    const int topB = other.m_exponent + digitCount(other.m_mantissa);
    int order = 0;
    // These are the places of the leading digit: 3 for 250, -1 for 0.03. Only when they agree must
    // the mantissas be aligned, and then the exponents differ by at most 37.
    if (topA != topB) {
        order = topA < topB ? -1 : 1;
    } else {
        const int exponent = std::min(m_exponent, other.m_exponent);
        Wide x = Wide::fromU128(m_mantissa);
        Wide y = Wide::fromU128(other.m_mantissa);
        x.mulPow10(m_exponent - exponent);
        y.mulPow10(other.m_exponent - exponent);
        order = Wide::compare(x, y);
    }
    // Between negative values the larger magnitude is the smaller number: 3 > 2, but -3 < -2.
    return (sa < 0 ? -order : order) <=> 0;
}

// Unlike <=>, where NaN is unordered even against itself, this is a total order: NaN equals NaN
// and comes before every number.
int Decimal::compare(const Decimal& other) const {
    if (m_nan || other.m_nan) {
        return m_nan == other.m_nan ? 0 : (m_nan ? -1 : 1);
    }
    const auto order = *this <=> other;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Decimal Decimal::rounded(int places, RoundingMode mode) const {
    if (m_nan || isZero() || m_exponent >= -static_cast<int64_t>(places)) {
        return *this;
    }
    // The exponent is at least kMinExponent, so any places beyond that already returned above; the clamp
    // keeps a huge negative count from walking thousands of empty digits.
    const int64_t target = std::min<int64_t>(-static_cast<int64_t>(places), kMaxMagnitudeDigits + 1);
    Wide m = Wide::fromU128(m_mantissa);
    // The early return above guarantees at least one digit to drop. For 1250 at -2 places, 125 ×
    // 10^1 has target 2: Plain drops the 5 and gives 13 × 10^2.
    dropAndRound(m, target - m_exponent, m_negative, mode);
    // The mantissa is already within 38 digits and the target above the smallest exponent, so
    // make() does not round a second time.
    return DecimalBuilder::make(m_negative, m, target);
}

std::string Decimal::toString() const {
    if (m_nan) {
        return "NaN";
    }
    std::string digits = mantissaDigits(m_mantissa);
    std::string out = m_negative ? "-" : "";
    if (m_exponent >= 0) {
        if (m_mantissa != 0) {
            digits.append(static_cast<std::size_t>(m_exponent), '0');
        }
        return out + digits;
    }
    const std::size_t fraction = static_cast<std::size_t>(-m_exponent);
    // With more digits than decimal places the point goes inside: 1234 × 10^-2 is "12.34".
    if (digits.size() > fraction) {
        digits.insert(digits.size() - fraction, 1, '.');
        return out + digits;
    }
    // Zeros fill the gap after the point: 5 × 10^-3 has one digit for three places, so two zeros
    // go in and it reads "0.005".
    return out + "0." + std::string(fraction - digits.size(), '0') + digits;
}

std::string Decimal::toFixed(int places, RoundingMode mode) const {
    if (m_nan) {
        return "NaN";
    }
    std::string text = rounded(places, mode).toString();
    if (places <= 0) {
        return text;
    }
    const std::size_t point = text.find('.');
    const std::size_t have = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos) {
        text.push_back('.');
    }
    // rounded() leaves at most `places` digits after the point, so this unsigned subtraction
    // cannot wrap. For 1.5 with three places `have` is 1, and two zeros make "1.500".
    text.append(static_cast<std::size_t>(places) - have, '0');
    return text;
}

double Decimal::toDouble() const {
    if (m_nan) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // from_chars rounds once, from the exact decimal text; multiplying the mantissa by a power of
    // ten in doubles could round several times.
    const std::string text =
        (m_negative ? "-" : "") + mantissaDigits(m_mantissa) + "e" + std::to_string(m_exponent);
    // Every magnitude here (10^-128 to 10^165) lies well inside the range of a double.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace kq
