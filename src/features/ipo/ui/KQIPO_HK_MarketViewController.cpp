#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/ui/KQIPOAnalysisVC.h"
#include "features/ipo/ui/KQIPO_HK_InformationContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/AnpanBadge.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>

namespace kq {

KQIPO_HK_MarketViewController::KQIPO_HK_MarketViewController()
    : m_brief(std::make_unique<KQIPO_HK_MarketContentViewController>()),
      m_margin(std::make_unique<KQIPO_HK_MaZaiContentViewController>()),
      m_news(std::make_unique<KQIPO_HK_InformationContentViewController>()),
      m_analysis(std::make_unique<KQIPOAnalysisVC>()) {
    // Only the brief of the code shown comes through: the brief tab drops the others.
    m_brief->setOnRespnseHandle([this](const std::shared_ptr<ResponseNewStockBrief>& reply) {
        m_analysis->onBrifeResponseHandle(reply);
    });
}

KQIPO_HK_MarketViewController::~KQIPO_HK_MarketViewController() = default;

void KQIPO_HK_MarketViewController::viewDidLoad() {
    QWidget* pane = view();
    m_titleField = new QLabel(pane);
    QFont font = m_titleField->font();
    font.setPixelSize(14);
    m_titleField->setFont(font);
    QPalette palette = m_titleField->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_titleField->setPalette(palette);
    m_titleField->setAlignment(Qt::AlignCenter);
    m_horizonLineView = new KQLineView(pane);
    m_tabView = new KQTitleTabBarView(pane);
    m_tabView->addItems({localizedText("Stock_jiankuang"), localizedText("NewStock_mazhan"),
                         localizedText("Touch_zixun"), localizedText("分析")});
    m_tabView->addTarget(this, [this] { tabViewAction(); });
    m_tabContentView = new QStackedWidget(pane);
    m_tabContentView->addWidget(m_brief->view());
    m_tabContentView->addWidget(m_margin->view());
    m_tabContentView->addWidget(m_news->view());
    m_tabContentView->addWidget(m_analysis->view());
    const QImage icon = AnpanBadge::drawAnPanMarketIcon(localizedText("配").toStdString(),
                                                        QSizeF(kButtonSize, kButtonSize), 2);
    m_moreButton1 = XQButton::highlightButtonWithImage(icon).release();
    m_moreButton1->setParent(pane);
    m_moreButton1->setToolTip(localizedText("配售结果"));
    m_moreButton1->setFixedSize(kButtonSize, kButtonSize);
    m_moreButton1->setVisible(m_showPlacingResult);
    connect(m_moreButton1, &QAbstractButton::clicked, this, [this] { moreButtonAction1(); });
    // Laid out by hand: the title and the button sit over fixed offsets of the pane.
    pane->installEventFilter(this);
    const auto place = [this, pane] {
        const int width = pane->width();
        m_titleField->setGeometry(0, kTitleTop, width, kLineTop - kTitleTop - 2);
        m_horizonLineView->setGeometry(0, kLineTop, width, 1);
        m_tabView->setGeometry(0, kLineTop + 1, width, kTabBarHeight);
        m_tabContentView->setGeometry(0, kLineTop + 1 + kTabBarHeight, width,
                                      std::max(0, pane->height() - kLineTop - 1 - kTabBarHeight));
        // Where the share button would stand the placing-result button keeps its place beside it.
        m_moreButton1->move(width - 6 - 20 - 6 - kButtonSize, 33 + (20 - kButtonSize) / 2);
        m_moreButton1->raise();
    };
    m_place = place;
    place();
}

bool KQIPO_HK_MarketViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize && m_place) m_place();
    return ViewController::eventFilter(watched, event);
}

QString KQIPO_HK_MarketViewController::title() const {
    return m_titleField ? m_titleField->text() : QString();
}

int KQIPO_HK_MarketViewController::selectedTab() const {
    return m_tabContentView ? m_tabContentView->currentIndex() : 0;
}

void KQIPO_HK_MarketViewController::tabViewAction() {
    const auto index = static_cast<int>(m_tabView->selectedIndex());
    if (index >= 0 && index < m_tabContentView->count()) m_tabContentView->setCurrentIndex(index);
}

void KQIPO_HK_MarketViewController::setOpenDocument(std::function<void(const std::string&)> open) {
    m_openDocument = open;
    m_brief->setOpenDocument(std::move(open));
}

void KQIPO_HK_MarketViewController::showPeishoujieguo(bool show) {
    m_showPlacingResult = show;
    if (m_moreButton1) m_moreButton1->setVisible(show);
}

void KQIPO_HK_MarketViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) return;
    view();
    const auto found = StockBaseInfroManager::shareService().searchStockByCode(code);
    const std::string name = found && !found->stockName.empty() ? found->stockName : std::string("--");
    m_titleField->setText(QString::fromStdString(
        name + "(" + (code.empty() ? std::string() : ReportBase::getStockTypeWithCode(code)) + ")"));
    m_stockCode = code;
    m_brief->removeDataSource();
    m_analysis->clean();
    m_brief->onItemChangeWithStockCode(code);
    m_margin->removeDataSource();
    m_margin->onItemChangeWithStockCode(code);
    m_news->removeDataSource();
    m_news->onItemChangeWithStockCode(code);
    m_analysis->onItemChangeWithStockCode(code);
}

void KQIPO_HK_MarketViewController::moreButtonAction1() {
    if (m_stockCode.empty() || !m_placingResultBase || !m_openDocument) return;
    const std::string address = m_placingResultBase() + std::string(kPlacingResultPath) + m_stockCode;
    if (!IpoDetailRowKinds::isOpenableAddress(address)) return;
    m_openDocument(address);
}

}  // namespace kq
