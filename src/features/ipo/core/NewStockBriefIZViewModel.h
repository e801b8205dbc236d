#pragma once

#include "features/ipo/core/IpoExchange.h"
#include "features/ipo/core/RequestInvestorInfo.h"
#include "features/ipo/core/RequestInvestorProfile.h"
#include "features/ipo/core/RequestIssuanceInfo.h"
#include "features/ipo/core/RequestManagerInfo.h"
#include "features/ipo/core/RequestManagerResume.h"
#include "features/ipo/core/RequestNewIpoStatementInfo.h"
#include "features/ipo/core/RequestNewStockBrief.h"
#include "features/ipo/core/RequestPlacingResult.h"
#include "features/ipo/core/RequestSponsorsList.h"
#include "features/ipo/core/ResponseANewStockBrief.h"
#include "features/ipo/core/ResponseIpoParticipants.h"
#include "features/ipo/core/ResponseIssuanceInfo.h"
#include "features/ipo/core/ResponseNewIpoStatementInfo.h"
#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/core/ResponsePlacingResult.h"
#include "features/ipo/core/ResponseSponsorsList.h"

#include <memory>
#include <string>
#include <variant>

namespace kq {

// Where the IPO detail screens fetch the brief of one new stock and what hangs off it. Called on the main
// thread; each call answers once, on the main queue, with a reply that names the code asked for.
class NewStockBriefIZViewModel {
public:
    using Brief =
        std::variant<std::shared_ptr<ResponseNewStockBrief>, std::shared_ptr<ResponseANewStockBrief>>;

    static void acquireNewStockBrief(const std::string& code,
                                     IpoExchange::Block<ResponseNewStockBrief> successBlock,
                                     IpoExchange::Block<ResponseNewStockBrief> failBlock);
    static void acquireANewStockBrief(const std::string& code,
                                      IpoExchange::Block<ResponseANewStockBrief> successBlock,
                                      IpoExchange::Block<ResponseANewStockBrief> failBlock);
    static void acquireNewsIpoStatement(std::shared_ptr<RequestNewIpoStatementInfo> request,
                                        IpoExchange::Block<ResponseNewIpoStatementInfo> successBlock,
                                        IpoExchange::Block<ResponseNewIpoStatementInfo> failBlock);
    static void acquireIssuanInfo(const std::string& code,
                                  IpoExchange::Block<ResponseIssuanceInfo> successBlock,
                                  IpoExchange::Block<ResponseIssuanceInfo> failBlock);
    static void acquireManagerList(const std::string& code,
                                   IpoExchange::Block<ResponseManagerInfo> successBlock,
                                   IpoExchange::Block<ResponseManagerInfo> failBlock);
    static void acquireManagerResume(const std::string& code, const std::string& rankno,
                                     IpoExchange::Block<ResponseManagerResume> successBlock,
                                     IpoExchange::Block<ResponseManagerResume> failBlock);
    static void acquireInvestorList(const std::string& code,
                                    IpoExchange::Block<ResponseInvestorInfo> successBlock,
                                    IpoExchange::Block<ResponseInvestorInfo> failBlock);
    static void acquireInvestorProfile(const std::string& code, const std::string& name,
                                       IpoExchange::Block<ResponseInvestorProfile> successBlock,
                                       IpoExchange::Block<ResponseInvestorProfile> failBlock);
    // A request without its page or code is not sent: its failure completion gets result 0 and
    // "加载失败".
    static void acquireSponsorsList(std::shared_ptr<RequestSponsorsList> request,
                                    IpoExchange::Block<ResponseSponsorsList> successBlock,
                                    IpoExchange::Block<ResponseSponsorsList> failBlock);
    static void acquirePlacingResult(std::shared_ptr<RequestPlacingResult> request,
                                     IpoExchange::Block<ResponsePlacingResult> successBlock,
                                     IpoExchange::Block<ResponsePlacingResult> failBlock);

    // Blocking; never on the main thread. The brief is read as an A-share one when the request names a
    // market (any text), else as a Hong Kong one.
    static Brief acquireNewStockBrief(const RequestNewStockBrief& request);
    static std::shared_ptr<ResponseSponsorsList> acquireSponsorsList(const RequestSponsorsList& request);
    static std::shared_ptr<ResponsePlacingResult> requestPlacingResult(const RequestPlacingResult& request);
};

}  // namespace kq
