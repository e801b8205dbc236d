#include "platform/PropertyList.h"

#include "platform/AtomicFile.h"
#include "platform/NestingLimit.h"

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

using SystemTime = std::chrono::system_clock;

// Property-list dates count seconds from 2001-01-01T00:00:00Z.
constexpr int64_t kReferenceDateUnixSeconds = 978307200;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(char* buffer) const { std::free(buffer); }
};

// An XML list wraps its root value in <plist>, and the deepest value allowed may be a container holding
// a <key> or a <string>.
constexpr std::size_t kMaxXmlElementDepth = PropertyList::kMaxDepth + 3;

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

// The parts of a binary list's trailer that locate its objects.
struct BinaryLayout {
    std::size_t trailer = 0;  // where the trailer starts: objects and table lie before it
    std::size_t offsetSize = 0;
    std::size_t refSize = 0;
    uint64_t objectCount = 0;
    uint64_t topObject = 0;
    uint64_t tableOffset = 0;

    uint64_t offsetOf(ByteView bytes, uint64_t index) const {
        return readBigEndian(bytes, tableOffset + index * offsetSize, offsetSize);
    }
};

constexpr std::size_t kBinaryHeader = 8;
constexpr std::size_t kBinaryTrailer = 32;

std::optional<BinaryLayout> binaryLayout(ByteView bytes) {
    if (bytes.size() < kBinaryHeader + kBinaryTrailer) {
        return std::nullopt;
    }
    BinaryLayout layout;
    layout.trailer = bytes.size() - kBinaryTrailer;
    layout.offsetSize = bytes[layout.trailer + 6];
    layout.refSize = bytes[layout.trailer + 7];
    layout.objectCount = readBigEndian(bytes, layout.trailer + 8, 8);
    layout.topObject = readBigEndian(bytes, layout.trailer + 16, 8);
    layout.tableOffset = readBigEndian(bytes, layout.trailer + 24, 8);
    if (layout.offsetSize < 1 || layout.offsetSize > 8 || layout.refSize < 1 || layout.refSize > 8 ||
        layout.tableOffset < kBinaryHeader || layout.tableOffset > layout.trailer ||
        layout.objectCount > (layout.trailer - layout.tableOffset) / layout.offsetSize ||
        layout.topObject >= layout.objectCount) {
        return std::nullopt;
    }
    for (uint64_t i = 0; i < layout.objectCount; ++i) {
        const uint64_t offset = layout.offsetOf(bytes, i);
        if (offset < kBinaryHeader || offset >= layout.trailer) {
            return std::nullopt;
        }
    }
    return layout;
}

// The element count of the object whose marker is at `offset` (the marker's low nibble, or the integer
// object after it when the nibble is 0xF) and where its contents start. Nothing when it runs out of bounds.
std::optional<std::pair<uint64_t, std::size_t>> objectSize(ByteView bytes, std::size_t trailer,
                                                           std::size_t offset) {
    std::size_t at = offset + 1;
    uint64_t count = bytes[offset] & 0x0F;
    if (count == 0x0F) {
        if (at >= trailer || (bytes[at] >> 4) != 1 || (bytes[at] & 0x0F) > 3) {
            return std::nullopt;
        }
        const std::size_t width = std::size_t{1} << (bytes[at] & 0x0F);
        if (at + 1 + width > trailer) {
            return std::nullopt;
        }
        count = readBigEndian(bytes, at + 1, width);
        at += 1 + width;
    }
    return std::pair{count, at};
}

// libplist aborts the process (an assertion) when it hands out a dictionary key with a NUL inside, which a
// binary list can declare. We never write such strings, so a binary list holding one is refused up front:
// this walks the object table and checks every string object. Anything out of bounds is refused too.
bool binaryStringsAreSafe(ByteView bytes, const BinaryLayout& layout) {
    const std::size_t trailer = layout.trailer;
    // Many table entries may name one object; each is checked once so a crafted table cannot make this slow.
    std::vector<bool> checked(trailer, false);
    for (uint64_t i = 0; i < layout.objectCount; ++i) {
        const uint64_t offset = layout.offsetOf(bytes, i);
        if (checked[offset]) {
            continue;
        }
        checked[offset] = true;
        const int kind = bytes[offset] >> 4;
        if (kind != 5 && kind != 6) {  // ASCII and UTF-16 strings
            continue;
        }
        const auto size = objectSize(bytes, trailer, offset);
        if (!size) {
            return false;
        }
        const auto [count, at] = *size;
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

// The references an array, set or dictionary object holds (a dictionary's keys, then its values).
struct References {
    std::size_t at = 0;
    uint64_t count = 0;
};

std::optional<References> containerReferences(ByteView bytes, const BinaryLayout& layout, uint64_t index) {
    const std::size_t offset = layout.offsetOf(bytes, index);
    const int kind = bytes[offset] >> 4;
    if (kind != 0xA && kind != 0xC && kind != 0xD) {
        return References{};
    }
    const auto size = objectSize(bytes, layout.trailer, offset);
    if (!size) {
        return std::nullopt;
    }
    const auto [count, at] = *size;
    const uint64_t maxCount = (layout.trailer - at) / layout.refSize / (kind == 0xD ? 2 : 1);
    if (count > maxCount) {
        return std::nullopt;
    }
    return References{at, kind == 0xD ? count * 2 : count};
}

// libplist follows object references recursively and builds a separate node for every reference, so it
// must only ever see a tree it can build: no reference cycle (endless), no chain of references deeper than
// kMaxDepth (its stack), and no shared containers that multiply into more nodes than the list has bytes (a
// few hundred bytes of doubly referenced arrays would expand into billions of nodes; a list whose writer
// shares only equal strings and numbers stays below one node per byte, since each reference costs one).
// The walk is iterative and visits each object once.
std::optional<PropertyList::ErrorCode> binaryGraphProblem(ByteView bytes, const BinaryLayout& layout) {
    enum class Mark : uint8_t { Unseen, Open, Done };
    const auto count = static_cast<std::size_t>(layout.objectCount);
    std::vector<Mark> marks(count, Mark::Unseen);
    std::vector<uint32_t> heights(count, 0);   // the longest chain of references below an object
    std::vector<uint64_t> expanded(count, 1);  // the nodes libplist builds for it, saturated past the limit
    const uint64_t maxNodes = bytes.size();

    // Adds a finished child's tree to its parent's.
    const auto addChild = [&](uint64_t parent, uint64_t child) -> std::optional<PropertyList::ErrorCode> {
        heights[parent] = std::max(heights[parent], heights[child] + 1);
        expanded[parent] = std::min(maxNodes + 1, expanded[parent] + expanded[child]);
        if (heights[parent] > PropertyList::kMaxDepth) {
            return PropertyList::kTooDeep;
        }
        if (expanded[parent] > maxNodes) {
            return PropertyList::kTooLarge;
        }
        return std::nullopt;
    };
    struct Frame {
        uint64_t index;
        References refs;
        uint64_t next;
    };
    std::vector<Frame> stack;
    const auto open = [&](uint64_t index) {
        const auto refs = containerReferences(bytes, layout, index);
        if (!refs) {
            return false;
        }
        marks[index] = Mark::Open;
        stack.push_back(Frame{index, *refs, 0});
        return true;
    };
    if (!open(layout.topObject)) {
        return PropertyList::kCorrupt;
    }
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.refs.count) {
            const uint64_t done = frame.index;
            marks[done] = Mark::Done;
            stack.pop_back();
            if (!stack.empty()) {
                if (const auto problem = addChild(stack.back().index, done)) {
                    return problem;
                }
            }
            continue;
        }
        const uint64_t child =
            readBigEndian(bytes, frame.refs.at + frame.next * layout.refSize, layout.refSize);
        ++frame.next;
        if (child >= layout.objectCount || marks[child] == Mark::Open) {
            return PropertyList::kCorrupt;  // a reference out of the table, or a cycle
        }
        if (marks[child] == Mark::Done) {
            if (const auto problem = addChild(frame.index, child)) {
                return problem;
            }
        } else if (stack.size() > static_cast<std::size_t>(PropertyList::kMaxDepth)) {
            return PropertyList::kTooDeep;
        } else if (!open(child)) {
            return PropertyList::kCorrupt;
        }
    }
    return std::nullopt;
}

PlistValue::Date dateFromPlist(plist_t node) {
    int32_t seconds = 0;
    int32_t micros = 0;
    plist_get_date_val(node, &seconds, &micros);
    // libplist hands back the fraction without its sign; it belongs to the seconds' side of zero.
    const int64_t fraction = std::abs(int64_t{micros});
    const int64_t total = int64_t{seconds} * 1'000'000 + (seconds < 0 ? -fraction : fraction);
    return PlistValue::Date(std::chrono::duration_cast<SystemTime::duration>(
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
        // libplist finds the n-th item by walking the list from its head; the iterator keeps a wide array
        // linear.
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        if (!iter) {
            return false;
        }
        bool ok = true;
        for (uint32_t i = 0; i < count; ++i) {
            PlistValue item;
            plist_t child = nullptr;
            plist_array_next_item(node, iter, &child);
            if (!child || !fromPlist(child, depth + 1, item)) {
                ok = false;
                break;
            }
            items.push_back(std::move(item));
        }
        std::free(iter);
        if (ok) {
            out = PlistValue(std::move(items));
        }
        return ok;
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
    if (*detected == Format::Binary) {
        const auto layout = binaryLayout(bytes);
        if (!layout || !binaryStringsAreSafe(bytes, *layout)) {
            setError(error, std::string(kErrorDomain), kCorrupt, "corrupt binary property list");
            return std::nullopt;
        }
        if (const auto problem = binaryGraphProblem(bytes, *layout)) {
            setError(error, std::string(kErrorDomain), *problem,
                     *problem == kTooDeep    ? "property list nests too deep"
                     : *problem == kTooLarge ? "property list shares more objects than it can expand"
                                             : "corrupt binary property list (a reference cycle or stray "
                                               "reference)");
            return std::nullopt;
        }
    } else if (!NestingLimit::xmlWithin(asText(bytes), kMaxXmlElementDepth)) {
        setError(error, std::string(kErrorDomain), kTooDeep, "property list nests too deep");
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
