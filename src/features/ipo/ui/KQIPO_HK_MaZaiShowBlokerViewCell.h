#pragma once

#include "features/ipo/core/KQ_MaZaiShowBlokerModel.h"
#include "ui/BaseDrawView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

// One row of the margin broker table: name, bar, latest margin, rate, change and its arrow, chained left
// to right from 30 points in, each centred on the row; the bar's length moves what stands right of it.
// Reused: every row sets all texts and the bar again, and only a row without colour keeps the bar's last.
class KQIPO_HK_MaZaiShowBlokerViewCell : public BaseDrawView {
public:
    static constexpr int kKeyLeft = 30;
    static constexpr int kBarHeight = 6;

    explicit KQIPO_HK_MaZaiShowBlokerViewCell(QWidget* parent = nullptr);

    // Nothing: the cell stays as it is.
    void showDataWith(const KQ_MaZaiShowBlokerModel* row);

    QLabel* keyLabel() const { return m_keyLabel; }
    QWidget* barView() const { return m_view; }
    QLabel* volueLabel() const { return m_volueLabel; }
    QLabel* rateLabel() const { return m_rateLabel; }
    QLabel* changeLabel() const { return m_changeLabel; }
    QLabel* arrowLabel() const { return m_arrowLabel; }
    const QColor& barColor() const { return m_barColor; }
    int barLength() const { return m_barLength; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadView();

    QPointer<QLabel> m_keyLabel;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_volueLabel;
    QPointer<QLabel> m_rateLabel;
    QPointer<QLabel> m_changeLabel;
    QPointer<QLabel> m_arrowLabel;
    QColor m_barColor;
    int m_barLength = 1;
};

}  // namespace kq
