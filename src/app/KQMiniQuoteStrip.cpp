/*
 * Keeps one security's texts and figures and paints them in two rows over a plain background.
 * onItemChangeWithStockCode() stores the new values and either starts the slide or sets the offset
 * to rest. While the slide runs, each step of the animation writes m_offset and asks for a
 * repaint, and paintEvent() shifts the content by that offset.
 */
#include "app/KQMiniQuoteStrip.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QFont>
#include <QPainter>
#include <QVariantAnimation>

namespace kq {

namespace {

constexpr int kStripMargin = 10;
constexpr int kButtonRoom = 28;
constexpr int kNameFontSize = 12;
constexpr int kPriceFontSize = 20;
constexpr int kChangeFontSize = 12;

// Two decimals and a sign in every case: 1.5 with "%" gives "+1.50%", and 0 gives "+0.00".
QString signedFigure(float value, const char* suffix) {
    return QString::asprintf("%+.2f%s", static_cast<double>(value), suffix);
}

}  // namespace

KQMiniQuoteStrip::KQMiniQuoteStrip(QWidget* parent) : QWidget(parent) {
    m_slide = adoptByParent(std::make_unique<QVariantAnimation>(), this);
    m_slide->setDuration(kSlideMilliseconds);
    QObject::connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toInt();
        update();
    });
}

KQMiniQuoteStrip::~KQMiniQuoteStrip() = default;

void KQMiniQuoteStrip::onItemChangeWithStockCode(const std::string& code, float price, float zde, float zdf,
                                                 bool animation) {
    // New figures for the same code are dropped as well, not just the slide. An empty code on a
    // fresh strip also ends here, since m_stockCode starts empty.
    if (code == m_stockCode) {
        return;
    }
    m_stockCode = code;
    const auto security = StockBaseInfroManager::shareService().searchStockByCode(code);
    // A security the lookup does not find gets an empty name, and paintEvent() then draws the code
    // alone.
    m_name = security ? QString::fromStdString(security->stockName) : QString();
    m_code = QString::fromStdString(ReportBase::getStockTypeWithCode(code));
    m_price = price;
    m_zde = zde;
    m_zdf = zdf;
    // A slide still running for the previous security would go on writing m_offset and undo the 0
    // set below.
    m_slide->stop();
    if (animation) {
        // Starting at the full height puts the content just below the visible area: a strip 60
        // high runs from 60 to 0.
        m_slide->setStartValue(height());
        m_slide->setEndValue(0);
        m_slide->start();
    } else {
        m_offset = 0;
    }
    update();
}

void KQMiniQuoteStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background2"));
    if (m_stockCode.empty()) {
        return;
    }
    painter.setClipRect(rect());
    // Shifted only after the background is filled, so the background stays still while the text
    // moves.
    painter.translate(0, m_offset);
    // The change alone picks the colour, for the price and both change figures; m_zdf has no say
    // in it.
    const QColor trend = m_zde > 0   ? ThemeColors::colorWithName("g-red")
                         : m_zde < 0 ? ThemeColors::colorWithName("g-green")
                                     : ThemeColors::colorWithName("g-appColor");
    QFont font = painter.font();
    font.setPixelSize(kNameFontSize);
    painter.setFont(font);
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    // Whole-number division: a height of 61 gives two rows of 30 and leaves the last pixel line
    // free.
    const int half = height() / 2;
    painter.drawText(QRect(kStripMargin, 0, width() - 2 * kStripMargin, half), Qt::AlignLeft | Qt::AlignVCenter,
                     m_name.isEmpty() ? m_code : m_name + QStringLiteral(" ") + m_code);
    font.setPixelSize(kPriceFontSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(trend);
    // The price keeps to the left half: at a width of 300 it spans 10 to 150, and the change
    // figures below span 150 to 272.
    painter.drawText(QRect(kStripMargin, half, width() / 2 - kStripMargin, half), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(static_cast<double>(m_price), 'f', 3));
    font.setPixelSize(kChangeFontSize);
    font.setBold(false);
    painter.setFont(font);
    // The figures end short of the add-to-watchlist button, which lies on the strip's bottom right.
    painter.drawText(QRect(width() / 2, half, width() / 2 - kButtonRoom, half), Qt::AlignRight | Qt::AlignVCenter,
                     signedFigure(m_zde, "") + QStringLiteral("  ") + signedFigure(m_zdf, "%"));
}

}  // namespace kq
