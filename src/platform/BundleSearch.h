#pragma once

#include <filesystem>
#include <optional>

namespace kq {

// The resources folder that goes with a program in `executableDir`: `<dir>/../share/kqterminal` for an
// installed one (`cmake --install`), else `<dir>/resources` or `<dir>/../resources` beside it; nothing when
// none is there (Bundle then falls back to the source tree's folder compiled in). Defined with Bundle, whose
// header most files include: this one only the few that search.
std::optional<std::filesystem::path> bundleResourcesBeside(const std::filesystem::path& executableDir);

}  // namespace kq
