/*
 * Runs click-quote requests over one lazily made link, logging in first where the caller names an
 * account. The account-taking calls pass through ensureLogin and loginByMDFIfNeed, which reuse the
 * link or connect and log in again; the request then goes out through exchange, which blocks until
 * a frame, the deadline or a lost link. Completion variants do the same work on the blocking queue
 * and hand results to the main queue. m_mutex guards the parser, account and wait settings only
 * and is not held while a call waits on the network.
 */
#include "marketdata/login/VEZBrokerRelated.h"

#include "foundation/ServerHost.h"
#include "marketdata/login/CompleteOnMain.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZ_MDF_Server_InfoRequest.h"
#include "marketdata/login/VEZ_MDF_Server_InfoResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZParser.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/ThreadAssert.h"

#include <chrono>
#include <utility>

namespace kq {
namespace {

constexpr int64_t kLoginTypeClickQuote = 1;

}  // namespace

// The object has to be owned by a shared_ptr, since the background requests call shared_from_this.
std::shared_ptr<VEZBrokerRelated> VEZBrokerRelated::create(std::shared_ptr<VEZChooseSite> chooseSite) {
    return std::make_shared<VEZBrokerRelated>(std::move(chooseSite));
}

VEZBrokerRelated::VEZBrokerRelated(std::shared_ptr<VEZChooseSite> chooseSite)
    : m_chooseSite(std::move(chooseSite)) {}

// Creation happens under the lock, so two threads asking first get the same link. A connect wait
// set earlier is applied here, before anyone can use the link.
std::shared_ptr<VEZParser> VEZBrokerRelated::parser() {
    std::lock_guard lock(m_mutex);
    if (!m_parser) {
        m_parser = VEZParser::create();
        if (m_connectWait) {
            m_parser->setConnectWait(*m_connectWait);
        }
    }
    return m_parser;
}

bool VEZBrokerRelated::isLogin() {
    return parser()->isConnected();
}

void VEZBrokerRelated::disconnectServer() {
    parser()->disconnectServer();
}

std::optional<std::string> VEZBrokerRelated::account() const {
    std::lock_guard lock(m_mutex);
    return m_account;
}

void VEZBrokerRelated::setAccount(std::optional<std::string> account) {
    std::lock_guard lock(m_mutex);
    m_account = std::move(account);
}

double VEZBrokerRelated::replyWait() const {
    std::lock_guard lock(m_mutex);
    return m_replyWait;
}

void VEZBrokerRelated::setReplyWait(double seconds) {
    std::lock_guard lock(m_mutex);
    m_replyWait = seconds;
}

// The value is kept for a parser made later and also passed to one that exists. The parser is
// called after the lock is released, so its own work never runs under m_mutex.
void VEZBrokerRelated::setConnectWait(double seconds) {
    std::shared_ptr<VEZParser> made;
    {
        std::lock_guard lock(m_mutex);
        m_connectWait = seconds;
        made = m_parser;
    }
    if (made) {
        made->setConnectWait(seconds);
    }
}

// Sends one frame and returns the next one received, or nothing. `timedOut` is set only when the
// wait ran out; a link that dropped gives no reply with `timedOut` false, so callers have to test
// both.
std::optional<std::vector<uint8_t>> VEZBrokerRelated::exchange(const std::vector<uint8_t>& frame,
                                                               bool* timedOut) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    const auto link = parser();
    const double wait = replyWait();
    // The deadline is fixed before sending, so repeated waits share one budget: with a wait of 6
    // seconds and a link event after 2, the next wait gets about 4.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    bool expired = false;
    auto reply = link->writeDataWaitUntil(frame, wait, &expired);
    // A connect or disconnect event of the link also ends a wait; while the link is up it is no answer.
    while (!reply && !expired && link->isConnected()) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        // An event can arrive just as the budget ends; stopping here avoids a wait of zero or
        // negative length and reports it as a timeout.
        if (left <= 0) {
            expired = true;
            break;
        }
        reply = link->waitUntilData(left, &expired);
    }
    if (timedOut) {
        *timedOut = expired;
    }
    return reply;
}

// A refused log-in returns the server's reply, not null, so a non-null result is no proof of
// success: callers must check that responseState is 0. Null means no site connected, no frame came
// in time or the frame could not be read as a log-in reply.
std::shared_ptr<VEZLoginResponse>
VEZBrokerRelated::loginByMDFWithAccount(const std::string& account, std::shared_ptr<ServerHost> server,
                                        const std::vector<std::shared_ptr<ServerHost>>& spare,
                                        std::string* errorMsg) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    const auto link = parser();
    bool connected = server && link->connectServer(server);
    // Standby sites are tried in list order until one connects; null entries are skipped. The
    // choice rests on connecting alone: a site that connects but refuses the log-in does not lead
    // to the next one.
    for (auto it = spare.begin(); !connected && it != spare.end(); ++it) {
        connected = *it && link->connectServer(*it);
    }
    if (!connected) {
        if (errorMsg) *errorMsg = LocalizedString("没有找到合适服务器");
        return nullptr;
    }
    VEZLoginRequest request;
    request.setUserType(std::string(kUserTypeTrading));
    request.setLoginType(kLoginTypeClickQuote);
    request.setUserName(account);
    bool timedOut = false;
    const auto frame = exchange(request.toData(), &timedOut);
    // A link lost during the wait leaves `timedOut` false and the frame empty, and is reported
    // with the same timeout text.
    if (timedOut || !frame) {
        if (errorMsg) *errorMsg = LocalizedString("连接超时");
        link->disconnectServer();
        return nullptr;
    }
    auto reply = VEZLoginResponse::objectWithData(*frame);
    if (!reply || reply->responseState() != 0) {
        if (errorMsg) {
            *errorMsg = reply ? reply->description() : LocalizedString("点击报价服务器登录失败");
        }
        KQ_LOG_ERROR("VEZ: 点击报价登录失败:{}", reply ? reply->description() : std::string("(null)"));
        // The link must not stay up after a failed log-in. m_account may still hold this account
        // from an earlier session, and loginByMDFIfNeed would then take the open link for a valid
        // log-in.
        link->disconnectServer();
        return reply;
    }
    // Recorded only after a reply of state 0, because loginByMDFIfNeed relies on it to recognise
    // whose log-in the link carries.
    setAccount(account);
    return reply;
}

// Sends on the link as it stands, without logging in; the overloads that take an account do that
// first. Null covers a timeout, a lost link and an unreadable frame alike.
std::shared_ptr<VEZ_MDF_Server_InfoResponse>
VEZBrokerRelated::request_MDF_Sevice_Info(const VEZ_MDF_Server_InfoRequest& request) {
    bool timedOut = false;
    const auto frame = exchange(request.toData(), &timedOut);
    auto reply = frame ? VEZ_MDF_Server_InfoResponse::objectWithData(*frame) : nullptr;
    KQ_LOG_INFO("VEZ：查询点击报价,req:{} resp: 查询{}，剩余{}次 {}", request.userName(),
                reply ? "成功" : "失败", reply ? reply->ClickCount() : 0, timedOut ? "超时" : "");
    return reply;
}

std::shared_ptr<ItemReport>
VEZBrokerRelated::request_MDF_ItemReportWithStockCode(const std::string& stockCode) {
    RDSREQUESTITEMSDATAHEADRequest request(RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10);
    request.itemcodes().push_back(stockCode);
    bool timedOut = false;
    const auto frame = exchange(request.toData(), &timedOut);
    // The expected data type is passed along with the frame, and a holder without a 10-level
    // snapshot ends in the same null result as no frame at all.
    const auto holder = frame ? VEZRequestItemsDataResponse::objectWithData(
                                    *frame, RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10)
                              : nullptr;
    const auto snapshot = holder ? holder->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() : nullptr;
    if (!snapshot) {
        KQ_LOG_ERROR("VEZ: 点击报价查询五档失败，原因：{}", timedOut ? "超时" : "未知");
        return nullptr;
    }
    // A report of its own: the quote cache is not touched by a paid snapshot.
    auto report = std::make_shared<ItemReport>();
    report->setBid_Ask(snapshot->getItem());
    report->setDate(snapshot->date());
    report->setTime(snapshot->time());
    report->setPrevclose(snapshot->prvClose());
    report->setOpen(snapshot->open());
    report->setHigh(snapshot->high());
    report->setLow(snapshot->low());
    report->setNominal(snapshot->nominal());
    report->setLb(snapshot->lb());
    report->setTickCount(snapshot->TickCount());
    return report;
}

// Turns the two ways a log-in can fail, a null reply or one with a non-zero state, into a single
// false. The text written during the log-in wins; the reply's description is used only if that
// text is empty.
bool VEZBrokerRelated::ensureLogin(const std::string& account, std::string* errorMsg) {
    std::string text;
    const auto reply = loginByMDFIfNeed(account, &text);
    if (reply && reply->responseState() == 0) {
        return true;
    }
    if (errorMsg) {
        *errorMsg = !text.empty() ? text : reply ? reply->description() : std::string();
    }
    return false;
}

std::shared_ptr<VEZLoginResponse> VEZBrokerRelated::loginByMDFIfNeed(const std::string& account,
                                                                     std::string* errorMsg) {
    const auto link = parser();
    // Both conditions are needed: the account outlives a dropped connection, and an open link may
    // belong to another account. The qualified call is required because the parameter `account`
    // hides the method.
    if (link->isConnected() && VEZBrokerRelated::account() == account) {
        // Logged in for this account already: a reply of state 0 stands for it.
        auto standing = std::make_shared<VEZLoginResponse>();
        standing->setResponseState(0);
        return standing;
    }
    // The link is still logged in for a different account here, so it is closed before connecting
    // afresh.
    if (link->isConnected()) {
        link->disconnectServer();
    }
    // Without a chooser there is no best site and an empty list, and the log-in fails with the
    // text for no suitable server.
    const auto best = m_chooseSite ? m_chooseSite->bestRealSite() : nullptr;
    const auto sites = m_chooseSite ? m_chooseSite->realSites() : VEZChooseSite::ServerList{};
    return loginByMDFWithAccount(account, best, sites, errorMsg);
}

// The task holds a shared_ptr to this object, which keeps it alive until the work ends even if the
// caller lets go of it. An empty completion does not stop the log-in or the query; only the
// callback is skipped.
void VEZBrokerRelated::request_MDF_Sevice_Info(std::shared_ptr<VEZ_MDF_Server_InfoRequest> request,
                                               const std::string& account, InfoCompletion completion) {
    DispatchQueue::blocking()->async([self = shared_from_this(), request, account, completion] {
        std::string error;
        if (!self->ensureLogin(account, &error)) {
            completeOnMain(completion, std::shared_ptr<VEZ_MDF_Server_InfoResponse>(), error);
            return;
        }
        // A null request sends nothing after the log-in and completes with the same text as a
        // missing reply.
        const auto info = request ? self->request_MDF_Sevice_Info(*request) : nullptr;
        completeOnMain(completion, info, info ? std::string() : LocalizedString("点击报价结余请求超时"));
    });
}

std::shared_ptr<VEZ_MDF_Server_InfoResponse>
VEZBrokerRelated::request_MDF_Sevice_Info(const VEZ_MDF_Server_InfoRequest& request,
                                          const std::string& account, std::string* errorMsg) {
    if (!ensureLogin(account, errorMsg)) {
        return nullptr;
    }
    return request_MDF_Sevice_Info(request);
}

void VEZBrokerRelated::request_MDF_ItemReportWithStockCode(const std::string& stockCode,
                                                           const std::string& account,
                                                           ReportCompletion completion) {
    DispatchQueue::blocking()->async([self = shared_from_this(), stockCode, account, completion] {
        std::string error;
        if (!self->ensureLogin(account, &error)) {
            completeOnMain(completion, std::shared_ptr<ItemReport>(), error);
            return;
        }
        // Picks the overload without an account, since ensureLogin has already run in this task.
        const auto report = self->request_MDF_ItemReportWithStockCode(stockCode);
        completeOnMain(completion, report, report ? std::string() : LocalizedString("点击报价请求超时"));
    });
}

std::shared_ptr<ItemReport>
VEZBrokerRelated::request_MDF_ItemReportWithStockCode(const std::string& stockCode,
                                                      const std::string& account, std::string* errorMsg) {
    // On failure `errorMsg` holds the log-in's text. If the log-in succeeds but no snapshot comes,
    // the result is null and `errorMsg` is left as the caller passed it.
    if (!ensureLogin(account, errorMsg)) {
        return nullptr;
    }
    return request_MDF_ItemReportWithStockCode(stockCode);
}

std::shared_ptr<const QuoteReport> VEZBrokerRelated::request_MDF_QuoteReportWithStockCode(
    const std::string& stockCode, const std::string& account, std::string* errorMsg) {
    const auto report = request_MDF_ItemReportWithStockCode(stockCode, account, errorMsg);
    // Copies the fields into a new record, so the result does not depend on the ItemReport, which
    // is released on return.
    return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
}

std::optional<int32_t> VEZBrokerRelated::request_MDF_ClickCount(const std::string& account,
                                                                std::string* errorMsg) {
    const auto info = request_MDF_Sevice_Info(*VEZ_MDF_Server_InfoRequest::objectWithReqType(0, account),
                                              account, errorMsg);
    return info ? std::optional<int32_t>(info->ClickCount()) : std::nullopt;
}

void VEZBrokerRelated::request_MDF_ClickCount(const std::string& account, CountCompletion completion) {
    request_MDF_Sevice_Info(
        VEZ_MDF_Server_InfoRequest::objectWithReqType(0, account), account,
        [completion](std::shared_ptr<VEZ_MDF_Server_InfoResponse> info, const std::string& message) {
            // The wrapping lambda is never empty, so completeOnMain always calls it; the caller's
            // own completion has to be tested here.
            if (completion) {
                completion(info ? std::optional<int32_t>(info->ClickCount()) : std::nullopt, message);
            }
        });
}

// Log-in, snapshot and count run one after another in a single background task, and the completion
// is called once with both results. A failed log-in sends neither request.
void VEZBrokerRelated::request_MDF_WithStockCode(const std::string& stockCode, const std::string& account,
                                                 ClickCompletion completion) {
    DispatchQueue::blocking()->async([self = shared_from_this(), stockCode, account, completion] {
        std::string error;
        if (!self->ensureLogin(account, &error)) {
            completeOnMain(completion, std::shared_ptr<VEZ_MDF_Server_InfoResponse>(),
                           std::shared_ptr<ItemReport>(), error);
            return;
        }
        // The snapshot first: the count that comes back is the server's figure after it.
        auto report = self->request_MDF_ItemReportWithStockCode(stockCode);
        const auto info =
            self->request_MDF_Sevice_Info(*VEZ_MDF_Server_InfoRequest::objectWithReqType(0, account));
        std::string message;
        // A snapshot that came was paid for, also the last one: only a click that got none hears that none
        // are left.
        if (info && info->ClickCount() == 0 && !report) {
            message = LocalizedString("阁下的可用次数已经是0次了");
        } else if (!info) {
            // The snapshot may still have arrived, so a report can come together with this text.
            message = LocalizedString("查询点击报价结余超时");
        }
        // Info and report are passed on independently, and either may be null. With a count of 0
        // and a snapshot received, the caller gets both and an empty message.
        completeOnMain(completion, info, report, message);
    });
}

}  // namespace kq
