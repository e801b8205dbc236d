#include "features/ipo/core/BaoBitchDetailLogic.h"

#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <utility>

namespace kq {

void BaoBitchDetailLogic::acquireBaoBitchWithMarket(const std::string& market, const std::string& sponsor,
                                                    const std::string& type, ProjectsBlock successBlock,
                                                    ProjectsBlock failedBlock) {
    IpoExchange::run<ResponseSpoHisProjects>(
        std::make_shared<RequestSpoHisProjects>(market, sponsor, type),
        [](const RequestSpoHisProjects& request) { return acquireSpoHisProjects(request); },
        std::move(successBlock), std::move(failedBlock));
}

std::shared_ptr<ResponseSpoHisProjects> BaoBitchDetailLogic::acquireSpoHisProjects(
    const RequestSpoHisProjects& request) {
    return IpoExchange::fetch<ResponseSpoHisProjects>(request);
}

BaoBitchDetailLogic::~BaoBitchDetailLogic() {
    if (m_bOperation) m_bOperation->store(true);
}

void BaoBitchDetailLogic::acquireBaoJianRenList(const std::string& market, const std::string& sponsor,
                                                int64_t page, SponsorsBlock successBlock,
                                                SponsorsBlock failedBlock) {
    if (m_bOperation) m_bOperation->store(true);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_bOperation = cancelled;
    DispatchQueue::blocking()->async([cancelled, market, sponsor, page,
                                      successBlock = std::move(successBlock),
                                      failedBlock = std::move(failedBlock)]() mutable {
        if (cancelled->load()) return;
        auto reply =
            acquireSponsorsList(RequestSponsorsList(market, sponsor, page, RequestSponsorsList::kCount));
        if (cancelled->load()) return;
        MainQueue::shared().async([cancelled, reply = std::move(reply),
                                   successBlock = std::move(successBlock),
                                   failedBlock = std::move(failedBlock)] {
            // A newer fetch started while this reply was on its way to the main queue.
            if (cancelled->load()) return;
            const auto& block = reply->result() == Response::kResultSuccess ? successBlock : failedBlock;
            if (block) block(reply);
        });
    });
}

std::shared_ptr<ResponseSponsorsList> BaoBitchDetailLogic::acquireSponsorsList(
    const RequestSponsorsList& request) {
    return NewStockBriefIZViewModel::acquireSponsorsList(request);
}

}  // namespace kq
