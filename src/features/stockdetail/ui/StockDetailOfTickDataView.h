#pragma once

#include "features/stockdetail/ui/TickTableCell.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/TickBean.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The older tick list: ten rows of two ticks, the newest ten in the left column ending with the newest in
// the last row, the ten before them in the right column. A tick newer than the newest of the previous
// display flashes once in its side's colour; a double click opens the full-day tick window. It requests
// nothing itself. Main thread.
class StockDetailOfTickDataView : public QWidget {
public:
    static constexpr int kRowHeight = 20;
    static constexpr std::string_view kLeftColumn = "column1";
    static constexpr std::string_view kRightColumn = "column2";

    // The cells read the security master and the broker table of `reference`, and follow `user` (the
    // signed-in one) and the skin of `setting`; both outlive the view.
    StockDetailOfTickDataView(const ReferencePort& reference, const AppUser& user, const AppSetting& setting,
                              QWidget* parent = nullptr);

    void showitemTradeTick(const std::optional<CStock::TickList>& ticks, bool anpan);
    void changeStockItem(const std::string& code) { m_stockcode = code; }
    void removeDataSource();
    // Opens the full-day tick window of the security; returns when it closes.
    void showAllTicjData();
    void showAllTickDataInPanel();
    // How the full-day window is opened; nothing opens unless set.
    void setAllTickDataOpener(std::function<void(const std::string& code)> opener) {
        m_opener = std::move(opener);
    }
    // The user's Hong Kong data level; the signed-in user's unless set.
    void setHkAuthority(std::function<int64_t()> hkAuthority) { m_hkAuthority = std::move(hkAuthority); }
    void setCellEnvironment(const TickTableCell::Environment& environment);

    float preClose() const { return m_preClose; }
    void setPreClose(float preClose) { m_preClose = preClose; }
    bool isHiddenAllTickData() const { return m_hiddenAllTickData; }
    const std::vector<TickBean>& dataSource() const { return m_dataSource; }
    const CStock::TickList& hisData() const { return m_hisData; }
    const std::string& mStockcode() const { return m_stockcode; }
    // Row `row` (from 0) of the left ("column1") or the right column.
    TickTableCell* cell(int row, bool left) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();

    std::array<TickTableCell*, 20> m_cells{};
    std::vector<TickBean> m_dataSource;
    CStock::TickList m_hisData;
    std::string m_stockcode;
    float m_preClose = 0;
    bool m_hiddenAllTickData = true;
    std::function<void(const std::string& code)> m_opener;
    std::function<int64_t()> m_hkAuthority;
};

}  // namespace kq
