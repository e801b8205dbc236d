#include "features/trade/depth/ui/TradeDetailDataView.h"

#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSRefreshButton.h"

#include <QFontMetrics>
#include <QTimer>

namespace kq {

namespace {

constexpr int kRow = 20;
constexpr int kRefreshSpinMilliseconds = 1000;

QLabel* label(QWidget* parent, double fontSize, std::string_view colorKey, std::string_view captionKey = {}) {
    auto* out = new QLabel(parent);
    out->setFont(Fonts::boldSystemFontOfSize(fontSize));
    out->setTextInteractionFlags(Qt::NoTextInteraction);
    // The text starts 4 points in from the label's left edge.
    out->setContentsMargins(4, 0, 0, 0);
    out->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = out->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colorKey));
    out->setPalette(palette);
    if (!captionKey.empty()) {
        out->setText(QString::fromStdString(LocalizedString(captionKey)));
    }
    return out;
}

void setColor(QLabel* target, const QColor& color) {
    QPalette palette = target->palette();
    palette.setColor(QPalette::WindowText, color);
    target->setPalette(palette);
}

}  // namespace

TradeDetailDataView::TradeDetailDataView(QWidget* parent) : QWidget(parent) {
    // Drawn by its labels alone, which keep their place when the panel widens or narrows: only the
    // refresh button, which moves, and the uncovered strip are painted again.
    setAttribute(Qt::WA_StaticContents);
    const std::string_view title = "trade-title";
    const std::string_view value = ThemeColor::kAppColor;
    m_highCaption = label(this, 12, title, "最高价");
    m_openCaption = label(this, 12, title, "开盘价");
    m_turnoverCaption = label(this, 12, title, "成交额");
    m_lowCaption = label(this, 12, title, "最低价");
    m_prevCloseCaption = label(this, 12, title, "昨收价");
    m_volumeCaption = label(this, 12, title, "成交量");
    m_name = label(this, 14, value);
    m_name->setContentsMargins(0, 0, 0, 0);
    m_code = label(this, 14, "g-appSecondColor");
    m_nominal = label(this, 14, value);
    m_percent = label(this, 14, value);
    m_change = label(this, 14, value);
    m_high = label(this, 12, value);
    m_open = label(this, 12, value);
    m_turnover = label(this, 12, value);
    m_low = label(this, 12, value);
    m_prevClose = label(this, 12, value);
    m_volume = label(this, 12, value);
    m_updateTime = label(this, 10, value);
    m_refreshButton = new NSRefreshButton(this);
    m_refreshButton->addTarget([this] { clickBloueReflshButton(); });
    m_refreshButton->hide();
    m_english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    if (m_english) {
        layoutSubViews_english();
    } else {
        layoutSubViews();
    }
    setMinimumHeight(kHeight);
}

void TradeDetailDataView::layoutHeader() {
    const QFontMetrics metrics(m_name->font());
    const int nameWidth = metrics.horizontalAdvance(m_name->text());
    m_name->setGeometry(10, 4, nameWidth, kRow);
    m_code->setGeometry(10 + nameWidth + 20, 2, 90, kRow);
    m_refreshButton->setGeometry(width() - 40 - 18, 6, 18, 18);
    m_nominal->setGeometry(10, 24, 80, kRow);
    m_change->setGeometry(90, 24, 70, kRow);
    m_percent->setGeometry(160, 24, 60, kRow);
    m_updateTime->setGeometry(230, 24, 128, kRow);
}

void TradeDetailDataView::layoutSubViews() {
    layoutHeader();
    m_highCaption->setGeometry(7, 44, 40, kRow);
    m_high->setGeometry(47, 44, 65, kRow);
    m_openCaption->setGeometry(117, 44, 40, kRow);
    m_open->setGeometry(157, 44, 65, kRow);
    m_turnoverCaption->setGeometry(227, 44, 40, kRow);
    m_turnover->setGeometry(267, 44, 50, kRow);
    m_lowCaption->setGeometry(7, 64, 40, kRow);
    m_low->setGeometry(47, 64, 65, kRow);
    m_prevCloseCaption->setGeometry(117, 64, 40, kRow);
    m_prevClose->setGeometry(157, 64, 65, kRow);
    m_volumeCaption->setGeometry(227, 64, 40, kRow);
    m_volume->setGeometry(267, 64, 65, kRow);
}

void TradeDetailDataView::layoutSubViews_english() {
    layoutHeader();
    m_highCaption->setGeometry(7, 44, 40, kRow);
    m_high->setGeometry(47, 44, 65, kRow);
    m_openCaption->setGeometry(117, 44, 50, kRow);
    m_open->setGeometry(167, 44, 65, kRow);
    m_prevCloseCaption->setGeometry(232, 44, 72, kRow);
    m_prevClose->setGeometry(304, 44, 50, kRow);
    m_lowCaption->setGeometry(7, 64, 40, kRow);
    m_low->setGeometry(47, 64, 65, kRow);
    m_volumeCaption->setGeometry(117, 64, 50, kRow);
    m_volume->setGeometry(167, 64, 75, kRow);
    m_turnoverCaption->setGeometry(242, 64, 72, kRow);
    m_turnover->setGeometry(314, 64, 75, kRow);
}

void TradeDetailDataView::resizeEvent(QResizeEvent*) {
    // Only the refresh button follows the right edge; the rest keeps its distance from the left.
    layoutHeader();
}

void TradeDetailDataView::showValues(const QuoteSummaryValues& values) {
    using Outcome = QuoteSummaryValues::Outcome;
    if (values.outcome == Outcome::Unchanged) {
        return;
    }
    if (values.outcome == Outcome::Clean) {
        clean();
        return;
    }
    if (values.showRefresh) {
        m_refreshButton->setVisible(*values.showRefresh);
        m_updateTime->setVisible(*values.showRefresh);
        if (*values.showRefresh) {
            ShowRefreshTime();
        }
    }
    if (values.setsNameAndCode) {
        m_name->setText(QString::fromStdString(values.name));
        m_code->setText(QString::fromStdString(values.code));
        layoutHeader();
    }
    const QColor color = values.neutralColor
                             ? ThemeColors::colorWithName(ThemeColor::kAppColor)
                             : ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(
                                   values.last, values.previous));
    for (QLabel* target : {m_nominal, m_change, m_percent}) {
        setColor(target, color);
    }
    m_nominal->setText(QString::fromStdString(values.nominal));
    m_change->setText(QString::fromStdString(values.change));
    m_percent->setText(QString::fromStdString(values.changePercent));
    m_high->setText(QString::fromStdString(values.high));
    m_open->setText(QString::fromStdString(values.open));
    m_low->setText(QString::fromStdString(values.low));
    m_prevClose->setText(QString::fromStdString(values.prevClose));
    m_turnover->setText(QString::fromStdString(values.turnover));
    m_volume->setText(QString::fromStdString(values.volume));
}

void TradeDetailDataView::clean() {
    for (QLabel* target : {m_name, m_code, m_nominal, m_change, m_percent, m_high, m_open, m_low, m_prevClose,
                           m_turnover, m_volume}) {
        target->clear();
    }
}

void TradeDetailDataView::ShowRefreshTime() {
    m_updateTime->setText(
        QString::fromStdString(LocalizedString("最后更新")) + " " +
        QString::fromStdString(MarketClock::statusBarTime(MarketClock::kStatusZoneChina, "MM-dd HH:mm:ss")));
}

void TradeDetailDataView::clickBloueReflshButton() {
    ShowRefreshTime();
    if (m_onRefresh) {
        m_onRefresh();
    }
    refreshAction();
}

void TradeDetailDataView::refreshAction() {
    m_refreshButton->startAnimation();
    QTimer::singleShot(kRefreshSpinMilliseconds, m_refreshButton,
                       [button = m_refreshButton] { button->stopAnimation(); });
}

}  // namespace kq
