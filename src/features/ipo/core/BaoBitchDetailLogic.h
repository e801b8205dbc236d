#pragma once

#include "features/ipo/core/IpoExchange.h"
#include "features/ipo/core/RequestSpoHisProjects.h"
#include "features/ipo/core/RequestSponsorsList.h"
#include "features/ipo/core/ResponseSpoHisProjects.h"
#include "features/ipo/core/ResponseSponsorsList.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace kq {

// The earlier projects of one institution and the pages of a market's sponsors, fetched on the blocking
// pool and answered on the main queue: the success block for result 1, the failure block otherwise.
// A projects fetch always answers; a sponsor-list fetch answers only while it is the object's latest.
class BaoBitchDetailLogic {
public:
    using ProjectsBlock = IpoExchange::Block<ResponseSpoHisProjects>;
    using SponsorsBlock = IpoExchange::Block<ResponseSponsorsList>;

    // `type` travels as given: "0" sponsor, "1" underwriter, "2" bookrunner.
    static void acquireBaoBitchWithMarket(const std::string& market, const std::string& sponsor,
                                          const std::string& type, ProjectsBlock successBlock,
                                          ProjectsBlock failedBlock);
    // Blocking; never on the main thread.
    static std::shared_ptr<ResponseSpoHisProjects> acquireSpoHisProjects(
        const RequestSpoHisProjects& request);

    BaoBitchDetailLogic() = default;
    ~BaoBitchDetailLogic();
    BaoBitchDetailLogic(const BaoBitchDetailLogic&) = delete;
    BaoBitchDetailLogic& operator=(const BaoBitchDetailLogic&) = delete;

    // Cancels the fetch this object started before; a cancelled fetch calls neither block. Main thread.
    void acquireBaoJianRenList(const std::string& market, const std::string& sponsor, int64_t page,
                               SponsorsBlock successBlock, SponsorsBlock failedBlock);
    // Blocking; never on the main thread.
    static std::shared_ptr<ResponseSponsorsList> acquireSponsorsList(const RequestSponsorsList& request);

private:
    // The cancel flag of the latest sponsor-list fetch, shared with its task.
    std::shared_ptr<std::atomic<bool>> m_bOperation;
};

}  // namespace kq
