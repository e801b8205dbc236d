#pragma once

#include "foundation/INISection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// Reads the INI files the servers publish and the application ships (site list, market groups, notices,
// bulletins, trade modes). Their text is GB 18030; the rules below are those of the servers' own Windows
// reader, byte for byte, because the files are written against it:
//
// - Lines are read in pieces of at most kMaxPieceLength bytes; a longer physical line becomes several.
// - Each piece is trimmed (ASCII whitespace, one UTF-8 byte-order mark at the start, then one double quote
//   at each end); empty pieces are skipped.
// - ";" at the start of a trimmed line is a comment; "[" starts a section; anything else is an assignment
//   whose separator is the first "=", else the first tab, else the first space.
// - Section names and keys are looked up upper-cased (full Unicode, locale-independent); values keep case.
//
// A reader is filled by one or more parse() calls on one thread and is read-only afterwards.
class INIParser {
public:
    static constexpr int32_t kStatusOK = 0;
    static constexpr int32_t kStatusNoSeparator = 1;
    static constexpr int32_t kStatusCannotOpen = 2;
    static constexpr int32_t kStatusBadSection = 3;
    static constexpr int32_t kStatusNoSection = 4;

    // A 4,096-byte line buffer read with a limit of 4,095 bytes including the terminator.
    static constexpr std::size_t kMaxPieceLength = 4094;

    INIParser() = default;
    INIParser(const INIParser&) = delete;
    INIParser& operator=(const INIParser&) = delete;

    // Reads the file at `path` (file-system bytes) into this reader and returns a status. Parsing stops at
    // the first failing line; what came before it stays. A second file adds to what is there: its lines
    // before its first section go to the section that was current at the end of the first file.
    int32_t parse(const std::string& path);

    // One trimmed line (as parse() hands it on): comment, section or assignment by its first byte. The
    // line ends at its first zero byte, as in the C reader.
    int32_t parseLine(std::string_view line);
    // "[name]..." : a new, empty section replacing any of the same upper-cased name; it becomes current.
    int32_t parseSection(std::string_view line);
    // "key=value" into the current section. A key or value that is not GB 18030 skips the line (status 0).
    int32_t parseAssignment(std::string_view line);

    static std::string_view ltrim(std::string_view text);
    static std::string_view rtrim(std::string_view text);
    // rtrim() then ltrim().
    static std::string_view trim(std::string_view text);

    // Null when no section has that name (compared upper-cased).
    std::shared_ptr<INISection> getSection(std::string_view name) const;
    std::optional<std::string> get(std::string_view key, std::string_view section) const;
    bool exists(std::string_view key, std::string_view section) const;
    // The leading decimal integer of the value (leading whitespace skipped, optional sign), clamped to the
    // 32-bit range; 0 when absent or when no digits follow.
    int32_t getInt(std::string_view key, std::string_view section) const;
    // YES when the value starts with "Y", "y", "T", "t" or any digit ("0" included); NO when absent.
    bool getBool(std::string_view key, std::string_view section) const;

    // The case mapping of section names and keys.
    static std::string upperCased(std::string_view text);

private:
    // Upper-cased section name → section.
    std::unordered_map<std::string, std::shared_ptr<INISection>> m_sections;
    std::shared_ptr<INISection> m_csection;
};

}  // namespace kq
