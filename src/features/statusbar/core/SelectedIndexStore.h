#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The user's chosen status-bar indices: a keyed archive of the ordered code list in the portfolio cache
// folder, named after the user id followed by "SelectedIndexCodes", written atomically. Without a user id
// nothing is read or written.
class SelectedIndexStore {
public:
    static constexpr std::string_view kFileSuffix = "SelectedIndexCodes";

    // `folder` empty: the portfolio cache folder. None for a missing or empty user id, or one that is no
    // plain file name.
    static std::optional<std::filesystem::path> pathForCache(const std::optional<std::string>& uapid,
                                                             const std::filesystem::path& folder = {});

    explicit SelectedIndexStore(std::optional<std::filesystem::path> path) : m_path(std::move(path)) {}

    // The stored list, or none when there is no path, no file, a file of another kind, or no code in it. A
    // file edited by hand keeps its first three non-empty codes.
    std::optional<std::vector<std::string>> readCacheData() const;
    // The stored list, else the defaults.
    std::vector<std::string> selectedOrDefault() const;
    // Writes the list (at least one code) atomically; false without a path, for an empty list or on failure.
    bool save(const std::vector<std::string>& codes) const;

    const std::optional<std::filesystem::path>& path() const { return m_path; }

private:
    std::optional<std::filesystem::path> m_path;
};

}  // namespace kq
