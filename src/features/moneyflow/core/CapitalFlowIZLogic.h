#pragma once

#include "features/moneyflow/core/ResponseIndustryMF.h"
#include "features/moneyflow/core/ResponseStockMF.h"
#include "http/BaseLogic.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// Runs one money-flow ranking request at a time: starting a request cancels the one before it, of either
// kind. The exchange runs on the blocking pool and its outcome reaches exactly one callback on the main
// queue, after the call has returned, or none once the job is cancelled. A cancelled job that has not sent
// sends nothing; one whose exchange is in flight lets it finish and drops the reply. The job outlives the
// logic object: a caller may drop it right after starting and still gets its callback.
class CapitalFlowIZLogic : public BaseLogic {
public:
    template <class Reply>
    using Block = std::function<void(std::shared_ptr<Reply>)>;
    using Text = std::optional<std::string>;
    // The page size the industry ranking is asked for.
    static constexpr std::string_view kIndustryCount = "10";

    CapitalFlowIZLogic() = default;
    ~CapitalFlowIZLogic() = default;
    CapitalFlowIZLogic(const CapitalFlowIZLogic&) = delete;
    CapitalFlowIZLogic& operator=(const CapitalFlowIZLogic&) = delete;

    void acquireStockCapitalFlow(Text code, Text sortid, Text asc, Text start,
                                 Block<ResponseStockMF> successBlock, Block<ResponseStockMF> failBlock);
    void acquireIndustryCapitalFlow(Text code, Text sortid, Text asc, Text start,
                                    Block<ResponseIndustryMF> successBlock,
                                    Block<ResponseIndustryMF> failBlock);
    // Cancels the current job, if any.
    void cancel();

private:
    struct Job {
        std::atomic<bool> cancelled = false;
    };
    std::shared_ptr<Job> replaceJob();

    // Main queue only.
    std::shared_ptr<Job> bOperation;
};

}  // namespace kq
