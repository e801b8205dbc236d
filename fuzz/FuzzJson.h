#pragma once

// The input as one JSON document, for the targets whose readers take a parsed reply body.

#include "foundation/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kq::fuzz {

// Nothing when the bytes are no JSON document: those never reach a reader, as in the request manager.
inline std::optional<nlohmann::json> jsonOf(const uint8_t* data, size_t size) {
    return JsonValue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace kq::fuzz
