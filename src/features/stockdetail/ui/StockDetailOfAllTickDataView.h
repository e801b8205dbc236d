#pragma once

#include "features/stockdetail/core/AllTickDataPager.h"

#include <QWidget>

#include <string>

namespace kq {

class AppUser;

// The full-day tick table: a hint line, a header strip, and the pager's 66 places drawn as three groups of 22
// rows (time, price, volume with its side mark, turnover). The up and down arrows page 66 ticks, each wheel
// event one tick; every shortcut on the letter "l" is swallowed while it has the focus.
class StockDetailOfAllTickDataView : public QWidget {
public:
    static constexpr int kHintHeight = 20;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kRowHeight = 24;
    static constexpr int kGroupWidth = 256;

    // Pages for `user`, the signed-in one, which outlives the table.
    StockDetailOfAllTickDataView(const std::string& code, const AppUser& user, QWidget* parent = nullptr);

    AllTickDataPager& pager() { return m_pager; }
    void setPreClose(float preClose) { m_pager.setPreClose(preClose); }
    void showitemTradeTick(AllTickDataPager::TickList ticks, bool anpan);
    void onItemChangeWithStockCode(const std::string& code) { m_pager.onItemChangeWithStockCode(code); }
    void removeDataSource();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    const AppUser& m_user;
    AllTickDataPager m_pager;
};

}  // namespace kq
