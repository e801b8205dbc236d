/*
 * Drives four stacked pages, whose index 0 to 3 ties together the tab bar, the page stack, the
 * share captions and the choice of picture. A new stock code enters through
 * onItemChangeWithStockCode, which sets the title and passes the code to the pages; the reply
 * received by the first page is forwarded to the last. The widgets are made in viewDidLoad, so
 * methods that need them call view() first. Sharing runs the other way: the button asks this
 * object, as its delegate, for a caption and a picture.
 */
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/ui/KQIPOAnalysisVC.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_InformationContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/AnpanBadge.h"
#include "ui/Fonts.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/SharePicture.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>
#include <array>

namespace kq {

// The pages are built in the order their members are declared, m_analysis last, so it alone may
// take blockStocks by move; a page built after it would get an emptied maker.
KQIPO_HK_MarketViewController::KQIPO_HK_MarketViewController(const ReferencePort& reference,
                                                             const AppUser& user, const AppSetting& setting,
                                                             BlockStocksTableMaker blockStocks)
    : m_reference(reference),
      m_user(user),
      m_brief(std::make_unique<KQIPO_HK_MarketContentViewController>(reference, blockStocks)),
      m_margin(std::make_unique<KQIPO_HK_MaZaiContentViewController>(reference, setting, blockStocks)),
      m_news(std::make_unique<KQIPO_HK_InformationContentViewController>(setting)),
      m_analysis(std::make_unique<KQIPOAnalysisVC>(reference, setting, std::move(blockStocks))) {
    // Only the brief of the code shown comes through: the brief tab drops the others.
    m_brief->setOnRespnseHandle([this](const std::shared_ptr<ResponseNewStockBrief>& reply) {
        m_analysis->onBrifeResponseHandle(reply);
    });
}

KQIPO_HK_MarketViewController::~KQIPO_HK_MarketViewController() {
    // The button is a child of the pane and can live on until the base class drops the pane.
    // Cutting the delegate keeps it from calling into an object already destroyed.
    if (m_shareButton) m_shareButton->setDelegate(nullptr);
}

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
    // These items, the pages added below and kCaptions in shareTitle must keep the same order,
    // since one index serves them all; shareImage also counts on 0 for the brief and 1 for the
    // margin page.
    m_tabView->addItems({localizedText("Stock_jiankuang"), localizedText("NewStock_mazhan"),
                         localizedText("Touch_zixun"), localizedText("分析")});
    m_tabView->addTarget(this, [this] { tabViewAction(); });
    m_tabContentView = new QStackedWidget(pane);
    m_tabContentView->addWidget(m_brief->view());
    m_tabContentView->addWidget(m_margin->view());
    m_tabContentView->addWidget(m_news->view());
    m_tabContentView->addWidget(m_analysis->view());
    // The edition is decided once, here; without the button the placing-result button keeps its place.
    if (m_user.isLedrinox()) {
        m_shareButton = adoptByParent(std::make_unique<KQShareButton>(), pane);
        m_shareButton->setFixedSize(kShareSize, kShareSize);
        m_shareButton->setDelegate(this);
    }
    const QImage icon = AnpanBadge::drawAnPanMarketIcon(localizedText("配").toStdString(),
                                                        QSizeF(kButtonSize, kButtonSize), 2);
    // release() gives up ownership and setParent hands it to the pane, which then deletes the
    // button.
    m_moreButton1 = XQButton::highlightButtonWithImage(icon).release();
    m_moreButton1->setParent(pane);
    m_moreButton1->setToolTip(localizedText("配售结果"));
    m_moreButton1->setFixedSize(kButtonSize, kButtonSize);
    // showPeishoujieguo may be called before the view is loaded; the flag kept its choice, which
    // takes effect here.
    m_moreButton1->setVisible(m_showPlacingResult);
    connect(m_moreButton1, &QAbstractButton::clicked, this, [this] { moreButtonAction1(); });
    // Laid out by hand: the title and the button sit over fixed offsets of the pane.
    pane->installEventFilter(this);
    // The title gets 30 - 6 - 2 = 22 pixels, the tab bar runs from 31 to 56 and the pages take the
    // rest, never less than 0. In a pane 400 wide the share button stands at x = 400 - 6 - 20 =
    // 374, the other button at 374 - 6 - 16 = 352 and y = 33 + 2 = 35.
    const auto place = [this, pane] {
        const int width = pane->width();
        m_titleField->setGeometry(0, kTitleTop, width, kLineTop - kTitleTop - 2);
        m_horizonLineView->setGeometry(0, kLineTop, width, 1);
        m_tabView->setGeometry(0, kLineTop + 1, width, kTabBarHeight);
        m_tabContentView->setGeometry(0, kLineTop + 1 + kTabBarHeight, width,
                                      std::max(0, pane->height() - kLineTop - 1 - kTabBarHeight));
        const int shareLeft = width - kShareRightInset - kShareSize;
        if (m_shareButton) {
            m_shareButton->move(shareLeft, kShareTop);
            // Both buttons lie within the strip of the tab bar, so they are raised to stay above
            // it.
            m_shareButton->raise();
        }
        m_moreButton1->move(shareLeft - 6 - kButtonSize, kShareTop + (kShareSize - kButtonSize) / 2);
        m_moreButton1->raise();
    };
    // Kept for eventFilter, which runs it at each resize of the pane; the call below does the
    // first layout.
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
    // An index without a page, such as -1, leaves the current page in place.
    if (index >= 0 && index < m_tabContentView->count()) m_tabContentView->setCurrentIndex(index);
}

void KQIPO_HK_MarketViewController::setOpenDocument(std::function<void(const std::string&)> open) {
    // Copied first and moved second; the other way round this pane could be left with an emptied
    // function.
    m_openDocument = open;
    m_brief->setOpenDocument(std::move(open));
}

void KQIPO_HK_MarketViewController::showPeishoujieguo(bool show) {
    m_showPlacingResult = show;
    if (m_moreButton1) m_moreButton1->setVisible(show);
}

void KQIPO_HK_MarketViewController::onItemChangeWithStockCode(const std::string& code) {
    // An empty code passes this test even when the pane already has none, so it always resets the
    // title and the tabs.
    if (!code.empty() && code == m_stockCode) return;
    view();
    // A code that is not found, or a record without a name, shows as "--". An empty code leaves
    // the brackets empty, so without a match the title reads "--()".
    const auto found = m_reference.securities().searchStockByCode(code);
    const std::string name = found && !found->stockName.empty() ? found->stockName : std::string("--");
    m_titleField->setText(QString::fromStdString(
        name + "(" + (code.empty() ? std::string() : ReportBase::getStockTypeWithCode(code)) + ")"));
    m_stockCode = code;
    m_brief->removeDataSource();
    // Cleared before the brief is asked for the new code: the brief's reply is forwarded to the
    // analysis, and clearing later could throw away a reply already passed on.
    m_analysis->clean();
    m_brief->onItemChangeWithStockCode(code);
    m_margin->removeDataSource();
    m_margin->onItemChangeWithStockCode(code);
    m_news->removeDataSource();
    m_news->onItemChangeWithStockCode(code);
    m_analysis->onItemChangeWithStockCode(code);
}

void KQIPO_HK_MarketViewController::moreButtonAction1() {
    // Does nothing until a code, a base and an opener are all set. The base is asked for at each
    // click, so a change in it is picked up.
    if (m_stockCode.empty() || !m_placingResultBase || !m_openDocument) return;
    const std::string address = m_placingResultBase() + std::string(kPlacingResultPath) + m_stockCode;
    if (!IpoDetailRowKinds::isOpenableAddress(address)) return;
    m_openDocument(address);
}

std::string KQIPO_HK_MarketViewController::securityTitle() const {
    // Looked up afresh at each call, so the caption can carry a name that reached the tables after
    // the title label was set.
    const auto found = m_reference.securities().searchStockByCode(m_stockCode);
    const std::string name = found && !found->stockName.empty() ? found->stockName : std::string("--");
    return name + "(" +
           (m_stockCode.empty() ? std::string() : ReportBase::getStockTypeWithCode(m_stockCode)) + ")";
}

std::optional<std::string> KQIPO_HK_MarketViewController::shareTitle() const {
    if (m_stockCode.empty()) return std::nullopt;
    // The analysis tab shares under the brief's caption.
    static constexpr std::array<std::string_view, 4> kCaptions = {"新股简况", "新股孖展", "新股资讯",
                                                                  "新股简况"};
    // The clamp keeps the array access in range even for the -1 that an empty page stack reports.
    const auto index = static_cast<size_t>(std::clamp(selectedTab(), 0, 3));
    return securityTitle() + "-" + localizedText(kCaptions[index]).toStdString();
}

QImage KQIPO_HK_MarketViewController::shareImage() {
    view();
    QImage shot;
    const int index = selectedTab();
    if (index == 0) {
        // The brief's whole table, every row, then back at its start.
        QScrollArea* table = m_brief->AllView().tableView();
        QWidget* whole = table && table->widget() ? table->widget() : static_cast<QWidget*>(table);
        if (whole) shot = whole->grab().toImage();
        if (table) table->verticalScrollBar()->setValue(table->verticalScrollBar()->minimum());
    } else if (index == 1) {
        // If the margin page has no view to share, shot stays null and an empty image is returned.
        if (QWidget* document = m_margin->shareView()) shot = document->grab().toImage();
    } else if (QWidget* page = m_tabContentView->currentWidget()) {
        shot = page->grab().toImage();
    }
    if (shot.isNull()) return {};
    return SharePicture::addAppInfoForImage(createTitleForImage(shot));
}

QImage KQIPO_HK_MarketViewController::createTitleForImage(const QImage& image) const {
    if (image.isNull()) return {};
    const qreal ratio = image.devicePixelRatio();
    const QSizeF size = image.deviceIndependentSize();
    // Sized in logical units, then scaled to pixels: a picture of 300 by 500 at ratio 2 grows to
    // 300 by 564, which is 600 by 1128 pixels.
    QImage titled((QSizeF(size.width(), size.height() + kTitleBandHeight) * ratio).toSize(),
                  QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that it draws in logical units and the band keeps its
    // height at every ratio.
    titled.setDevicePixelRatio(ratio);
    QPainter painter(&titled);
    painter.fillRect(QRectF(0, 0, size.width(), kTitleBandHeight),
                     ThemeColors::colorWithName("g-background1"));
    painter.drawImage(QRectF(QPointF(0, kTitleBandHeight), size), image);
    const QFont font = Fonts::labelFontOfSize(kTitleBandFontSize);
    const QString text = QString::fromStdString(securityTitle());
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    // A text 120 wide in a picture of 300 starts at x = 90, with its baseline at 64 - 8 = 56. A
    // text wider than the picture gets a negative x and is cut at both ends.
    painter.drawText(QPointF((size.width() - metrics.horizontalAdvance(text)) / 2,
                             kTitleBandHeight - kTitleBandBaselineInset),
                     text);
    return titled;
}

std::optional<uint64_t> KQIPO_HK_MarketViewController::shareTypeForShareButton(KQShareButton*) {
    return KQShareButton::kShareTypeImage;
}

std::optional<std::string> KQIPO_HK_MarketViewController::shareTitleForShareButton(KQShareButton*) {
    return shareTitle();
}

std::optional<QImage> KQIPO_HK_MarketViewController::imageForShareButton(KQShareButton*) {
    QImage image = shareImage();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace kq
