#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/PlistValue.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kq {

// Reads and writes property lists in the XML and binary forms, through libplist.
// Reading detects the form from the content. Corrupt, truncated or foreign input gives nothing and an error,
// never a crash. Nesting deeper than kMaxDepth is refused, so hostile files cannot exhaust the stack.
class PropertyList {
public:
    enum class Format { Xml, Binary };
    enum ErrorCode { kCorrupt = 1, kTooDeep, kNotWritable, kTooLarge };

    static constexpr std::string_view kErrorDomain = "kq.PropertyList";
    static constexpr int kMaxDepth = 512;

    // `format`, when given, receives the form that was read.
    static std::optional<PlistValue> fromBytes(ByteView bytes, Error* error = nullptr,
                                               Format* format = nullptr);
    // Nothing when the value holds no property-list content (a null root) or nests too deep.
    // Null entries inside containers are left out.
    static std::optional<Bytes> toBytes(const PlistValue& value, Format format, Error* error = nullptr);

    static std::optional<PlistValue> readFile(const std::filesystem::path& path, Error* error = nullptr,
                                              Format* format = nullptr);
    // Replaces the file atomically (temporary file in the same folder, then rename).
    static bool writeFile(const std::filesystem::path& path, const PlistValue& value, Format format,
                          Error* error = nullptr);

    // The form of `bytes` judged by their first bytes only; nothing when they look like neither.
    static std::optional<Format> detectFormat(ByteView bytes);
};

}  // namespace kq
