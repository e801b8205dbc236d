#pragma once

#include "features/chart/core/ResponseTradingSignal.h"
#include "http/BaseLogic.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

// The chart's HTTP API calls.
class KQKlineLogic : public BaseLogic {
public:
    using Block = std::function<void(std::shared_ptr<ResponseTradingSignal>)>;

    // Asks for the trading signals of `code` from `begin` to `end` (yyyyMMdd) off the main thread; exactly one
    // block runs later on the main queue: `success` for result 1, `failed` otherwise. A caller that may be gone
    // by then captures itself weakly.
    static void queryTradingSignalWithStockCode(std::string code, std::string begin, std::string end,
                                                Block success, Block failed);
};

}  // namespace kq
