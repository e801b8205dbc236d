#pragma once

#include "features/marketoverview/core/RequestBBIStatistics.h"
#include "features/marketoverview/core/RequestCBBCStreet.h"
#include "features/marketoverview/core/RequestMarketHeadPage.h"
#include "features/marketoverview/core/RequestMarketStatus.h"
#include "features/marketoverview/core/ResponseBBIStatistics.h"
#include "features/marketoverview/core/ResponseCBBCStreet.h"
#include "features/marketoverview/core/ResponseMarketHeadPage.h"
#include "features/marketoverview/core/ResponseMarketStatus.h"
#include "http/BaseLogic.h"
#include "http/RequestUserAllPower.h"
#include "http/ResponseUserAllPower.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

// The market head page of the HTTP API: a market's head page, the markets' states, the CBBC street, the
// bull/bear statistics and the user's rights. Stateless; callable from any thread.
//
// A fetch runs one blocking exchange on the calling thread and always returns a reply (a failed exchange
// gives result 0 and "加载失败"). A callback operation hands exactly one of its two blocks the reply: the
// success block when its test holds, strict (result 1) for the head page and the market states, lenient
// (result 0 or above) for the CBBC street, the statistics and the rights, so that a failed exchange of those
// still reaches the success block. Every exchange of a callback operation runs on the blocking pool and its
// block on the main queue, so no screen ever waits on the network and no block runs beside the screens;
// setMarkekForGroupRequest() alone runs on the caller's thread and has called its block when it returns,
// which is why it must not be called on the main thread.
class MarketAStockLogic : public BaseLogic {
public:
    template <class Reply>
    using Block = std::function<void(std::shared_ptr<Reply>)>;

    // Market codes of the API's market texts; any other code gives the empty text, the connect-through page.
    enum MarketCode : int32_t {
        kMarketHS = 0,
        kMarketHK = 1,
        kMarketHGT = 2,
        kMarketSGT = 3,
        kMarketUS = 4,
        kMarketGlob = 5,
        kMarketOther = 6,
    };

    static std::string marketString(int32_t market);

    static std::shared_ptr<ResponseMarketHeadPage> queryMarketHeadPage(const RequestMarketHeadPage& request);
    static std::shared_ptr<ResponseMarketStatus> queryMarketsInfo(const RequestMarketStatus& request);
    static std::shared_ptr<ResponseCBBCStreet> requestCBBCStreet(const RequestCBBCStreet& request);
    static std::shared_ptr<ResponseBBIStatistics> requestBBIStatisticsInfo(
        const RequestBBIStatistics& request);
    static std::shared_ptr<ResponseUserAllPower> requestUserAllPowerInfo(const RequestUserAllPower& request);

    static void setMarket(int32_t market, Block<ResponseMarketHeadPage> success,
                          Block<ResponseMarketHeadPage> failed);
    // Blocks the calling thread, which must not be the main thread, and calls the block on it.
    static void setMarkekForGroupRequest(int32_t market, Block<ResponseMarketHeadPage> success,
                                         Block<ResponseMarketHeadPage> failed);
    // The head page of the southbound connect ("mkt_sgt").
    static void getHKmarketSuccessBlock(Block<ResponseMarketHeadPage> success,
                                        Block<ResponseMarketHeadPage> failed);
    static void requestMarketStatusSuccessBlock(Block<ResponseMarketStatus> success,
                                                Block<ResponseMarketStatus> failed);
    static void reqCBBCStreetSuccessBlock(Block<ResponseCBBCStreet> success,
                                          Block<ResponseCBBCStreet> failed);
    // `market` is the API's market text, passed through unchanged.
    static void reqBBIStatisticsWithMarket(std::string market, Block<ResponseBBIStatistics> success,
                                           Block<ResponseBBIStatistics> failed);
    static void reqUserAllPowerSuccessBlock(Block<ResponseUserAllPower> success,
                                            Block<ResponseUserAllPower> failed);
};

}  // namespace kq
