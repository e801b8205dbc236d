#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kq::peers {
class FtpTestServer;
class HttpTestServer;
}  // namespace kq::peers

namespace kq::localmarket {

// The local broker's voucher receiver: a small FTP server on loopback that stores the deposit vouchers the
// notice forms send into the data root's "vouchers" folder, under one account whose password is made anew
// for every run. The HTTP API also serves the bank-information picture one broker's notice form opens.
class VoucherReceiver {
public:
    static constexpr const char* kUser = "voucher";
    static constexpr const char* kBankInfoPath = "/qel_mac/ZVQ/info/bankinfo.jpg";

    explicit VoucherReceiver(std::filesystem::path folder);
    ~VoucherReceiver();

    bool start(std::string* error);
    void stop();
    uint16_t port() const;
    const std::filesystem::path& folder() const { return m_folder; }
    const std::string& password() const { return m_password; }
    // "name=value" lines for a starter: the port, the account and the password as its encrypted field text
    // (the form the terminal's settings keep it in).
    std::string readyText() const;

    static void addRoutes(peers::HttpTestServer& server);
    // A small picture of the bank information, as PNG bytes.
    static std::string bankInfoPicture();

private:
    std::filesystem::path m_folder;
    std::string m_password;
    std::unique_ptr<peers::FtpTestServer> m_server;
};

}  // namespace kq::localmarket
