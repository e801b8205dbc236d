/*
 * Feeds one security to three tab pages and decides which of them can be seen. A code or record
 * enters through changeStockItem, which derives the stock category, loads the view if needed,
 * passes the security to the pages and then lets StockInfoTabRules hide tabs and pick the
 * selection. Session notifications clear the pages or send them the kept security again, so
 * m_security outlives a logout. The F10 button turns the current code into an address from the
 * cached URL map and hands it to the showF10 hook. Controls and pages exist only after
 * viewDidLoad, so code that needs them calls view() first or checks for null.
 */
#include "features/news/ui/NewsNoticYanBaoFinancialAndF10ViewController.h"

#include "features/news/ui/MarketInformationViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/WebPage.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/SystemSounds.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kq {

namespace {

// A tab whose screen the shell has not given: its title over a blank page.
class BlankInfoTab : public ViewController {
public:
    explicit BlankInfoTab(QString title) : m_title(std::move(title)) {}

protected:
    void viewDidLoad() override {
        auto* label = new QLabel(m_title, view());
        label->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(view());
        layout->addWidget(label);
    }

private:
    QString m_title;
};

// The pane's root, which keeps the F10 button at the right of the tab row.
class InfoPaneView : public QWidget {
public:
    // Set by the controller in loadView; while it is empty a resize does nothing more than the
    // base class does.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
};

QString infoTabText(std::string_view key) {
    return QString::fromStdString(LocalizedString(key));
}

// Runs modally: when the page is shown in place, the call returns only after the panel has been
// closed. Without in-place pages it hands the address to the browser and returns at once.
void showF10InPanel(const std::string& url, const std::string& title) {
    if (!WebPage::showsPagesInPlace()) {
        WebPage::openInDesktopBrowser(url);
        return;
    }
    auto panel = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                             Panel::kStyleMiniaturizable | Panel::kStyleResizable |
                                             Panel::kStyleFullSizeContentView);
    panel->setWindowTitle(QString::fromStdString(title));
    auto web = std::make_unique<MainNewsViewController>();
    // The page window's own title strip with its share button; the panel's title bar hides its title.
    web->setShowType(1);
    web->setRequestURL(url);
    // Called for its effect: it loads the view, and the title strip is asked for only afterwards.
    // The show type and the address are set before this so that loading finds them.
    web->view();
    if (KQWindowFrameView* strip = web->windowFrameView()) strip->setTitle(QString::fromStdString(title));
    // Closing must end the modal loop, or the run call below would not return; true lets the
    // window close.
    panel->setWindowShouldClose([] {
        ModalLoop::stopModal();
        return true;
    });
    const QScreen* screen = QApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    // Without a screen the rectangle is empty and the full 983 is used; an 800 pixel wide work
    // area gives 800.
    const int width =
        visible.width() > 0
            ? std::min(NewsNoticYanBaoFinancialAndF10ViewController::kF10PanelWidth, visible.width())
            : NewsNoticYanBaoFinancialAndF10ViewController::kF10PanelWidth;
    panel->setContentView(std::unique_ptr<QWidget>(web->view()));
    panel->setGeometry(visible.x(), visible.y(), width,
                       NewsNoticYanBaoFinancialAndF10ViewController::kF10PanelHeight);
    // Qt shrinks a widget that is larger than a new maximum, so this comes after the geometry:
    // with a work area 600 high, the 662 high panel becomes 600. The maximum width equals the
    // opening width, so the user can narrow the panel but not widen it. With no known screen no
    // limit is set.
    if (visible.height() > 0) panel->setMaximumSize(width, visible.height());
    ModalLoop::run(panel.get());
    // The page's controller ends first, taking its view out of the panel: its page owns the engine's view.
    web.reset();
}

}  // namespace

// Only hooks left empty get a default, so a caller can replace one and keep the rest. After this
// body all four can be called without a check, and the other methods rely on that; the makers get
// no such filling and are tested in viewDidLoad.
NewsNoticYanBaoFinancialAndF10ViewController::NewsNoticYanBaoFinancialAndF10ViewController(
    std::shared_ptr<const ReferencePort> reference, int stockType, Makers makers, Hooks hooks,
    NotificationCenter* center)
    : m_reference(requirePort(std::move(reference), "NewsNoticYanBaoFinancialAndF10ViewController")),
      m_stockType(stockType),
      m_makers(std::move(makers)),
      m_hooks(std::move(hooks)),
      m_center(center ? center : &NotificationCenter::defaultCenter()) {
    if (!m_hooks.readF10Map) {
        // Reads the file anew at each call, which is what lets the reset handler pick up changed
        // addresses. With no path for the file there is no map, and makeUpf10Url passes that
        // absence on.
        m_hooks.readF10Map = []() -> std::optional<F10Address::UrlMap> {
            const auto path = FileManager::filePathWithName(kDataFileEmbedWeb);
            if (!path) return std::nullopt;
            return F10Address::readUrlMap(*path);
        };
    }
    if (!m_hooks.showF10) m_hooks.showF10 = showF10InPanel;
    if (!m_hooks.playSound) m_hooks.playSound = [](std::string_view name) { SystemSounds::play(name); };
    if (!m_hooks.showError) {
        m_hooks.showError = [](const std::string& message) {
            XQPromptView::showError(QString::fromStdString(LocalizedString(message)));
        };
    }
}

NewsNoticYanBaoFinancialAndF10ViewController::~NewsNoticYanBaoFinancialAndF10ViewController() = default;

// Loads the view first, since the pointer is null until viewDidLoad has run.
KQTabView* NewsNoticYanBaoFinancialAndF10ViewController::tabView() {
    view();
    return m_tabView;
}

QPushButton* NewsNoticYanBaoFinancialAndF10ViewController::f10Button() {
    view();
    return m_f10Button;
}

std::unique_ptr<QWidget> NewsNoticYanBaoFinancialAndF10ViewController::loadView() {
    auto root = std::make_unique<InfoPaneView>();
    // The callback may come before the button exists, when the root is sized ahead of viewDidLoad;
    // layoutControls returns early then.
    root->onResize = [this] { layoutControls(); };
    // The news, industry and broker lists beside the chart are glanced at: a notice may stand over them when
    // nothing else leaves it room.
    ReadPane::declare(*root, ReadPane::Role::LeastRead);
    return root;
}

void NewsNoticYanBaoFinancialAndF10ViewController::viewDidLoad() {
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    root->setPalette(palette);

    auto information = std::make_unique<MarketInformationViewController>(m_reference);
    // The raw pointer is taken before the move; the child list owns the controller from the next
    // line on.
    m_information = information.get();
    addChildViewController(std::move(information));
    // Guarantees a controller, whether the maker is empty or returned none. The changeStockItem
    // and clean functions may still be empty, so each call to them is guarded. The resulting
    // controllers stay owned by their TabChild members, not by the child list.
    const auto make = [](const TabMaker& maker, const char* title) {
        TabChild child = maker ? maker() : TabChild{};
        if (!child.controller) child.controller = std::make_unique<BlankInfoTab>(infoTabText(title));
        return child;
    };
    m_industry = make(m_makers.industry, "行业");
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    m_brokerSeats = make(m_makers.brokerSeats, english ? "Brokers" : "经纪席位");

    // The order here is the tab index that configTabview and the remembered selection work with: 0
    // information, 1 industry, 2 broker seats. Moving a row would change which page is hidden,
    // whatever its tag says.
    const struct {
        int64_t tag;
        const char* identifier;
        QString title;
        ViewController* page;
    } tabs[] = {
        {kTagInformation, "mMarketInformationViewController", infoTabText("资讯"), m_information},
        {kTagIndustry, "mKQStockOfIndustryViewController", infoTabText("行业"), m_industry.controller.get()},
        {kTagBrokerSeats, "mEconomySeatsViewController",
         english ? QStringLiteral("Brokers") : infoTabText("经纪席位"), m_brokerSeats.controller.get()},
    };
    std::vector<PortfolioTabButtonViewItem> items;
    for (const auto& tab : tabs) {
        PortfolioTabButtonViewItem item;
        item.title = tab.title.toStdString();
        item.identifier = tab.identifier;
        item.tag = tab.tag;
        item.enable = true;
        item.selected = tab.tag == kTagInformation;
        item.selectedBGColor = ThemeColors::colorWithName("main-tabSelection");
        item.normalBGColor = ThemeColors::colorWithName("g-background2");
        item.viewController = tab.page;
        items.push_back(std::move(item));
    }
    m_tabView = new KQTabView(std::move(items), root);
    m_tabView->addTarget(this, [this] { tabViewAction(); });

    m_f10Button = new QPushButton(infoTabText("F10资料"), root);
    m_f10Button->setFlat(true);
    m_f10Button->setFont(Fonts::boldSystemFontOfSize(12));
    m_f10Button->setCursor(Qt::PointingHandCursor);
    QPalette buttonPalette = m_f10Button->palette();
    buttonPalette.setColor(QPalette::ButtonText, QColor(48, 143, 255));
    m_f10Button->setPalette(buttonPalette);
    // The key goes through the button's clicked signal, so it plays the sound and opens the page
    // exactly as the mouse does.
    m_f10Button->setShortcut(QKeySequence(Qt::Key_F10));
    QObject::connect(m_f10Button, &QPushButton::clicked, this, [this] {
        m_hooks.playSound(SystemSounds::kSubmarine);
        f10ButtonAction();
    });

    m_observers.push_back(m_center->addObserver(std::string(kNotificationDidReLogin),
                                                [this](const Notification&) { sendSecurityToChildren(); }));
    // Both events empty the pages but leave m_security in place, so that the relogin and reset
    // handlers have something to send again.
    for (const std::string_view name : {kNotificationLogout, kNotificationWillResetSystem}) {
        m_observers.push_back(
            m_center->addObserver(std::string(name), [this](const Notification&) { clean(); }));
    }
    // A reset may bring new reference data and a new address file, so the pages are fed again and
    // the map is read again.
    m_observers.push_back(
        m_center->addObserver(std::string(kNotificationDidResetSystem), [this](const Notification&) {
            sendSecurityToChildren();
            m_f10URLMap = m_hooks.readF10Map();
        }));

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new KQLineView(root));
    layout->addWidget(m_tabView, 1);
    // The button is in no layout and lies over the tab strip, so it has to be above the tab view
    // to be seen and clicked.
    m_f10Button->raise();
    m_f10URLMap = m_hooks.readF10Map();
    layoutControls();
}

// Places the button by hand, left of the fold button's room. In a pane 400 wide with a button 60
// wide, x is 400 - 30 - 60 = 310, and the strip is told to keep 30 + 60 = 90 free at its end so
// that tabs do not run under the button.
void NewsNoticYanBaoFinancialAndF10ViewController::layoutControls() {
    if (!m_f10Button) return;
    m_f10Button->adjustSize();
    const QSize size = m_f10Button->sizeHint();
    m_f10Button->setGeometry(view()->width() - kFoldButtonRoom - size.width(),
                             1 + (KQTabView::kStripHeight - size.height()) / 2, size.width(), size.height());
    if (m_tabView) m_tabView->setStripEndInset(kFoldButtonRoom + size.width());
    m_f10Button->raise();
}

void NewsNoticYanBaoFinancialAndF10ViewController::changeStockItemWithCode(const std::string& code) {
    if (code.empty()) return;
    auto row = m_reference->securities().searchStockByCode(code);
    if (!row) {
        // Carries only the code: the name and the security type keep their defaults, and the
        // category is worked out from those.
        auto bare = std::make_shared<StockBaseInfor>();
        bare->stockCode = code;
        changeStockItem(bare);
        return;
    }
    changeStockItem(row);
}

void NewsNoticYanBaoFinancialAndF10ViewController::changeStockItem(const Security& security) {
    if (!security || security->stockCode.empty()) return;
    // Compares codes alone, so a record with the same code and other details does not replace the
    // current one. Notifications that must feed the pages again use sendSecurityToChildren, which
    // skips this test.
    if (m_security && m_security->stockCode == security->stockCode) return;
    m_stockType = ReportBase::getStockAndMarketType(security->SecurityType, security->stockCode);
    m_security = security;
    // The pages and the tab view are made in viewDidLoad, so the view has to be loaded before the
    // lines below use them.
    view();
    m_information->changeStockItem(security->stockCode, security->stockName);
    if (m_industry.changeStockItem) m_industry.changeStockItem(security);
    if (m_brokerSeats.changeStockItem) m_brokerSeats.changeStockItem(security);
    // Comes last because it reads the m_stockType set above and may switch to a page, which by
    // then has the new security.
    configTabview();
}

void NewsNoticYanBaoFinancialAndF10ViewController::sendSecurityToChildren() {
    if (!m_security) return;
    m_information->changeStockItem(m_security->stockCode, m_security->stockName);
    if (m_brokerSeats.changeStockItem) m_brokerSeats.changeStockItem(m_security);
    if (m_industry.changeStockItem) m_industry.changeStockItem(m_security);
}

// May be called before the view is loaded: the information pointer is null and the page functions
// are empty then, and each is checked.
void NewsNoticYanBaoFinancialAndF10ViewController::clean() {
    if (m_information) m_information->clean();
    if (m_brokerSeats.clean) m_brokerSeats.clean();
    if (m_industry.clean) m_industry.clean();
}

void NewsNoticYanBaoFinancialAndF10ViewController::configTabview() {
    const auto group = StockInfoTabRules::groupOf(m_stockType);
    const int visible = StockInfoTabRules::visibleTabs(group);
    // A group with no tabs of its own leaves the tabs and the selection as they were.
    if (visible == 0) return;
    // Starts at 1, so the information tab is never hidden. With two visible tabs, index 1 stays
    // and index 2 is hidden.
    for (int index = 1; index < StockInfoTabRules::kTabCount; ++index)
        m_tabView->hideItem(index >= visible, index);
    // Asked after the hiding, with the index selected at that moment; no value means the selection
    // stays.
    if (const auto select = m_rules.selectionAfterChange(group, m_tabView->selectedIndex())) {
        m_tabView->selectViewControllerAtIndex(*select);
    }
}

// Files the choice under the group of the current security, where configTabview's selection rule
// can find it when a security of that group comes back.
void NewsNoticYanBaoFinancialAndF10ViewController::tabViewAction() {
    m_rules.remember(StockInfoTabRules::groupOf(m_stockType), m_tabView->selectedIndex());
}

std::optional<std::string> NewsNoticYanBaoFinancialAndF10ViewController::makeUpf10Url(
    const std::string& code) {
    const AppSetting& setting = AppSetting::defaultSetting();
    // Skin and language are read at each call, so a page opened after a settings change follows
    // the new ones.
    const auto result = F10Address::makeUpf10Url(code, m_f10URLMap, setting.skinType(), setting.lang());
    // The error is shown here, so a caller that gets no address just stops, as f10ButtonAction
    // does.
    if (!result.url) m_hooks.showError(std::string(result.error));
    return result.url;
}

void NewsNoticYanBaoFinancialAndF10ViewController::f10ButtonAction() {
    if (!m_security) return;
    const auto url = makeUpf10Url(m_security->stockCode);
    if (!url) return;
    m_hooks.showF10(*url, LocalizedString("F10资料"));
}

}  // namespace kq
