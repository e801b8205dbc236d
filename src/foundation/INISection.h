#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

// One "[name]" block of an INI file: its key/value assignments, keyed by the upper-cased key, and the keys
// in the order of their lines. Filled by INIParser; read-only (and so safe to read from any thread) after.
class INISection {
public:
    using Assignments = std::unordered_map<std::string, std::string>;

    // Keys written without a name are stored as this pattern with the section's running counter.
    static constexpr std::string_view kUnnamedKeyPrefix = "UNNAMED_KEY";

    explicit INISection(std::string name);

    // Stores one assignment. An empty key becomes UNNAMED_KEY<n> (n counting from 0 per section); an absent
    // value stores nothing. A repeated key replaces the earlier value and is listed again in allKeys().
    void insert(std::string key, std::optional<std::string> value);
    // The value under exactly `key`: callers pass the upper-cased key (INIParser::get does this for them).
    std::optional<std::string> retrieve(std::string_view key) const;

    const Assignments& assignments() const { return m_assignments; }
    void setAssignments(Assignments assignments) { m_assignments = std::move(assignments); }
    // In file order, repeats included.
    const std::vector<std::string>& allKeys() const { return m_orderedKeys; }
    // As written between the brackets, not upper-cased.
    const std::string& sname() const { return m_sname; }
    int32_t unnamed() const { return m_unnamed; }

private:
    Assignments m_assignments;
    std::string m_sname;
    int32_t m_unnamed = 0;
    std::vector<std::string> m_orderedKeys;
};

}  // namespace kq
