#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/core/TradeLowerTabs.h"
#include "features/trade/funds/core/FundsSession.h"
#include "platform/Bytes.h"

namespace kq {

class BaseRes;
class KQBankAccount;
class KQBankTransferReq;
class KQCashIOReq;
class KQCurrencyReq;
class KQQueryBankAccountReq;
class KQQueryCashInReq;
class KQQueryCashOutReq;
class KQQueryHisTransferReq;
class KQStockIOReq;

// The requests of the funds screens and notice forms, filled from what the screen holds, and the checks made
// before one is sent. Every builder stamps the request with the link's message number and raises the
// link's counter. Qt-free.
class FundsRequests {
public:
    FundsRequests() = delete;

    // A reply is taken only when it answers this request (its message number read as an integer) and, where
    // the request keeps it, the broker is still the current one.
    static bool accepts(int32_t requestMsgnum, const BaseRes& reply);
    static bool sameBroker(const std::optional<std::string>& requestOrg, std::string_view currentOrg);

    // --- lists ---
    static std::shared_ptr<KQStockIOReq> stockIO(const FundsSession::Ready& ready, std::string begin,
                                                 std::string end);
    static std::shared_ptr<KQCashIOReq> cashIO(const FundsSession::Ready& ready, std::string begin,
                                               std::string end);
    static std::shared_ptr<KQQueryHisTransferReq> hisTransfer(const FundsSession::Ready& ready,
                                                              std::string begin, std::string end);
    static std::shared_ptr<KQCurrencyReq> currency(const FundsSession::Ready& ready);
    // `business` "1"/"2"; `type` as the form names it ("FUND_IN", "Deposit", ...; empty for none).
    static std::shared_ptr<KQQueryBankAccountReq> bankList(const FundsSession::Ready& ready,
                                                           std::string business, std::string type);

    // --- the bank-transfer form ---
    enum class Way { Cheque, Cash, Transfer };
    struct TransferForm {
        bool deposit = true;
        Way way = Way::Cheque;
        std::string currencyCode;
        std::string amount;
        std::string remark;
        std::string chequeNo;
        std::string payee;
        std::string chequeDateField;  // "yyyyMMdd"
        std::string cnName;
        std::string enName;
        std::string accountNumber;  // the account number field
        std::string available;      // the available amount field
        std::shared_ptr<KQBankAccount> account;
        Bytes picture;  // what the form keeps (re-encoded when large)
        std::string pictureName;
    };
    static constexpr std::string_view kTransferMissing = "您有必填项未填写";
    static constexpr std::string_view kTransferOverAvailable = "取款金额大于可取金额，无法取款";
    // The first problem of the form before a transfer: a missing field or a withdrawal above the available
    // amount (an equal one passes; "--" reads as 0).
    static std::optional<std::string_view> transferProblem(const TransferForm& form);
    static std::shared_ptr<KQBankTransferReq> bankTransfer(const FundsSession::Ready& ready,
                                                           const TransferForm& form);

    // --- the notice forms ---
    using NoticeForm = TradeLowerTabs::NoticeForm;
    struct Notice {
        std::string amount;  // as typed
        std::string currencyCode;
        std::string year, month, day, hour, minute;
        std::string remark;
        std::string chequeNo;
        std::string methodTitle;  // the deposit method pop-up's title (Chinese)
        std::string bankcode;     // ZVQ
        int accessType = 1;
        std::shared_ptr<KQBankAccount> account;
        Bytes picture;          // the file's own bytes
        std::string fileType;   // the extension as picked
        bool uploaded = false;  // the pre-upload finished (or, where it counts, a good pick)
    };
    // Toasts shown exactly as written.
    static constexpr std::string_view kMissing = "请补充必填项";
    static constexpr std::string_view kNotUploaded = "请确认凭证已上传";
    static constexpr std::string_view kKJQBadDeposit = "您输入的金额不正确，请重新输入！";
    static constexpr std::string_view kKJQNoVoucher = "客戶必須上載存款憑證/收據";
    static constexpr std::string_view kKJQBadAmount = "金额填写不正确";
    static constexpr std::string_view kKJQZero = "金额不能为0";
    static std::optional<std::string_view> depositProblem(NoticeForm form, const Notice& notice);
    static std::optional<std::string_view> withdrawProblem(NoticeForm form, const Notice& notice);
    static std::shared_ptr<KQQueryCashInReq> cashIn(NoticeForm form, const FundsSession::Ready& ready,
                                                    const Notice& notice);
    static std::shared_ptr<KQQueryCashOutReq> cashOut(NoticeForm form, const FundsSession::Ready& ready,
                                                      const Notice& notice);
};

}  // namespace kq
