#pragma once

#include "features/ipo/core/ResponseNewStocksHome.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "features/ipo/ui/KQIPO_A_MarketShowView_basetableView.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class ReferencePort;
class KQIPO_A_MarketShowViewDelegate {
public:
    virtual ~KQIPO_A_MarketShowViewDelegate() = default;
    virtual void returnSelectStock(const std::string& code, bool hiddenStockDetail) = 0;
};

// The five tables of the A-share IPO page, each under its title: open for subscription today (tag 101),
// listing today (102), upcoming issues (103), awaiting listing (104) and listed (105). At most one row is
// selected across them; a pick with a code goes to the delegate. "更多" opens the full list of listed A-share
// new stocks, whose picks come back here. Main thread only.
class KQIPO_A_MarketShowView : public KQIPO_A_MarketShowView_basetableViewDelegate {
public:
    static constexpr int32_t kFirstTag = 101;
    static constexpr int kTitleHeight = 25;

    // The tables and the windows they open read the tables of `reference`, which outlives the view.
    KQIPO_A_MarketShowView(const ReferencePort& reference, std::function<void(const std::string&)> openStock);
    ~KQIPO_A_MarketShowView() override;
    KQIPO_A_MarketShowView(const KQIPO_A_MarketShowView&) = delete;
    KQIPO_A_MarketShowView& operator=(const KQIPO_A_MarketShowView&) = delete;

    QWidget* view() { return m_view; }
    void setDelegate(KQIPO_A_MarketShowViewDelegate* delegate) { m_delegate = delegate; }

    void showData(const ResponseNewStocksHome& reply);
    void returnSelectStock(const ListedstocksModel& model, int32_t tag) override;
    void reflshSelectTableViewWihtTag(int32_t tag);
    void didSelectedAtRow(int64_t row, const ListedStocksDataModel& model);
    void moreButtonAction();

    // The tables top to bottom: applyView, todayListView, willListView, toBeListView, alreadyListedView.
    KQIPO_A_MarketShowView_basetableView& table(size_t index) { return *m_tables.at(index); }
    KQIPO_A_MarketShowView_basetableView& alreadyListedView() { return *m_tables[4]; }
    QPushButton* moreButton() const { return m_moreButton; }
    // The full lists opened from here that are still open.
    std::vector<IpoPanelWindows::FullList> openLists() const;

private:
    const ReferencePort& m_reference;
    std::array<std::unique_ptr<KQIPO_A_MarketShowView_basetableView>, 5> m_tables;
    QPointer<QWidget> m_view;
    QPointer<QPushButton> m_moreButton;
    std::vector<IpoPanelWindows::FullList> m_opened;
    KQIPO_A_MarketShowViewDelegate* m_delegate = nullptr;  // the page, which owns this view
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
