#include "features/brokerqueue/ui/KQDalishiReportView.h"

#include "features/brokerqueue/ui/FigureLabels.h"
#include "features/brokerqueue/ui/FilledLabels.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <string_view>

namespace kq {

namespace {

constexpr std::array<std::string_view, KQDalishiReportView::kRows> kCaptionKeys = {
    "现    价", "涨    跌", "开盘价", "昨收价", "成交量",  "成交额",
    "每    手", "最高价",   "最低价", "市盈率", "笔    数"};

void paintReportLabel(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    // Every push paints every figure: a colour that stays is left alone, without resolving a palette.
    if (label->testAttribute(Qt::WA_SetPalette) && palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

KQDalishiReportView::KQDalishiReportView(QWidget* parent) : QWidget(parent) {
    for (size_t row = 0; row < kCaptionKeys.size(); ++row) {
        auto* caption = new QLabel(localizedText(kCaptionKeys[row]), this);
        caption->setFont(row < 2 ? Fonts::boldSystemFontOfSize(12) : Fonts::labelFontOfSize(12));
        paintReportLabel(caption, ThemeColors::colorWithName("g-appSecondColor"));
        m_captions[row] = caption;
    }
    for (size_t row = 0; row < kCaptionKeys.size(); ++row) {
        auto* value = new QLabel(this);
        value->setFont(row == 0   ? Fonts::boldSystemFontOfSize(18)
                       : row == 1 ? Fonts::labelFontOfSize(11)
                                  : Fonts::labelFontOfSize(12));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        paintReportLabel(value, ThemeColors::colorWithName("g-appColor"));
        useFilledLabelStyle(*value);
        m_values[row] = value;
    }
    fillValueLabels();
}

// The values stand on the window's own background: filled with it, a new value repaints its label alone, not
// the block, the panel and the window beneath.
void KQDalishiReportView::fillValueLabels() {
    const QColor background = palette().color(QPalette::Window);
    for (QLabel* value : m_values)
        paintFilledLabel(value, value->palette().color(QPalette::WindowText), background);
}

void KQDalishiReportView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of skin comes as a new application palette.
    if (event->type() == QEvent::PaletteChange) fillValueLabels();
}

void KQDalishiReportView::setReportData(const DalishiQuote& quote) {
    const auto rows = DalishiBlockTexts::reportRows(quote);
    if (!rows) {
        clean();
        return;
    }
    for (size_t row = 0; row < rows->size(); ++row) {
        const auto& text = (*rows)[row];
        m_values[row]->setText(QString::fromStdString(text.text));
        paintReportLabel(m_values[row], text.secondary ? ThemeColors::colorWithName("g-appSecondColor")
                                                       : ThemeColors::colorWithValue(text.tone));
    }
    // The values keep their places: a push sets texts and measures nothing.
}

void KQDalishiReportView::clean() {
    for (auto* value : m_values) {
        value->setText(QString::fromUtf8(DalishiBlockTexts::kEmpty.data(),
                                         static_cast<int>(DalishiBlockTexts::kEmpty.size())));
    }
}

void KQDalishiReportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void KQDalishiReportView::layoutSubViews() {
    // The two columns are chained each on its own: a row's place follows the heights above it in its column.
    int captionTop = 8;
    int valueTop = 3;
    const int valueLeft = width() / 2 - 10;
    for (size_t row = 0; row < m_captions.size(); ++row) {
        m_captions[row]->adjustSize();
        // A caption is as tall as a Chinese one whatever its language: the English lines are shorter, and the
        // captions' column would climb away from the figures it names.
        m_captions[row]->resize(m_captions[row]->width(),
                                std::max(m_captions[row]->height(), figureLabelHeight(*m_captions[row])));
        m_captions[row]->move(5, captionTop);
        captionTop += m_captions[row]->height() + 8;
        placeFigureLabel(*m_values[row], valueLeft, width(), valueTop);
        valueTop += m_values[row]->height() + 8;
        // A row the block's height cannot hold whole is left out, never shown cut at the bottom edge.
        const bool whole =
            m_captions[row]->geometry().bottom() < height() && m_values[row]->geometry().bottom() < height();
        m_captions[row]->setVisible(whole);
        m_values[row]->setVisible(whole);
    }
}

void KQDalishiReportView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width() / 2 - 15, height()),
                     ThemeColors::colorWithName("dalishiReportTitleLableColor"));
}

}  // namespace kq
