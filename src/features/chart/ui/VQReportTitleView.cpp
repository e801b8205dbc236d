#include "features/chart/ui/VQReportTitleView.h"

#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cstdio>

namespace kq {

namespace {

// The name's own blue, the same on every skin.
const QColor kTitleColor(0x30, 0x8F, 0xFF);
constexpr int kInset = 8;

void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

VQReportTitleView::VQReportTitleView(QWidget* parent)
    : QWidget(parent), m_titleTextField(new QLabel(this)), m_valueTextField(new QLabel(this)) {
    for (QLabel* field : {m_titleTextField, m_valueTextField}) {
        field->setFont(Fonts::labelFontOfSize(12));
        field->setTextFormat(Qt::PlainText);
    }
    setTextColor(m_titleTextField, kTitleColor);
    // The name gives way first; the figures keep their width.
    m_titleTextField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_valueTextField->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, 0, kInset, 0);
    layout->setSpacing(2);
    layout->addWidget(m_titleTextField, 1);
    layout->addWidget(m_valueTextField, 0, Qt::AlignRight);
    setFixedHeight(kHeight);
}

void VQReportTitleView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ThemeColors::colorWithName("g-background1"));
}

std::string VQReportTitleView::valueText(const std::string& stockCode, float nominal, float prevClose) {
    const float change = nominal - prevClose;
    float percent = 0;
    if (prevClose != 0) {
        percent = static_cast<float>(static_cast<double>(change / prevClose) * 100.0);
    }
    std::string changeText = PriceChangeText::of(stockCode, change);
    if (change > 0) {
        changeText = "+" + changeText;
    }
    char percentText[32];
    std::snprintf(percentText, sizeof percentText, change > 0 ? "+%.2f%%" : "%.2f%%",
                  static_cast<double>(percent));
    return ReportBase::formatPrice(stockCode, nominal) + "        " + changeText + "        " + percentText;
}

void VQReportTitleView::updateWithTitle(const std::optional<std::string>& title, const std::string& stockCode,
                                        float nominal, float prevClose) {
    if (title) {
        m_titleTextField->setText(
            QString::fromStdString(*title + "(" + ReportBase::getStockTypeWithCode(stockCode) + ")"));
    }
    m_valueTextField->setText(QString::fromStdString(valueText(stockCode, nominal, prevClose)));
    setTextColor(m_valueTextField, ThemeColors::colorWithValue(nominal - prevClose));
}

void VQReportTitleView::updateWithStockCode(const StockBaseInfroManager& securities,
                                            const std::string& stockCode, float nominal, float prevClose) {
    std::optional<std::string> name;
    if (const auto row = securities.searchStockByCode(stockCode)) {
        name = row->stockName;
    }
    updateWithTitle(name, stockCode, nominal, prevClose);
}

void VQReportTitleView::clean() {
    m_titleTextField->clear();
    m_valueTextField->clear();
}

}  // namespace kq
