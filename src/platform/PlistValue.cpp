/*
 * Implements a property-list value held in a variant: lenient scalar reads, strict string, data
 * and date reads, and edits of arrays and dictionaries. The scalar readers switch on the stored
 * type and pass text to the parsing helpers, and asInt32() and asUInt64() build on asInt64().
 * Reads that find the wrong type give a fallback or a shared empty constant, while append(), set()
 * and the writable operator[] first turn a null into the container they need. Insertion looks for
 * the key beforehand, so a dictionary holds each key once, which equality relies on.
 */
#include "platform/PlistValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kq {
namespace {

// These three stand in for missing keys, indexes past the end and wrong types, so accessors that
// return a reference have something lasting to refer to.
const PlistValue kNullValue;
const PlistValue::Array kEmptyArray;
const PlistValue::Entries kEmptyEntries;

std::string_view skipSpaces(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    return text.substr(i);
}

// Converting a NaN or an out-of-range double to an integer is undefined behaviour, so those cases
// are settled before the cast.
int64_t clampToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) {
        return std::numeric_limits<int64_t>::max();
    }
    // The comparison is strict because -2^63 is the smallest int64 itself and still fits.
    if (value < -kLimit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

// Leading integer of the text, like the classic integerValue: spaces, an optional sign, digits; the rest
// is ignored. No digits gives nothing; overflow saturates.
std::optional<int64_t> parseLeadingInteger(std::string_view text) {
    text = skipSpaces(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    // Collected unsigned, since the magnitude of the smallest int64, 2^63, does not fit in a
    // signed one.
    uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. With
        // 1844674407370955161 collected so far, a next digit of 5 still gives the largest uint64,
        // while 6 makes the right side 1844674407370955160 and counts as overflow.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            overflow = true;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (overflow || magnitude > kMaxPositive + 1) {
            return std::numeric_limits<int64_t>::min();
        }
        // A magnitude of exactly 2^63 cannot be cast to int64 and then negated, so the minimum is
        // returned directly.
        return magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                             : -static_cast<int64_t>(magnitude);
    }
    if (overflow || magnitude > kMaxPositive) {
        return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(magnitude);
}

// Reads the number at the start and ignores what follows, so "1.5x" gives 1.5. The plus sign is
// removed by hand because from_chars does not accept one. A number outside double's range gives
// nothing, where the integer parser saturates.
std::optional<double> parseLeadingReal(std::string_view text) {
    text = skipSpaces(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// Looks at one character once a sign and the leading zeros are gone: "-05" leaves "5" and is true,
// "000" leaves nothing and is false, and "0.5" leaves ".5" and is false, although a stored real
// 0.5 reads as true.
bool textIsTrue(std::string_view text) {
    text = skipSpaces(text);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text[0] == '0') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char c = text[0];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

PlistValue PlistValue::array(std::initializer_list<PlistValue> items) {
    return PlistValue(Array(items));
}

PlistValue PlistValue::dictionary(std::initializer_list<Entry> entries) {
    PlistValue value;
    // Set before the loop so that an empty list gives an empty dictionary rather than a null.
    value.m_value = Entries{};
    for (const auto& entry : entries) {
        // Going through set() means a repeated key keeps its first position and takes its last
        // value.
        value.set(entry.first, entry.second);
    }
    return value;
}

PlistValue PlistValue::data(ByteView bytes) {
    return PlistValue(Bytes(bytes.begin(), bytes.end()));
}

bool PlistValue::asBool(bool fallback) const {
    switch (type()) {
    case Type::Boolean: return std::get<bool>(m_value);
    case Type::Integer: return std::get<int64_t>(m_value) != 0;
    case Type::Real: return std::get<double>(m_value) != 0.0;
    case Type::String: return textIsTrue(std::get<std::string>(m_value));
    default: return fallback;
    }
}

int64_t PlistValue::asInt64(int64_t fallback) const {
    switch (type()) {
    case Type::Boolean: return std::get<bool>(m_value) ? 1 : 0;
    case Type::Integer: return std::get<int64_t>(m_value);
    case Type::Real: return clampToInt64(std::get<double>(m_value));
    case Type::String: return parseLeadingInteger(std::get<std::string>(m_value)).value_or(fallback);
    default: return fallback;
    }
}

// Reals are handled apart because asInt64() would cap them at the signed maximum. Integers keep
// their bits, so a stored -1 reads as 18446744073709551615.
uint64_t PlistValue::asUInt64(uint64_t fallback) const {
    if (type() == Type::Real) {
        const double value = std::get<double>(m_value);
        if (std::isnan(value) || value <= 0.0) {
            return 0;
        }
        // The constant is 2^64, the first double too large for the type.
        return value >= 18446744073709551616.0 ? std::numeric_limits<uint64_t>::max()
                                               : static_cast<uint64_t>(value);
    }
    if (!isBool() && !isInteger() && !isString()) {
        return fallback;
    }
    // Checked here because asInt64() below would answer text without digits with its own default
    // of 0 and lose the caller's fallback.
    if (isString() && !parseLeadingInteger(std::get<std::string>(m_value))) {
        return fallback;
    }
    return static_cast<uint64_t>(asInt64());
}

int32_t PlistValue::asInt32(int32_t fallback) const {
    if (!isBool() && !isNumber() && !isString()) {
        return fallback;
    }
    if (isString() && !parseLeadingInteger(std::get<std::string>(m_value))) {
        return fallback;
    }
    const int64_t value = asInt64();
    // Clamped while still 64 bits wide: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double PlistValue::asDouble(double fallback) const {
    switch (type()) {
    case Type::Boolean: return std::get<bool>(m_value) ? 1.0 : 0.0;
    // Integers beyond 2^53 in magnitude may be rounded, as a double cannot hold them all.
    case Type::Integer: return static_cast<double>(std::get<int64_t>(m_value));
    case Type::Real: return std::get<double>(m_value);
    case Type::String: return parseLeadingReal(std::get<std::string>(m_value)).value_or(fallback);
    default: return fallback;
    }
}

std::string PlistValue::asString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        return *text;
    }
    return std::string(fallback);
}

Bytes PlistValue::asData() const {
    if (const auto* bytes = std::get_if<Bytes>(&m_value)) {
        return *bytes;
    }
    return {};
}

PlistValue::Date PlistValue::asDate(Date fallback) const {
    if (const auto* date = std::get_if<Date>(&m_value)) {
        return *date;
    }
    return fallback;
}

// The reference leads into this value, so it must not be used after the value is destroyed or
// given another type.
const PlistValue::Array& PlistValue::asArray() const {
    if (const auto* items = std::get_if<Array>(&m_value)) {
        return *items;
    }
    return kEmptyArray;
}

PlistValue::Array* PlistValue::arrayPtr() {
    return std::get_if<Array>(&m_value);
}

std::size_t PlistValue::size() const {
    if (const auto* items = std::get_if<Array>(&m_value)) {
        return items->size();
    }
    if (const auto* entries = std::get_if<Entries>(&m_value)) {
        return entries->size();
    }
    return 0;
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    const auto& items = asArray();
    return index < items.size() ? items[index] : kNullValue;
}

void PlistValue::append(PlistValue value) {
    if (isNull()) {
        m_value = Array{};
    }
    if (auto* items = std::get_if<Array>(&m_value)) {
        items->push_back(std::move(value));
    }
}

const PlistValue::Entries& PlistValue::entries() const {
    if (const auto* entries = std::get_if<Entries>(&m_value)) {
        return *entries;
    }
    return kEmptyEntries;
}

std::vector<std::string> PlistValue::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : entries()) {
        out.push_back(entry.first);
    }
    return out;
}

bool PlistValue::contains(std::string_view key) const {
    return find(key) != nullptr;
}

// The pointer leads into the entries' vector; adding or removing a key may leave it dangling, so
// look the key up again after such a change.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& entry : entries()) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

PlistValue* PlistValue::find(std::string_view key) {
    auto* entries = std::get_if<Entries>(&m_value);
    if (!entries) {
        return nullptr;
    }
    for (auto& entry : *entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

const PlistValue& PlistValue::get(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? *value : kNullValue;
}

// On a non-const value even a plain read picks this overload and inserts the missing key; get()
// looks without changing anything. The returned reference may dangle after the next insertion.
PlistValue& PlistValue::operator[](std::string_view key) {
    if (isNull()) {
        m_value = Entries{};
    }
    auto* entries = std::get_if<Entries>(&m_value);
    if (!entries) {
        // Writing through a key into a non-dictionary has nowhere to go; hand out a scratch value so the
        // caller's assignment is harmless.
        thread_local PlistValue scratch;
        // Cleared on each use so that a value assigned through an earlier call does not show up in
        // this one. Such references share one object per thread.
        scratch = PlistValue();
        return scratch;
    }
    if (PlistValue* existing = find(key)) {
        return *existing;
    }
    entries->emplace_back(std::string(key), PlistValue());
    return entries->back().second;
}

// The value is taken by copy or move, so it may come from this same dictionary: it is complete
// before emplace_back() can reallocate the entries.
void PlistValue::set(std::string_view key, PlistValue value) {
    if (isNull()) {
        m_value = Entries{};
    }
    auto* entries = std::get_if<Entries>(&m_value);
    if (!entries) {
        return;
    }
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries->emplace_back(std::string(key), std::move(value));
}

bool PlistValue::remove(std::string_view key) {
    auto* entries = std::get_if<Entries>(&m_value);
    if (!entries) {
        return false;
    }
    const auto it = std::find_if(entries->begin(), entries->end(),
                                 [&](const Entry& entry) { return entry.first == key; });
    if (it == entries->end()) {
        return false;
    }
    // Later entries move down one place, which keeps their order but shifts what pointers from
    // find() refer to.
    entries->erase(it);
    return true;
}

// Dictionaries compare as sets of entries: the order of keys carries no meaning for equality.
bool operator==(const PlistValue& a, const PlistValue& b) {
    if (a.isDictionary() && b.isDictionary()) {
        const auto& left = a.entries();
        // With equal sizes and unique keys, finding each left entry on the right is enough; no
        // second pass from right to left is needed.
        if (left.size() != b.size()) {
            return false;
        }
        return std::all_of(left.begin(), left.end(), [&](const PlistValue::Entry& entry) {
            const PlistValue* other = b.find(entry.first);
            return other && *other == entry.second;
        });
    }
    // The variant compares the type first, so integer 1 equals neither real 1.0 nor true. Arrays
    // compare element by element in order, coming back to this operator for nested values.
    return a.m_value == b.m_value;
}

}  // namespace kq

namespace kq {

// An array without strings gives an empty list, distinct from the nothing given for other types.
// Skipped elements close up, so positions in the result need not match those in the array.
std::optional<std::vector<std::string>> PlistValue::asStringArray() const {
    if (!isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const auto& item : asArray()) {
        if (item.isString()) {
            out.push_back(item.asString());
        }
    }
    return out;
}

}  // namespace kq
