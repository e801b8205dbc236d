#pragma once

#include "features/ipo/ui/IpoListedPageTable.h"
#include "ui/KQWindowFrameView.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

namespace kq {

class StockBaseInfroManager;
// The full list of listed new stocks of Hong Kong or the A-share markets, in pages of 30: in a panel of its
// own with a title strip (`isWindow`), or embedded with narrower Hong Kong columns (`isCompact`). It loads
// page 1 when its view loads, with a hint over the table while loading, when there is nothing to show and
// when the request fails. A click tells the owner the row and its code, a double click the code again.
// Main thread only.
class KQIPO_HK_MarketMoreAlrealyShowViewController : public IpoListedPageTable {
public:
    static constexpr int kFrameHeight = 22;

    // Set before the view loads.
    KQIPO_HK_MarketMoreAlrealyShowViewController(const StockBaseInfroManager& securities, bool isHK,
                                                 bool isWindow = false, bool isCompact = false);

    bool isHK() const { return m_isHK; }
    bool isWindow() const { return m_isWindow; }
    bool isCompact() const { return m_isCompact; }
    KQWindowFrameView* windowFrameView();

    // Each sent only when set.
    std::function<void(int64_t row, const ListedStocksDataModel& model)> didSelectedAtRow;
    std::function<void(const std::string& code, bool doubleClick)> selectStockCode;

    // The hint over the table, empty when none shows.
    QString tipText();
    void tableViewDoubleActionAtRow(int64_t row) override;

protected:
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;
    void willLoadFirstPage() override;
    void didLoadFirstPage(size_t rows) override;
    void didFailFirstPage(const ResponseListedStocks& reply) override;

private:
    bool m_isHK;
    bool m_isWindow;
    bool m_isCompact;
    QPointer<KQWindowFrameView> m_windowFrameView;
};

}  // namespace kq
