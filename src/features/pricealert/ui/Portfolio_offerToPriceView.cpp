/*
 * Joins three page controllers, a strip of icon buttons and a title into one pane. Each change of
 * page goes through switchToPage, which sets the stack, the title and, unless a click caused it,
 * the strip. It does not load any rows: callers that show a list ask its controller to pull them
 * afterwards. Requests to edit an alert come in as a notification and lead to the add form. The
 * page number is the common index of the titles, the stack and the strip's buttons, so their
 * orders must stay the same.
 */
#include "features/pricealert/ui/Portfolio_offerToPriceView.h"

#include "features/pricealert/core/PriceAlertNotifications.h"
#include "features/pricealert/ui/Portfolio_AddOfferToPriceController.h"
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceController.h"
#include "features/pricealert/ui/Portfolio_MyOfferToPriceController.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSLabel.h"

#include <QStackedWidget>

namespace kq {

namespace {

// Ordered by page number: kPageAdd, kPageHistory, kPageMine. The entries are also the keys given
// to localizedText.
constexpr std::string_view kTitles[] = {"添加到价提醒", "提醒历史", "我的提醒"};

}  // namespace

// The form gets a copy of the port and the user's alerts page takes the original by move. This
// relies on m_mine being declared after m_add, as members are initialized in that order; the other
// way round the form would get a null port.
Portfolio_offerToPriceView::Portfolio_offerToPriceView(std::shared_ptr<MarketDataPort> port, QWidget* parent)
    : QWidget(parent),
      m_add(std::make_unique<Portfolio_AddOfferToPriceController>(port)),
      m_history(std::make_unique<Portfolio_HistoryOfferToPriceController>()),
      m_mine(std::make_unique<Portfolio_MyOfferToPriceController>(std::move(port))) {
    m_nameLabel = adoptByParent(std::make_unique<NSLabel>(), this);
    m_nameLabel->setText(localizedText("我的提醒"));
    m_nameLabel->setTextColor(ThemeColors::colorWithName("g-appColor"));
    m_nameLabel->setFont(Fonts::systemFontOfSize(12));
    m_nameLabel->setBackgroundColor(QColor(Qt::transparent));
    m_lineView = adoptByParent(std::make_unique<KQLineView>(), this);
    m_tabView = adoptByParent(std::make_unique<QStackedWidget>(), this);
    m_tabButtonView = adoptByParent(std::make_unique<PortfolioTabButtonView>(), this);
    m_tabButtonView->setDelegate(this);
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));

    m_tabButtonView->addTabButtonViewItems(defaultTabButtonItems());
    // The stack numbers its pages in the order they are added, so this order has to match the
    // kPage constants.
    for (ViewController* page :
         std::initializer_list<ViewController*>{m_add.get(), m_history.get(), m_mine.get()}) {
        m_tabView->addWidget(page->view());
    }
    // Cancelling pulls the history again, so alerts fired meanwhile are shown.
    m_add->setCancelHandler([this] {
        switchToPage(kPageHistory, false);
        m_history->onItemChangeWithStockCode();
    });
    // Comes after the buttons and pages are added: a stack without pages ignores setCurrentIndex.
    // It also moves the selection from the first button to the history's.
    switchToPage(kPageHistory, false);
    m_history->onItemChangeWithStockCode();
    // The lists post from their buttons, on the main thread: the form opens before the click ends.
    m_showAddObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kShowAddOfferToPriceNotificationCenter), [this](const Notification& note) {
            // A missing code, or one that is not a string, becomes an empty code; the form opens
            // all the same.
            const auto code = note.userInfo.find(PriceAlertNotifications::kKeyStockCode);
            showAddOfferToPrice(code != note.userInfo.end() && code->is_string() ? code->get<std::string>()
                                                                                 : "");
        });
}

Portfolio_offerToPriceView::~Portfolio_offerToPriceView() {
    // The observer's callback uses this pane and its controllers, so it is dropped before they are
    // destroyed.
    m_showAddObserver.reset();
    // The strip is a child widget and is deleted only in the QWidget base destructor, when this
    // part of the object is already gone; it must not keep a pointer to it.
    m_tabButtonView->setDelegate(nullptr);
}

QString Portfolio_offerToPriceView::titleOfPage(int64_t index) {
    // Pages 0 to 2 have a title; any other index gives an empty string and never reaches the
    // table.
    return index >= 0 && index < 3 ? localizedText(kTitles[index]) : QString();
}

// Builds the buttons in page order, so button i, its tooltip and page i belong together. The tags
// are separate numbers: page 0 has tag 101, page 2 has tag 103.
std::vector<PortfolioTabButtonViewItem> Portfolio_offerToPriceView::defaultTabButtonItems() const {
    const struct {
        int64_t tag;
        const char* identifier;
        const char* normal;
        const char* selected;
    } pages[] = {{kTagAdd, "mystock", "notice_add", "notice_addselect"},
                 {kTagHistory, "currently", "notice_history", "notice_historyselect"},
                 {kTagMine, "offerToPrice", "mynotice", "mynotice_select"}};
    std::vector<PortfolioTabButtonViewItem> items;
    for (size_t i = 0; i < 3; ++i) {
        PortfolioTabButtonViewItem item;
        item.toolTips = titleOfPage(static_cast<int64_t>(i)).toStdString();
        item.normalImageName = pages[i].normal;
        item.selectedImageName = pages[i].selected;
        item.identifier = pages[i].identifier;
        item.tag = pages[i].tag;
        item.isImageOnly = true;
        item.enable = true;
        // Only a starting state; the constructor selects the history right after.
        item.selected = i == 0;
        item.selectedBGColor = ThemeColors::colorWithName("main-tabSelection");
        item.normalBGColor = ThemeColors::colorWithName("g-background2");
        items.push_back(std::move(item));
    }
    return items;
}

// `index` is not checked here, so callers pass the kPage constants.
void Portfolio_offerToPriceView::switchToPage(int64_t index, bool fromClick) {
    m_currentIndex = index;
    m_tabView->setCurrentIndex(static_cast<int>(index));
    if (!fromClick) {
        m_tabButtonView->selectTabButtonAtIndex(index);
    }
    m_nameLabel->setText(titleOfPage(index));
}

// Goes by the button's tag, not its position; an unknown tag changes nothing. The two lists are
// pulled when shown, while the add form is left as it was.
void Portfolio_offerToPriceView::portfolioTabButtonClicked(NSSelectedButton* button) {
    switch (PortfolioTabButtonView::tagOfButton(button)) {
    case kTagAdd:
        switchToPage(kPageAdd, true);
        break;
    case kTagHistory:
        switchToPage(kPageHistory, true);
        m_history->onItemChangeWithStockCode();
        break;
    case kTagMine:
        switchToPage(kPageMine, true);
        m_mine->onItemChangeWithStockCode();
        break;
    default:
        break;
    }
}

void Portfolio_offerToPriceView::showAddOfferToPrice(const std::string& stockCode) {
    // A programmatic switch, so the strip's button must be selected as well; then the form gets
    // the code.
    switchToPage(kPageAdd, false);
    m_add->onItemChangeWithStockCode(stockCode);
}

void Portfolio_offerToPriceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    m_nameLabel->setGeometry(0, 0, std::max(0, w - 60), 20);
    m_tabButtonView->setGeometry(w - 70, 0, kStripWidth, 19);
    m_lineView->setGeometry(0, 19, w, 1);
    // The pages fill what is left under the 19-point header and its 1-point line, with 1 point
    // free on each side. A pane of 300 by 400 gives them 298 by 380; a very small one gives 0 and
    // not a negative size.
    m_tabView->setGeometry(1, 20, std::max(0, w - 2), std::max(0, height() - 20));
}

}  // namespace kq
