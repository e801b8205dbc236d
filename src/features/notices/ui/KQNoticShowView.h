#pragma once

#include "features/notices/core/KQNoticProject.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QScrollArea;

namespace kq {

// One list of the notice centre: rows of 25 points, the text left and the time right, alternating
// backgrounds; "暂无数据" when empty. A click on a row reports the row.
class KQNoticShowView : public QWidget {
public:
    static constexpr int kRowHeight = 25;
    static constexpr double kFontSize = 12.0;

    explicit KQNoticShowView(QWidget* parent = nullptr);

    void showData(KQNoticProject::Items items);
    void removeDataSource();
    const KQNoticProject::Items& dataSource() const { return m_dataSource; }

    // The row's text and its colour key, per the stock and text forms; `stockTitle` gives "name(code)".
    struct Row {
        QString text;
        std::string colorKey;
        QString time;
    };
    static Row rowOf(const KQNoticShowViewModel& item,
                     const std::function<std::string(const std::string&)>& stockTitle, int32_t today);

    void setStockTitle(std::function<std::string(const std::string&)> stockTitle) {
        m_stockTitle = std::move(stockTitle);
    }
    void setSelectHandler(std::function<void(int row)> handler) { m_select = std::move(handler); }
    bool showsEmptyTip() const { return m_dataSource.empty(); }
    // Where a row's text goes, and the text as drawn there: whole, or cut at its end with an ellipsis.
    QRect textRect(int row) const;
    QString shownText(int row) const;
    // The whole text of a row cut at `point`, which a pointer resting there shows; empty where it is whole.
    QString toolTipAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont rowFont() const;
    QRect timeRect(int row) const;

    KQNoticProject::Items m_dataSource;
    std::function<std::string(const std::string&)> m_stockTitle;
    std::function<void(int row)> m_select;
};

}  // namespace kq
