/*
 * Answers requests of the cash notice forms and runs the FTP receiver that goes with them.
 * answer() works from a fixed bank table and `m_org`, and gives nothing for requests it leaves to
 * others. The receiver is separate: startFtp() makes a password, writes it to a file and starts
 * the server. Until the receiver has been created, the port is 0 and the folder and ready text are
 * empty.
 */
#include "localmarket/CashNoticeDesk.h"

#include "localmarket/BrokerDocuments.h"
#include "peers/FtpTestServer.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"

#include <array>

namespace kq::localmarket {

namespace {

using Element = peers::TradeXmlElement;

struct NoticeBank {
    const char* userId;
    const char* id;
    const char* name;
    const char* currency;
    const char* tradeType;
    const char* nameEn;  // for a session logged in in English
};

// Two accounts the client pays in from and two the client is paid out to; one bank holds one of each.
constexpr std::array<NoticeBank, 4> kNoticeBanks{{
    {"1201-88001", "012", "中国银行(香港)", "HKD", "1", "Bank of China (Hong Kong)"},
    {"0244-77102", "024", "恒生银行", "HKD", "1", "Hang Seng Bank"},
    {"1201-88009", "012", "中国银行(香港)", "HKD", "2", "Bank of China (Hong Kong)"},
    {"3301-55120", "004", "汇丰银行", "USD", "2", "HSBC"},
}};

// A missing "extra" or type comes back as empty text, which answer() treats like an unknown type.
std::string extraType(const Element& request) {
    const auto* extra = request.child("extra");
    return extra ? extra->attribute("type").value_or("") : std::string();
}

}  // namespace

CashNoticeDesk::CashNoticeDesk(std::string org) : m_org(std::move(org)) {}

// The header only declares FtpTestServer, so the destructor has to be defined here, where
// unique_ptr can see the whole type.
CashNoticeDesk::~CashNoticeDesk() {
    stopFtp();
}

std::optional<CashNoticeDesk::Element> CashNoticeDesk::answer(const Element& request, bool english) const {
    const std::string& root = request.name;
    if (root == "query_bank_account") {
        const std::string type = extraType(request);
        if (type != "Deposit" && type != "Withdraw") return std::nullopt;
        Element records{"records"};
        // All four rows go out for either type; trade_type tells the two kinds apart.
        for (const NoticeBank& bank : kNoticeBanks) {
            records.add(Element{"row",
                                {{"bank_user_id", bank.userId},
                                 {"bank_id", bank.id},
                                 // The terminal in English shows this name, there being no "big5" one.
                                 {"bank_name", english ? bank.nameEn : bank.name},
                                 {"bank_namegb", bank.name},
                                 {"ccy", bank.currency},
                                 {"trade_type", bank.tradeType},
                                 {"company_code", m_org}}});
        }
        Element document = brokerReply(request, "1", "");
        document.add(std::move(records));
        return document;
    }
    // The remark has to equal kRefuseRemark exactly; other notices fall through to the empty
    // result.
    if ((root == "cash_in" || root == "cash_out") && request.childText("remark") == kRefuseRemark) {
        return brokerReply(request, "0", kRefusedText);
    }
    return std::nullopt;
}

bool CashNoticeDesk::startFtp(const std::string& folder, uint16_t port, std::string* error) {
    // Eight random bytes become a password of sixteen hex digits.
    const auto secret = Crypto::randomBytes(8);
    if (!secret) {
        if (error) *error = "no random bytes for the notice FTP password";
        return false;
    }
    m_ftpPassword = Crypto::toHex(*secret);
    // The password goes to a file of its own (owner-only) for scripts/run.sh, never to the ready text, which
    // the server also prints.
    m_passwordFile = std::filesystem::path(folder).parent_path() / "notice-ftp.password";
    Error failure;
    // The file is written before the server is created, so a failed write starts no receiver whose
    // password the script couldn't read.
    if (!AtomicFile::write(m_passwordFile, asBytes(m_ftpPassword), &failure)) {
        if (error) *error = "cannot write " + m_passwordFile.string() + ": " + failure.description;
        return false;
    }
    peers::FtpTestServer::Options options;
    options.folder = folder;
    options.user = kFtpUser;
    options.password = m_ftpPassword;
    m_ftp = std::make_unique<peers::FtpTestServer>(options);
    return m_ftp->start(port, error);
}

void CashNoticeDesk::stopFtp() {
    if (m_ftp) m_ftp->stop();
}

uint16_t CashNoticeDesk::ftpPort() const {
    return m_ftp ? m_ftp->port() : 0;
}

std::string CashNoticeDesk::ftpFolder() const {
    return m_ftp ? m_ftp->folder().string() : std::string();
}

std::string CashNoticeDesk::readyText() const {
    if (!m_ftp) return {};
    return "KQ_LOCALMARKET_NOTICE_FTP_PORT=" + std::to_string(ftpPort()) + "\n" +
           "KQ_LOCALMARKET_NOTICE_FTP_USER=" + kFtpUser + "\n" +
           "KQ_LOCALMARKET_NOTICE_FTP_PASSWORD_FILE=" + m_passwordFile.string() + "\n" +
           "KQ_LOCALMARKET_NOTICE_FTP_FOLDER=" + ftpFolder() + "\n";
}

}  // namespace kq::localmarket
