/*
 * Fills the trade requests for listing, detailing, applying for, changing and cancelling IPO
 * applications, and judges what comes back. Each builder starts from an IpoSession::Ready, which
 * supplies the login fields and the broker code, then adds what the row or the apply view model
 * holds; some brokers get their own dates, fee or filter. After an exchange, check decides whether
 * the reply belongs to the request, and prompt words the outcome from that verdict. Nothing is
 * kept between calls, so the caller has to carry the request's broker and message number over to
 * check.
 */
#include "features/trade/ipo/core/IpoRequests.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoDateRange.h"
#include "foundation/DecimalUtils.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/BaseRes.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResEIPOQueryList.h"

#include <algorithm>
#include <cstdlib>

namespace kq {

namespace {

// Reads ready.account without a null test, so it needs a Ready for which IpoSession::ready
// returned true. Account and org come from the same Ready, which keeps the login and the broker
// code matched.
template <class Req>
std::shared_ptr<Req> ipoRequest(const IpoSession::Ready& ready) {
    auto request = std::make_shared<Req>();
    request->setAe_id(ready.account->Ae_account());
    request->setUser_id(ready.account->Tradeaccount());
    request->setPassword(ready.account->Tradepassword());
    request->setCurrcompany(ready.org);
    return request;
}

// "2024-01-05" becomes "2024/01/05"; text that has slashes already, or is empty, passes unchanged.
std::string dashesToSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '-', '/');
    return text;
}

// The leading number of a text ("90%" reads 90, "--" reads 0).
double ipoNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::string kept = *text;
    kept.erase(std::remove(kept.begin(), kept.end(), '%'), kept.end());
    char* end = nullptr;
    const double value = std::strtod(kept.c_str(), &end);
    // When strtod reads nothing it leaves end at the start, and the text counts as 0. Text after a
    // number is ignored, so "45.5x" gives 45.5.
    return end == kept.c_str() ? 0 : value;
}

// The six fields a new application and a change have in common. Loan type and fee are left to
// apply and modify, which set them by different rules; only modify adds the order number.
template <class Req>
void fillFromModel(Req& request, const KQDoveVideIPOApplyViewModel& model) {
    request.setLoan_ratio(model.loanRate);
    request.setOrder_qty(model.applyQty);
    request.setLoan_amount(model.loanAmount);
    request.setMarket_code(model.marketCode);
    request.setStock_code(model.stockCode);
    request.setApply_amount(model.applyAmount);
}

}  // namespace

// The market is fixed to HKG. Only KJQ gets hide_overdue set; for other brokers the field stays as
// ReqIpolist constructs it.
std::shared_ptr<ReqIpolist> IpoRequests::list(const IpoSession::Ready& ready, std::string begin,
                                              std::string end) {
    auto request = ipoRequest<ReqIpolist>(ready);
    request->setBegin_date(std::move(begin));
    request->setEnd_date(std::move(end));
    request->setMarket_code("HKG");
    if (ready.org == "KJQ") request->setHide_overdue("0");
    return request;
}

std::shared_ptr<ReqIpoQuery> IpoRequests::query(const IpoSession::Ready& ready, std::string begin,
                                                std::string end) {
    auto request = ipoRequest<ReqIpoQuery>(ready);
    request->setBegin_date(std::move(begin));
    request->setEnd_date(std::move(end));
    request->setOrder_id("");
    request->setMarket_code("");
    return request;
}

std::shared_ptr<ReqIpocancel> IpoRequests::cancel(const IpoSession::Ready& ready,
                                                  const TradeStuctData& record) {
    auto request = ipoRequest<ReqIpocancel>(ready);
    request->setOrder_id(record.order_id());
    request->setStock_code(record.stock_code());
    request->setMarket_code(record.market_code());
    request->setOrder_qty(record.order_qty());
    request->setLoan_ratio(record.loan_ratio());
    request->setOrder_price(record.order_price());
    return request;
}

std::shared_ptr<ReqIpolistDetail> IpoRequests::detail(const IpoSession::Ready& ready,
                                                      const TradeStuctData& row, const std::string& beginDate,
                                                      const std::string& endDate, int32_t today) {
    auto request = ipoRequest<ReqIpolistDetail>(ready);
    const std::string start = row.starttime().value_or("");
    const std::string stop = row.stoptime().value_or("");
    // Start and end fall back separately: a row with a start but no stop keeps its own start and
    // takes the window's end.
    request->setBegin_date(dashesToSlashes(start.empty() ? beginDate : start));
    request->setEnd_date(dashesToSlashes(stop.empty() ? endDate : stop));
    request->setStock_code(row.stock_code());
    request->setMarket_code(row.market_code());
    request->setEiponum(row.eiponum());
    // Has to follow the general dates, because it overwrites both of them, even when the row has
    // its own period.
    if (TraderTools::isiAsia(ready.org)) {
        request->setBegin_date(IpoDateRange::Calendar(today, -3));
        request->setEnd_date(IpoDateRange::Calendar(today, 3));
    }
    return request;
}

// Sets the same four login fields as ipoRequest, plus the request-data flag, which the other
// builders here do not set.
std::shared_ptr<ReqQueryCash> IpoRequests::cash(const IpoSession::Ready& ready) {
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setAe_id(ready.account->Ae_account());
    cash->setUser_id(ready.account->Tradeaccount());
    cash->setPassword(ready.account->Tradepassword());
    cash->setCurrcompany(ready.org);
    cash->setIsReqData(true);
    return cash;
}

std::shared_ptr<ReqIpoApply> IpoRequests::apply(const IpoSession::Ready& ready,
                                                const KQDoveVideIPOApplyViewModel& model) {
    auto request = ipoRequest<ReqIpoApply>(ready);
    fillFromModel(*request, model);
    // A missing or empty loan type goes out as "0", the value ratioWithinMaximum treats as a cash
    // application.
    const std::string loanType = model.loanType.value_or("");
    request->setLoan_type(loanType.empty() ? "0" : loanType);
    const std::string fee = model.applyHandingFee.value_or("");
    // Exact decimals: the broker compares the fee with its own sum to the cent. WJX takes the fee alone,
    // WUE's window the amount alone.
    if (ready.org == "WJX") {
        request->setOrder_fee(fee);
    } else if (IpoBrokerRules::opensWUEWindow(ready.org)) {
        request->setOrder_fee(model.applyAmount.value_or(""));
    } else {
        request->setOrder_fee(DecimalUtils::jia(model.applyAmount.value_or(""), fee));
    }
    return request;
}

// Unlike apply, this passes the loan type on without a default and sends the amount alone as the
// order fee, for every broker. The order number ties the change to the existing application.
std::shared_ptr<ReqIpoModify> IpoRequests::modify(const IpoSession::Ready& ready,
                                                  const KQDoveVideIPOApplyViewModel& model) {
    auto request = ipoRequest<ReqIpoModify>(ready);
    fillFromModel(*request, model);
    request->setOrder_id(model.orderid);
    request->setLoan_type(model.loanType);
    request->setOrder_fee(model.applyAmount);
    return request;
}

// Equal ratios pass: "90%" against a maximum of "90" compares 90 with 90, while "95" is refused. A
// missing rate counts as 0, so a financed application without a maximum passes only with a ratio
// of 0 or less. Only an explicit "0" skips the comparison; a missing loan type does not.
bool IpoRequests::ratioWithinMaximum(const KQDoveVideIPOApplyViewModel& model) {
    if (model.loanType.value_or("") == "0") return true;
    return !(ipoNumber(model.maxLoanRate) < ipoNumber(model.loanRate));
}

// The broker is compared before the number, so a reply for a broker the user has switched away
// from is Ignored even if its message number matches.
IpoRequests::Reply IpoRequests::check(const std::optional<std::string>& requestOrg, int32_t requestMsgnum,
                                      std::string_view currentOrg, const BaseRes& reply) {
    if (requestOrg.value_or("") != currentOrg) return Reply::Ignored;
    const std::string number = reply.msgnum().value_or("");
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    // A reply with no readable number is treated like one with another request's number: for
    // request 12, both "" and "11" give NoAnswer.
    if (end == number.c_str() || value != requestMsgnum) return Reply::NoAnswer;
    return Reply::Answered;
}

// The broker's own text is returned untranslated; only the fallback goes through LocalizedString.
std::string IpoRequests::failureText(const BaseRes& answer, std::string_view fallback) {
    const std::string text = answer.err_msg().value_or("");
    return text.empty() ? LocalizedString(fallback) : text;
}

// NoAnswer is settled first because the reply then belongs to an older exchange, and its result
// must not be reported as this one's. Ignored has no branch of its own, so the caller has to drop
// such replies before asking for a prompt.
IpoRequests::Prompt IpoRequests::prompt(Step step, Reply reply, const BaseRes& answer) {
    if (reply == Reply::NoAnswer) return {false, LocalizedString(kTextNoAnswer)};
    // Only result 1 is success; any other value takes the failure text.
    const bool success = answer.result() == 1;
    switch (step) {
    case Step::Apply:
        return success ? Prompt{true, LocalizedString("申购成功")}
                       : Prompt{false, failureText(answer, "申购失败")};
    case Step::Modify:
        return success ? Prompt{true, LocalizedString("改单成功")}
                       : Prompt{false, failureText(answer, "改单失败")};
    case Step::Cancel:
        return success ? Prompt{true, LocalizedString("撤单成功")}
                       : Prompt{false, failureText(answer, "撤单失败")};
    }
    // Each Step returns inside the switch, so this is reached only by a value outside the enum; it
    // yields no success and an empty text.
    return {};
}

// The returned pointers are shared with the reply, so a change to an offer shows in the reply's
// record too. Null records are dropped, which lets IpoSorting::sort dereference the rows.
std::vector<std::shared_ptr<TradeStuctData>> IpoRequests::offersOf(const ResEIPOQueryList& reply,
                                                                   std::string_view org) {
    std::vector<std::shared_ptr<TradeStuctData>> offers;
    if (!reply.records()) return offers;
    for (const auto& record : *reply.records()) {
        if (!record) continue;
        if (org == "WUE" && !IpoBrokerRules::isBeforeCutOff(*record)) continue;
        offers.push_back(record);
    }
    return offers;
}

// Works on a copy, so the application shown in the table keeps its own values. Without an offer
// the copy also keeps the application's dates and maximum ratio.
std::shared_ptr<TradeStuctData> IpoRequests::rowForChange(const TradeStuctData& application,
                                                          const TradeStuctData* offer) {
    auto row = std::make_shared<TradeStuctData>(application);
    // This mark makes wueFee in IpoWUEForm.cpp leave the model's handling fee alone.
    row->setIsEIPO(true);
    if (offer) {
        row->setTradedate(offer->tradedate());
        row->setStoptime(offer->stoptime());
        row->setLoanpercentage(offer->loanpercentage());
    }
    return row;
}

}  // namespace kq
