#pragma once

#include "features/recommend/core/SubjectInList.h"
#include "features/recommend/ui/KQRecommendsStockOfView.h"
#include "features/recommend/ui/KQRecommendsStockOf_StockView.h"
#include "features/recommend/ui/KQRecommendsStockView.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/KQLineView.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;

// The recommendations screen of the specialty area: today's three subjects and the classic subjects, paged
// fifteen at a time as the list is scrolled to its end, on the left; the selected subject's brief and live
// constituents on the right. It loads on appearance at most every 30 s (again at once after a failed list),
// and on a market-data re-login or reset while on screen. Details fetched are kept for the screen's life.
//
// Replies that come back after the screen moved on are judged against what it shows now: a detail reply
// for a subject no longer selected only fills the cache, and a classic page of an earlier full load, or of a
// page already appended, is dropped. Main thread only.
class KQRecommendsStockViewController : public KQBaseViewController, public KQRecommendsStockViewDelegate {
public:
    using Subjects = std::vector<std::shared_ptr<SubjectInList>>;

    static constexpr double kThrottleSeconds = 30;
    static constexpr int64_t kTodayPageSize = 3;
    static constexpr int64_t kClassicPageSize = 15;
    static constexpr std::string_view kServerBusy = "服务器繁忙，请稍后再试！";

    // The constituents' table asks through `port`; made without one the screen fails at once.
    explicit KQRecommendsStockViewController(std::shared_ptr<MarketDataPort> port,
                                             KQRecommendsStockOf_StockView::Hooks tableHooks = {});
    ~KQRecommendsStockViewController() override;

    // The absolute clock, in seconds, the appearance throttle reads; tests set their own.
    void setNow(std::function<double()> now) { m_now = std::move(now); }

    void requestData();
    void requestMoreData();
    void showData(const Subjects& subjects, bool isToday);
    void reFlshRecommendsStockView(const std::shared_ptr<SubjectInList>& subject, bool today, int row);
    void tableViewSlectAction(SubjectListTable& table);
    void removeDataSource();

    // KQRecommendsStockViewDelegate
    void hadTableViewSelectionDidChange(SubjectListTable& table) override { tableViewSlectAction(table); }
    void scrollToDownIntableView() override { requestMoreData(); }

    KQRecommendsStockView* mKQRecommendsStockView() const { return m_list; }
    KQRecommendsStockOfView* mKQRecommendsStockOfView() const { return m_detail; }
    const Subjects& todayRecommedArray() const { return m_today; }
    const Subjects& classicRecommedArray() const { return m_classic; }
    int32_t page() const { return m_page; }
    // Replies to later-page asks handled so far, kept or dropped: what a reader of the list can wait for.
    uint64_t pageRepliesHandled() const { return m_pageRepliesHandled; }
    double timeThrottle() const { return m_timeThrottle; }
    const std::map<std::string, std::shared_ptr<Subject>, std::less<>>& saveDictonary() const {
        return m_cache;
    }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void addSubViews() override;
    void layoutSubViews() override;

private:
    void showDetail(const std::shared_ptr<SubjectInList>& subject, bool today, int row);

    std::shared_ptr<MarketDataPort> m_port;
    KQRecommendsStockOf_StockView::Hooks m_tableHooks;
    std::function<double()> m_now;
    double m_timeThrottle = 0;
    int32_t m_page = 0;
    int32_t m_tableViewLastRow = -1;
    int32_t m_selectRowRecommends = 0;
    // Raised by every full load: a classic page asked for before the last one belongs to an older list.
    uint64_t m_loadGeneration = 0;
    uint64_t m_pageRepliesHandled = 0;
    // The subject whose detail the pane should show.
    std::string m_selectedSerialno;
    QPointer<KQRecommendsStockView> m_list;
    QPointer<KQLineView> m_line;
    QPointer<KQRecommendsStockOfView> m_detail;
    Subjects m_today;
    Subjects m_classic;
    std::map<std::string, std::shared_ptr<Subject>, std::less<>> m_cache;
    // Lets a completion tell whether the screen is still there.
    std::shared_ptr<KQRecommendsStockViewController*> m_alive;
};

}  // namespace kq
