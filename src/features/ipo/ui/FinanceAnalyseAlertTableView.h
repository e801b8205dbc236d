#pragma once

#include "features/ipo/core/FinanceAnalyseSeries.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace kq {

// The table detail of a finance chart: one row 120 by 18 per series with its value and unit.
class FinanceAnalyseAlertTableView : public QWidget {
public:
    static constexpr int kRowWidth = 120;
    static constexpr int kRowHeight = 18;
    static constexpr int kCornerRadius = 5;
    static constexpr int kLabelInset = 4;

    explicit FinanceAnalyseAlertTableView(QWidget* parent = nullptr);

    void setDataSource(std::vector<FinancePopupRow> rows);
    const std::vector<FinancePopupRow>& dataSource() const { return m_dataSource; }
    // The texts of row i's two labels.
    QString nameText(size_t row) const;
    QString valueText(size_t row) const;
    // "--" for the missing-value mark, else "%.2f" and the unit.
    static std::string valueTextOf(const FinancePopupRow& row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* createKeyValueView(const FinancePopupRow& row);

    std::vector<FinancePopupRow> m_dataSource;
    QPointer<QVBoxLayout> m_stackView;
    std::vector<QPointer<QWidget>> m_rows;
};

}  // namespace kq
