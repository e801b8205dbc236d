#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;
class SnapShotInternet;
class SnapShotInternet_BlockIndex;
class VEZQueryPageSnapShotRequest;

// A sector screen's page snapshot: the block indices of one sector group (kind 4, class "BLOCKINDEX") or a
// window of the stocks of one block (kind 2). Only a reply that echoes the last request's head reaches the
// handler, so one to an older tab, sort or window never paints; the rows handed on are the screen's own
// copies. Main thread only.
class BlockPageQuery {
public:
    using BlockRows = std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>>;
    using StockRows = std::vector<std::shared_ptr<SnapShotInternet>>;

    // How the stocks of a block are named: by market group and security type, or by class and group id.
    struct Members {
        int16_t byType = 2;
        uint8_t groupCode = 0;
        uint8_t securityType = 0;
        std::string className;
        std::string groupName;
        std::string blockID;
    };

    BlockPageQuery();
    ~BlockPageQuery();
    BlockPageQuery(const BlockPageQuery&) = delete;
    BlockPageQuery& operator=(const BlockPageQuery&) = delete;

    void sendBlockIndex(QuotesPort& port, const std::string& group, int16_t count, int32_t sortID,
                        bool ascending, const std::weak_ptr<void>& sender,
                        std::function<void(const BlockRows&)> onRows);
    void sendMembers(QuotesPort& port, const Members& members, int16_t first, int16_t count, int32_t sortID,
                     bool ascending, const std::weak_ptr<void>& sender,
                     std::function<void(const StockRows&)> onRows);
    // No reply is handed on any more.
    void forget();
    bool isPending() const { return static_cast<bool>(m_replies); }
    // The last request sent, or null.
    const std::shared_ptr<VEZQueryPageSnapShotRequest>& request() const { return m_request; }

private:
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    KQSubscription m_replies;
};

}  // namespace kq
