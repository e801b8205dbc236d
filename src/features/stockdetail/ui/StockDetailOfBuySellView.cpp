/*
 * Shows the older bid and ask ladder: a title strip, a ratio bar and a fixed set of reused cells,
 * with a button that steps through the level counts. A record enters through showL5L1L10Data,
 * which turns its book into rows, and reloadData hands those rows to the cells. The level count
 * comes from the stored preference, fitted to the security type, and a click on the button stores
 * a new one. Changes of security or count both run through changeD, which settles the count,
 * redoes the button and shows the held record again.
 */
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/OlderLadderRows.h"
#include "features/stockdetail/ui/BuySellTitles.h"
#include "features/stockdetail/ui/JZVBidAskCell.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDController.h"
#include "features/stockdetail/ui/StockDetailOfBuySellViewChooseDView.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "foundation/Rightdangwei.h"
#include "marketdata/model/records/DangweiChooseLimit.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

using Levels = DifferentStockTypeReponse;

// The record's grey-market text read as a flag: a leading digit other than 0, or Y or T.
bool olderLadderFlagOfText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    // Only the first character after the blanks decides: "10" and " yes" count as set, "01" and
    // "no" do not.
    const char c = text[first];
    return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

// A table cell at each side of every row, reused by every fill.
StockDetailOfBuySellTableCell* makeOlderLadderCell(std::string_view identifier, const AppUser& user,
                                                   const AppSetting& setting, QWidget* table) {
    auto cell = std::make_unique<StockDetailOfBuySellTableCell>(std::string(identifier), user, setting);
    // Stays hidden until reloadData finds a row for it.
    cell->hide();
    return adoptByParent(std::move(cell), table);
}

}  // namespace

// The children are made before the two calls at the end, since those already set the button's
// image and tooltip.
StockDetailOfBuySellView::StockDetailOfBuySellView(const AppUser& user, const AppSetting& setting,
                                                   QWidget* parent)
    : QWidget(parent), m_user(user), m_hkAuthority([&user] { return user.hkAuthority(); }) {
    ReadPane::declare(*this, ReadPane::Role::Read);
    auto diagnose = NSTrackingButton::buttonWithTitle(QString::fromStdString(LocalizedString("诊股")),
                                                      ThemeColors::colorWithName("g-blue"),
                                                      Fonts::labelFontOfSize(kFontSize));
    // Hidden until a record that qualifies arrives in showL5L1L10Data.
    diagnose->setHidden(true);
    m_diagnoseButton = adoptByParent(std::move(diagnose), this);
    m_diagnoseButton->addTarget([this] { diagnoseButtonAction(); });
    auto button = NSSelectedButton::buttonWithNormalBackgroundImage(
        ImageUtils::imageWithName(m_chooseButtonImage), QImage());
    button->setNormalTitle(QStringLiteral("5"));
    m_chooseButton = adoptByParent(std::move(button), this);
    m_chooseButton->addTarget([this] { chooseButtonAction(); });
    m_percentView = adoptByParent(std::make_unique<PercentView>(), this);
    auto table = std::make_unique<QWidget>();
    // The table takes no clicks: a row can never be chosen.
    table->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_table = adoptByParent(std::move(table), this);
    for (int row = 0; row < kMaxRows; ++row) {
        // Buy cells take the even places and sell cells the odd ones, so row 3 has 6 and 7; cell()
        // relies on this order.
        m_cells[static_cast<size_t>(2 * row)] =
            makeOlderLadderCell(StockDetailOfBuySellTableCell::kBuyIdentifier, user, setting, m_table);
        m_cells[static_cast<size_t>(2 * row + 1)] =
            makeOlderLadderCell(StockDetailOfBuySellTableCell::kSellIdentifier, user, setting, m_table);
    }
    changeDangweiButton();
    initDImage();
}

StockDetailOfBuySellView::~StockDetailOfBuySellView() = default;

StockDetailOfBuySellTableCell* StockDetailOfBuySellView::cell(int row, bool bid) const {
    // at() throws for a row outside the table instead of reading past the cells.
    return m_cells.at(static_cast<size_t>(2 * row + (bid ? 0 : 1)));
}

// The view and its cells must get the same rights: reloadData withholds whole levels by the view's
// copy, while each cell blanks texts by its own. The diagnose button is not covered, as it asks
// m_user directly.
void StockDetailOfBuySellView::setRights(const StockDetailOfBuySellTableCell::Rights& rights) {
    m_hkAuthority = rights.hkAuthority;
    for (auto* cell : m_cells) {
        cell->setRights(rights);
    }
}

void StockDetailOfBuySellView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Placed first, because the diagnose link is positioned from this button's geometry.
    m_chooseButton->setGeometry(width() - 6 - kLevelButtonSide, (kTitleHeight - kLevelButtonSide) / 2,
                                kLevelButtonSide, kLevelButtonSide);
    const QFontMetrics metrics(Fonts::labelFontOfSize(kFontSize));
    const QSize link(metrics.horizontalAdvance(QString::fromStdString(LocalizedString("诊股"))) + 8,
                     metrics.height() + 2);
    m_diagnoseButton->setGeometry(m_chooseButton->x() - 6 - link.width(),
                                  m_chooseButton->geometry().center().y() - link.height() / 2, link.width(),
                                  link.height());
    m_percentView->setGeometry(0, kTitleHeight, width(), kRatioHeight);
    // The table takes what the strip and the bar leave; the lower bound keeps its height from
    // going negative in a very short view.
    m_table->setGeometry(0, kTitleHeight + kRatioHeight, width(),
                         std::max(0, height() - kTitleHeight - kRatioHeight));
    layoutRows();
}

void StockDetailOfBuySellView::layoutRows() {
    // The sell column takes the remainder, so an odd width leaves no gap: 301 splits into 150 and
    // 151. Hidden rows are placed as well, so showing one later needs no new layout.
    const int half = width() / 2;
    for (int row = 0; row < kMaxRows; ++row) {
        cell(row, true)->setGeometry(0, row * kRowHeight, half, kRowHeight);
        cell(row, false)->setGeometry(half, row * kRowHeight, width() - half, kRowHeight);
    }
}

void StockDetailOfBuySellView::changeStockItem(const std::string& stockCode, int32_t stockType) {
    // Code and type must both be in place before changeD, which reads them to settle the count and
    // refill the cells.
    m_stockCode = stockCode;
    m_dataType = stockType;
    changeD();
}

bool StockDetailOfBuySellView::hasChoice() const {
    // Used as a yes or no: whether the user may choose a level count for this type. It decides
    // both the tooltip and what a click does.
    return DangweiChooseLimit::returnHeightWithIndividualType(m_dataType);
}

// Changes of the count go through here so that the observer hears of them. It is called even when
// the value is the same, and may run several times in one action, since a click sets the count at
// more than one step.
void StockDetailOfBuySellView::setNumberD(int32_t levels) {
    m_numberD = levels;
    if (m_numberDObserver) {
        m_numberDObserver();
    }
}

void StockDetailOfBuySellView::showL5L1L10Data(const std::shared_ptr<const DetailQuote>& record,
                                               int32_t stockType) {
    m_anpan = record && olderLadderFlagOfText(record->anpan);
    // Kept so that changeD can build the rows again for another count without waiting for new
    // data.
    m_itemReportdataSource = record;
    m_dataType = stockType;
    // The link needs a Hong Kong code with one of these two hgt values, and below also an action
    // to run and a user for whom isLedrinox is true.
    const bool connect = record && ReportBase::isHK(record->code()) && (record->hgt == 2 || record->hgt == 3);
    m_diagnoseButton->setHidden(!(connect && m_diagnoseAction && m_user.isLedrinox()));
    // The stored count is only a wish; the outer call fits it to what the security type allows.
    const int32_t levels = Levels::returnDangweiThrouchDifferentStockTypeReponseWithWantD(
        Levels::returnD_tongGuoBendiHuoQuwithStockType(stockType), stockType);
    setNumberD(levels);
    initDImage();
    // Without a record the flags and the count have been updated, but the rows on screen stay;
    // removeDataSource is what empties them.
    if (!record) {
        return;
    }
    const BidAskLadder ladder = record->figures->book ? *record->figures->book : BidAskLadder{};
    // Uses the local `levels`, because initDImage has just set m_numberD from the stored choice
    // again. The present rows go in too, so they must not be cleared beforehand.
    auto rebuild = OlderLadderRows::rowsOfLadder(ladder, record->code(), record->nominal(),
                                                 record->prevClose(), levels, m_dataSource);
    // No buy share means nothing to show from this ladder: the bar and the rows keep their last
    // state.
    if (!rebuild.buyShare) {
        return;
    }
    m_percentView->showData(*rebuild.buyShare);
    m_dataSource = std::move(rebuild.rows);
    reloadData();
}

void StockDetailOfBuySellView::removeDataSource() {
    // The last record is kept, but changeD does not show it again while the rows are empty.
    m_dataSource.clear();
    reloadData();
    m_percentView->showData(0);
}

void StockDetailOfBuySellView::reloadData() {
    // An unset callback counts as not delayed, as it does in the cells.
    const bool delayedHongKong =
        m_hkAuthority && m_hkAuthority() == AppUser::kHkAuthorityDelayed && ReportBase::isHK(m_stockCode);
    for (int row = 0; row < kMaxRows; ++row) {
        const bool shown = row < numberOfRows();
        for (const bool bid : {true, false}) {
            StockDetailOfBuySellTableCell* view = cell(row, bid);
            view->setVisible(shown);
            if (!shown) {
                continue;
            }
            // Delayed Hong Kong quotes show the best level only, except in the grey market.
            BuyOrSellBean* entry =
                delayedHongKong && row > 0 && !m_anpan ? nullptr : &m_dataSource[static_cast<size_t>(row)];
            // The entry points into m_dataSource itself, so a mark the cell clears after flashing
            // stays cleared at the next reload. A null entry makes the cell show blanks without a
            // badge.
            view->setValue(entry, view->identifier(), m_stockCode, m_dataType, row, m_anpan);
        }
    }
    m_table->update();
}

void StockDetailOfBuySellView::setChooseButtonImage(int32_t levels) {
    // For other counts the button keeps the image it had.
    if (levels != 1 && levels != 5 && levels != 10) {
        return;
    }
    // The image name ends in the count, as in "档位5". Only the picture changes here, not m_numberD.
    m_chooseButtonImage = "档位" + std::to_string(levels);
    m_chooseButton->setNormalBackgroundImage(ImageUtils::imageWithName(m_chooseButtonImage));
    m_chooseButton->update();
}

void StockDetailOfBuySellView::changeDangweiButton() {
    setChooseButtonImage(m_numberD);
    m_chooseButton->setToolTip(
        QString::fromStdString(LocalizedString(hasChoice() ? "选择档位" : "当前股票类型不能选档位")));
}

// Goes back to the stored choice for the current type; unlike changeDangweiButton it leaves the
// tooltip alone.
void StockDetailOfBuySellView::initDImage() {
    setNumberD(Levels::returnD_tongGuoBendiHuoQuwithStockType(m_dataType));
    setChooseButtonImage(m_numberD);
}

void StockDetailOfBuySellView::changeD() {
    // Hong Kong codes start again from the stored choice, others from the count now in use, fitted
    // to the new type.
    if (ReportBase::isHK(m_stockCode)) {
        setNumberD(Levels::returnD_tongGuoBendiHuoQuwithStockType(m_dataType));
    } else {
        setNumberD(Levels::returnDangweiThrouchDifferentStockTypeReponseWithWantD(m_numberD, m_dataType));
    }
    changeDangweiButton();
    // With rows on screen, the held record is run through again so that they match the new count.
    if (!m_dataSource.empty()) {
        showL5L1L10Data(m_itemReportdataSource, m_dataType);
    }
    // Needed even after the call above, which can return before reloading; the cells also depend
    // on the code and type, which may have changed while the rows did not.
    reloadData();
}

void StockDetailOfBuySellView::chooseButtonAction() {
    // A click steps on from the stored count, fitted to the type, rather than from whatever was
    // last drawn.
    setNumberD(Levels::returnDangweiThrouchDifferentStockTypeReponseWithWantD(
        Levels::returnD_tongGuoBendiHuoQuwithStockType(m_dataType), m_dataType));
    if (!hasChoice()) {
        // The type's fixed count becomes the stored choice, for every type.
        saveDangweiWithD(m_numberD);
        return;
    }
    const int32_t next = OlderLadderRows::nextLevels(m_numberD);
    // 0 means there is no count to step to, so nothing is stored or announced.
    if (next == 0) {
        return;
    }
    setChooseButtonImage(next);
    saveDangweiWithD(next);
    // Posted after saving, so a listener that reads the preference finds the new choice. The count
    // travels as text: 10 is sent as "10".
    NotificationCenter::defaultCenter().post(std::string(kDangweiChangeNotification), this,
                                             nlohmann::json{{"object", std::to_string(next)}});
}

void StockDetailOfBuySellView::saveDangweiWithD(int32_t levels) {
    // Fitted to the type before it is stored, so the preference may receive a different count from
    // the one asked for.
    const int32_t value = Levels::returnDangweiThrouchDifferentStockTypeReponseWithWantD(levels, m_dataType);
    // Without a preference nothing is stored, yet the view still goes on to the new count below.
    if (const auto preference = AppUserPreference::defaultPreference()) {
        auto settings = preference->individualRightSetting();
        if (!settings) {
            // A user who never changed a card setting has the defaults' record, made now to hold the choice.
            settings = RightSeting::create();
            preference->setIndividualRightSetting(settings);
        }
        // The settings record may exist without its level part, which is made here before the
        // count is written to it.
        if (!settings->rightdangwei()) {
            settings->setRightdangwei(std::make_shared<Rightdangwei>());
        }
        settings->rightdangwei()->setNowDangwei(value);
        preference->save();
    }
    // Set before changeD, which for codes outside Hong Kong starts from m_numberD.
    setNumberD(value);
    changeD();
}

void StockDetailOfBuySellView::diagnoseButtonAction() {
    // Does nothing until a security has been set and someone has supplied the action.
    if (m_diagnoseAction && !m_stockCode.empty()) {
        m_diagnoseAction(m_stockCode);
    }
}

StockDetailOfBuySellViewChooseDController* StockDetailOfBuySellView::mStockChosePopoverController() {
    // Made at the first request and reused afterwards; the view keeps ownership, so callers must
    // not delete the pointer.
    if (!m_chooser) {
        m_chooser = std::make_unique<StockDetailOfBuySellViewChooseDController>();
        m_chooser->mStockDetailOfBuySellViewChooseDView()->setGeometry(
            0, 0, StockDetailOfBuySellViewChooseDView::kWidth, StockDetailOfBuySellViewChooseDView::kHeight);
    }
    return m_chooser.get();
}

void StockDetailOfBuySellView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = ThemeColors::colorWithName("g-background1");
    painter.fillRect(rect(), background);
    const int half = width() / 2;
    const QColor border = ThemeColors::colorWithName("g-seperator");
    painter.setFont(Fonts::systemFontOfSize(kFontSize));
    drawBuySellTitles(painter, width(), kTitleHeight, 4);
    // The table: alternating rows and the solid line between the columns.
    const int top = kTitleHeight + kRatioHeight;
    for (int row = 0; row < numberOfRows(); ++row) {
        painter.fillRect(QRect(0, top + row * kRowHeight, width(), kRowHeight),
                         ThemeColors::colorWithName(row % 2 == 0 ? "g-background1" : "g-background2"));
    }
    painter.setPen(border);
    // Drawn at the same half width where layoutRows splits the columns, and down to the view's
    // bottom even below the last row.
    painter.drawLine(half, top, half, height());
}

}  // namespace kq
