#pragma once

#include "platform/Error.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// Reads the loosely typed values of server documents (a number may arrive as text, a flag as 1 or "YES")
// and carries documents across to property lists and back, for the backups kept as property lists.
class JsonValue {
public:
    static constexpr std::string_view kErrorDomain = "kq.JsonValue";
    enum ErrorCode { kMalformed = 1, kTooDeep };

    // The JSON document in `text`, a top-level scalar allowed. Nothing, with `error` filled, when the text is
    // not JSON or nests deeper than NestingLimit::kMaxJsonDepth: every reader of outside JSON comes through
    // here, so nothing built from a reply can overflow the stack of the code that later dumps or copies it.
    static std::optional<nlohmann::json> parse(std::string_view text, Error* error = nullptr);

    // Numbers truncated towards zero, numeric text by its leading integer, booleans 0 or 1; anything else
    // gives `fallback`.
    static int64_t intValue(const nlohmann::json& value, int64_t fallback = 0);
    // The same sources as intValue(), keeping fractions.
    static double doubleValue(const nlohmann::json& value, double fallback = 0.0);
    // True for true, a non-zero number, or text that starts (after spaces and zeros) with Y, y, T, t or 1–9.
    static bool boolValue(const nlohmann::json& value);
    // Text as it is, a number as its decimal text; anything else gives the empty text.
    static std::string stringValue(const nlohmann::json& value);
    // The member `key` of an object; null when `value` is no object or lacks it.
    static const nlohmann::json& member(const nlohmann::json& value, const char* key);

    // Nothing when the document holds a null, text with a zero byte, or nests deeper than a property list
    // may: such a document has no faithful property-list form.
    static std::optional<PlistValue> toPlist(const nlohmann::json& value);
    // The document without its null members and null array items, at every depth: what a property-list
    // backup of a server reply can keep (servers send null for "not set", which readers treat as absent).
    static nlohmann::json withoutNulls(const nlohmann::json& value);
    // Nothing for dates and data, which no JSON document carries.
    static std::optional<nlohmann::json> fromPlist(const PlistValue& value);
};

}  // namespace kq
