/*
 * Draws a quote summary as texts held in one DrawnCaptions object, with a refresh button as the
 * only child widget made here. Each Caption is just an index into that object plus an inset, so
 * changes of text, colour and place go through the view's own setters. The constructor adds the
 * texts, places them for the language and then shrinks captions that are too wide, in that order.
 * Later, showValues rewrites the values and paintEvent draws the exposed part.
 */
#include "features/trade/depth/ui/TradeDetailDataView.h"

#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/DrawnCaptions.h"
#include "ui/Fonts.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSRefreshButton.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace kq {

namespace {

// The rows below the name start at 24, 44 and 64, so the last ends at 84, which is kHeight.
constexpr int kRow = 20;
constexpr int kRefreshSpinMilliseconds = 1000;

}  // namespace

const QString& TradeDetailDataView::Caption::text() const {
    return m_view->m_texts->at(m_index).text();
}

// The stored rectangle begins where the text begins, so the inset is added back on the left. A
// caption placed at x 7 with width 40 and inset 4 is stored as x 11, width 36, and read here as 7
// and 40 again.
QRect TradeDetailDataView::Caption::geometry() const {
    return m_view->m_texts->at(m_index).geometry().adjusted(-m_inset, 0, 0, 0);
}

bool TradeDetailDataView::Caption::isVisible() const {
    return m_view->m_texts->at(m_index).isVisible();
}

const QFont& TradeDetailDataView::Caption::font() const {
    return m_view->m_texts->at(m_index).font;
}

const QColor& TradeDetailDataView::Caption::color() const {
    return m_view->m_texts->at(m_index).color;
}

// The index returned by m_texts is the text's identity from then on. An empty key gives an empty
// text, to be filled by showValues or ShowRefreshTime.
TradeDetailDataView::Caption TradeDetailDataView::add(double fontSize, std::string_view colorKey,
                                                      std::string_view captionKey, int inset) {
    const QString text = captionKey.empty() ? QString() : QString::fromStdString(LocalizedString(captionKey));
    const size_t index =
        m_texts->add(text, Fonts::boldSystemFontOfSize(fontSize), ThemeColors::colorWithName(colorKey));
    return Caption(*this, index, inset);
}

void TradeDetailDataView::setGeometry(const Caption& caption, int x, int y, int width, int height) {
    m_texts->setGeometry(caption.m_index, QRect(x + caption.m_inset, y, width - caption.m_inset, height));
}

void TradeDetailDataView::setText(const Caption& caption, const QString& text) {
    m_texts->setText(caption.m_index, text);
}

void TradeDetailDataView::setColor(const Caption& caption, const QColor& color) {
    m_texts->setColor(caption.m_index, color);
}

namespace {
constexpr std::string_view kTitle = "trade-title";
constexpr std::string_view kValue = ThemeColor::kAppColor;
}  // namespace

// add() writes into m_texts, so m_texts must stay declared before the Caption members. The name
// alone has inset 0, because its rectangle is exactly as wide as its text.
TradeDetailDataView::TradeDetailDataView(QWidget* parent)
    : QWidget(parent),
      m_texts(std::make_unique<DrawnCaptions>(*this)),
      m_highCaption(add(12, kTitle, "最高价")),
      m_openCaption(add(12, kTitle, "开盘价")),
      m_turnoverCaption(add(12, kTitle, "成交额")),
      m_lowCaption(add(12, kTitle, "最低价")),
      m_prevCloseCaption(add(12, kTitle, "昨收价")),
      m_volumeCaption(add(12, kTitle, "成交量")),
      m_name(add(14, kValue, {}, 0)),
      m_code(add(14, "g-appSecondColor")),
      m_nominal(add(14, kValue)),
      m_percent(add(14, kValue)),
      m_change(add(14, kValue)),
      m_high(add(12, kValue)),
      m_open(add(12, kValue)),
      m_turnover(add(12, kValue)),
      m_low(add(12, kValue)),
      m_prevClose(add(12, kValue)),
      m_volume(add(12, kValue)),
      m_updateTime(add(10, kValue)) {
    // Its texts keep their place when the panel widens or narrows: only the refresh button, which moves,
    // and the uncovered strip are painted again.
    setAttribute(Qt::WA_StaticContents);
    // Made before the layout, since layoutHeader places it. It stays hidden until showValues
    // receives a showRefresh of true.
    m_refreshButton = new NSRefreshButton(this);
    m_refreshButton->addTarget([this] { clickBloueReflshButton(); });
    m_refreshButton->hide();
    m_english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    if (m_english) {
        layoutSubViews_english();
    } else {
        layoutSubViews();
    }
    // Needs the widths set by the layout just above. Once is enough: the six captions change
    // neither text nor width later.
    fitCaptions();
    setMinimumHeight(kHeight);
}

// Defined here, where DrawnCaptions is a complete type, as the unique_ptr to it requires.
TradeDetailDataView::~TradeDetailDataView() = default;

void TradeDetailDataView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_texts->paint(painter, event->region());
}

// The code follows the name, so this must run again whenever the name changes: a name 56 wide puts
// the code at 10 + 56 + 20 = 86. The button keeps 40 free on its right: in a view 400 wide it
// takes x 342 to 360.
void TradeDetailDataView::layoutHeader() {
    // The name's width as its text measures in its font, once per name and font for the process.
    const int nameWidth = TextLineCache::shared().advance(m_name.font().resolve(font()), m_name.text());
    setGeometry(m_name, 10, 4, nameWidth, kRow);
    setGeometry(m_code, 10 + nameWidth + 20, 2, 90, kRow);
    m_refreshButton->setGeometry(width() - 40 - 18, 6, 18, 18);
    setGeometry(m_nominal, 10, 24, 80, kRow);
    setGeometry(m_change, 90, 24, 70, kRow);
    setGeometry(m_percent, 160, 24, 60, kRow);
    setGeometry(m_updateTime, 230, 24, 128, kRow);
}

// Three columns start at 7, 117 and 227, each with a caption 40 wide and its value directly after
// it. The first value ends at 47 + 65 = 112, which leaves a gap of 5.
void TradeDetailDataView::layoutSubViews() {
    layoutHeader();
    setGeometry(m_highCaption, 7, 44, 40, kRow);
    setGeometry(m_high, 47, 44, 65, kRow);
    setGeometry(m_openCaption, 117, 44, 40, kRow);
    setGeometry(m_open, 157, 44, 65, kRow);
    setGeometry(m_turnoverCaption, 227, 44, 40, kRow);
    setGeometry(m_turnover, 267, 44, 50, kRow);
    setGeometry(m_lowCaption, 7, 64, 40, kRow);
    setGeometry(m_low, 47, 64, 65, kRow);
    setGeometry(m_prevCloseCaption, 117, 64, 40, kRow);
    setGeometry(m_prevClose, 157, 64, 65, kRow);
    setGeometry(m_volumeCaption, 227, 64, 40, kRow);
    setGeometry(m_volume, 267, 64, 65, kRow);
}

// Captions get up to 72 here, so the rows no longer share a third column: it starts at 232 in the
// upper row (167 + 65) and at 242 in the lower (167 + 75). The last value ends at 389.
void TradeDetailDataView::layoutSubViews_english() {
    layoutHeader();
    setGeometry(m_highCaption, 7, 44, 40, kRow);
    setGeometry(m_high, 47, 44, 65, kRow);
    setGeometry(m_openCaption, 117, 44, 50, kRow);
    setGeometry(m_open, 167, 44, 65, kRow);
    setGeometry(m_prevCloseCaption, 232, 44, 72, kRow);
    setGeometry(m_prevClose, 304, 44, 50, kRow);
    setGeometry(m_lowCaption, 7, 64, 40, kRow);
    setGeometry(m_low, 47, 64, 65, kRow);
    setGeometry(m_volumeCaption, 117, 64, 50, kRow);
    setGeometry(m_volume, 167, 64, 75, kRow);
    setGeometry(m_turnoverCaption, 242, 64, 72, kRow);
    setGeometry(m_turnover, 314, 64, 75, kRow);
}

void TradeDetailDataView::fitCaptions() {
    for (const Caption* caption : {&m_highCaption, &m_openCaption, &m_turnoverCaption, &m_lowCaption,
                                   &m_prevCloseCaption, &m_volumeCaption}) {
        // width() includes the inset, which the text cannot use: a place 40 wide leaves room for
        // 36.
        const int room = caption->width() - caption->m_inset;
        double size = Fonts::sizeOfFont(caption->font());
        // The size falls from 12 by halves and can reach 9 but not go below it, at most six steps.
        // A caption still too wide at 9 stays at 9.
        while (m_texts->sizeHint(caption->m_index).width() > room && size - 0.5 >= kSmallestCaption) {
            size -= 0.5;
            m_texts->setFont(caption->m_index, Fonts::withSize(caption->font(), size));
        }
    }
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
    // showRefresh has three states: unset leaves the button and the time as they are, false hides
    // both, and true shows both and writes the time anew.
    if (values.showRefresh) {
        m_refreshButton->setVisible(*values.showRefresh);
        m_texts->setShown(m_updateTime.m_index, *values.showRefresh);
        if (*values.showRefresh) {
            ShowRefreshTime();
        }
    }
    if (values.setsNameAndCode) {
        setText(m_name, QString::fromStdString(values.name));
        setText(m_code, QString::fromStdString(values.code));
        // A new name has a new width, so the code has to move with it.
        layoutHeader();
    }
    // Last price, change and per cent share one colour, chosen by comparing the last price with
    // the previous one unless the values ask for the neutral colour.
    const QColor color = values.neutralColor
                             ? ThemeColors::colorWithName(ThemeColor::kAppColor)
                             : ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(
                                   values.last, values.previous));
    for (const Caption* target : {&m_nominal, &m_change, &m_percent}) {
        setColor(*target, color);
    }
    setText(m_nominal, QString::fromStdString(values.nominal));
    setText(m_change, QString::fromStdString(values.change));
    setText(m_percent, QString::fromStdString(values.changePercent));
    setText(m_high, QString::fromStdString(values.high));
    setText(m_open, QString::fromStdString(values.open));
    setText(m_low, QString::fromStdString(values.low));
    setText(m_prevClose, QString::fromStdString(values.prevClose));
    setText(m_turnover, QString::fromStdString(values.turnover));
    setText(m_volume, QString::fromStdString(values.volume));
}

// After this the name and code return only with values that have setsNameAndCode set; other values
// fill just the nine figures.
void TradeDetailDataView::clean() {
    for (const Caption* target : {&m_name, &m_code, &m_nominal, &m_change, &m_percent, &m_high, &m_open,
                                  &m_low, &m_prevClose, &m_turnover, &m_volume}) {
        setText(*target, QString());
    }
}

// The time is the clock's at the moment of the call, in the China zone, and not a time carried by
// the quote.
void TradeDetailDataView::ShowRefreshTime() {
    setText(m_updateTime, QString::fromStdString(LocalizedString("最后更新")) + " " +
                              QString::fromStdString(MarketClock::statusBarTime(MarketClock::kStatusZoneChina,
                                                                                "MM-dd HH:mm:ss")));
}

// The time is written at the press, before the owner is asked, so it does not wait for an answer.
// The button spins even when no handler is set.
void TradeDetailDataView::clickBloueReflshButton() {
    ShowRefreshTime();
    if (m_onRefresh) {
        m_onRefresh();
    }
    refreshAction();
}

void TradeDetailDataView::refreshAction() {
    m_refreshButton->startAnimation();
    // The spin lasts a fixed second, whatever the request does. With the button as the timer's
    // context, the call is dropped if the button is destroyed first, so the captured pointer is
    // not used after that.
    QTimer::singleShot(kRefreshSpinMilliseconds, m_refreshButton,
                       [button = m_refreshButton] { button->stopAnimation(); });
}

}  // namespace kq
