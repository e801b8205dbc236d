/*
 * Ties a seat field, a broker popup and a seat list to one chosen seat, whose queue positions the
 * child controller shows. Typed text, a picked broker, a click in the list and a search from
 * outside all end in showViewDataBrokerSeatNo, which writes the field, marks the row and passes
 * the number to m_positions. m_dataSource holds the seats behind the list, and fillSeats replaces
 * it when the broker changes. The counts travel the other way, from the child's onCounts into the
 * two queue titles.
 */
#include "features/brokertrack/ui/KQBrokerSearchTableContainerViewController.h"

#include "features/brokertrack/core/BrokerTrackSearch.h"
#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerView_buy_sell_Controller.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/ImageUtils.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSMyPopUpButton.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace kq {
namespace {

constexpr const char* kSeatColumn = "column1";

// The label comes back without a parent, so the caller has to adopt it into a view.
std::unique_ptr<QLabel> searchCaption(const QString& text, const QColor& color) {
    auto label = std::make_unique<QLabel>(text);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

KQBrokerSearchTableContainerViewController::KQBrokerSearchTableContainerViewController(
    std::shared_ptr<MarketDataPort> port)
    : m_port(port) {
    auto positions = std::make_unique<KQBrokerSearchTableContainerView_buy_sell_Controller>(std::move(port));
    m_positions = positions.get();
    positions->onCounts = [this](int32_t buy, int32_t sell) {
        // The titles are empty pointers until addSubViews has run. Titles 1 and 2 are made in the
        // same loop there, so testing one covers both.
        if (!m_titles[1]) return;
        m_titles[1]->setText(QStringLiteral("%1(%2)").arg(brokertrackui::text("经纪买盘")).arg(buy));
        m_titles[2]->setText(QStringLiteral("%1(%2)").arg(brokertrackui::text("经纪卖盘")).arg(sell));
    };
    addChildViewController(std::move(positions));
}

KQBrokerSearchTableContainerViewController::~KQBrokerSearchTableContainerViewController() = default;

void KQBrokerSearchTableContainerViewController::setOpenStock(
    std::function<void(const std::string& code)> open) {
    m_positions->openStock = std::move(open);
}

void KQBrokerSearchTableContainerViewController::addSubViews() {
    QWidget* root = view();
    const QColor app = brokertrackui::appColor();
    m_codeNameLabel = adoptByParent(searchCaption(brokertrackui::text("经纪席位"), app), root);
    m_seatField = adoptByParent(std::make_unique<NSBackgroundTextField>(), root);
    m_seatField->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    m_brokerNameLabel = adoptByParent(searchCaption(brokertrackui::text("券商名称"), app), root);
    m_popUp = adoptByParent(NSMyPopUpButton::popUpButtonWithTitleColor(
                                app, ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
                                ThemeColors::colorWithName("specialty-controlSelection"),
                                ImageUtils::imageWithName("down_arrow")),
                            root);
    m_popUp->setEditable(true);
    m_popUp->setLetterOrder(true);
    m_popUp->addTarget([this](NSMyPopUpButton*) { popUpButtonAction(); });
    const char* titles[] = {"席位", "经纪买盘", "经纪卖盘"};
    // The order matters: onCounts writes the buy count to title 1 and the sell count to title 2,
    // and relayout sets title 0 above the seat list.
    for (int i = 0; i < 3; ++i) {
        m_titles[i] = adoptByParent(searchCaption(brokertrackui::text(titles[i]), app), root);
        m_titles[i]->setAlignment(Qt::AlignCenter);
        m_titles[i]->setAutoFillBackground(true);
        QPalette palette = m_titles[i]->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background3"));
        m_titles[i]->setPalette(palette);
        m_titles[i]->setFrameShape(QFrame::Box);
    }
    m_delayed = adoptByParent(
        searchCaption(brokertrackui::text("延时行情，暂无数据1"), brokertrackui::noteColor()), root);
    m_delayed->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // QuoteTableDataSource is a private base, so the conversion has to be made here, inside the
    // class; make_unique could not make it.
    m_tableView =
        adoptByParent(std::make_unique<QuoteTableView>(static_cast<QuoteTableDataSource*>(this)), root);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(30);
    TableColumn column;
    column.identifier = kSeatColumn;
    column.width = kSeatListWidth;
    column.minWidth = kSeatListWidth;
    column.maxWidth = kSeatListWidth;
    m_tableView->setColumns({column});
    m_tableView->onSelectionChanged = [this](int64_t row) {
        // selectSeat sets m_selecting while it moves the selection itself, which keeps that move
        // from being taken for a click and starting the same search again.
        if (m_selecting || row < 0 || row >= numberOfRows()) return;
        // The seat is passed as a reference into m_dataSource, so showViewDataBrokerSeatNo must
        // not refill the list while it runs.
        showViewDataBrokerSeatNo(m_dataSource[static_cast<size_t>(row)]);
    };
    m_positions->view()->setParent(root);
    // textEdited is sent for the user's typing and not for setText, so the seat that
    // showViewDataBrokerSeatNo writes into the field does not come back here as a new search.
    connect(m_seatField->textField(), &QLineEdit::textEdited, root,
            [this](const QString& text) { controlTextDidChange(text.toStdString()); });
}

void KQBrokerSearchTableContainerViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

void KQBrokerSearchTableContainerViewController::relayout() {
    QWidget* root = view();
    m_codeNameLabel->adjustSize();
    m_codeNameLabel->move(20, 10);
    // The top row is a chain in which each control starts from the right edge of the one before,
    // so longer captions push the rest along. right() is the last pixel inside: a caption 48 wide
    // at 20 ends at 67, and the field starts at 70.
    m_seatField->setGeometry(m_codeNameLabel->geometry().right() + 3, 8, 124, 22);
    m_brokerNameLabel->adjustSize();
    m_brokerNameLabel->move(m_seatField->geometry().right() + 21, 10);
    m_popUp->setGeometry(m_brokerNameLabel->geometry().right() + 5, 10, 150, 16);
    m_delayed->setGeometry(m_popUp->geometry().right() + 51, 10, 200, 16);
    const int titlesTop = m_codeNameLabel->geometry().bottom() + 11;
    // This equals the width the child gives a grid in its own view, which starts at 80. For a page
    // 1000 wide both come to 457, and titles and grids alike start at 86 and 548. A change to one
    // of the two layouts has to be made in the other.
    const int titleWidth = std::max(0, root->width() / 2 - 43);
    m_titles[0]->setGeometry(0, titlesTop, kSeatListWidth + 1, kTitleHeight);
    m_titles[1]->setGeometry(kSeatListWidth + 6, titlesTop, titleWidth, kTitleHeight);
    m_titles[2]->setGeometry(m_titles[1]->geometry().right() + 6, titlesTop, titleWidth, kTitleHeight);
    const int listTop = titlesTop + kTitleHeight;
    m_tableView->setGeometry(0, listTop, kSeatListWidth, std::max(0, root->height() - listTop));
    m_positions->view()->setGeometry(kSeatListWidth, listTop, std::max(0, root->width() - kSeatListWidth),
                                     std::max(0, root->height() - listTop));
}

void KQBrokerSearchTableContainerViewController::initialize() {
    const auto tables = m_port->brokerNames().tables();
    QStringList items;
    if (tables) {
        const auto& names = brokertrackui::isEnglish() ? tables->m_ArrayEName : tables->m_ArrayCNShortName;
        for (const auto& name : names) {
            const QString item = QString::fromStdString(name);
            // A name found more than once is listed once, at its first place, so that A, B, A
            // gives A, B.
            if (!items.contains(item)) items << item;
        }
    }
    m_popUp->addItems(items);
}

void KQBrokerSearchTableContainerViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    searchWithBrokerSeatNo(kFirstSeat);
}

void KQBrokerSearchTableContainerViewController::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                                      const std::string& /*identifier*/,
                                                                      int64_t row) {
    if (row < 0 || row >= numberOfRows()) return;
    brokertrackui::fillCell(cell, m_dataSource[static_cast<size_t>(row)], brokertrackui::Align::Centre);
}

void KQBrokerSearchTableContainerViewController::searchWithBrokerSeatNo(const std::string& seat) {
    view();
    // With delayed quotes the note is all that changes: neither the seat list nor the positions
    // are asked for.
    if (brokertrackui::hasDelayedHongKongQuotes()) {
        m_delayed->setVisible(true);
        return;
    }
    m_delayed->setVisible(false);
    showLeftTableViewDataWith(seat);
    showViewDataBrokerSeatNo(seat);
}

void KQBrokerSearchTableContainerViewController::showLeftTableViewDataWith(const std::string& seat) {
    const int number = std::atoi(seat.c_str());
    const auto name = m_port->brokerNames().brokerNameOfCode(number);
    // A number without a broker keeps the popup and the list as they were, though
    // searchWithBrokerSeatNo still goes on to show the seat itself.
    if (!name) return;
    m_popUp->setTitle(QString::fromStdString(*name));
    fillSeats(*name);
}

void KQBrokerSearchTableContainerViewController::fillSeats(const std::string& broker) {
    // A broker that is not found gives an empty list, which popUpButtonAction tests for.
    m_dataSource =
        m_port->brokerNames().brokerNoArrayOfBrokerShortName(broker).value_or(std::vector<std::string>{});
    m_tableView->reloadData();
}

void KQBrokerSearchTableContainerViewController::selectSeat(const std::string& seat) {
    for (size_t i = 0; i < m_dataSource.size(); ++i) {
        // Seats are compared as text, not as numbers. When none matches, the selection stays where
        // it was.
        if (m_dataSource[i] != seat) continue;
        m_selecting = true;
        m_tableView->selectRow(static_cast<int>(i));
        m_selecting = false;
        return;
    }
}

void KQBrokerSearchTableContainerViewController::showViewDataBrokerSeatNo(const std::string& seat) {
    m_seatField->textField()->setText(QString::fromStdString(seat));
    selectSeat(seat);
    const int number = std::atoi(seat.c_str());
    // This call comes before setUnknownSeat because a new seat clears the grids and their tips,
    // which would wipe out the unknown-seat message if it were shown first.
    m_positions->onItemChangeWithWithBrokerNo(static_cast<int16_t>(number));
    // The page opens on a seat of its own choosing: where the broker-number table has no such seat, the
    // grids say so rather than stand empty under counts of nought.
    m_positions->setUnknownSeat(!m_port->brokerNames().brokerNameOfCode(number));
}

// Only a whole seat number is looked up: four digits, 1000 to 9998.
void KQBrokerSearchTableContainerViewController::controlTextDidChange(const std::string& text) {
    const auto seat = BrokerTrackSearch::seatNumberOfText(text);
    // Unfinished text and, below, a number without a broker leave the whole page on the seat it
    // shows, so nothing flickers while the user types.
    if (!seat) return;
    const auto name = m_port->brokerNames().brokerNameOfCode(*seat);
    if (!name) return;
    m_popUp->setTitle(QString::fromStdString(*name));
    showViewDataBrokerSeatNo(text);
    fillSeats(*name);
    // The call above marks the row in the old broker's list. fillSeats then replaces that list, so
    // the row has to be looked for again in the new one.
    selectSeat(text);
}

void KQBrokerSearchTableContainerViewController::popUpButtonAction() {
    const std::string name = m_popUp->selectedTitle().value_or(QString()).toStdString();
    fillSeats(name);
    // A picked broker opens on the first of its seats. Without seats there is nothing to ask for,
    // so the grids are emptied and their timer is stopped.
    if (!m_dataSource.empty()) {
        showViewDataBrokerSeatNo(m_dataSource.front());
    } else {
        m_positions->clean();
    }
}

}  // namespace kq
