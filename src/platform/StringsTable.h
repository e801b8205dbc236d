#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One string table: the classic `"key" = "value";` text with /* */ and // comments and the escapes
// \" \\ \n \t \r \' \0 \a \b \f \v and \uXXXX / \UXXXX (surrogate pairs joined). Keys and values may also be
// bare words of letters, digits and _ . - / : $. Text is UTF-8, with or without a byte-order mark, or UTF-16
// with a byte-order mark. A later entry for the same key wins.
class StringsTable {
public:
    static constexpr std::string_view kErrorDomain = "kq.StringsTable";
    enum ErrorCode { kSyntax = 1, kUnreadable };

    StringsTable() = default;

    // Never fails as a whole: at a syntax error it keeps the entries read before it, logs a warning naming
    // `name` and the line, and fills `error`.
    static StringsTable parse(ByteView bytes, std::string_view name = {}, Error* error = nullptr);
    // Nothing when the file cannot be read; otherwise as parse().
    static std::optional<StringsTable> load(const std::filesystem::path& path, Error* error = nullptr);

    const std::string* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::map<std::string, std::string, std::less<>>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string, std::less<>> m_entries;
};

}  // namespace kq
