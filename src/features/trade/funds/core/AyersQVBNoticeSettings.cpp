#include "features/trade/funds/core/AyersQVBNoticeSettings.h"

#include "foundation/INIParser.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <charconv>
#include <system_error>

namespace kq {

std::filesystem::path AyersQVBNoticeSettings::defaultPath() {
    return StandardPaths::configDirectory() / StandardPaths::applicationId() / kFileName;
}

AyersQVBNoticeSettings AyersQVBNoticeSettings::forOrg(std::string_view org,
                                                      const std::filesystem::path& path) {
    AyersQVBNoticeSettings settings;
    std::error_code ec;
    if (org.empty() || !std::filesystem::exists(path, ec)) {
        return settings;
    }
    INIParser parser;
    if (parser.parse(path.string()) != INIParser::kStatusOK) {
        KQ_LOG_WARN("the notice settings {} are not readable", path.string());
        return settings;
    }
    const auto read = [&](std::string_view key) { return parser.get(key, org).value_or(std::string()); };
    settings.ftp.host = read("ftpHost");
    settings.ftp.user = read("ftpUser");
    settings.ftp.password = read("ftpPassword");
    settings.ftp.caFile = read("ftpCaFile");
    const std::string tls = read("ftpRequireTls");
    settings.ftp.requireTls = tls == "1" || tls == "true" || tls == "yes";
    const std::string port = read("ftpPort");
    uint16_t value = 0;
    if (!port.empty()) {
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error == std::errc() && end == port.data() + port.size() && value != 0) {
            settings.ftp.port = value;
        } else {
            KQ_LOG_WARN("the notice FTP port of {} is not a port: {}", org, port);
        }
    }
    settings.servicePhone = read("phone");
    settings.serviceEmail = read("email");
    return settings;
}

}  // namespace kq
