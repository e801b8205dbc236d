#pragma once

#include "features/brokerqueue/core/DalishiBlockTexts.h"

#include <QWidget>

#include <array>

class QLabel;

namespace kq {

// The quote block of a broker-queue panel: eleven figures of the security, one a row under its caption, the
// prices coloured against the previous close. Rows below the block's bottom lie under the broker-seat
// section.
class KQDalishiReportView : public QWidget {
public:
    static constexpr int kRows = DalishiBlockTexts::kReportRows;

    explicit KQDalishiReportView(QWidget* parent = nullptr);

    void setReportData(const DalishiQuote& quote);
    // Every value "--"; the colours stay for the next report.
    void clean();

    QLabel* captionLabel(int row) const { return m_captions[static_cast<size_t>(row)]; }
    QLabel* valueLabel(int row) const { return m_values[static_cast<size_t>(row)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutSubViews();
    void fillValueLabels();

    std::array<QLabel*, kRows> m_captions{};
    std::array<QLabel*, kRows> m_values{};
};

}  // namespace kq
