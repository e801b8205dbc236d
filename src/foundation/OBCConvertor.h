#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// Converts text between simplified and traditional Chinese one UTF-16 code unit at a time, from the pair
// table "ts.tab" among the bundle resources. It knows single characters only, never phrases.
//
// The table is UTF-8 text without separators: consecutive pairs of UTF-16 code units, the traditional form
// first. Line breaks are code units too, so a table laid out in lines keeps each line an even number of units
// (a blank line after each line of pairs is the harmless pair "\n\n"). When a unit is in several pairs, the
// last pair wins where that unit is the key: a simplified character shared by several traditional ones
// converts to the traditional form of its last pair.
//
// Built once, then only read: conversions may run on any thread at the same time.
class OBCConvertor {
public:
    // The shared converter over the bundle's "ts.tab", read on the first call and kept for the process.
    static const OBCConvertor& getInstance();

    // An empty table: both conversions give their input back.
    OBCConvertor() = default;
    // A missing or unreadable file, or one that is not UTF-8, gives the empty table; nothing is reported,
    // because callers show unconverted text rather than nothing.
    static OBCConvertor fromTableFile(const std::filesystem::path& path);
    static OBCConvertor fromTableText(std::string_view utf8);

    // Each code unit replaced through the traditional → simplified map where it has an entry. Text that is
    // not valid UTF-8 comes back unchanged; a null pointer (absent text) gives the empty string.
    std::string t2s(std::string_view text) const;
    std::string t2s(const char* text) const;
    // The same through the simplified → traditional map.
    std::string s2t(std::string_view text) const;
    std::string s2t(const char* text) const;

    // Entries in each map (mostly for diagnostics).
    std::size_t traditionalCount() const { return m_ts.size(); }
    std::size_t simplifiedCount() const { return m_st.size(); }

    static constexpr std::string_view kTableName = "ts";
    static constexpr std::string_view kTableExtension = "tab";

private:
    using UnitMap = std::unordered_map<char16_t, char16_t>;

    static std::string convert(const UnitMap& map, std::string_view text);

    UnitMap m_ts;  // traditional → simplified
    UnitMap m_st;  // simplified → traditional
};

}  // namespace kq
