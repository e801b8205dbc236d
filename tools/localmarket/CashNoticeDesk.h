#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "peers/TradeXml.h"

namespace kq::peers {
class FtpTestServer;
}

namespace kq::localmarket {

// The local broker's side of the deposit and withdrawal notice forms (the Ayers family and broker QVB): the
// bank-account list a notice form asks for (type "Deposit" or "Withdraw" in "extra") holds the client's
// accounts of both kinds, trade_type "1" for deposits and "2" for withdrawals; the notices themselves go to
// the money desk. The notice FTP receiver takes the vouchers and records into the folder "notice-ftp" of the
// data folder, under an account whose password is made afresh at every start (never stored in the
// repository). A notice whose remark reads "refuse" is refused, so that the forms' refusals can be shown.
// Thread-safe.
class CashNoticeDesk {
public:
    using Element = peers::TradeXmlElement;
    static constexpr const char* kFtpUser = "kqnotice";
    static constexpr const char* kRefuseRemark = "refuse";
    static constexpr const char* kRefusedText = "演示券商拒绝了此通知";

    explicit CashNoticeDesk(std::string org);
    ~CashNoticeDesk();

    // The answer to a request of the notice forms; nothing for one the money desk answers. A session logged
    // in in English gets the banks' English names.
    std::optional<Element> answer(const Element& request, bool english = false) const;

    // Starts the FTP receiver on loopback (`port` 0: a free one) writing into `folder`.
    bool startFtp(const std::string& folder, uint16_t port, std::string* error);
    void stopFtp();
    uint16_t ftpPort() const;
    const std::string& ftpPassword() const { return m_ftpPassword; }
    std::string ftpFolder() const;
    // Lines for the ready file: the receiver's port, account name, folder and the file holding its password.
    std::string readyText() const;

private:
    std::string m_org;
    std::string m_ftpPassword;
    std::filesystem::path m_passwordFile;
    std::unique_ptr<peers::FtpTestServer> m_ftp;
};

}  // namespace kq::localmarket
