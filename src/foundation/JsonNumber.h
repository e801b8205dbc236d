#pragma once

#include "platform/CheckedInteger.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace kq {

// The one reader of numbers in server JSON. nlohmann's get<T>() on a number stored in another form is a
// plain cast, undefined for a double that does not fit T; servers send huge, fractional and textual numbers
// alike, so every reply reads its numbers here, and a value that cannot be T is missing rather than wrong.
class JsonNumber {
public:
    // How text is read: not at all, as a number taking the whole text, or by the number it starts with
    // (after blanks and an optional plus sign, as strtoll and strtod read it).
    enum class Text { kRefused, kWhole, kLeading };

    // `value` as T: an integer number that fits, a finite double truncated toward zero that fits (for an
    // integral T), or text holding such a number as `text` says. Nothing for anything else: booleans, null,
    // containers, NaN, infinities and numbers outside T.
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) &&
        (!std::same_as<T, bool>)static std::optional<T> of(const nlohmann::json& value,
                                                           Text text = Text::kWhole) {
        switch (value.type()) {
        case nlohmann::json::value_t::number_integer:
            return fromInteger<T>(value.get_ref<const nlohmann::json::number_integer_t&>());
        case nlohmann::json::value_t::number_unsigned:
            return fromInteger<T>(value.get_ref<const nlohmann::json::number_unsigned_t&>());
        case nlohmann::json::value_t::number_float:
            return fromDouble<T>(value.get_ref<const nlohmann::json::number_float_t&>());
        case nlohmann::json::value_t::string:
            return fromText<T>(value.get_ref<const std::string&>(), text);
        default:
            return std::nullopt;
        }
    }

    // A JSON number as T where the reply's reading saturates, as the platform's integer reading of a number
    // does: a number outside T gives T's bound on its side, a fraction is truncated toward zero. Nothing for
    // NaN and for anything that is no number (the caller reads text its own way).
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::optional<T> saturated(const nlohmann::json& value) {
        if (!value.is_number()) return std::nullopt;
        if (const auto fitting = of<T>(value, Text::kRefused)) return fitting;
        bool negative = false;
        if (value.is_number_float()) {
            const double number = value.get_ref<const nlohmann::json::number_float_t&>();
            if (std::isnan(number)) return std::nullopt;
            negative = number < 0;
        } else if (!value.is_number_unsigned()) {
            negative = value.get_ref<const nlohmann::json::number_integer_t&>() < 0;
        }
        return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }

    // Text alone, read as `of` reads a JSON string.
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) &&
        (!std::same_as<T, bool>)static std::optional<T> fromText(std::string_view text,
                                                                 Text how = Text::kWhole) {
        if (how == Text::kRefused) return std::nullopt;
        if constexpr (std::floating_point<T>) {
            const auto read = doubleOfText(text, how == Text::kLeading);
            return read ? fromDouble<T>(*read) : std::nullopt;
        } else if constexpr (std::is_signed_v<T>) {
            const auto read = int64OfText(text, how == Text::kLeading);
            return read ? fromInteger<T>(*read) : std::nullopt;
        } else {
            const auto read = uint64OfText(text, how == Text::kLeading);
            return read ? fromInteger<T>(*read) : std::nullopt;
        }
    }

private:
    template <class T, class U>
    static std::optional<T> fromInteger(U number) {
        if constexpr (std::floating_point<T>) {
            return static_cast<T>(number);
        } else {
            return checkedInteger<T>(number);
        }
    }

    template <class T>
    static std::optional<T> fromDouble(double number) {
        if (!std::isfinite(number)) return std::nullopt;
        if constexpr (std::floating_point<T>) {
            if (std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(number);
        } else {
            return checkedInteger<T>(number);
        }
    }

    static std::optional<int64_t> int64OfText(std::string_view text, bool leading);
    static std::optional<uint64_t> uint64OfText(std::string_view text, bool leading);
    static std::optional<double> doubleOfText(std::string_view text, bool leading);
};

}  // namespace kq
