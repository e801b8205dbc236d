#include "foundation/INISection.h"

namespace kq {

INISection::INISection(std::string name) : m_sname(std::move(name)) {}

void INISection::insert(std::string key, std::optional<std::string> value) {
    if (key.empty()) {
        // The counter moves even when the value is then dropped, so names are never reused in a section.
        key = std::string(kUnnamedKeyPrefix) + std::to_string(m_unnamed);
        ++m_unnamed;
    }
    if (!value) {
        return;
    }
    m_assignments[key] = std::move(*value);
    m_orderedKeys.push_back(std::move(key));
}

std::optional<std::string> INISection::retrieve(std::string_view key) const {
    const auto it = m_assignments.find(std::string(key));
    if (it == m_assignments.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace kq
