#pragma once

#include "marketdata/model/records/CStock.h"

#include <QWidget>

#include <functional>
#include <string>

namespace kq {

// The tick block of a broker-queue panel: the day's ticks of the security, newest at the bottom, in the
// shared tick list that the panel's owner hands in through its maker, filling the block.
class KQDalishiTransactionDetailsView : public QWidget {
public:
    struct TickList {
        QWidget* view = nullptr;  // adopted by the block
        std::function<void(const CStock::TickList& ticks, const std::string& code, float prevClose)>
            showTickData;
        std::function<void()> clean;
    };
    using TickListMaker = std::function<TickList()>;

    // `tickList` none: an empty block.
    explicit KQDalishiTransactionDetailsView(const TickListMaker& tickList, QWidget* parent = nullptr);

    void showTickData(const CStock::TickList& ticks, const std::string& code, float prevClose);
    void clean();

    QWidget* tickDataView() const { return m_list.view; }
    // How many ticks the block was last handed.
    size_t shownCount() const { return m_shown; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TickList m_list;
    size_t m_shown = 0;
};

}  // namespace kq
