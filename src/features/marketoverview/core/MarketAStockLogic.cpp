/*
 * Fetches market data over HTTP and hands the parsed reply to one of two callbacks. The query and
 * request methods block and return the reply; the callback methods wrap them, all but
 * setMarkekForGroupRequest() by way of exchangeOffMain(), which fetches on the blocking pool and
 * then hops to the main queue. deliver() picks the block by a strict or lenient test of the
 * result. No state is kept between calls: what a call needs travels in its lambdas.
 */
#include "features/marketoverview/core/MarketAStockLogic.h"

#include "http/RequestManager.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <cassert>
#include <optional>
#include <utility>

namespace kq {

namespace {

// How a result picks the block: 1, 0 and -1 go to success, failed and failed under Strict, and to
// success, success and failed under Lenient.
enum class Test { Strict, Lenient };

bool passes(const Response& reply, Test test) {
    // A null "result" reads as the lowest integer, so it fails both tests.
    return test == Test::Strict ? reply.result() == Response::kResultSuccess : reply.result() >= 0;
}

// The parsed reply is given up to its model: a head page then moves its sections out of it, where a copy of
// the document had cost more than parsing it.
template <class Reply>
std::shared_ptr<Reply> replyOf(std::optional<nlohmann::json> dic) {
    // Without a document the model is filled from a JSON null, so the returned pointer is never
    // null and deliver() can dereference it unchecked.
    auto reply = std::make_shared<Reply>();
    reply->initWithDic(dic ? std::move(*dic) : nlohmann::json());
    return reply;
}

// Passes on only the URL the request builds, where fetchPost() hands over a parameter object as
// well.
template <class Reply>
std::shared_ptr<Reply> fetchGet(const Request& request) {
    return replyOf<Reply>(RequestManager::getRequestWithURLString(request.getRequestURL()));
}

template <class Reply>
std::shared_ptr<Reply> fetchPost(const Request& request) {
    return replyOf<Reply>(
        RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic()));
}

template <class Reply>
void deliver(const std::shared_ptr<Reply>& reply, Test test, const MarketAStockLogic::Block<Reply>& success,
             const MarketAStockLogic::Block<Reply>& failed) {
    const auto& block = passes(*reply, test) ? success : failed;
    // Either block may be empty, and calling an empty std::function throws std::bad_function_call.
    // A caller that gives no failed block therefore hears nothing of a failure.
    if (block) block(reply);
}

// Runs `fetch` on the blocking pool and the chosen block on the main queue.
template <class Reply, class Fetch>
void exchangeOffMain(Fetch fetch, Test test, MarketAStockLogic::Block<Reply> success,
                     MarketAStockLogic::Block<Reply> failed) {
    // `mutable` lets the inner lambda take the blocks over: in a const lambda the std::move calls
    // below would copy them, together with whatever they capture.
    DispatchQueue::blocking()->async([fetch = std::move(fetch), test, success = std::move(success),
                                      failed = std::move(failed)]() mutable {
        // Holds this pool thread for the whole exchange; the main queue gets its task only once
        // the reply is complete.
        std::shared_ptr<Reply> reply = fetch();
        MainQueue::shared().async([reply = std::move(reply), test, success = std::move(success),
                                   failed = std::move(failed)] { deliver(reply, test, success, failed); });
    });
}

}  // namespace

// A code outside the enum is no error: 2 gives "mkt_hgt", while 7 falls through to the default.
std::string MarketAStockLogic::marketString(int32_t market) {
    switch (market) {
    case kMarketHS:
        return "mkt_hs";
    case kMarketHK:
        return "mkt_hk";
    case kMarketHGT:
        return "mkt_hgt";
    case kMarketSGT:
        return "mkt_sgt";
    case kMarketUS:
        return "mkt_us";
    case kMarketGlob:
        return "mkt_glob";
    case kMarketOther:
        return "mkt_other";
    default:
        return std::string();
    }
}

std::shared_ptr<ResponseMarketHeadPage> MarketAStockLogic::queryMarketHeadPage(
    const RequestMarketHeadPage& request) {
    return fetchGet<ResponseMarketHeadPage>(request);
}

std::shared_ptr<ResponseMarketStatus> MarketAStockLogic::queryMarketsInfo(
    const RequestMarketStatus& request) {
    return fetchGet<ResponseMarketStatus>(request);
}

std::shared_ptr<ResponseCBBCStreet> MarketAStockLogic::requestCBBCStreet(const RequestCBBCStreet& request) {
    return fetchPost<ResponseCBBCStreet>(request);
}

std::shared_ptr<ResponseBBIStatistics> MarketAStockLogic::requestBBIStatisticsInfo(
    const RequestBBIStatistics& request) {
    return fetchPost<ResponseBBIStatistics>(request);
}

std::shared_ptr<ResponseUserAllPower> MarketAStockLogic::requestUserAllPowerInfo(
    const RequestUserAllPower& request) {
    return fetchPost<ResponseUserAllPower>(request);
}

// Each request is made on the caller's thread, so it carries the session of the moment of the call.

void MarketAStockLogic::setMarket(int32_t market, Block<ResponseMarketHeadPage> success,
                                  Block<ResponseMarketHeadPage> failed) {
    // The capture list is evaluated before anything is queued. Built in the lambda's body instead,
    // the request would be made on a pool thread, perhaps after the session had changed.
    exchangeOffMain<ResponseMarketHeadPage>(
        [request = RequestMarketHeadPage(marketString(market))] { return queryMarketHeadPage(request); },
        Test::Strict, std::move(success), std::move(failed));
}

void MarketAStockLogic::setMarkekForGroupRequest(int32_t market, Block<ResponseMarketHeadPage> success,
                                                 Block<ResponseMarketHeadPage> failed) {
    // Waiting here on the main thread would freeze every screen for up to the request's time-out.
    assert(!MainQueue::isMainThread());
    const RequestMarketHeadPage request(marketString(market));
    deliver(queryMarketHeadPage(request), Test::Strict, success, failed);
}

void MarketAStockLogic::getHKmarketSuccessBlock(Block<ResponseMarketHeadPage> success,
                                                Block<ResponseMarketHeadPage> failed) {
    // Asks for kMarketSGT although the method's name speaks of HK; kMarketHK would fetch "mkt_hk",
    // a different page.
    exchangeOffMain<ResponseMarketHeadPage>(
        [request = RequestMarketHeadPage(marketString(kMarketSGT))] { return queryMarketHeadPage(request); },
        Test::Strict, std::move(success), std::move(failed));
}

void MarketAStockLogic::requestMarketStatusSuccessBlock(Block<ResponseMarketStatus> success,
                                                        Block<ResponseMarketStatus> failed) {
    exchangeOffMain<ResponseMarketStatus>(
        [request = RequestMarketStatus()] { return queryMarketsInfo(request); }, Test::Strict,
        std::move(success), std::move(failed));
}

void MarketAStockLogic::reqCBBCStreetSuccessBlock(Block<ResponseCBBCStreet> success,
                                                  Block<ResponseCBBCStreet> failed) {
    // Result 0 passes this test, so the success block has to look at the reply's result before it
    // takes the contents as data.
    exchangeOffMain<ResponseCBBCStreet>(
        [request = RequestCBBCStreet()] { return requestCBBCStreet(request); }, Test::Lenient,
        std::move(success), std::move(failed));
}

void MarketAStockLogic::reqBBIStatisticsWithMarket(std::string market, Block<ResponseBBIStatistics> success,
                                                   Block<ResponseBBIStatistics> failed) {
    exchangeOffMain<ResponseBBIStatistics>(
        [request = RequestBBIStatistics(std::move(market))] { return requestBBIStatisticsInfo(request); },
        Test::Lenient, std::move(success), std::move(failed));
}

void MarketAStockLogic::reqUserAllPowerSuccessBlock(Block<ResponseUserAllPower> success,
                                                    Block<ResponseUserAllPower> failed) {
    // Only a negative or null result reaches the failed block here.
    exchangeOffMain<ResponseUserAllPower>(
        [request = RequestUserAllPower()] { return requestUserAllPowerInfo(request); }, Test::Lenient,
        std::move(success), std::move(failed));
}

}  // namespace kq
