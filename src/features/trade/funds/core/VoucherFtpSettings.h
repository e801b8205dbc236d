#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FtpUploader.h"

namespace kq {

// Where vouchers go by FTP: one endpoint for the default notice form (after an accepted deposit notice),
// another for the pre-upload of the QJV, WJX and ZVQ forms; and the base address of the configuration
// server that serves the ZVQ bank-information picture. They are settings of the terminal: the settings file
// "HttpApi.ini" of its configuration folder may name them ([voucherFtp] and [voucherPreUpload]: host, port,
// user, password, the password only as its encrypted field text; [config] host). A password is a secret: it
// is kept in memory only, never logged or shown. Thread-safe.
class VoucherFtpSettings {
public:
    enum class Kind { Default, PreUpload };
    static constexpr std::string_view kFileName = "HttpApi.ini";
    static constexpr uint16_t kDefaultPort = 21;
    static constexpr std::string_view kBankInfoPath = "/qel_mac/ZVQ/info/bankinfo.jpg";

    static std::optional<FtpServer> server(Kind kind);
    static void setServer(Kind kind, std::optional<FtpServer> server);
    // "https://host[:port]" of the configuration server; empty when none is set.
    static std::string configServer();
    static void setConfigServer(std::string base);
    static std::string bankInfoUrl();

    static std::filesystem::path defaultPath();
    // Takes what the file names; a missing file changes nothing.
    static void read(const std::filesystem::path& path);
    // The FTP account of a section, or nothing when its host, user or password is missing.
    static std::optional<FtpServer> serverOfSection(const std::filesystem::path& path,
                                                    std::string_view section);
};

}  // namespace kq
