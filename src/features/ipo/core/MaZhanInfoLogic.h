#pragma once

#include "features/ipo/core/IpoExchange.h"
#include "features/ipo/core/MarginDynamicModel.h"
#include "features/ipo/core/RequestMaZhanInfo.h"
#include "features/ipo/core/ResponseMaZhanInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace kq {

// The margin financing of one new stock and its history. Each asynchronous call answers exactly once, on
// the main queue, the success block for result 1; replies name the code they were asked for.
class MaZhanInfoLogic {
public:
    static void requestMaZhanInfo(const std::optional<std::string>& code,
                                  IpoExchange::Block<ResponseMaZhanInfo> successBlock,
                                  IpoExchange::Block<ResponseMaZhanInfo> failedBlock);
    static void requestMarginInfoHistory(const std::optional<std::string>& code,
                                         const std::optional<std::string>& raisemoney,
                                         IpoExchange::Block<MarginDynamicModel> successBlock,
                                         IpoExchange::Block<MarginDynamicModel> failedBlock);

    // Blocking; never on the main thread.
    static std::shared_ptr<ResponseMaZhanInfo> requestMaZhanInfo(const RequestMaZhanInfo& request);
};

}  // namespace kq
