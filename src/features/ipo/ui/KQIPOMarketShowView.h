#pragma once

#include "features/ipo/core/ResponseNewStocksHome.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "features/ipo/ui/KQIPOMarketShowView_basetableView.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace kq {

class AppSetting;
class ReferencePort;
class KQIPOMarketShowViewDelegate {
public:
    virtual ~KQIPOMarketShowViewDelegate() = default;
    virtual void didSelectedAtRow(int64_t row, const ListedstocksModel& model, bool hiddenStockDetail) = 0;
    // A pick in a full list the panels opened.
    virtual void returnSelectStock(const std::string& code, bool hiddenStockDetail) = 0;
};

// The three tables of the Hong Kong IPO page, open for subscription (tag 101), to be listed (102) and
// listed (103), each under its title. A pick in one table clears the selection of the other two and goes
// to the delegate, with the stock pane hidden for a subscribing row. "最新递表" opens the newest filings,
// "更多" the full list of listed Hong Kong new stocks, whose picks come back here. Main thread only.
class KQIPOMarketShowView : public KQIPOMarketShowView_basetableViewDelegate {
public:
    static constexpr int32_t kApplyTag = 101;
    static constexpr int32_t kListingTag = 102;
    static constexpr int32_t kListedTag = 103;
    static constexpr int kHeaderHeight = 20;

    // The tables and the windows they open read the tables of `reference`, which outlives the view; the
    // filings' industries open in tables `blockStocks` makes; the buttons are sized for the language of
    // `setting`.
    KQIPOMarketShowView(const ReferencePort& reference, const AppSetting& setting,
                        std::function<bool(const std::string&)> hasChannelPermission,
                        std::function<void(const std::string&)> openStock,
                        BlockStocksTableMaker blockStocks = {});
    ~KQIPOMarketShowView() override;
    KQIPOMarketShowView(const KQIPOMarketShowView&) = delete;
    KQIPOMarketShowView& operator=(const KQIPOMarketShowView&) = delete;

    QWidget* view() { return m_view; }
    void setDelegate(KQIPOMarketShowViewDelegate* delegate) { m_delegate = delegate; }

    void showData(const ResponseNewStocksHome& reply);
    KQIPOMarketShowView_basetableView& applyView() { return *m_apply; }
    KQIPOMarketShowView_basetableView& toBeListedView() { return *m_listing; }
    KQIPOMarketShowView_basetableView& alreadyListedView() { return *m_listed; }

    void tableVC(KQIPOMarketShowView_basetableView& table, int64_t row,
                 const ListedstocksModel& model) override;

    // "更多": the full list of listed Hong Kong new stocks; "最新递表": the newest listing applications.
    void moreButtonAction();
    void moreButtonAction1();
    void didSelectedAtRow(int64_t row, const ListedStocksDataModel& model);
    QPushButton* moreButton() const { return m_moreButton; }
    QPushButton* moreButton1() const { return m_moreButton1; }
    std::vector<IpoPanelWindows::FullList> openLists() const;

private:
    std::unique_ptr<KQIPOMarketShowView_basetableView> makeTable(int32_t tag, bool hiddenLeftDay,
                                                                 bool aleardDay, bool canSelect);

    const ReferencePort& m_reference;
    BlockStocksTableMaker m_blockStocks;
    std::function<bool(const std::string&)> m_hasChannelPermission;
    std::function<void(const std::string&)> m_openStock;
    std::unique_ptr<KQIPOMarketShowView_basetableView> m_apply;
    std::unique_ptr<KQIPOMarketShowView_basetableView> m_listing;
    std::unique_ptr<KQIPOMarketShowView_basetableView> m_listed;
    // Owned by this view until a parent widget adopts it, then by both, whichever ends first.
    QPointer<QWidget> m_view;
    KQIPOMarketShowViewDelegate* m_delegate = nullptr;  // the page, which owns this view
    QPointer<QPushButton> m_moreButton;
    QPointer<QPushButton> m_moreButton1;
    std::vector<IpoPanelWindows::FullList> m_opened;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
