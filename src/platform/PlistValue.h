#pragma once

#include "platform/Bytes.h"

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kq {

// The content of a property list as a plain value: null, boolean, integer, real, UTF-8 string, data, date,
// array or dictionary.
//
// Integers keep 64 bits: asInt64() reads them signed, asUInt64() reads the same bits unsigned. libplist does
// not record the sign, so a value above INT64_MAX comes back from a file as a negative int64 whose asUInt64()
// is the original number.
//
// Dictionaries keep their keys in insertion order (what a binary property list stores and what readers of a
// written file expect to see); setting an existing key replaces its value in place. Look-up is a linear scan,
// which suits the small dictionaries of settings and archives.
//
// Null has no property-list form: writers leave null entries out.
class PlistValue {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Data, Date, Array, Dictionary };

    using Date = std::chrono::system_clock::time_point;
    using Array = std::vector<PlistValue>;
    using Entry = std::pair<std::string, PlistValue>;
    using Entries = std::vector<Entry>;

    PlistValue() = default;
    PlistValue(std::nullptr_t) {}
    PlistValue(bool value) : m_value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    PlistValue(T value) : m_value(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    PlistValue(T value) : m_value(static_cast<double>(value)) {}
    PlistValue(const char* value) : m_value(std::string(value ? value : "")) {}
    PlistValue(std::string value) : m_value(std::move(value)) {}
    PlistValue(std::string_view value) : m_value(std::string(value)) {}
    PlistValue(Bytes value) : m_value(std::move(value)) {}
    PlistValue(Date value) : m_value(value) {}
    PlistValue(Array value) : m_value(std::move(value)) {}

    static PlistValue array(std::initializer_list<PlistValue> items = {});
    static PlistValue dictionary(std::initializer_list<Entry> entries = {});
    static PlistValue data(ByteView bytes);

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    // Integer or real.
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Scalar readers convert between numbers, booleans and numeric text the way settings files need
    // (a port written as "8080", a flag written as 1 or "YES"); anything else gives `fallback`.
    // Boolean text is true when, after spaces and leading zeros, it starts with Y, y, T, t or 1–9.
    bool asBool(bool fallback = false) const;
    // Reals are truncated towards zero and clamped to the type's range.
    int64_t asInt64(int64_t fallback = 0) const;
    uint64_t asUInt64(uint64_t fallback = 0) const;
    int32_t asInt32(int32_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    // Strict: only a string gives its text.
    std::string asString(std::string_view fallback = {}) const;
    // Strict: only data gives its bytes.
    Bytes asData() const;
    Date asDate(Date fallback = {}) const;

    // Arrays. On any other type: the const readers see an empty array, append() turns a null into an array
    // and ignores other types.
    const Array& asArray() const;
    // The string elements of an array, others skipped; nothing when this is not an array.
    std::optional<std::vector<std::string>> asStringArray() const;
    Array* arrayPtr();
    std::size_t size() const;  // elements of an array, entries of a dictionary, 0 otherwise
    const PlistValue& operator[](std::size_t index) const;  // null past the end
    void append(PlistValue value);

    // Dictionaries. The const readers see nothing on another type; set() and operator[] turn a null into a
    // dictionary and do nothing (operator[]: return a scratch null) on other types.
    const Entries& entries() const;
    std::vector<std::string> keys() const;
    bool contains(std::string_view key) const;
    const PlistValue* find(std::string_view key) const;
    PlistValue* find(std::string_view key);
    const PlistValue& get(std::string_view key) const;  // null when missing
    const PlistValue& operator[](std::string_view key) const { return get(key); }
    PlistValue& operator[](std::string_view key);  // inserts a null when missing
    void set(std::string_view key, PlistValue value);
    bool remove(std::string_view key);

    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    // Order matches Type.
    std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, Date, Array, Entries> m_value;
};

}  // namespace kq
