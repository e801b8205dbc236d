/*
 * Finds the file a relative name refers to when its letter case may differ from the disk. The name
 * is split and screened first, then each component is matched against the folder reached so far,
 * and the finished path is checked to lie within the starting folder. A component with no match is
 * kept as written, so a returned path need not exist.
 */
#include "foundation/CaseInsensitivePath.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

// The sizes are compared first because std::equal takes its length from the first range alone. The
// unsigned cast is needed since tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The components of a server name, either separator; nothing when one may not be used.
std::optional<std::vector<std::string>> componentsOf(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        (name.size() >= 2 && name[1] == ':')) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::string part;
    const auto flush = [&]() -> bool {
        // Any parent step rejects the whole name, even one like "a/../b" that would stay inside.
        // Empty and "." components are dropped, so "Img//./a.PNG" yields "Img" and "a.PNG".
        if (part == "..") {
            return false;
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (const char c : name) {
        if (c == '\0') {
            return std::nullopt;
        }
        if (c == '/' || c == '\\') {
            if (!flush()) {
                return std::nullopt;
            }
        } else {
            part.push_back(c);
        }
    }
    // The last component has no separator after it, so it is flushed here; a name such as "./"
    // leaves no components and is refused.
    if (!flush() || parts.empty()) {
        return std::nullopt;
    }
    return parts;
}

// The entry of `folder` named `part` in any case: the exact name when it exists, else the first match in
// name order (so the answer does not depend on the directory's order), else `part` itself.
std::string matchIn(const fs::path& folder, const std::string& part) {
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link still counts as an exact
    // match.
    if (fs::symlink_status(folder / part, error).type() != fs::file_type::not_found && !error) {
        return part;
    }
    std::vector<std::string> matches;
    // A folder that cannot be opened ends the loop at once, and the component is returned
    // unchanged.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (equalsIgnoringCase(entry, part)) {
            matches.push_back(entry);
        }
    }
    if (matches.empty()) {
        return part;
    }
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<fs::path> CaseInsensitivePath::resolve(const fs::path& folder, std::string_view relativeName) {
    const auto parts = componentsOf(relativeName);
    if (!parts) {
        return std::nullopt;
    }
    fs::path path = folder;
    for (const auto& part : *parts) {
        path /= matchIn(path, part);
    }
    // Runs after matching because a component found on disk may be a link that leads out of the
    // folder.
    if (!isInside(folder, path)) {
        return std::nullopt;
    }
    return path;
}

bool CaseInsensitivePath::isInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    // Resolving both sides makes links and relative forms comparable, and the weak form accepts a
    // path whose tail does not exist yet.
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    const fs::path target = fs::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    auto b = base.begin();
    auto t = target.begin();
    // Comparing whole components keeps "/data/img2" from passing as inside "/data/img", which a
    // text prefix test would allow. The folder itself counts as inside.
    for (; b != base.end(); ++b, ++t) {
        if (b->empty() && std::next(b) == base.end()) {
            break;  // a trailing separator
        }
        if (t == target.end() || *b != *t) {
            return false;
        }
    }
    return true;
}

}  // namespace kq
