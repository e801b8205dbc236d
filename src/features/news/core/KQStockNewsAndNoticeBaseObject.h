#pragma once

#include "http/NewsInList.h"
#include "http/NoticeInList.h"
#include "http/Response.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kq {

// One row of a security's news or announcement list.
using StockListItem = std::variant<NewsInList, NoticeInList>;

// What a list window shows of a row, whichever kind it is.
struct StockListItemText {
    static const std::string& titleOf(const StockListItem& item);
    static const std::string& timeOf(const StockListItem& item);
};

// A list window's loader: its tab title, icon and kind, and one page of "its" list at a time. The base loads
// nothing.
class KQStockNewsAndNoticeBaseObject {
public:
    static constexpr int16_t kTypeNews = 1;
    static constexpr int16_t kTypeNotice = 2;
    static constexpr int32_t kPageSize = 20;

    using RowsBlock = std::function<void(std::vector<StockListItem>)>;
    using FailedBlock = std::function<void(std::shared_ptr<const Response>)>;

    // A flag shared by the loaders made over it, and the refused refreshes waiting for it; a pending load's
    // callbacks keep it, so a loader gone with its window leaves them nothing to reach.
    struct LoadGate {
        bool busy = false;
        std::deque<std::pair<std::weak_ptr<int>, std::function<void()>>> waiting;
    };

    // Without a gate the loader has one of its own.
    template <class Loader>
    static std::shared_ptr<Loader> objectWithTitle(std::string title, std::string image, int16_t type,
                                                   std::shared_ptr<LoadGate> gate = nullptr) {
        auto loader = std::make_shared<Loader>();
        loader->m_title = std::move(title);
        loader->m_image = std::move(image);
        loader->m_type = type;
        if (gate) loader->m_gate = std::move(gate);
        return loader;
    }

    KQStockNewsAndNoticeBaseObject();
    virtual ~KQStockNewsAndNoticeBaseObject();
    KQStockNewsAndNoticeBaseObject(const KQStockNewsAndNoticeBaseObject&) = delete;
    KQStockNewsAndNoticeBaseObject& operator=(const KQStockNewsAndNoticeBaseObject&) = delete;

    // True when a load started; its callbacks then run on the main queue, exactly one of them. False when
    // none did. A refusal because a load over the same gate is pending is kept (the newest per loader) and
    // run with these callbacks once that load ends, so the list window still gets its page.
    virtual bool refreshData(int32_t page, const std::string& stockCode, RowsBlock success,
                             FailedBlock failed);

    const std::string& title() const { return m_title; }
    const std::string& image() const { return m_image; }
    int16_t type() const { return m_type; }
    // While a load over the loader's gate is pending.
    bool isBusy() const { return m_gate->busy; }

protected:
    using StartLoad = std::function<void(RowsBlock, FailedBlock)>;
    bool refreshThrough(int32_t page, const std::string& stockCode, RowsBlock success, FailedBlock failed,
                        StartLoad start);

private:
    static void loadEnded(LoadGate& gate);

    std::string m_title;
    std::string m_image;
    int16_t m_type = 0;
    std::shared_ptr<int> m_alive;
    std::shared_ptr<LoadGate> m_gate = std::make_shared<LoadGate>();
};

class KQStockNewsObject : public KQStockNewsAndNoticeBaseObject {
public:
    bool refreshData(int32_t page, const std::string& stockCode, RowsBlock success,
                     FailedBlock failed) override;
};

class KQStockNoticeObject : public KQStockNewsAndNoticeBaseObject {
public:
    bool refreshData(int32_t page, const std::string& stockCode, RowsBlock success,
                     FailedBlock failed) override;
};

}  // namespace kq
