#pragma once

#include "features/ipo/core/FinanceAnalyseSeries.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kq {

// The balloon detail of a finance chart: the clicked value over the industry average, in a balloon whose
// pointer, 15 from its near edge, touches the top of the bar.
class FinanceAnalyseAlertView : public QWidget {
public:
    static constexpr double kLeftPadding = 15;
    static constexpr int kTextInset = 5;
    static constexpr double kPointerHeight = 5;
    static constexpr double kFontSize = 10;

    explicit FinanceAnalyseAlertView(QWidget* parent = nullptr);

    // Sets the two lines and the width they need.
    void setContent(const FinanceBalloonContent& content);
    double maxWidth() const { return m_maxWidth; }
    double leftPadding() const { return kLeftPadding; }
    bool arrowPointOnRight() const { return m_arrowPointOnRight; }
    void setArrowPointOnRight(bool right);
    QLabel* textLabel() const { return m_textLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_maxWidth = 0;
    bool m_arrowPointOnRight = false;
    QPointer<QLabel> m_textLabel;
};

}  // namespace kq
