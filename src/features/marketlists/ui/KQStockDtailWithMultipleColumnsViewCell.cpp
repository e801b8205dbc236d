/*
 * Hosts one chart and passes it the code, refresh and clear calls from the grid, while drawing the
 * frame around it and sending mouse clicks back. The chart comes from
 * mCorrectMiniKlineViewController(), which makes it once and falls back to a plain chart showing
 * the code. Its view is a Qt child of the cell but belongs to the chart, which decides the order
 * of destruction. The stored code is what the grid compares to decide whether a chart must load
 * again.
 */
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsViewCell.h"

#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kq {

namespace {

constexpr double kCodeFontSize = 14;
constexpr int kCodeInset = 8;

// The chart of a grid without the chart screens: the code it follows, so the cells still say what they hold.
class CodeOnlyChart : public MultipleColumnsMiniChart {
public:
    CodeOnlyChart() : m_view(std::make_unique<View>()) {}

    QWidget* view() override { return m_view.get(); }
    void onItemChangeWithStockCode(const std::string& code) override {
        m_view->code = QString::fromStdString(code);
        m_view->update();
    }
    void clean() override { onItemChangeWithStockCode({}); }
    // There is no data to ask for, so a refresh is just a repaint.
    void onUpdateCmd() override { m_view->update(); }

private:
    struct View : QWidget {
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.setFont(Fonts::systemFontOfSize(kCodeFontSize));
            painter.setPen(ThemeColors::colorWithName("g-appColor"));
            painter.drawText(rect().adjusted(kCodeInset, kCodeInset, -kCodeInset, -kCodeInset),
                             Qt::AlignLeft | Qt::AlignTop, code);
        }
        QString code;
    };
    std::unique_ptr<View> m_view;
};

}  // namespace

KQStockDtailWithMultipleColumnsViewCell::KQStockDtailWithMultipleColumnsViewCell(
    KQStockDtailWithMultipleColumnsView* delegate, MultipleColumnsMiniChartFactory makeChart, int tagId,
    QWidget* parent)
    : QWidget(parent), m_delegate(delegate), m_makeChart(std::move(makeChart)), m_tagId(tagId) {
    // The mini chart comes with the cell, so that its view fills the cell from the first paint on.
    mCorrectMiniKlineViewController();
}

KQStockDtailWithMultipleColumnsViewCell::~KQStockDtailWithMultipleColumnsViewCell() {
    if (m_chart) {
        // The chart's view is the chart's: it leaves the cell before the cell's children go.
        if (QWidget* chartView = m_chart->view()) {
            chartView->setParent(nullptr);
        }
        m_chart.reset();
    }
}

MultipleColumnsMiniChart* KQStockDtailWithMultipleColumnsViewCell::mCorrectMiniKlineViewController() {
    if (!m_chart) {
        // A missing factory and one that returns null both end in the fallback, so callers always
        // get a chart.
        m_chart = m_makeChart ? m_makeChart() : nullptr;
        if (!m_chart) {
            m_chart = std::make_unique<CodeOnlyChart>();
        }
        if (QWidget* chartView = m_chart->view()) {
            chartView->setParent(this);
            // Clicks go through the chart to the cell.
            chartView->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Qt leaves a child hidden when it is added to a parent already on screen, so it is
            // shown explicitly.
            chartView->show();
            layoutChart();
        }
    }
    return m_chart.get();
}

QColor KQStockDtailWithMultipleColumnsViewCell::frameColor() const {
    return m_frameColor ? *m_frameColor : ThemeColors::colorWithName("g-seperator");
}

// Loads even when the code is the one already held; the grid's reloadData() filters out unchanged
// codes.
void KQStockDtailWithMultipleColumnsViewCell::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty()) {
        return;
    }
    m_stockCode = code;
    mCorrectMiniKlineViewController()->onItemChangeWithStockCode(code);
}

// Colour and selected flag change together, since paintEvent() takes the frame's width from the
// flag: false gives a blue frame 2 wide, true the separator colour 1 wide.
void KQStockDtailWithMultipleColumnsViewCell::changedColor(bool normal) {
    m_frameColor = normal ? ThemeColors::colorWithName("g-seperator") : kEditorColor;
    m_isSelected = !normal;
    update();
}

// The frame and the highlight are left as they are.
void KQStockDtailWithMultipleColumnsViewCell::clean() {
    mCorrectMiniKlineViewController()->clean();
    m_stockCode.clear();
}

void KQStockDtailWithMultipleColumnsViewCell::onUpdateCmd() {
    mCorrectMiniKlineViewController()->onUpdateCmd();
}

void KQStockDtailWithMultipleColumnsViewCell::layoutChart() {
    if (m_chart && m_chart->view()) {
        // The inset leaves a ring for the frame, which the chart's view would otherwise cover: a
        // 200 by 100 cell gives a 194 by 94 chart at (3, 3).
        m_chart->view()->setGeometry(rect().adjusted(kChartInset, kChartInset, -kChartInset, -kChartInset));
    }
}

void KQStockDtailWithMultipleColumnsViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChart();
}

void KQStockDtailWithMultipleColumnsViewCell::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(event->rect()).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset),
                        kFrameRadius, kFrameRadius);
    // The pen is centred on the path, so this clip keeps only the inner half of the stroke: a
    // width of 2 shows as about 1.
    painter.setClipPath(path);
    painter.setPen(QPen(frameColor(), m_isSelected ? kHighlightedFrameWidth : kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void KQStockDtailWithMultipleColumnsViewCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A single click toggles the cell's own frame; the grid moves the highlight when the cell holds a code.
    changedColor(m_isSelected);
    // Clicking the highlighted cell first turns its frame off above; if it holds a code, the grid
    // then turns it on again, so it stays highlighted. A cell without a code keeps the toggled
    // frame.
    if (m_delegate) {
        m_delegate->returnHadClickedOnView(m_isSelected, *this);
    }
}

// Qt sends an ordinary press before the double click, so the highlight has already moved. The base
// handler is not called because it would run mousePressEvent() again and toggle the frame a second
// time.
void KQStockDtailWithMultipleColumnsViewCell::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_delegate) {
        m_delegate->returnHadDoubleClickedOnView(m_isSelected, *this);
    }
}

}  // namespace kq
