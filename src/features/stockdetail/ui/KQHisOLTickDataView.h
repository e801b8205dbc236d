#pragma once

#include "features/stockdetail/core/HisTickTip.h"
#include "marketdata/model/records/CStock.h"

#include <QWidget>

#include <cstddef>
#include <string>

class QPushButton;
class QScrollArea;

namespace kq {

class CBnFile;

// A scrolling list of a day's ticks in time order, oldest at the top: time, price, volume with its side mark
// and broker number. Handed the whole list again as it grows, it follows the newest tick unless the user is
// reading back; then it keeps its place and a tip at the bottom counts the new trades and jumps to them.
class KQHisOLTickDataView : public QWidget {
public:
    static constexpr int kRowHeight = 20;

    // The broker numbers' tips read `brokerNames`, which outlives the view.
    explicit KQHisOLTickDataView(const CBnFile& brokerNames, QWidget* parent = nullptr);

    void showTickData(CStock::TickList ticks, const std::string& itemCode, float prevClose);
    void clean() { removeDataSource(); }
    void removeDataSource();
    // Every tick read, the tip hidden, the newest row in view.
    void scrollNewDataVisiable();

    const CStock::TickList& dataSource() const { return m_dataSource; }
    const HisTickTip& tip() const { return m_tip; }
    QPushButton* tipsButton() const { return m_tipsButton; }
    QScrollArea* tableViewScrollView() const { return m_scroll; }
    float preClose() const { return m_preClose; }
    // How many rows its paints have drawn anew rather than from the image kept of what the row shows.
    int rowsDrawn() const;
    // How many rows it keeps an image of: those in view.
    size_t rowImagesKept() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rows;
    bool isReadingBack() const;
    void didScroll();
    void placeTip();
    void fitRows();

    const CBnFile& m_brokerNames;
    CStock::TickList m_dataSource;
    std::string m_itemCode;
    float m_preClose = 0;
    double m_volumeUnit = 1;
    HisTickTip m_tip;
    QScrollArea* m_scroll;
    Rows* m_rows;
    QPushButton* m_tipsButton;
};

}  // namespace kq
