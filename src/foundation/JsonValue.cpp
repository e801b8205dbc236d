/*
 * Parses outside JSON, reads loosely typed scalars from it and converts documents to and from
 * property lists. Scalar reads go through a temporary PlistValue, so JSON and settings files
 * follow the same conversion rules. Both conversions are recursive and all or nothing: one value
 * without a counterpart makes the whole result empty. A server reply with nulls therefore has to
 * pass through withoutNulls before toPlist can accept it.
 */
#include "foundation/JsonValue.h"
#include "foundation/JsonNumber.h"

#include "platform/NestingLimit.h"
#include "platform/PropertyList.h"

namespace kq {

namespace {

// The scalar readers of PlistValue already hold the rules settings files need; JSON scalars borrow them.
PlistValue scalar(const nlohmann::json& value) {
    // Null, objects and arrays become an empty PlistValue, which is how the readers below come to
    // return their fallback. A double that is NaN or infinite becomes 0.0 instead, so it does not
    // reach the fallback.
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: return PlistValue(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return PlistValue(JsonNumber::of<int64_t>(value).value_or(0));
    case nlohmann::json::value_t::number_unsigned:
        return PlistValue(JsonNumber::of<uint64_t>(value).value_or(0));
    case nlohmann::json::value_t::number_float:
        return PlistValue(JsonNumber::of<double>(value).value_or(0.0));
    case nlohmann::json::value_t::string: return PlistValue(value.get_ref<const std::string&>());
    default: return PlistValue();
    }
}

// A std::string can carry a zero byte in its middle, so the search covers the full length rather
// than stopping where a C string would end.
bool holdsZeroByte(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

std::optional<PlistValue> toPlistAt(const nlohmann::json& value, int depth) {
    // The top value has depth 0 and each container adds one, so a value at exactly kMaxDepth is
    // still converted. The test runs before descending, which also bounds this function's own
    // recursion.
    if (depth > PropertyList::kMaxDepth) {
        return std::nullopt;
    }
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        PlistValue out = PlistValue::dictionary();
        for (const auto& [key, item] : value.items()) {
            auto converted = toPlistAt(item, depth + 1);
            // Keys are checked as well as values, since both end up as text in the property list.
            if (!converted || holdsZeroByte(key)) {
                return std::nullopt;
            }
            out.set(key, std::move(*converted));
        }
        return out;
    }
    case nlohmann::json::value_t::array: {
        PlistValue out = PlistValue::array();
        for (const auto& item : value) {
            auto converted = toPlistAt(item, depth + 1);
            if (!converted) {
                return std::nullopt;
            }
            out.append(std::move(*converted));
        }
        return out;
    }
    case nlohmann::json::value_t::string:
        if (holdsZeroByte(value.get_ref<const std::string&>())) {
            return std::nullopt;
        }
        return scalar(value);
    case nlohmann::json::value_t::boolean:
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return scalar(value);
    // Null lands here. In {"a":[1,null]} the null item fails the array, the array fails the
    // object, and the caller gets nothing at all.
    default: return std::nullopt;
    }
}

}  // namespace

// Builds a copy and leaves the argument untouched. Array items after a null move up, so [1,null,3]
// becomes [1,3] and positions are not kept. A container emptied this way stays, as
// {"b":{"a":null}} becomes {"b":{}}. A null at the very top is returned as it is, because only
// members and items are dropped.
nlohmann::json JsonValue::withoutNulls(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value.items()) {
            if (!item.is_null()) {
                out[key] = withoutNulls(item);
            }
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) {
            if (!item.is_null()) {
                out.push_back(withoutNulls(item));
            }
        }
        return out;
    }
    return value;
}

std::optional<nlohmann::json> JsonValue::parse(std::string_view text, Error* error) {
    // Checked on the raw text, before a document exists: once built, a deeply nested one would
    // already be a risk to recursive code such as dump().
    if (!NestingLimit::jsonWithin(text)) {
        setError(error, std::string(kErrorDomain), kTooDeep,
                 "JSON nests deeper than " + std::to_string(NestingLimit::kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    // The parser reports malformed text by throwing; catching here keeps the library's exceptions
    // away from callers, who get an empty result and the parser's message.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        setError(error, std::string(kErrorDomain), kMalformed, e.what());
        return std::nullopt;
    }
}

int64_t JsonValue::intValue(const nlohmann::json& value, int64_t fallback) {
    return scalar(value).asInt64(fallback);
}

double JsonValue::doubleValue(const nlohmann::json& value, double fallback) {
    return scalar(value).asDouble(fallback);
}

bool JsonValue::boolValue(const nlohmann::json& value) {
    return scalar(value).asBool(false);
}

// Booleans give the empty text, although intValue and boolValue do read them. Numbers keep their
// JSON spelling, so 5 gives "5" and 1.5 gives "1.5".
std::string JsonValue::stringValue(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        return value.dump();
    }
    return {};
}

// Returns a reference into `value`, so the document must outlive the result and must not be a
// temporary. The shared null makes chained lookups work: with "data" missing, asking the result
// for "Env" finds no object and gives null again.
const nlohmann::json& JsonValue::member(const nlohmann::json& value, const char* key) {
    static const nlohmann::json kNull;
    if (!value.is_object()) {
        return kNull;
    }
    const auto found = value.find(key);
    return found == value.end() ? kNull : *found;
}

std::optional<PlistValue> JsonValue::toPlist(const nlohmann::json& value) {
    return toPlistAt(value, 0);
}

// The inverse of toPlist for the types JSON knows. A single date or data value at any depth
// empties the whole result.
std::optional<nlohmann::json> JsonValue::fromPlist(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::Boolean: return nlohmann::json(value.asBool());
    case PlistValue::Type::Integer: return nlohmann::json(value.asInt64());
    case PlistValue::Type::Real: return nlohmann::json(value.asDouble());
    case PlistValue::Type::String: return nlohmann::json(value.asString());
    case PlistValue::Type::Array: {
        nlohmann::json out = nlohmann::json::array();
        for (const PlistValue& item : value.asArray()) {
            auto converted = fromPlist(item);
            if (!converted) {
                return std::nullopt;
            }
            out.push_back(std::move(*converted));
        }
        return out;
    }
    case PlistValue::Type::Dictionary: {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value.entries()) {
            auto converted = fromPlist(item);
            if (!converted) {
                return std::nullopt;
            }
            out[key] = std::move(*converted);
        }
        return out;
    }
    default: return std::nullopt;
    }
}

}  // namespace kq
