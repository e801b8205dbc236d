#pragma once

#include "features/news/core/KQStockNewsAndNoticeBaseObject.h"

#include <QWidget>

class QLabel;

namespace kq {

// One row of the headline lists: the headline, cut at its end, and its age on the right.
class StockNewInforTableCellView : public QWidget {
public:
    static constexpr int kTimeWidth = 75;

    explicit StockNewInforTableCellView(QWidget* parent = nullptr);

    void reloadNoticeListData(const StockListItem& item);
    QLabel* contentLabel() const { return m_contentLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_title;
    QLabel* m_contentLabel;
    QLabel* m_timeLabel;
};

}  // namespace kq
