#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace kq {

// The summary above a new-listing board: an as-of cell (date and count on two lines) and four columns of
// a caption over a value ("上涨", "下跌", "平盘", "破发率"), separated by a thin grid drawn from the right
// edge in. The owner writes every text. Its natural width is 124 + 4 × 48 points; a caption longer than its
// column, as English ones are, widens that column.
class HKNSDishRoadForm : public QWidget {
public:
    static constexpr double kColumnWidth = 48;
    static constexpr int kDeadlineWidth = 124;
    static constexpr int kFontSize = 11;
    static constexpr double kLineWidth = 0.5;

    explicit HKNSDishRoadForm(QWidget* parent = nullptr);

    QLabel* deadlineLabel() const { return m_deadlineLabel; }
    // The values in column order: rose, fell, flat, break-issue rate.
    const std::vector<QPointer<QLabel>>& labels() const { return m_labels; }
    const std::vector<QString>& keys() const { return m_keys; }
    const std::vector<QPointer<QLabel>>& captions() const { return m_captions; }
    // The width of one caption/value column.
    double columnWidth() const { return m_width; }
    // The width column `index` takes: its caption's, where that is wider than `columnWidth()`.
    int columnWidthAt(size_t index) const { return m_columnWidths.at(index); }
    void clean();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCells();
    int columnsWidth() const;

    double m_width = kColumnWidth;
    std::vector<QString> m_keys;
    QPointer<QLabel> m_deadlineLabel;
    std::vector<QPointer<QLabel>> m_captions;
    std::vector<QPointer<QLabel>> m_labels;
    std::vector<int> m_columnWidths;
};

}  // namespace kq
