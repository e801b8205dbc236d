/*
 * Pairs each IPO detail request with the reply type it is parsed into and leaves the exchange to
 * IpoExchange. The methods taking two completions build or accept a shared request and pass it to
 * run, while the ones taking a request by reference fetch and return the reply directly. Both
 * brief paths go through briefOf, which writes the asked code onto the reply. Sponsor and placing
 * requests are first checked with canBeSent, and one that fails the check is answered with a
 * locally built reply instead of being sent. The class keeps no state, so calls do not depend on
 * one another.
 */
#include "features/ipo/core/NewStockBriefIZViewModel.h"

namespace kq {
namespace {

// The reply of a request that could not be written: what a failed exchange gives.
template <class Reply>
std::shared_ptr<Reply> unsentReply() {
    // A default json value is null, so the reply is built from no data at all, yet it has the
    // normal type and callers need no special case for it.
    return Response::objectWithDic<Reply>(nlohmann::json());
}

// Fetches and stamps in one step, so the completion and blocking forms give replies that name
// their code alike. It blocks for the length of the exchange. Reply has to offer setAskedCode.
template <class Reply>
std::shared_ptr<Reply> briefOf(const RequestNewStockBrief& request) {
    auto reply = IpoExchange::fetch<Reply>(request);
    // The code is taken from the request, not from the server's data; a request without one leaves
    // the empty text on the reply.
    reply->setAskedCode(request.code().value_or(std::string()));
    return reply;
}

}  // namespace

void NewStockBriefIZViewModel::acquireNewStockBrief(const std::string& code,
                                                    IpoExchange::Block<ResponseNewStockBrief> successBlock,
                                                    IpoExchange::Block<ResponseNewStockBrief> failBlock) {
    // The fetch step is passed in here so that briefOf does the work; the calls without such a
    // step have no code stamped by this class.
    IpoExchange::run<ResponseNewStockBrief>(
        std::make_shared<RequestNewStockBrief>(code),
        [](const RequestNewStockBrief& request) { return briefOf<ResponseNewStockBrief>(request); },
        std::move(successBlock), std::move(failBlock));
}

void NewStockBriefIZViewModel::acquireANewStockBrief(const std::string& code,
                                                     IpoExchange::Block<ResponseANewStockBrief> successBlock,
                                                     IpoExchange::Block<ResponseANewStockBrief> failBlock) {
    auto request = std::make_shared<RequestNewStockBrief>(code);
    // Set before the request is handed over, since run takes the pointer. The reply type is fixed
    // by the template argument below, whereas the blocking overload picks it from this market.
    request->setMarket(std::string(RequestNewStockBrief::kMarketAShares));
    IpoExchange::run<ResponseANewStockBrief>(
        std::move(request), [](const RequestNewStockBrief& r) { return briefOf<ResponseANewStockBrief>(r); },
        std::move(successBlock), std::move(failBlock));
}

// The caller fills in the request, and it goes to run as given, with no canBeSent check on the
// way.
void NewStockBriefIZViewModel::acquireNewsIpoStatement(
    std::shared_ptr<RequestNewIpoStatementInfo> request,
    IpoExchange::Block<ResponseNewIpoStatementInfo> successBlock,
    IpoExchange::Block<ResponseNewIpoStatementInfo> failBlock) {
    IpoExchange::run<ResponseNewIpoStatementInfo>(std::move(request), std::move(successBlock),
                                                  std::move(failBlock));
}

void NewStockBriefIZViewModel::acquireIssuanInfo(const std::string& code,
                                                 IpoExchange::Block<ResponseIssuanceInfo> successBlock,
                                                 IpoExchange::Block<ResponseIssuanceInfo> failBlock) {
    IpoExchange::run<ResponseIssuanceInfo>(std::make_shared<RequestIssuanceInfo>(code),
                                           std::move(successBlock), std::move(failBlock));
}

void NewStockBriefIZViewModel::acquireManagerList(const std::string& code,
                                                  IpoExchange::Block<ResponseManagerInfo> successBlock,
                                                  IpoExchange::Block<ResponseManagerInfo> failBlock) {
    IpoExchange::run<ResponseManagerInfo>(std::make_shared<RequestManagerInfo>(code), std::move(successBlock),
                                          std::move(failBlock));
}

// Both arguments are plain text, so swapping code and rankno would still compile; keep the order
// the request's constructor expects.
void NewStockBriefIZViewModel::acquireManagerResume(const std::string& code, const std::string& rankno,
                                                    IpoExchange::Block<ResponseManagerResume> successBlock,
                                                    IpoExchange::Block<ResponseManagerResume> failBlock) {
    IpoExchange::run<ResponseManagerResume>(std::make_shared<RequestManagerResume>(code, rankno),
                                            std::move(successBlock), std::move(failBlock));
}

// The request's constructor takes the code by value, so it holds its own copy and the caller's
// string need not outlive this call.
void NewStockBriefIZViewModel::acquireInvestorList(const std::string& code,
                                                   IpoExchange::Block<ResponseInvestorInfo> successBlock,
                                                   IpoExchange::Block<ResponseInvestorInfo> failBlock) {
    IpoExchange::run<ResponseInvestorInfo>(std::make_shared<RequestInvestorInfo>(code),
                                           std::move(successBlock), std::move(failBlock));
}

void NewStockBriefIZViewModel::acquireInvestorProfile(
    const std::string& code, const std::string& name,
    IpoExchange::Block<ResponseInvestorProfile> successBlock,
    IpoExchange::Block<ResponseInvestorProfile> failBlock) {
    IpoExchange::run<ResponseInvestorProfile>(std::make_shared<RequestInvestorProfile>(code, name),
                                              std::move(successBlock), std::move(failBlock));
}

void NewStockBriefIZViewModel::acquireSponsorsList(std::shared_ptr<RequestSponsorsList> request,
                                                   IpoExchange::Block<ResponseSponsorsList> successBlock,
                                                   IpoExchange::Block<ResponseSponsorsList> failBlock) {
    // The null test has to come first, as canBeSent is called through the pointer.
    if (!request || !request->canBeSent()) {
        // The refusal goes through the same two completions as a real reply, so a screen waiting
        // on them still hears back.
        IpoExchange::answer<ResponseSponsorsList>(unsentReply<ResponseSponsorsList>(),
                                                  std::move(successBlock), std::move(failBlock));
        // Without this return the request would be sent after all, with completions that have
        // already been moved from.
        return;
    }
    IpoExchange::run<ResponseSponsorsList>(std::move(request), std::move(successBlock), std::move(failBlock));
}

// Follows the same check as acquireSponsorsList: an unsendable request is answered locally and
// never reaches run.
void NewStockBriefIZViewModel::acquirePlacingResult(std::shared_ptr<RequestPlacingResult> request,
                                                    IpoExchange::Block<ResponsePlacingResult> successBlock,
                                                    IpoExchange::Block<ResponsePlacingResult> failBlock) {
    if (!request || !request->canBeSent()) {
        IpoExchange::answer<ResponsePlacingResult>(unsentReply<ResponsePlacingResult>(),
                                                   std::move(successBlock), std::move(failBlock));
        return;
    }
    IpoExchange::run<ResponsePlacingResult>(std::move(request), std::move(successBlock),
                                            std::move(failBlock));
}

NewStockBriefIZViewModel::Brief NewStockBriefIZViewModel::acquireNewStockBrief(
    const RequestNewStockBrief& request) {
    // Tests whether a market is present, not what it says, so an A-share request needs setMarket
    // before it comes here. The alternative held by the returned variant tells the caller which
    // kind was read.
    if (request.market()) return briefOf<ResponseANewStockBrief>(request);
    return briefOf<ResponseNewStockBrief>(request);
}

std::shared_ptr<ResponseSponsorsList> NewStockBriefIZViewModel::acquireSponsorsList(
    const RequestSponsorsList& request) {
    // The request is a reference here, so there is no null case; the caller gets the unsent reply
    // as the return value.
    if (!request.canBeSent()) return unsentReply<ResponseSponsorsList>();
    return IpoExchange::fetch<ResponseSponsorsList>(request);
}

std::shared_ptr<ResponsePlacingResult> NewStockBriefIZViewModel::requestPlacingResult(
    const RequestPlacingResult& request) {
    if (!request.canBeSent()) return unsentReply<ResponsePlacingResult>();
    return IpoExchange::fetch<ResponsePlacingResult>(request);
}

}  // namespace kq
