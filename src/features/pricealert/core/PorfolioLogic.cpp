/*
 * The three exchanges share one pattern: build the request, take a fresh cancel flag from
 * startOperation and pass both to runExchange, which does the HTTP work on the blocking queue and
 * returns to the main queue for the completion. The flag links the calls: raising the old one
 * silences the earlier exchange, whichever kind of request it was.
 */
#include "features/pricealert/core/PorfolioLogic.h"

#include "features/pricealert/core/RequestAlarmStocksList.h"
#include "features/pricealert/core/RequestSetStockAlarmInfo.h"
#include "features/pricealert/core/RequestStockAlarmInfo.h"
#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <optional>
#include <utility>

namespace kq {

namespace {

enum class Method { Get, Post };

// The request is made here, on the caller's thread, so it carries the session of the moment of the call.
template <class Reply, class Req>
void runExchange(std::shared_ptr<Req> request, Method method, std::shared_ptr<std::atomic<bool>> cancelled,
                 PorfolioLogic::Block<Reply> success, PorfolioLogic::Block<Reply> failed) {
    // The lambda owns what it uses and does not refer to the PorfolioLogic, so an exchange can
    // outlive that object.
    DispatchQueue::blocking()->async([request = std::move(request), method, cancelled = std::move(cancelled),
                                      success = std::move(success), failed = std::move(failed)] {
        // Superseded before it started: no request at all.
        if (cancelled->load()) {
            return;
        }
        const std::optional<nlohmann::json> dic =
            method == Method::Get ? RequestManager::getRequestWithURLString(request->getRequestURL())
                                  : RequestManager::postRequestWithURLString(request->postRequestURL(),
                                                                             request->requestParamsDic());
        // When the exchange gives no JSON, a null JSON value stands in, so a reply object is still
        // built and its result() picks the completion.
        auto reply = Response::objectWithDic<Reply>(dic.value_or(nlohmann::json()));
        MainQueue::shared().async([reply = std::move(reply), cancelled, success, failed] {
            // Checked a second time because a newer call may have come while the exchange was
            // blocking.
            if (cancelled->load()) {
                return;
            }
            // An empty completion is skipped, which lets a caller pass nullptr.
            const auto& block = reply->result() == Response::kResultSuccess ? success : failed;
            if (block) {
                block(reply);
            }
        });
    });
}

}  // namespace

PorfolioLogic::~PorfolioLogic() = default;

std::shared_ptr<std::atomic<bool>> PorfolioLogic::startOperation() {
    if (m_requestOperation) {
        // The old flag is shared with the exchange in flight, which keeps it alive after the
        // pointer here is replaced. Setting that same flag back to false for the new call would
        // revive the old exchange.
        m_requestOperation->store(true);
    }
    m_requestOperation = std::make_shared<std::atomic<bool>>(false);
    return m_requestOperation;
}

void PorfolioLogic::getAlarmStocksListWithChkCode(std::string chkCode, Block<ResponseAlarmStocksList> success,
                                                  Block<ResponseAlarmStocksList> failed) {
    auto request = std::make_shared<RequestAlarmStocksList>();
    request->setM_chkCode(std::move(chkCode));
    runExchange<ResponseAlarmStocksList>(std::move(request), Method::Get, startOperation(),
                                         std::move(success), std::move(failed));
}

void PorfolioLogic::getStockAlarmInfoWithCode(std::string code, Block<ResponseStockAlarmInfo> success,
                                              Block<ResponseStockAlarmInfo> failed) {
    auto request = std::make_shared<RequestStockAlarmInfo>();
    request->setM_itemcode(std::move(code));
    runExchange<ResponseStockAlarmInfo>(std::move(request), Method::Get, startOperation(), std::move(success),
                                        std::move(failed));
}

void PorfolioLogic::setAlarmStockInfoWithStockAlarmInfo(StockAlarmInfo info,
                                                        Block<ResponseSetStockAlarmInfo> success,
                                                        Block<ResponseSetStockAlarmInfo> failed) {
    auto request = std::make_shared<RequestSetStockAlarmInfo>();
    request->setM_alarmInfo(std::move(info));
    // A later call on the same object, even a plain listing, supersedes this write; if it is still
    // queued by then, it is not sent at all.
    runExchange<ResponseSetStockAlarmInfo>(std::move(request), Method::Post, startOperation(),
                                           std::move(success), std::move(failed));
}

void PorfolioLogic::updataTOserverWithSingle(const PriceNoticSeting& alert) {
    // An object of its own gives this upload its own flag. The destructor does not raise it, so
    // the exchange goes on after the local object is gone.
    PorfolioLogic logic;
    logic.setAlarmStockInfoWithStockAlarmInfo(
        StockAlarmInfo(alert.stockCode, alert.upTOfloat, alert.downTOfloat, alert.dayED_TOfloat, 0, 0),
        nullptr, nullptr);
}

}  // namespace kq
