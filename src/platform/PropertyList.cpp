#include "platform/PropertyList.h"

#include "platform/AtomicFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using Clock = std::chrono::system_clock;

// Property-list dates count seconds from 2001-01-01T00:00:00Z.
constexpr int64_t kReferenceDateUnixSeconds = 978307200;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(char* buffer) const { std::free(buffer); }
};

constexpr uint8_t kBinaryMagic[] = {'b', 'p', 'l', 'i', 's', 't'};
constexpr uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};

bool hasPrefix(ByteView bytes, ByteView prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

uint64_t readBigEndian(ByteView bytes, std::size_t at, std::size_t width) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// libplist aborts the process (an assertion) when it hands out a dictionary key with a NUL inside, which a
// binary list can declare. We never write such strings, so a binary list holding one is refused up front:
// this walks the object table and checks every string object. Anything out of bounds is refused too.
bool binaryStringsAreSafe(ByteView bytes) {
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kTrailer = 32;
    if (bytes.size() < kHeader + kTrailer) {
        return false;
    }
    const std::size_t trailer = bytes.size() - kTrailer;
    const std::size_t offsetSize = bytes[trailer + 6];
    const uint64_t objectCount = readBigEndian(bytes, trailer + 8, 8);
    const uint64_t tableOffset = readBigEndian(bytes, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableOffset < kHeader || tableOffset > trailer ||
        objectCount > (trailer - tableOffset) / offsetSize) {
        return false;
    }
    // Many table entries may name one object; each is checked once so a crafted table cannot make this slow.
    std::vector<bool> checked(trailer, false);
    for (uint64_t i = 0; i < objectCount; ++i) {
        const uint64_t offset = readBigEndian(bytes, tableOffset + i * offsetSize, offsetSize);
        if (offset < kHeader || offset >= trailer) {
            return false;
        }
        if (checked[offset]) {
            continue;
        }
        checked[offset] = true;
        const uint8_t marker = bytes[offset];
        const int kind = marker >> 4;
        if (kind != 5 && kind != 6) {  // ASCII and UTF-16 strings
            continue;
        }
        std::size_t at = offset + 1;
        uint64_t count = marker & 0x0F;
        if (count == 0x0F) {
            if (at >= trailer || (bytes[at] >> 4) != 1 || (bytes[at] & 0x0F) > 3) {
                return false;
            }
            const std::size_t width = std::size_t{1} << (bytes[at] & 0x0F);
            if (at + 1 + width > trailer) {
                return false;
            }
            count = readBigEndian(bytes, at + 1, width);
            at += 1 + width;
        }
        const std::size_t unit = kind == 5 ? 1 : 2;
        if (count > (trailer - at) / unit) {
            return false;
        }
        for (uint64_t c = 0; c < count; ++c) {
            const std::size_t p = at + c * unit;
            if (bytes[p] == 0 && (unit == 1 || bytes[p + 1] == 0)) {
                return false;
            }
        }
    }
    return true;
}

PlistValue::Date dateFromPlist(plist_t node) {
    int32_t seconds = 0;
    int32_t micros = 0;
    plist_get_date_val(node, &seconds, &micros);
    // libplist hands back the fraction without its sign; it belongs to the seconds' side of zero.
    const int64_t fraction = std::abs(int64_t{micros});
    const int64_t total = int64_t{seconds} * 1'000'000 + (seconds < 0 ? -fraction : fraction);
    return PlistValue::Date(std::chrono::duration_cast<Clock::duration>(
        std::chrono::microseconds(total + kReferenceDateUnixSeconds * 1'000'000)));
}

plist_t dateToPlist(PlistValue::Date date) {
    using std::chrono::microseconds;
    const auto sinceUnix = std::chrono::duration_cast<microseconds>(date.time_since_epoch()).count();
    int64_t total = sinceUnix - kReferenceDateUnixSeconds * 1'000'000;
    // The format's seconds are 32-bit here (years 1933 to 2069); later dates are pinned to the ends.
    constexpr int64_t kMax = int64_t{std::numeric_limits<int32_t>::max()} * 1'000'000;
    total = std::clamp(total, -kMax, kMax);
    const auto seconds = static_cast<int32_t>(total / 1'000'000);  // both parts keep the sign of the total
    const auto micros = static_cast<int32_t>(total % 1'000'000);
    return plist_new_date(seconds, micros);
}

bool fromPlist(plist_t node, int depth, PlistValue& out) {
    if (depth > PropertyList::kMaxDepth) {
        return false;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        out = PlistValue(value != 0);
        return true;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        out = PlistValue(static_cast<int64_t>(value));
        return true;
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        out = PlistValue(static_cast<int64_t>(value));
        return true;
    }
    case PLIST_REAL: {
        double value = 0.0;
        plist_get_real_val(node, &value);
        out = PlistValue(value);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        out = PlistValue(std::string(text ? text : "", text ? length : 0));
        return true;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        Bytes data;
        if (bytes && length > 0) {
            const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
            data.assign(begin, begin + length);
        }
        out = PlistValue(std::move(data));
        return true;
    }
    case PLIST_DATE:
        out = PlistValue(dateFromPlist(node));
        return true;
    case PLIST_ARRAY: {
        PlistValue::Array items;
        const uint32_t count = plist_array_get_size(node);
        items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            PlistValue item;
            plist_t child = plist_array_get_item(node, i);
            if (!child || !fromPlist(child, depth + 1, item)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = PlistValue(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        PlistValue dict = PlistValue::dictionary();
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter) {
            return false;
        }
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, iter, &key, &child);
            if (!key) {
                break;
            }
            std::unique_ptr<char, MallocDeleter> keyOwner(key);
            PlistValue value;
            if (!child || !fromPlist(child, depth + 1, value)) {
                ok = false;
                break;
            }
            dict.set(key, std::move(value));
        }
        std::free(iter);
        if (ok) {
            out = std::move(dict);
        }
        return ok;
    }
    case PLIST_NONE:
    default:
        return false;
    }
}

// Nothing for a null (which the format cannot carry) or past the depth limit; `tooDeep` tells which.
PlistPtr toPlist(const PlistValue& value, int depth, bool& tooDeep) {
    if (depth > PropertyList::kMaxDepth) {
        tooDeep = true;
        return nullptr;
    }
    switch (value.type()) {
    case PlistValue::Type::Null: return nullptr;
    case PlistValue::Type::Boolean: return PlistPtr(plist_new_bool(value.asBool() ? 1 : 0));
    case PlistValue::Type::Integer: return PlistPtr(plist_new_uint(value.asUInt64()));
    case PlistValue::Type::Real: return PlistPtr(plist_new_real(value.asDouble()));
    case PlistValue::Type::String: return PlistPtr(plist_new_string(value.asString().c_str()));
    case PlistValue::Type::Data: {
        const Bytes bytes = value.asData();
        return PlistPtr(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case PlistValue::Type::Date: return PlistPtr(dateToPlist(value.asDate()));
    case PlistValue::Type::Array: {
        PlistPtr array(plist_new_array());
        for (const auto& item : value.asArray()) {
            PlistPtr child = toPlist(item, depth + 1, tooDeep);
            if (tooDeep) {
                return nullptr;
            }
            if (child) {
                plist_array_append_item(array.get(), child.release());
            }
        }
        return array;
    }
    case PlistValue::Type::Dictionary: {
        PlistPtr dict(plist_new_dict());
        for (const auto& [key, item] : value.entries()) {
            PlistPtr child = toPlist(item, depth + 1, tooDeep);
            if (tooDeep) {
                return nullptr;
            }
            if (child) {
                plist_dict_set_item(dict.get(), key.c_str(), child.release());
            }
        }
        return dict;
    }
    }
    return nullptr;
}

}  // namespace

std::optional<PropertyList::Format> PropertyList::detectFormat(ByteView bytes) {
    if (hasPrefix(bytes, kBinaryMagic)) {
        return Format::Binary;
    }
    if (hasPrefix(bytes, kUtf8Bom)) {
        bytes = bytes.subspan(sizeof kUtf8Bom);
    }
    const auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n';
    });
    if (first != bytes.end() && *first == '<') {
        return Format::Xml;
    }
    return std::nullopt;
}

std::optional<PlistValue> PropertyList::fromBytes(ByteView bytes, Error* error, Format* format) {
    const auto detected = detectFormat(bytes);
    if (!detected) {
        setError(error, std::string(kErrorDomain), kCorrupt, "not a property list");
        return std::nullopt;
    }
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        setError(error, std::string(kErrorDomain), kTooLarge, "property list too large");
        return std::nullopt;
    }
    if (*detected == Format::Xml && hasPrefix(bytes, kUtf8Bom)) {
        // libplist rejects a byte-order mark in front of the XML declaration.
        bytes = bytes.subspan(sizeof kUtf8Bom);
    }
    if (*detected == Format::Binary && !binaryStringsAreSafe(bytes)) {
        setError(error, std::string(kErrorDomain), kCorrupt, "corrupt binary property list");
        return std::nullopt;
    }
    plist_t root = nullptr;
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto length = static_cast<uint32_t>(bytes.size());
    if (*detected == Format::Binary) {
        plist_from_bin(data, length, &root);
    } else {
        plist_from_xml(data, length, &root);
    }
    PlistPtr owner(root);
    if (!root) {
        setError(error, std::string(kErrorDomain), kCorrupt, "corrupt property list");
        return std::nullopt;
    }
    PlistValue value;
    if (!fromPlist(root, 0, value)) {
        setError(error, std::string(kErrorDomain), kTooDeep,
                 "property list nests too deep or holds an unknown node");
        return std::nullopt;
    }
    if (format) {
        *format = *detected;
    }
    return value;
}

std::optional<Bytes> PropertyList::toBytes(const PlistValue& value, Format format, Error* error) {
    bool tooDeep = false;
    PlistPtr root = toPlist(value, 0, tooDeep);
    if (!root) {
        setError(error, std::string(kErrorDomain), tooDeep ? kTooDeep : kNotWritable,
                 tooDeep ? "property list nests too deep" : "a null value has no property-list form");
        return std::nullopt;
    }
    // libplist leaves the outputs alone unless they start out empty.
    char* buffer = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &buffer, &length);
    } else {
        plist_to_xml(root.get(), &buffer, &length);
    }
    std::unique_ptr<char, MallocDeleter> bufferOwner(buffer);
    if (!buffer) {
        setError(error, std::string(kErrorDomain), kNotWritable,
                 "libplist could not write the property list");
        return std::nullopt;
    }
    const auto* begin = reinterpret_cast<const uint8_t*>(buffer);
    return Bytes(begin, begin + length);
}

std::optional<PlistValue> PropertyList::readFile(const std::filesystem::path& path, Error* error,
                                                 Format* format) {
    const auto bytes = AtomicFile::readAll(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    Error parseError;
    auto value = fromBytes(*bytes, &parseError, format);
    if (!value) {
        setError(error, parseError.domain, parseError.code, path.string() + ": " + parseError.description);
    }
    return value;
}

bool PropertyList::writeFile(const std::filesystem::path& path, const PlistValue& value, Format format,
                             Error* error) {
    const auto bytes = toBytes(value, format, error);
    return bytes && AtomicFile::write(path, *bytes, error);
}

}  // namespace kq
