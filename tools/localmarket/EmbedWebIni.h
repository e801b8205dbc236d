#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kq::localmarket {

// The terminal's embedded-web settings "bin/EmbedWeb.ini": every section the local market publishes, from
// one place. The F10 company pages need the API's address, so the file is written again once it serves.
class EmbedWebIni {
public:
    static constexpr std::string_view kFileName = "bin/EmbedWeb.ini";

    // Without an API address the sections that name pages are left out.
    static std::string text(const std::optional<std::string>& apiBase);
    static bool write(const std::filesystem::path& root, const std::string& apiBase, std::string* error);
};

}  // namespace kq::localmarket
