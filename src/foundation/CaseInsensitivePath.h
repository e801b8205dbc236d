#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kq {

// Where a path named by the market-data server lies under a local folder. The server names files in
// Windows form ("Data\Base\SHBaseInfo.dat.Zip") and in another letter case than the local tree
// ("Data/base"), so every component that exists is matched without regard to case (an exact match wins);
// the rest is kept as written. Requests, replies and unpacked archives all resolve through here, so that one
// file never has two local names.
//
// The name comes from outside: nothing is answered for an empty, absolute or drive-qualified name, for a
// ".." component, or when the resolved place, once symbolic links are followed, is not inside the folder.
class CaseInsensitivePath {
public:
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                        std::string_view relativeName);
    // Whether `path`, with its links followed as far as it exists, lies inside `folder` (or is it).
    static bool isInside(const std::filesystem::path& folder, const std::filesystem::path& path);
};

}  // namespace kq
