#pragma once

#include "features/warrant/core/WarrantExtHisFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kq {

class MarketDataPort;

// Keeps the warrant page's history files current: a file whose newest record is the expected day is read
// at once; any other is fetched by the market-data file transfer on the queue for blocking work (one
// transfer per code at a time), and the completion hears a fresh read on the main queue. Main thread.
class WarrantExtHisSync : public std::enable_shared_from_this<WarrantExtHisSync> {
public:
    using Records = std::optional<std::vector<WarrantExtHisFile::Record>>;
    using Completion = std::function<void(const Records& records)>;

    static constexpr double kTransferTimeOut = 6.0;

    // Over the market-data port (required).
    static std::shared_ptr<WarrantExtHisSync> create(std::shared_ptr<MarketDataPort> port);
    explicit WarrantExtHisSync(std::shared_ptr<MarketDataPort> port);

    // The local records when current; otherwise nothing, and a transfer starts (none for a code that names
    // no plain file).
    Records syncFile(const std::string& code, Completion completion);
    // The page's newest date read: `calWarrantExtHis` advances it.
    int32_t lastDate() const { return m_lastDate; }
    void setLastDate(int32_t date) { m_lastDate = date; }
    bool isFetching(const std::string& code) const { return m_fetching.contains(code); }

private:
    std::shared_ptr<MarketDataPort> m_port;
    int32_t m_lastDate = 0;
    std::set<std::string> m_fetching;
};

}  // namespace kq
