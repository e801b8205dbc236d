#include "features/chart/ui/VQReportTitleView.h"

#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/PlainTexts.h"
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

// The name with its code: cut at its end where the figures leave it too little room, with the whole text as
// its tooltip.
class StripNameLabel : public QLabel {
public:
    explicit StripNameLabel(QWidget* parent) : QLabel(parent) {}

    void setName(const QString& name) {
        m_name = name;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        fit();
    }

private:
    // Hidden, the label has no width of its own yet: it holds the whole name until it is laid out.
    void fit() {
        const QString shown =
            isVisible() ? fontMetrics().elidedText(m_name, Qt::ElideRight, contentsRect().width()) : m_name;
        setToolTip(shown == m_name ? QString() : plainToolTip(m_name));
        if (text() != shown) setText(shown);
    }

    QString m_name;
};

void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

VQReportTitleView::VQReportTitleView(QWidget* parent)
    : QWidget(parent), m_titleTextField(new StripNameLabel(this)), m_valueTextField(new QLabel(this)) {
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
    std::string changeText = PriceChangeText::of(stockCode, change, nominal);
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
        static_cast<StripNameLabel*>(m_titleTextField)
            ->setName(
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
    static_cast<StripNameLabel*>(m_titleTextField)->setName(QString());
    m_valueTextField->clear();
}

}  // namespace kq
