#include "features/trade/funds/core/FundsRequests.h"

#include "features/trade/funds/core/FundsRules.h"
#include "foundation/SecurityUtil.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/BaseRes.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQStockIOReq.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

namespace {

// Account fields of every request of the funds screens; the session numbers each as it sends it.
template <typename Request>
std::shared_ptr<Request> stamped(const FundsSession::Ready& ready) {
    auto request = std::make_shared<Request>();
    request->setAe(ready.account->Ae_account());
    request->setUser_id(ready.account->Tradeaccount());
    request->setPassword(ready.account->Tradepassword());
    return request;
}

template <typename Request>
std::shared_ptr<Request> ranged(const FundsSession::Ready& ready, std::string begin, std::string end) {
    auto request = stamped<Request>(ready);
    request->setCurrcompany(ready.org);
    request->setBegin_date(FundsRules::Gettime(begin));
    request->setEnd_date(FundsRules::Gettime(end));
    return request;
}

std::string textOf(const std::optional<std::string>& text) {
    return text.value_or("");
}

std::string field(const std::shared_ptr<KQBankAccount>& account,
                  const std::optional<std::string>& (KQBankAccount::*getter)() const) {
    return account ? textOf(((*account).*getter)()) : std::string();
}

}  // namespace

bool FundsRequests::accepts(int32_t requestMsgnum, const BaseRes& reply) {
    return reply.msgnum() && FundsRules::leadingInteger(*reply.msgnum()) == requestMsgnum;
}

bool FundsRequests::sameBroker(const std::optional<std::string>& requestOrg, std::string_view currentOrg) {
    return requestOrg && !currentOrg.empty() && *requestOrg == currentOrg;
}

std::shared_ptr<KQStockIOReq> FundsRequests::stockIO(const FundsSession::Ready& ready, std::string begin,
                                                     std::string end) {
    return ranged<KQStockIOReq>(ready, std::move(begin), std::move(end));
}

std::shared_ptr<KQCashIOReq> FundsRequests::cashIO(const FundsSession::Ready& ready, std::string begin,
                                                   std::string end) {
    return ranged<KQCashIOReq>(ready, std::move(begin), std::move(end));
}

std::shared_ptr<KQQueryHisTransferReq> FundsRequests::hisTransfer(const FundsSession::Ready& ready,
                                                                  std::string begin, std::string end) {
    return ranged<KQQueryHisTransferReq>(ready, std::move(begin), std::move(end));
}

std::shared_ptr<KQCurrencyReq> FundsRequests::currency(const FundsSession::Ready& ready) {
    auto request = stamped<KQCurrencyReq>(ready);
    request->setCurrcompany(ready.org);
    return request;
}

std::shared_ptr<KQQueryBankAccountReq> FundsRequests::bankList(const FundsSession::Ready& ready,
                                                               std::string business, std::string type) {
    auto request = stamped<KQQueryBankAccountReq>(ready);
    request->setBusiness(std::move(business));
    if (!type.empty()) {
        request->setType(std::move(type));
    }
    request->setCurrcompany(ready.org);
    return request;
}

std::optional<std::string_view> FundsRequests::transferProblem(const TransferForm& form) {
    const bool missing = form.amount.empty() || form.enName.empty() ||
                         (form.way == Way::Cheque && (form.chequeNo.empty() || form.payee.empty())) ||
                         (form.deposit && (form.accountNumber.empty() || form.picture.empty()));
    if (missing) {
        return kTransferMissing;
    }
    if (!form.deposit && FundsRules::leadingDouble(form.amount) > FundsRules::leadingDouble(form.available)) {
        return kTransferOverAvailable;
    }
    return std::nullopt;
}

std::shared_ptr<KQBankTransferReq> FundsRequests::bankTransfer(const FundsSession::Ready& ready,
                                                               const TransferForm& form) {
    auto request = stamped<KQBankTransferReq>(ready);
    request->setCurrcompany(ready.org);
    const std::string bankId = field(form.account, &KQBankAccount::bank_id);
    const std::string bankType = form.way == Way::Cheque ? "0" : form.way == Way::Cash ? "1" : "2";
    request->setBank_id(bankId);
    request->setBank_type(bankType);
    request->setAccess_type(bankType);
    request->setBank_corp(form.account ? bankId + "," + field(form.account, &KQBankAccount::bank_account)
                                       : "");
    request->setCompany_id(field(form.account, &KQBankAccount::company_code));
    request->setBank_user_id(field(form.account, &KQBankAccount::bank_user_id));
    request->setBank_user_pwd(std::string());
    request->setTransfer_type(form.deposit ? "1" : "2");
    request->setCcy_code(form.currencyCode);
    request->setAmount(form.amount);
    request->setRemark(form.remark);
    request->setScan_account(std::string());
    const bool withPicture = form.deposit;
    request->setFile_name(withPicture ? form.pictureName : std::string());
    request->setFile_length(withPicture ? std::to_string(form.picture.size()) : std::string());
    request->setBase64_code(withPicture ? SecurityUtil::encodeBase64Data(form.picture) : std::string());
    request->setFile_path(std::string());
    request->setCheque_no(form.chequeNo);
    request->setPayee(form.payee);
    request->setCheck_effective_date(
        form.way == Way::Cheque ? FundsRules::Gettime(form.chequeDateField).value_or("") : std::string());
    request->setCn_name(form.cnName);
    request->setEn_name(form.enName);
    return request;
}

std::optional<std::string_view> FundsRequests::depositProblem(NoticeForm form, const Notice& notice) {
    const std::string amount = FundsRules::amountWithoutCommas(notice.amount);
    if (form == NoticeForm::KJQ) {
        if (amount.empty()) {
            return kMissing;
        }
        if (FundsRules::leadingInteger(amount) == 0) {
            return kKJQBadDeposit;
        }
        if (notice.picture.empty()) {
            return kKJQNoVoucher;
        }
        return std::nullopt;
    }
    if (amount.empty() || notice.picture.empty() || (form == NoticeForm::ZVQ && notice.chequeNo.empty())) {
        return kMissing;
    }
    const bool preUploads = form == NoticeForm::QJV || form == NoticeForm::WJX || form == NoticeForm::ZVQ;
    if (preUploads && !notice.uploaded) {
        return kNotUploaded;
    }
    return std::nullopt;
}

std::optional<std::string_view> FundsRequests::withdrawProblem(NoticeForm form, const Notice& notice) {
    const std::string amount = FundsRules::amountWithoutCommas(notice.amount);
    if (amount.empty()) {
        return kMissing;
    }
    if (form == NoticeForm::KJQ) {
        if (std::count(amount.begin(), amount.end(), '.') >= 2) {
            return kKJQBadAmount;
        }
        if (FundsRules::leadingDouble(amount) == 0) {
            return kKJQZero;
        }
    }
    return std::nullopt;
}

std::shared_ptr<KQQueryCashInReq> FundsRequests::cashIn(NoticeForm form, const FundsSession::Ready& ready,
                                                        const Notice& notice) {
    auto request = stamped<KQQueryCashInReq>(ready);
    request->setAmount(FundsRules::amountWithoutCommas(notice.amount));
    const std::string date = FundsRules::noticeDate(notice.year, notice.month, notice.day);
    switch (form) {
    case NoticeForm::QJV:
    case NoticeForm::WJX:
        request->setAccess_type("2");
        request->setCcy_code(notice.currencyCode);
        request->setIasia_img_file(fmt::format("data:image/{};base64,{}", notice.fileType,
                                               SecurityUtil::encodeBase64Data(notice.picture)));
        if (form == NoticeForm::QJV) {
            request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
            request->setBank_id(field(notice.account, &KQBankAccount::bank_id));
            request->setDate(date);
        } else {
            request->setBank_acc(field(notice.account, &KQBankAccount::bank_user_id));
        }
        break;
    case NoticeForm::ZVQ:
        request->setTransfer_method(std::to_string(notice.accessType));
        request->setCcy_code(notice.currencyCode);
        request->setRemark(FundsRules::zvqRemark(
            notice.bankcode, FundsRules::transferMethod(notice.methodTitle), notice.year, notice.month,
            notice.day, notice.hour, notice.minute, notice.chequeNo, notice.remark));
        break;
    case NoticeForm::KJQ:
        request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
        request->setBank_id(field(notice.account, &KQBankAccount::bank_id));
        request->setCcy_code(field(notice.account, &KQBankAccount::ccy));
        request->setAccess_type(std::to_string(notice.accessType));
        request->setIasia_img_file(SecurityUtil::encodeBase64Data(notice.picture));
        request->setTransfer_method("1");
        request->setDate(date);
        break;
    default:
        request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
        request->setBank_id(field(notice.account, &KQBankAccount::bank_id));
        request->setAccess_type(std::to_string(notice.accessType));
        request->setCcy_code(notice.currencyCode);
        request->setRemark(notice.remark);
        request->setDate(date);
        break;
    }
    return request;
}

std::shared_ptr<KQQueryCashOutReq> FundsRequests::cashOut(NoticeForm form, const FundsSession::Ready& ready,
                                                          const Notice& notice) {
    auto request = stamped<KQQueryCashOutReq>(ready);
    request->setAmount(FundsRules::amountWithoutCommas(notice.amount));
    switch (form) {
    case NoticeForm::QJV:
    case NoticeForm::WJX:
        request->setAccess_type("2");
        request->setCcy_code(notice.currencyCode);
        request->setRemark(notice.remark);
        // These brokers read the bank's name where the others read its number.
        request->setBank_id(field(notice.account, &KQBankAccount::bank_name));
        request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
        break;
    case NoticeForm::ZVQ:
        request->setCcy_code(notice.currencyCode);
        request->setRemark(notice.remark);
        break;
    case NoticeForm::KJQ:
        request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
        request->setBank_id(field(notice.account, &KQBankAccount::bank_id));
        request->setCcy_code(field(notice.account, &KQBankAccount::ccy));
        request->setAccess_type(std::to_string(notice.accessType));
        break;
    default:
        request->setBank_user_id(field(notice.account, &KQBankAccount::bank_user_id));
        request->setBank_id(field(notice.account, &KQBankAccount::bank_id));
        request->setAccess_type(std::to_string(notice.accessType));
        request->setCcy_code(notice.currencyCode);
        request->setRemark(notice.remark);
        break;
    }
    return request;
}

}  // namespace kq
