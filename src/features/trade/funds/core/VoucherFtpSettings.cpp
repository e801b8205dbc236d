#include "features/trade/funds/core/VoucherFtpSettings.h"

#include "foundation/INIParser.h"
#include "foundation/SecurityUtil.h"
#include "platform/StandardPaths.h"

#include <cstdlib>

namespace kq {

namespace {

struct Settings {
    std::mutex mutex;
    std::optional<FtpServer> defaultServer;    // guarded by mutex
    std::optional<FtpServer> preUploadServer;  // guarded by mutex
    std::string configServer;                  // guarded by mutex
};

Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace

std::optional<FtpServer> VoucherFtpSettings::server(Kind kind) {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    return kind == Kind::Default ? s.defaultServer : s.preUploadServer;
}

void VoucherFtpSettings::setServer(Kind kind, std::optional<FtpServer> server) {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    (kind == Kind::Default ? s.defaultServer : s.preUploadServer) = std::move(server);
}

std::string VoucherFtpSettings::configServer() {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    return s.configServer;
}

void VoucherFtpSettings::setConfigServer(std::string base) {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    s.configServer = std::move(base);
}

std::string VoucherFtpSettings::bankInfoUrl() {
    const std::string base = configServer();
    return base.empty() ? std::string() : base + std::string(kBankInfoPath);
}

std::filesystem::path VoucherFtpSettings::defaultPath() {
    return StandardPaths::configDirectory() / StandardPaths::applicationId() / kFileName;
}

std::optional<FtpServer> VoucherFtpSettings::serverOfSection(const std::filesystem::path& path,
                                                             std::string_view section) {
    INIParser parser;
    if (parser.parse(path.string()) != INIParser::kStatusOK) {
        return std::nullopt;
    }
    FtpServer server;
    server.host = parser.get("host", section).value_or("");
    server.user = parser.get("user", section).value_or("");
    server.caFile = parser.get("caFile", "api").value_or("");
    const auto password = SecurityUtil::decryptAESData(parser.get("password", section));
    const long port = std::strtol(parser.get("port", section).value_or("21").c_str(), nullptr, 10);
    if (server.host.empty() || server.user.empty() || !password || port <= 0 || port > 65535) {
        return std::nullopt;
    }
    server.password = *password;
    server.port = static_cast<uint16_t>(port);
    return server;
}

void VoucherFtpSettings::read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;
    }
    if (auto server = serverOfSection(path, "voucherFtp")) {
        setServer(Kind::Default, std::move(server));
    }
    if (auto server = serverOfSection(path, "voucherPreUpload")) {
        setServer(Kind::PreUpload, std::move(server));
    }
    INIParser parser;
    if (parser.parse(path.string()) == INIParser::kStatusOK) {
        if (const auto host = parser.get("host", "config"); host && !host->empty()) {
            setConfigServer("https://" + *host);
        }
    }
}

}  // namespace kq
