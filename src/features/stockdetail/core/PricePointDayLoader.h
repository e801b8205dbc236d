#pragma once

#include "features/stockdetail/core/PricePointStatistics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class BarsPort;

// Loads another day's ticks for the statistics window and groups them off the main thread. The filter is read
// when the load starts, on the main thread; an answer for a day no longer chosen, or one that arrives after
// the window closed, is dropped. Main thread only, but for the grouping.
class PricePointDayLoader : public std::enable_shared_from_this<PricePointDayLoader> {
public:
    using TickList = CStock::TickList;
    using Completion = std::function<void(bool done, std::optional<TickList> ticks, bool fromFile)>;
    // The history-tick query of the market-data service: the day's tick file, else its download.
    using Query = std::function<void(const std::string& code, int32_t date, Completion completion)>;
    // The grouped day and its ticks; called on the main thread.
    using Shown = std::function<void(std::optional<PricePointStatistics::Table> table, TickList ticks)>;

    // Null `query`: that of `port` (required then).
    static std::shared_ptr<PricePointDayLoader> create(Query query, std::shared_ptr<BarsPort> port = nullptr);

    // Only plain letters and digits make a tick-file name: anything else could lead the path elsewhere.
    static bool isPlainCode(const std::string& code);

    void setShownHandler(Shown shown) { m_shown = std::move(shown); }
    // Called when the day could not be had: "暂无数据" for the window.
    void setFailedHandler(std::function<void()> failed) { m_failed = std::move(failed); }

    // Starts loading `date` of `code`, grouped with `filter`; a load under way is forgotten.
    void load(const std::string& code, int32_t date, int32_t filter);
    // The window closed: nothing pending is delivered.
    void close();
    int32_t requestedDate() const { return m_date; }

private:
    explicit PricePointDayLoader(Query query);
    void answer(uint64_t generation, bool done, std::optional<TickList> ticks, int32_t filter);
    bool isCurrent(uint64_t generation) const { return !m_closed && generation == m_generation; }

    Query m_query;
    Shown m_shown;
    std::function<void()> m_failed;
    uint64_t m_generation = 0;
    int32_t m_date = 0;
    bool m_closed = false;
};

}  // namespace kq
