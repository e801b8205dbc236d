#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/BrokerBook.h"
#include "localmarket/BrokerSettings.h"
#include "peers/TradeXml.h"
#include "platform/Bytes.h"

namespace kq::localmarket {

// The local broker's money desk: sub-accounts, IPO subscriptions, deposit and withdrawal notices, stock and
// cash movements, registered bank accounts, bank transfers and their history, password reset and device
// unbinding. Five Hong Kong securities of the universe are on offer as IPOs with quantity and financing
// tiers: one with financing, one for cash only, one not open online (eipo "N"), one whose applications the
// broker refuses and one past its cut-off, which only an organisation whose list keeps closed offers lists;
// each runs on the IPO centre's calendar of its issue. An application
// holds its cash in the book until it is withdrawn and waits for approval meanwhile, modified or not; the
// applications are kept in a file beside the book, so the cash the book holds for them is theirs again after
// a restart. Notices and transfers become pending cash movements; vouchers are checked (Base64, declared
// length) and kept for inspection. Thread-safe.
class BrokerFundsDesk {
public:
    using Element = peers::TradeXmlElement;

    // The identity-document number the forgotten-password forms prove the demo accounts with; a reset so
    // proved sets the broker's starting password again.
    static constexpr const char* kDemoIdNumber = "A1234563";
    static constexpr size_t kKeptVouchers = 8;

    struct Answer {
        Element document;
        bool cashChanged = false;  // the account's cash should be pushed
    };
    struct Voucher {
        std::string root;  // the request that carried it
        std::string account;
        Bytes bytes;
    };
    enum class OfferKind { Financed, CashOnly, NotOnline, PastCutOff, Refused };
    static constexpr const char* kRefusalText = "认购额度已满，暂停接受申请";
    static constexpr const char* kRefusalTextInEnglish =
        "The offer is fully subscribed and takes no more applications";
    struct Offer {
        OfferKind kind = OfferKind::Financed;
        size_t issue = 0;                     // of IpoNewIssues
        SecurityUniverse::Security security;  // not listed yet: no security of the universe
        std::string stockCode;
        std::string eiponum;
        int64_t lot = 1;
        int64_t price = 0;                               // units of 1/10000
        std::vector<std::pair<int64_t, int64_t>> tiers;  // quantity → amount payable
    };

    BrokerFundsDesk(BrokerBook& book, const BrokerSettings& settings);

    // Keeps the IPO applications in `file`: what an earlier run left there is read back, and every change is
    // written before its request is answered. A file that cannot be read is left alone and refused with
    // `error`.
    bool keepIn(std::filesystem::path file, std::string* error);

    // Requests of a logged-in account; nothing for a root this desk does not answer.
    // `english`: the session logged in with the language "ENG", whose names are answered in English.
    std::optional<Answer> answer(const std::string& account, const Element& request, bool english = false);
    // The password reset and the device unbinding, which come before a login is complete.
    std::optional<Element> answerBeforeLogin(const Element& request);
    // Told each password a reset sets (on the link's thread). Set before the link starts.
    using PasswordReset = std::function<void(const std::string& account, const std::string& fresh)>;
    void setPasswordReset(PasswordReset reset) { m_passwordReset = std::move(reset); }

    const std::vector<Offer>& offers() const { return m_offers; }
    // The local API's address, for the links of the offer rows; asked when a list is answered, as the API's
    // port is known only once it listens.
    void setPagesBase(std::function<std::string()> base);
    // The last IPO request of `root` received ("ipo_apply", "ipo_update", ...), as it came.
    std::optional<Element> lastIpoRequest(const std::string& root) const;
    // The cash the account's open applications hold in `currency`.
    int64_t ipoHeld(const std::string& account, const std::string& currency) const;
    // The last vouchers received, oldest first.
    std::vector<Voucher> vouchers() const;

private:
    struct Application {
        std::string orderId;
        std::string account;
        size_t offer = 0;
        int64_t quantity = 0;
        int64_t amount = 0;
        int64_t loan = 0;
        std::string loanType;
        std::string loanRatio;
        int64_t fee = 0;  // the handling fee, held with the cash part until the offer's result
        bool cancelled = false;
        std::string date;  // yyyy/MM/dd
        std::string time;
    };
    struct Movement {
        std::string serial;
        std::string account;
        std::string type;  // "1" deposit, "2" withdrawal
        std::string name;
        int64_t amount = 0;
        std::string currency;
        std::string remark;
        std::string date;
        std::string time;
    };
    struct Transfer {
        Movement movement;
        std::string bankId;
        std::string bankName;
        std::string bankUserId;
        std::string method;
    };

    Element subAccounts(const std::string& account) const;
    // Offers and details as the account's organisation sends them.
    Element ipoList(const std::string& org) const;
    Element ipoDetail(const Element& request, const std::string& org, bool english) const;
    Answer apply(const std::string& account, const Element& request, bool english);
    Answer update(const std::string& account, const Element& request, bool english);
    Answer withdraw(const std::string& account, const Element& request, bool english);
    Element applications(const std::string& account, const Element& request);
    Element notice(const std::string& account, const Element& request, bool deposit, bool english);
    Element bankTransfer(const std::string& account, const Element& request, bool english);
    Element bankAccounts(const std::string& account, bool english) const;
    Element transferHistory(const std::string& account, const Element& request, bool english) const;
    Element stockMovements(const std::string& account, const Element& request) const;
    Element cashMovements(const std::string& account, const Element& request) const;
    Element resetPassword(const Element& request);
    Element unbind(const Element& request) const;

    const Offer* offerOf(const std::string& stockCode) const;
    Element ipoRow(const Offer& offer, const std::string& today, const std::string& now,
                   const std::string& org) const;
    // Why the broker takes no application for the offer; nothing when it does.
    static std::optional<BrokerWords> refusalOf(const Offer& offer);
    std::optional<int64_t> tierAmount(const Offer& offer, const std::string& quantity) const;
    // The voucher's bytes: bare Base64 or a data URL; nothing when it is not Base64.
    static std::optional<Bytes> voucherBytes(const std::string& text);
    void keepVoucher(std::string root, std::string account, Bytes bytes);  // under m_mutex
    // Writes the applications to the file they are kept in, if any; under m_mutex.
    void saveApplicationsLocked() const;
    Movement movement(const std::string& account, std::string type, int64_t amount, std::string currency,
                      std::string remark);  // under m_mutex

    BrokerBook& m_book;
    const BrokerSettings& m_settings;
    std::vector<Offer> m_offers;  // set at construction, then read only

    mutable std::mutex m_mutex;
    std::vector<Application> m_applications;  // guarded by m_mutex
    std::vector<Movement> m_movements;        // guarded by m_mutex
    std::vector<Transfer> m_transfers;        // guarded by m_mutex
    std::vector<Voucher> m_vouchers;          // guarded by m_mutex
    std::map<std::string, Element> m_lastIpoRequests;  // guarded by m_mutex
    std::function<std::string()> m_pagesBase;          // guarded by m_mutex
    PasswordReset m_passwordReset;
    uint64_t m_nextApplication = 70000001;    // guarded by m_mutex
    std::optional<std::filesystem::path> m_applicationsFile;  // guarded by m_mutex
    uint64_t m_nextSerial = 90000001;         // guarded by m_mutex
};

}  // namespace kq::localmarket
