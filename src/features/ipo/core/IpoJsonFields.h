#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// How the IPO replies read one key of a JSON object. A missing key and a null are both absent; a value of
// another kind than expected never stops the reading of the other keys.
struct IpoJsonFields {
    // The key's value when `object` is an object holding it, else nullptr.
    static const nlohmann::json* find(const nlohmann::json& object, std::string_view key);
    // Text as it stands; a number as its plain decimal writing (the server sends some of either kind);
    // absent for null, a flag, an object or an array.
    static std::optional<std::string> text(const nlohmann::json& object, std::string_view key);
    // A number, or text that reads whole as one; absent otherwise.
    static std::optional<double> number(const nlohmann::json& object, std::string_view key);
    // The plain decimal writing of a number: 3 for 3.0, 3.5 for 3.5.
    static std::string numberText(double value);
    // The text read whole as a number.
    static std::optional<double> parseNumber(std::string_view text);

    // One model per element of an array under `key` (elements that are not objects read as empty ones);
    // absent when the key is missing, empty for null or a value that is no array.
    template <class Model>
    static std::optional<std::vector<Model>> list(const nlohmann::json& object, std::string_view key) {
        const auto* value = find(object, key);
        if (!value) return std::nullopt;
        std::vector<Model> models;
        if (value->is_array()) {
            models.reserve(value->size());
            for (const auto& element : *value)
                models.push_back(Model::fromJson(element));
        }
        return models;
    }
    // The model of the object under `key`: absent when the key is missing; a null or a value of another
    // kind gives an empty model.
    template <class Model>
    static std::optional<Model> object(const nlohmann::json& object, std::string_view key) {
        const auto* value = find(object, key);
        if (!value) return std::nullopt;
        return Model::fromJson(*value);
    }
};

}  // namespace kq
