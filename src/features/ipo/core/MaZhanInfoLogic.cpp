#include "features/ipo/core/MaZhanInfoLogic.h"

#include "features/ipo/core/RequestMarginInfoHistory.h"

namespace kq {

void MaZhanInfoLogic::requestMaZhanInfo(const std::optional<std::string>& code,
                                        IpoExchange::Block<ResponseMaZhanInfo> successBlock,
                                        IpoExchange::Block<ResponseMaZhanInfo> failedBlock) {
    IpoExchange::run<ResponseMaZhanInfo>(
        std::make_shared<RequestMaZhanInfo>(code),
        [](const RequestMaZhanInfo& request) { return requestMaZhanInfo(request); }, std::move(successBlock),
        std::move(failedBlock));
}

void MaZhanInfoLogic::requestMarginInfoHistory(const std::optional<std::string>& code,
                                               const std::optional<std::string>& raisemoney,
                                               IpoExchange::Block<MarginDynamicModel> successBlock,
                                               IpoExchange::Block<MarginDynamicModel> failedBlock) {
    auto request = std::make_shared<RequestMarginInfoHistory>();
    request->setStockCode(code);
    request->setRaisemoney(raisemoney);
    IpoExchange::run<MarginDynamicModel>(
        std::move(request),
        [](const RequestMarginInfoHistory& r) {
            auto reply = IpoExchange::fetch<MarginDynamicModel>(r);
            reply->setAskedCode(r.stockCode().value_or(std::string()));
            return reply;
        },
        std::move(successBlock), std::move(failedBlock));
}

std::shared_ptr<ResponseMaZhanInfo> MaZhanInfoLogic::requestMaZhanInfo(const RequestMaZhanInfo& request) {
    auto reply = IpoExchange::fetch<ResponseMaZhanInfo>(request);
    reply->setAskedCode(request.code());
    return reply;
}

}  // namespace kq
