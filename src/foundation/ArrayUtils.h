#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace kq {

// Small operations on lists: a mapping, a bounds-checked element read, and number lists closed by the
// not-found marker. Stateless; everything runs on the calling thread.
class ArrayUtils {
public:
    // Closes the argument lists of arrayWithInts() and arrayWithFloats().
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();
    // The marker as a floating value: 9223372036854775807 converted to double, which is 2^63.
    static constexpr double kNotFoundFloat = static_cast<double>(kNotFound);

    // `function` applied to every element in order; the results in the same order.
    template <typename T, typename F>
    static auto map(const std::vector<T>& array, F&& function) {
        using Result = std::decay_t<std::invoke_result_t<F&, const T&>>;
        std::vector<Result> results;
        results.reserve(array.size());
        for (const T& element : array) {
            results.push_back(std::invoke(function, element));
        }
        return results;
    }

    // The element at `index`, or null when the index is not below the count. Never fails on a bad index.
    template <typename T>
    static const T* objectAtIndexCheck(const std::vector<T>& array, std::size_t index) {
        return index < array.size() ? &array[index] : nullptr;
    }
    // For lists of shared objects a null element counts as absent too.
    template <typename T>
    static std::shared_ptr<T> objectAtIndexCheck(const std::vector<std::shared_ptr<T>>& array,
                                                 std::size_t index) {
        return index < array.size() ? array[index] : nullptr;
    }
    // For JSON lists: null when `array` is not a list, the index is not below its count, or the element is
    // JSON null (what servers send for a missing entry).
    static const nlohmann::json* objectAtIndexCheck(const nlohmann::json& array, std::size_t index);

    // 32-bit integers from the arguments up to the first kNotFound; all of them when there is none. Values
    // outside the 32-bit range keep their low 32 bits, as a 32-bit number made from them would.
    template <std::integral... Values>
    static std::vector<std::int32_t> arrayWithInts(Values... values) {
        return intsUpToMarker({static_cast<std::int64_t>(values)...});
    }

    // Single-precision numbers from the arguments up to the first kNotFoundFloat; all of them when there is
    // none.
    template <typename... Values>
        requires(std::is_arithmetic_v<Values> && ...)
    static std::vector<float> arrayWithFloats(Values... values) {
        return floatsUpToMarker({static_cast<double>(values)...});
    }

private:
    static std::vector<std::int32_t> intsUpToMarker(std::initializer_list<std::int64_t> values);
    static std::vector<float> floatsUpToMarker(std::initializer_list<double> values);
};

}  // namespace kq
