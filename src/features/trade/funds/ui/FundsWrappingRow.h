#pragma once

#include <QWidget>

namespace kq {

// A form's row of two groups of controls (a deposit's date and its time) side by side where the row's width
// holds both, the second under the first where it does not, as in the narrow pane of a 1024-point window.
// Main thread.
class FundsWrappingRow : public QWidget {
public:
    static constexpr int kSpacing = 6;

    FundsWrappingRow(QWidget* first, QWidget* second, QWidget* parent);

    // Side by side.
    QSize sizeHint() const override;
    // The wider group, over two rows.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    bool wraps() const { return width() < sizeHint().width(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;

    QWidget* m_first;
    QWidget* m_second;
};

}  // namespace kq
