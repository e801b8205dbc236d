/*
 * Switches one card between three pages and passes the current security to the page in front. A
 * tab click runs through selectPage, which marks the tab, hands the code to the newly chosen page,
 * brings that page up and then refreshes the corner icons. The tab bar's selected index is the
 * shared state that routing, icons and show or hide notices all read, so it has to change before
 * any of them runs. The widgets exist only once loadView has run, which is why entry points call
 * view() before touching them.
 */
#include "features/stockdetail/ui/StockDetailOfTickDataViewController.h"

#include "features/stockdetail/ui/JZVTickViewController.h"
#include "features/stockdetail/ui/KQTabview_TickData.h"
#include "features/stockdetail/ui/StockDetailOf_AllPricePointsTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailOf_BrokersTrackingViewController.h"
#include "features/stockdetail/ui/StockDetailOf_PricePointsTickDataViewController.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QEvent>
#include <QStackedWidget>

namespace kq {

namespace {

// A small icon button; its key's image, or the fallback text while the skin has no such image.
NSSelectedButton* iconButton(QWidget* parent, std::string_view imageKey, const char* fallback,
                             const char* tip) {
    // The same image serves both the normal and the selected state, so a click does not change the
    // icon's look; the fallback text is likewise set for both.
    const QImage image = ImageUtils::imageWithName(imageKey);
    auto button = NSSelectedButton::buttonWithNormalImage(image, image);
    if (image.isNull()) {
        button->setNormalTitle(QString::fromUtf8(fallback));
        button->setSelectedTitle(QString::fromUtf8(fallback));
    }
    button->setToolTip(QString::fromStdString(LocalizedString(tip)));
    button->setParent(parent);
    return button.release();  // owned by the card's view
}

// Keeps the icons in the card's top right corner as the card resizes.
class CornerLayout : public QObject {
public:
    CornerLayout(QObject* parent, std::function<void()> layout)
        : QObject(parent), m_layout(std::move(layout)) {}
    // A filter runs before the watched widget handles the event, but the widget already has its
    // new size by then, so the layout reads correct figures. The base result lets the event travel
    // on to the card.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            m_layout();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_layout;
};

}  // namespace

// The port is copied into each child and then kept; moving it into one of them would leave the
// later ones with an empty pointer.
StockDetailOfTickDataViewController::StockDetailOfTickDataViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user, const AppSetting& setting,
    std::function<void(const std::string& code)> openBrokerTracking)
    : m_tickList(std::make_unique<JZVTickViewController>(port, user)),
      m_pricePoints(std::make_unique<StockDetailOf_PricePointsTickDataViewController>(port, user)),
      m_brokers(std::make_unique<StockDetailOf_BrokersTrackingViewController>(port, user)),
      m_port(port),
      m_user(user),
      m_setting(setting),
      m_openBrokerTracking(std::move(openBrokerTracking)) {}

// Defined here because the children are only forward declared in the header, and unique_ptr needs
// their complete types to delete them.
StockDetailOfTickDataViewController::~StockDetailOfTickDataViewController() = default;

std::unique_ptr<QWidget> StockDetailOfTickDataViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    m_tabView = new KQTabview_TickData(m_setting, view.get());  // the card's parts are owned by its view
    m_tabContentView = new QStackedWidget(view.get());
    // The order of adding fixes the page numbers: 0 tick list, 1 price points, 2 brokers.
    // selectPage, updateIcons and the switches below rely on the same numbers.
    m_tabContentView->addWidget(m_tickList->view());
    m_tabContentView->addWidget(m_pricePoints->view());
    m_tabContentView->addWidget(m_brokers->view());
    m_wenhaoButton = iconButton(view.get(), "wenhao", "?", "问号提示");
    m_allTickDataButton = iconButton(view.get(), "Show_all", "\u2630", "全部明细");
    m_pricePointsButton = iconButton(view.get(), "Show_all", "\u2630", "更多");
    m_pricePointsButton->hide();
    m_brokerTrackingButton = iconButton(view.get(), "Show_all", "\u2630", "更多");
    m_brokerTrackingButton->hide();
    return view;
}

void StockDetailOfTickDataViewController::viewDidLoad() {
    m_tabView->leftButton()->addTarget([this] { leftAction(); });
    m_tabView->rightButton()->addTarget([this] { rightAction(); });
    m_tabView->thirdButton()->addTarget([this] { thirdAction(); });
    m_allTickDataButton->addTarget([this] { allAction(); });
    m_pricePointsButton->addTarget([this] { pricePointsAction(); });
    m_brokerTrackingButton->addTarget([this] { brokerTrackingAction(); });
    // Only the button is marked here; going through selectPage is not needed, as the stack already
    // starts on its first page.
    m_tabView->leftButton()->setSelected(true);
    view()->installEventFilter(new CornerLayout(view(), [this] { layoutIcons(); }));  // owned by the view
    // The filter reports later resizes only, so the first placement is done by hand.
    layoutIcons();
}

void StockDetailOfTickDataViewController::layoutIcons() {
    QWidget* card = view();
    const int w = card->width();
    // The bar starts 3 pixels left of the card and ends 2 beyond its right edge: for a width of
    // 300 it runs from -3 to 302, and the card clips both ends.
    m_tabView->setGeometry(-3, 0, w + 5, kTabHeight);
    // A card lower than the tab bar gives the pages a height of 0 instead of a negative one.
    m_tabContentView->setGeometry(0, kTabHeight, w, std::max(0, card->height() - kTabHeight));
    m_wenhaoButton->setGeometry(w - 6 - kIconSide, 3, kIconSide, kIconSide);
    // This icon sits one slot further left, because it shares the first page with the question
    // mark: at a width of 300 they start at 262 and 281. The other two reuse the corner slot at
    // 281, since each belongs to a different page.
    m_allTickDataButton->setGeometry(w - 6 - kIconSide - 6 - kIconSide, 3, kIconSide, kIconSide);
    m_pricePointsButton->setGeometry(w - 6 - kIconSide, 3, kIconSide, kIconSide);
    m_brokerTrackingButton->setGeometry(w - 6 - kIconSide, 3, kIconSide, kIconSide);
    // The icons lie on top of the tab bar's strip, from 3 to 16 of its 20 pixels, and have to stay
    // above it to be seen and clicked.
    m_brokerTrackingButton->raise();
    m_wenhaoButton->raise();
    m_allTickDataButton->raise();
    m_pricePointsButton->raise();
}

int64_t StockDetailOfTickDataViewController::selectedIndex() const {
    // Before the view is loaded the first page counts as selected.
    return m_tabView ? m_tabView->selectedIndex() : 0;
}

// Expects an index from 0 to 2, which goes unchecked to the tab bar and the stack.
void StockDetailOfTickDataViewController::selectPage(int64_t index) {
    view();
    NSSelectedButton* const buttons[] = {m_tabView->leftButton(), m_tabView->rightButton(),
                                         m_tabView->thirdButton()};
    for (int64_t i = 0; i < 3; ++i) {
        buttons[i]->setSelected(i == index);
    }
    // Has to precede the call below, which picks the child to inform by this index.
    m_tabView->setSelectedIndex(index);
    // The child hears of the security before its page shows.
    onItemChangeWithStockCode(m_stockCode);
    m_tabContentView->setCurrentIndex(static_cast<int>(index));
    // Needed although onItemChangeWithStockCode also does it: with no security yet that method
    // returns at once, and the icons would still be those of the previous page.
    updateIcons();
}

void StockDetailOfTickDataViewController::updateIcons() {
    const int64_t index = m_tabView->selectedIndex();
    // A Hong Kong security whose pushes the user may not see opens no window.
    bool permitted = true;
    if (ReportBase::isHK(m_stockCode)) {
        const auto row = m_port->securities().searchStockByCode(m_stockCode);
        // A code the security master does not know is checked with an empty security type.
        // Securities outside Hong Kong skip the check and stay permitted.
        permitted = MarketDataRights(m_user, m_port)
                        .hasChannelPermission(m_stockCode, row ? row->SecurityType : std::string());
    }
    // The question mark depends on the page alone, not on the permission, as it opens no data
    // window.
    m_wenhaoButton->setVisible(index == 0);
    m_allTickDataButton->setVisible(index == 0 && permitted);
    m_pricePointsButton->setVisible(index == 1 && permitted);
    m_brokerTrackingButton->setVisible(index == 2 && permitted && m_openBrokerTracking);
}

void StockDetailOfTickDataViewController::brokerTrackingAction() {
    if (m_openBrokerTracking && !m_stockCode.empty()) m_openBrokerTracking(m_stockCode);
}

void StockDetailOfTickDataViewController::leftAction() {
    selectPage(0);
}

void StockDetailOfTickDataViewController::rightAction() {
    selectPage(1);
}

void StockDetailOfTickDataViewController::thirdAction() {
    selectPage(2);
}

void StockDetailOfTickDataViewController::allAction() {
    m_tickList->showAllTicjData();
}

void StockDetailOfTickDataViewController::pricePointsAction() {
    // A new window on every click: nothing of an earlier one is kept.
    StockDetailOf_AllPricePointsTickDataViewController::runModalWithStockCode(m_stockCode, m_port, m_user);
}

void StockDetailOfTickDataViewController::onItemChangeWithStockCode(const std::string& code) {
    // An empty code is ignored, so the card keeps the security it had.
    if (code.empty()) {
        return;
    }
    view();
    // Stored before the branch below, because leftAction passes on m_stockCode, not the argument.
    // When selectPage calls, the argument is m_stockCode itself and this is a harmless
    // self-assignment.
    m_stockCode = code;
    const bool hk = ReportBase::isHK(code);
    // Example: the broker page is open and a code from another market arrives. leftAction selects
    // page 0 and re-enters this method, which now finds index 0 and informs the tick list; the
    // outer call then must return, or the list would hear of the code twice.
    if (!hk && m_tabView->selectedIndex() == 2) {
        // Broker estimates exist for Hong Kong securities only: back to the first page, which hands on the
        // code.
        leftAction();
        m_tabView->thirdButton()->hide();
        m_tabView->line3()->hide();
        return;
    }
    m_tabView->thirdButton()->setVisible(hk);
    m_tabView->line3()->setVisible(hk);
    updateIcons();
    switch (m_tabView->selectedIndex()) {
    case 0:
        m_tickList->onItemChangeWithStockCode(code);
        break;
    case 1:
        m_pricePoints->onItemChangeWithStockCode(code);
        break;
    case 2:
        m_brokers->onItemChangedWithStockCode(
            code, std::string(StockDetailOf_BrokersTrackingViewController::kAllBrokers), true);
        break;
    default:
        break;
    }
}

// The broker page gets no notice of showing or hiding; index 2 falls to the default in both
// methods.
void StockDetailOfTickDataViewController::_viewWillAppear() {
    switch (selectedIndex()) {
    case 0:
        m_tickList->_viewWillAppear();
        break;
    case 1:
        m_pricePoints->_viewWillAppear();
        break;
    default:
        break;
    }
}

void StockDetailOfTickDataViewController::_viewWillDisappear() {
    switch (selectedIndex()) {
    case 0:
        m_tickList->_viewWillDisappear();
        break;
    case 1:
        m_pricePoints->_viewWillDisappear();
        break;
    default:
        break;
    }
}

}  // namespace kq
