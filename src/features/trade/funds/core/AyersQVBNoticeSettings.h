#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FtpUploader.h"

namespace kq {

// What a broker's edition supplies to its deposit and withdrawal notice form: the notice FTP account and the
// customer-service telephone and e-mail the instructions and success messages name. Read from the settings
// file "CashNotice.ini" in the application's configuration folder (written by the edition's installer, or by
// scripts/run.sh for the local broker), one section per organisation code:
//
//   [XKQ]
//   ftpHost=files.example.com   ftpPort=21   ftpUser=...   ftpPassword=...   ftpRequireTls=1   ftpCaFile=
//   phone=...   email=...
//
// The password is a secret: it is kept in memory only for the upload and never logged or shown.
struct AyersQVBNoticeSettings {
    static constexpr const char* kFileName = "CashNotice.ini";

    FtpServer ftp;
    std::string servicePhone;
    std::string serviceEmail;

    bool hasFtpAccount() const { return !ftp.host.empty() && !ftp.user.empty(); }

    static std::filesystem::path defaultPath();
    // The organisation's section; empty settings when the file or the section is missing.
    static AyersQVBNoticeSettings forOrg(std::string_view org,
                                         const std::filesystem::path& path = defaultPath());
};

}  // namespace kq
