/*
 * Draws the depth panel: a price header, an ask-share bar and one or two columns of level rows.
 * The texts and cells are painted by this widget instead of being child widgets, so it also does
 * their layout, exposure tests and mouse routing. A quote is saved and turned into texts, levels
 * and a share by DepthFill, then copied into the cells by reloadData. The saved quote lets the
 * five/ten switch refill the panel without a new one. Fitted texts change width, so layoutControls
 * has to follow them.
 */
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"

#include "features/trade/depth/core/DepthEntitlements.h"
#include "features/trade/depth/core/DepthFill.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/DangweiChooseLimit.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQPercent_view.h"
#include "ui/controls/XQButton.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace kq {

namespace {

constexpr std::string_view kTextFieldKey = "stocks-TradingOfBuySell_MiniView-TextField";
constexpr std::string_view kRefreshKey = "stocks-StockDetailOfNominalPriceView-reflsh";
constexpr std::string_view kTitleKey = "trade-title";
constexpr std::string_view kSeparatorKey = "g-seperator";
constexpr int kNoMarket = 0;

QString localized(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

// A label's size before it is first fitted to a text: the width the next text is placed after.
constexpr QSize kUnfittedSize(100, 30);

}  // namespace

TradingOfBuySell_MiniView::TradingOfBuySell_MiniView(TradingQuoteRights rights, QWidget* parent)
    : QWidget(parent), m_rights(std::move(rights)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(ThemeColor::kBackground1));
    setPalette(palette);

    // The index returned is the text's handle from here on: its wording, colour, position and
    // visibility are changed through it.
    const auto addText = [this](const QFont& font, std::string_view colorKey) {
        const size_t index = m_texts.add(QString(), font, ThemeColors::colorWithName(colorKey));
        m_texts.setGeometry(index, QRect(QPoint(), kUnfittedSize));
        return index;
    };
    m_nominal = addText(Fonts::boldSystemFontOfSize(14), kTextFieldKey);
    m_selectPriceButton =
        XQButton::highlightButtonWithTitle(
            localized("点击报价"), ThemeColors::colorWithName("g-background2"),
            TextAttributes{Fonts::systemFontOfSize(10), ThemeColors::colorWithName(ThemeColor::kAppColor)})
            .release();
    // release() gave up the smart pointer's ownership, so this call hands the button to the view,
    // which deletes it as its child.
    m_selectPriceButton->setParent(this);
    QObject::connect(m_selectPriceButton, &QAbstractButton::clicked, this,
                     [this] { selectPriceButtonAction(); });
    m_refreshTime = addText(Fonts::boldSystemFontOfSize(10), kRefreshKey);
    m_chgPer = addText(Fonts::systemFontOfSize(12), kTextFieldKey);
    m_chg = addText(Fonts::systemFontOfSize(12), kTextFieldKey);
    m_barBackColor = ThemeColors::colorWithValue(1);
    m_askShareColor = ThemeColors::colorWithValue(-1);
    m_stepCaption = addText(Fonts::systemFontOfSize(12), kTitleKey);
    setFittedText(m_stepCaption, localized("价差:"));
    m_stepNumber = addText(Fonts::systemFontOfSize(12), kTitleKey);
    m_chooseButton = new QToolButton(this);
    m_chooseButton->setAutoRaise(true);
    // Without the theme's level images the button shows the count, small enough for its 13 points.
    m_chooseButton->setFont(Fonts::systemFontOfSize(8));
    m_chooseButton->setIconSize(QSize(13, 13));
    QObject::connect(m_chooseButton, &QToolButton::clicked, this, [this] { chooseButtonAction(); });
    for (int column = 0; column < 2; ++column) {
        const std::string identifier(column == 0 ? DepthRows::kColumn1 : DepthRows::kColumn2);
        for (int row = 0; row < DepthRows::kRows; ++row) {
            // Both columns are made up front, and the level switch only shows or hides the second.
            // A cell is not a widget, so it asks for a repaint through the callback it is given.
            auto cell = std::make_unique<TradingOfBuySell_MiniViewCell>(
                identifier, [this](const QRect& area) { update(area); });
            cell->setRow(row);
            cell->setClickHandler([this](int64_t clickedRow, const std::string& id, bool isPrice) {
                didClickAtRow(clickedRow, id, isPrice);
            });
            m_cells[column][row] = std::move(cell);
        }
    }
    isShowDelectReflashAction(false);
    initColumn();
    // initColumn refills the cells only when two columns show, so the one-column state needs this
    // call.
    reloadData();
    setMinimumHeight(kContentHeight);
}

TradingOfBuySell_MiniView::~TradingOfBuySell_MiniView() = default;

int TradingOfBuySell_MiniView::columnWidth() const {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? kColumnWidthEnglish
                                                                           : kColumnWidth;
}

// Divides the width among the shown columns: 200 points give 200 for one column or 100 each for
// two, before the limits apply. std::clamp needs kMinColumnWidth to be no greater than
// columnWidth(). In a view narrower than its columns' least widths, the columns run past the right
// edge.
int TradingOfBuySell_MiniView::shownColumnWidth() const {
    const int columns = m_isDang10 ? 2 : 1;
    return std::clamp(width() / columns, kMinColumnWidth, columnWidth());
}

TradingOfBuySell_MiniViewCell* TradingOfBuySell_MiniView::cell(int column, int row) const {
    // Both lookups are checked: an index out of range throws, and so does a negative one, which
    // the cast turns into a very large number.
    return m_cells.at(static_cast<size_t>(column)).at(static_cast<size_t>(row)).get();
}

void TradingOfBuySell_MiniView::setHeaderColor(const QColor& color) {
    m_texts.setColor(m_nominal, color);
    m_texts.setColor(m_chgPer, color);
    m_texts.setColor(m_chg, color);
}

// Sets the text and its width but leaves its position, so a caller whose neighbouring or
// right-aligned texts depend on that width must run layoutControls afterwards.
void TradingOfBuySell_MiniView::setFittedText(size_t text, const QString& value) {
    m_texts.setText(text, value);
    // Only the width is read; the layout gives each text its height, so a repeated text moves nothing.
    QRect at = m_texts.at(text).rect;
    at.setWidth(m_texts.sizeHint(text).width());
    m_texts.setGeometry(text, at);
}

void TradingOfBuySell_MiniView::showL5L1L10Data(const std::shared_ptr<const QuoteSnapshot>& quote) {
    // Saved even when null or when no rows are filled, as the level switch and the clicks read it
    // later.
    m_saveData = quote;
    const DepthFill filled = DepthFill::fill(quote.get(), m_isDang10, m_rights);
    setFittedText(m_stepNumber, QString::fromStdString(filled.stepText));
    // Not fitted to its text, because layoutControls gives this one the rest of the line whatever
    // it says.
    m_texts.setText(m_nominal, QString::fromStdString(filled.nominalText));
    setFittedText(m_chgPer, QString::fromStdString(filled.firstChangeText));
    setFittedText(m_chg, QString::fromStdString(filled.secondChangeText));
    // Without the neutral colour, the header is coloured by comparing the nominal price with the
    // previous close.
    setHeaderColor(filled.neutralColor
                       ? ThemeColors::colorWithName(ThemeColor::kAppColor)
                       : ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(
                             filled.nominal, filled.prevClose)));
    layoutControls();
    // The header has already changed at this point; the levels, cells and share bar keep their
    // former contents.
    if (!filled.rowsFilled) {
        return;
    }
    m_dataSource = filled.levels;
    if (!filled.askShare) {
        return;
    }
    showAskShare(*filled.askShare, ThemeColors::colorWithValue(-1));
    reloadData();
}

// Copies m_dataSource into the cells of both columns, the hidden one included. The cell's
// identifier decides which level a row stands for, and an index outside the data gives the cell an
// empty value instead of a stale one.
void TradingOfBuySell_MiniView::reloadData() {
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < DepthRows::kRows; ++row) {
            TradingOfBuySell_MiniViewCell* target = m_cells[column][row].get();
            const int64_t index = DepthRows::dataIndexOfRow(row, target->identifer());
            std::optional<BuyOrSellBean> bean;
            if (index >= 0 && index < static_cast<int64_t>(m_dataSource.size())) {
                bean = m_dataSource[static_cast<size_t>(index)];
            }
            target->setRow(row);
            // A highlight belongs to the values being replaced, so it goes before the new ones are
            // set.
            target->clearHighlight();
            target->setValue(bean, row, target->identifer());
        }
    }
}

void TradingOfBuySell_MiniView::removeDataSource() {
    // Blank levels take the place of the old ones, numbered from 0 as the rows are. There are
    // kRows of them, so a cell whose index lies beyond that gets no value at all.
    m_dataSource.assign(DepthRows::kRows, BuyOrSellBean{});
    for (int i = 0; i < DepthRows::kRows; ++i) {
        m_dataSource[static_cast<size_t>(i)].preClosePrice = 1.0f;
        m_dataSource[static_cast<size_t>(i)].buyIndex = i;
        m_dataSource[static_cast<size_t>(i)].sellIndex = i;
    }
    // With the quote gone, a later level switch has no old stock to bring back.
    m_saveData.reset();
    reloadData();
    const QString none("--");
    m_texts.setText(m_nominal, none);
    setFittedText(m_chg, none);
    setFittedText(m_chgPer, none);
    setFittedText(m_stepNumber, none);
    showAskShare(0, ThemeColors::colorWithValue(-1));
    // The dashes are narrower or wider than the texts they replace, so the line is placed again.
    layoutControls();
}

// Clears the panel for a new market. Market 1 keeps the present number of levels and allows the
// switch; any other goes back to one column and locks it.
void TradingOfBuySell_MiniView::removeDataSourceWithMarket(int32_t market) {
    m_texts.setText(m_refreshTime, QString());
    m_selectPriceButton->hide();
    removeDataSource();
    if (market == 1) {
        m_isChang = true;
        return;
    }
    m_isDang10 = false;
    m_isChang = false;
    initColumn();
}

void TradingOfBuySell_MiniView::onItemChangeWithStockCode(const std::string& code) {
    // A stock that allows the switch keeps the level count in use. Going from ten levels to a
    // stock that does not allow it sets five, and initColumn then hides the second column.
    m_isChang = DepthEntitlements::allowsLevelSwitch(code, m_rights);
    if (!m_isChang) {
        m_isDang10 = false;
    }
    initColumn();
    m_texts.setShown(m_refreshTime, false);
    // Each rights callback may be unset: the type is then empty, the permission check is skipped
    // and the stock type is -1.
    const std::string type = m_rights.securityType ? m_rights.securityType(code) : std::string();
    if (m_rights.hasChannelPermission && !m_rights.hasChannelPermission(code, type)) {
        m_selectPriceButton->hide();
    }
    // Affects only the tooltip; whether the switch works was settled by m_isChang above.
    const int32_t stockType = m_rights.stockType ? m_rights.stockType(code) : -1;
    m_chooseButton->setToolTip(localized(DangweiChooseLimit::returnHeightWithIndividualType(stockType)
                                             ? "选择档位"
                                             : "当前股票类型不能选档位"));
}

void TradingOfBuySell_MiniView::showVQPower(int32_t count) {
    m_selectPriceButton->setToolTip(QString::fromStdString(LocalizedString("Trade_shengyu") +
                                                           std::to_string(count) + LocalizedString("次")));
    // Shown before the time is written, as the text may have been hidden by a change of stock.
    m_texts.setShown(m_refreshTime, true);
    ShowRefreshTime();
}

void TradingOfBuySell_MiniView::isShowDelectReflashAction(bool show) {
    m_isShowDelectReflash = show;
    m_selectPriceButton->setVisible(show);
    m_texts.setShown(m_refreshTime, show);
}

// Stamps the clock time of this call in the China zone, not a time taken from the quote. The
// layout follows because the text is aligned to the right edge by its width.
void TradingOfBuySell_MiniView::ShowRefreshTime() {
    setFittedText(m_refreshTime, QString::fromStdString(
                                     MarketClock::statusBarTime(MarketClock::kStatusZoneChina, "HH:mm:ss")));
    layoutControls();
}

void TradingOfBuySell_MiniView::chooseButtonAction() {
    if (!m_isChang) {
        return;
    }
    // Flipped first, because showL5L1L10Data reads it to choose the levels. Passing m_saveData
    // assigns the pointer to itself there, which shared_ptr allows. The host is told last, when
    // the cells and the icon already match the new count.
    m_isDang10 = !m_isDang10;
    showL5L1L10Data(m_saveData);
    initColumn();
    if (m_onLevels) {
        m_onLevels(m_isDang10);
    }
}

void TradingOfBuySell_MiniView::selectPriceButtonAction() {
    if (m_onRefresh) {
        m_onRefresh();
    }
}

void TradingOfBuySell_MiniView::didClickAtRow(int64_t row, const std::string& identifier, bool isPrice) {
    // Empty when the row gives no pick, and nothing is sent then. Otherwise the pick carries the
    // code of the quote on display, or an empty one after a clear.
    const auto click = DepthRows::clickOnRow(m_dataSource, row, identifier, isPrice);
    if (click && m_onPick) {
        m_onPick(*click, m_saveData ? m_saveData->code : std::string());
    }
}

// Brings the button, the second column and the layout in line with m_isDang10, so it is called
// after that flag changes.
void TradingOfBuySell_MiniView::initColumn() {
    const std::string_view key = m_isDang10 ? "档位10" : "档位5";
    const QImage image = ImageUtils::imageWithName(key);
    if (!image.isNull()) {
        m_chooseButton->setIcon(QIcon(QPixmap::fromImage(image)));
        // Icon and text replace each other: the one not in use is cleared so that both never show
        // together.
        m_chooseButton->setText(QString());
    } else {
        m_chooseButton->setIcon(QIcon());
        m_chooseButton->setText(m_isDang10 ? "10" : "5");
    }
    for (int row = 0; row < DepthRows::kRows; ++row) {
        m_cells[1][row]->setVisible(m_isDang10);
    }
    if (m_isDang10) {
        reloadData();
    }
    layoutControls();
}

void TradingOfBuySell_MiniView::resizeEvent(QResizeEvent*) {
    layoutControls();
}

// Places everything from the current width and the fitted text widths. Run it after either
// changes; it measures no text itself.
void TradingOfBuySell_MiniView::layoutControls() {
    const int w = width();
    const auto place = [this](size_t text, int x, int y, int width, int height) {
        m_texts.setGeometry(text, QRect(x, y, width, height));
    };
    const auto widthOf = [this](size_t text) { return m_texts.at(text).width(); };
    place(m_nominal, 6, 0, std::max(0, w - 6), 20);
    m_selectPriceButton->setGeometry(w - 52, 2, 50, 18);
    // Right-aligned with 2 points to spare: in a 200 point view a time 50 wide starts at 148 and
    // ends before 198.
    place(m_refreshTime, w - 2 - widthOf(m_refreshTime), 24, widthOf(m_refreshTime), 15);
    place(m_chgPer, 6, 20, widthOf(m_chgPer), 20);
    // Depends on m_chgPer having just been placed. QRect::right() is the last point inside, hence
    // the 1: a text 40 wide at 6 has right() 45, so this one starts at 52, 6 points after it.
    place(m_chg, m_texts.at(m_chgPer).rect.right() + 1 + 6, 20, widthOf(m_chg), 20);
    place(m_stepCaption, 0, 38, widthOf(m_stepCaption), 17);
    place(m_stepNumber, widthOf(m_stepCaption), 38, widthOf(m_stepNumber), 17);
    m_chooseButton->setGeometry(w - 4 - 13, 38, 13, 13);
    const int columnWide = shownColumnWidth();
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < DepthRows::kRows; ++row) {
            // Hidden cells are placed too, so the second column is in position when it is shown.
            // Its left edge is at shownColumnWidth(), where paintEvent draws the grid line.
            m_cells[column][row]->setGeometry(QRect(
                column * columnWide, kHeaderHeight + kBarHeight + row * kRowHeight, columnWide, kRowHeight));
        }
    }
    // The button lies over the right end of the first line.
    m_selectPriceButton->raise();
}

// As KQPercent_view::showData: a share above 1 changes nothing, one below 0 counts as 0.
void TradingOfBuySell_MiniView::showAskShare(float share, const QColor& color) {
    if (share > 1.0f) return;
    const float shown = std::max(share, 0.0f);
    // A quote that leaves the share and colour as they were causes no repaint; otherwise only the
    // bar's area is redrawn.
    if (shown == m_askShare && color == m_askShareColor) return;
    m_askShare = shown;
    m_askShareColor = color;
    update(shareBarRect());
}

// Paints from back to front: bar, texts, grid line, cells. The bar and the cells are skipped when
// they lie outside the exposed region.
void TradingOfBuySell_MiniView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The share bar, as a filled strip with a percentage bar over it drew it: two widgets that only showed
    // two fills.
    const QRect bar = shareBarRect();
    if (event->region().intersects(bar)) {
        painter.fillRect(bar, m_barBackColor);
        painter.save();
        // barRectIn works from the bar's size alone, so the painter is moved to the bar's corner.
        // The restore undoes this, or the texts below would be shifted as well.
        painter.translate(bar.topLeft());
        painter.fillRect(KQPercent_view::barRectIn(bar.size(), m_askShare), m_askShareColor);
        painter.restore();
    }
    m_texts.paint(painter, event->region());
    if (m_isDang10) {
        // The vertical grid line between the two columns, under the cells (its last point shows below them).
        painter.setPen(ThemeColors::colorWithName(kSeparatorKey));
        const int x = shownColumnWidth();
        painter.drawLine(x, kHeaderHeight + kBarHeight, x, kContentHeight);
    }
    const QRegion& exposed = event->region();
    for (const auto& column : m_cells) {
        for (const auto& cell : column) {
            if (!cell->isHidden() && exposed.intersects(cell->geometry())) cell->paint(painter);
        }
    }
}

// Hidden cells keep their geometry, so they have to be passed over here; otherwise a press beside
// a single column could land on an unseen level.
TradingOfBuySell_MiniViewCell* TradingOfBuySell_MiniView::shownCellAt(const QPoint& at) const {
    for (const auto& column : m_cells) {
        for (const auto& cell : column) {
            if (!cell->isHidden() && cell->geometry().contains(at)) return cell.get();
        }
    }
    return nullptr;
}

void TradingOfBuySell_MiniView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Remembered so that the release goes to the cell that took the press, wherever the pointer is
    // by then.
    m_pressedCell = shownCellAt(at);
    if (!m_pressedCell) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedCell->mousePress(at - m_pressedCell->geometry().topLeft());
}

void TradingOfBuySell_MiniView::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the cell handles the release, since its click handler can lead out to the
    // host, and nothing called from there should find an old press.
    TradingOfBuySell_MiniViewCell* pressed = std::exchange(m_pressedCell, nullptr);
    if (!pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Relative to the pressed cell and possibly outside it: with the cell's corner at (100, 60), a
    // release at (90, 70) arrives as (-10, 10).
    pressed->mouseRelease(event->position().toPoint() - pressed->geometry().topLeft());
}

}  // namespace kq
