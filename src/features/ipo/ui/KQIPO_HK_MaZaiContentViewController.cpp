#include "features/ipo/ui/KQIPO_HK_MaZaiContentViewController.h"

#include "features/ipo/core/MaZhanInfoLogic.h"
#include "features/ipo/core/MarginDisplayRows.h"
#include "features/ipo/ui/KQIPOMarginUpdateGraphView.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiPieView.h"
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerView.h"
#include "foundation/AppSetting.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"

#include <QEvent>

namespace kq {
namespace {

QWidget* marginBand(QWidget* parent) {
    auto* band = new QWidget(parent);
    ViewHelpers::setBackgroundColor(band, ThemeColors::colorWithName("g-background3"));
    return band;
}

QLabel* marginTabLabel(QWidget* parent, const QString& text, std::string_view colorKey) {
    auto* label = new QLabel(text, parent);
    label->setFont(Fonts::labelFontOfSize(11));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colorKey));
    label->setPalette(palette);
    return label;
}

QString marginHtmlEscaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

KQIPO_HK_MaZaiContentViewController::KQIPO_HK_MaZaiContentViewController(const ReferencePort& reference,
                                                                         const AppSetting& setting,
                                                                         BlockStocksTableMaker blockStocks)
    : m_setting(setting),
      m_mazaiView(std::make_unique<KQIPO_A_MarketContentViewController>(reference, std::move(blockStocks))) {}

KQIPO_HK_MaZaiContentViewController::~KQIPO_HK_MaZaiContentViewController() = default;

void KQIPO_HK_MaZaiContentViewController::viewDidLoad() {
    QWidget* root = view();
    ViewHelpers::setBackgroundColor(root, ThemeColors::colorWithName("g-background1"));
    m_scrollView = new QScrollArea(root);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    m_document = new QWidget();
    ViewHelpers::setBackgroundColor(m_document, ThemeColors::colorWithName("g-background1"));
    m_scrollView->setWidget(m_document);
    m_mLine = new KQLineView(root);

    m_bandA = marginBand(m_document);
    m_tipsTextFiled = marginTabLabel(m_document, localizedText("NewStock_qsmzzjfb"), "g-appThirdColor");
    QWidget* statistics = m_mazaiView->view();
    statistics->setParent(m_document);
    m_pie = new KQIPO_HK_MaZaiPieView(m_document);
    m_blokers = new KQIPO_HK_MaZaiShowBlokerView(m_document);
    m_bandB = marginBand(m_document);
    m_titleB = marginTabLabel(m_document, localizedText("孖展更新动态"), "g-appThirdColor");
    m_graph = new KQIPOMarginUpdateGraphView(m_setting, m_document);
    m_bandC = marginBand(m_document);
    m_titleC = marginTabLabel(m_document, localizedText("孖展统计"), "g-appThirdColor");
    m_mProgressIndicator1 = new KQIndicatorView(m_document);
    m_mProgressIndicator1->setDrawBackground(false);
    m_mProgressIndicator1->hide();
    m_emailLabel = new QLabel(m_document);
    m_emailLabel->setTextFormat(Qt::RichText);
    m_emailLabel->setFont(Fonts::labelFontOfSize(11));
    // Two lines of their own: the phone, then the mail address under it.
    m_emailLabel->setWordWrap(false);
    m_wenhaoButton = XQButton::highlightButtonWithImage(ImageUtils::imageNamed("wenhao")).release();
    m_wenhaoButton->setParent(m_document);
    m_wenhaoButton->setFixedSize(12, 12);
    connect(m_wenhaoButton, &QAbstractButton::clicked, this, [this] { wenhaoButtonAction(); });
    m_ipoDesclarmLabel = marginTabLabel(
        m_document, QString::fromStdString(LocalizedString("AIPO_Disclaimer", m_setting.disclaimerTable())),
        "g-appSecondColor");
    m_ipoDesclarmLabel->setWordWrap(true);
    updateContactLine();
    m_mProgressIndicator1->raise();
    root->installEventFilter(this);
    placeDocument();
}

bool KQIPO_HK_MaZaiContentViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize) placeDocument();
    return ViewController::eventFilter(watched, event);
}

void KQIPO_HK_MaZaiContentViewController::placeDocument() {
    if (!m_document) return;
    QWidget* root = view();
    const int width = root->width();
    m_scrollView->setGeometry(0, 0, width, root->height());
    m_mLine->setGeometry(0, 0, width, 1);
    m_mLine->raise();
    const auto centredOn = [](QLabel* label, const QWidget* band, int left) {
        const QSize size = label->sizeHint();
        label->setGeometry(left, band->y() + (band->height() - size.height()) / 2, size.width(),
                           size.height());
    };
    m_bandA->setGeometry(0, 1, width, kBandHeight);
    centredOn(m_tipsTextFiled, m_bandA, 6);
    m_pie->setGeometry(kPieLeft, m_tipsTextFiled->geometry().bottom() + 1 + 8, kPieSide, kPieSide);
    m_blokers->setGeometry(0, m_pie->geometry().bottom() + 1, width, m_tableHeight);
    m_bandB->setGeometry(0, m_blokers->geometry().bottom() + 1 + 12, width, kBandHeight);
    centredOn(m_titleB, m_bandB, 6);
    m_graph->setGeometry(0, m_bandB->geometry().bottom() + 1, width, kGraphHeight);
    m_bandC->setGeometry(0, m_graph->geometry().bottom() + 1, width, kBandHeight);
    centredOn(m_titleC, m_bandC, 6);
    m_mazaiView->view()->setGeometry(0, m_bandC->geometry().bottom() + 1, width, kStatisticsHeight);
    const int contactTop = m_mazaiView->view()->geometry().bottom() + 1 + 18;
    const int contactWidth = std::min(m_emailLabel->sizeHint().width(), std::max(0, width - 6 - 4 - 12 - 6));
    m_emailLabel->setGeometry(6, contactTop, contactWidth, m_emailLabel->sizeHint().height());
    const QRect contact = m_emailLabel->geometry();
    m_wenhaoButton->move(contact.right() + 1 + 4, contact.y() + (contact.height() - 12) / 2);
    const int disclaimerWidth = std::max(0, width - 12);
    m_ipoDesclarmLabel->setGeometry(6, contact.bottom() + 1 + 20, disclaimerWidth,
                                    m_ipoDesclarmLabel->heightForWidth(disclaimerWidth));
    const int height = m_ipoDesclarmLabel->geometry().bottom() + 1 + 8;
    m_document->resize(width, height);
    m_mProgressIndicator1->setGeometry((width - kSpinnerSize) / 2, (height - kSpinnerSize) / 2, kSpinnerSize,
                                       kSpinnerSize);
}

void KQIPO_HK_MaZaiContentViewController::setBusinessContact(std::string phone, std::string mail) {
    m_contactPhone = std::move(phone);
    m_contactMail = std::move(mail);
    if (m_emailLabel) {
        updateContactLine();
        placeDocument();
    }
}

void KQIPO_HK_MaZaiContentViewController::updateContactLine() {
    const QString plain = ThemeColors::colorWithName("g-appSecondColor").name();
    const QString blue = ThemeColors::colorWithName("g-blue").name();
    m_emailLabel->setText(QStringLiteral("<span style=\"color:%1\">%2：<span style=\"color:%3\">%4</span><br>"
                                         "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%5</span>")
                              .arg(plain, localizedText("商务合作").toHtmlEscaped(), blue,
                                   marginHtmlEscaped(m_contactPhone), marginHtmlEscaped(m_contactMail)));
}

void KQIPO_HK_MaZaiContentViewController::wenhaoButtonAction() {
    const std::string message = LocalizedString("Business_cooperation", m_setting.disclaimerTable());
    Tools::showAlertWithErrorMsg(message, LocalizedString("商务合作"),
                                 LocalizedString("Personal_wozhidaole"));
}

QWidget* KQIPO_HK_MaZaiContentViewController::shareView() {
    view();
    return m_document;
}

QString KQIPO_HK_MaZaiContentViewController::tipsText() const {
    return m_tipsTextFiled ? m_tipsTextFiled->text() : QString();
}

bool KQIPO_HK_MaZaiContentViewController::isLoading() const {
    return m_mProgressIndicator1 && m_mProgressIndicator1->isLoading();
}

void KQIPO_HK_MaZaiContentViewController::viewWillAppear() {
    requestData(false);
}

void KQIPO_HK_MaZaiContentViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_mStockCode) return;
    m_mStockCode = code;
    view();
    if (isDisplayInScreen()) {
        if (!m_mProgressIndicator1->isLoading()) {
            m_mProgressIndicator1->show();
            m_mProgressIndicator1->startLoading();
        }
        requestData(true);
    } else {
        // Shown again later, the tab must not keep the figures of the stock left.
        clean();
    }
}

void KQIPO_HK_MaZaiContentViewController::requestData(bool cleanOnFailure) {
    view();
    const std::weak_ptr<int> alive = m_alive;
    const std::string code = m_mStockCode;
    MaZhanInfoLogic::requestMaZhanInfo(
        code,
        [this, alive](std::shared_ptr<ResponseMaZhanInfo> reply) {
            if (alive.expired() || !reply || reply->askedCode() != m_mStockCode) return;
            m_mProgressIndicator1->stopLoading();
            m_mProgressIndicator1->hide();
            showMargin(reply);
        },
        [this, alive, cleanOnFailure](std::shared_ptr<ResponseMaZhanInfo> reply) {
            if (alive.expired() || (reply && reply->askedCode() != m_mStockCode)) return;
            m_mProgressIndicator1->stopLoading();
            m_mProgressIndicator1->hide();
            if (cleanOnFailure) clean();
        });
}

void KQIPO_HK_MaZaiContentViewController::showMargin(const std::shared_ptr<ResponseMaZhanInfo>& reply) {
    requestDynamic(reply->raisemoney());
    const nlohmann::json sorted =
        MarginDisplayRows::sortedBrokers(reply->brokerList().value_or(nlohmann::json::array()));
    reply->setBrokerList(sorted);
    const auto rows = MarginDisplayRows::getBlokerDataWithIns(sorted);
    reflshMGIPO_HK_MaZaiShowBlokerViewWithNumber(rows.size());
    m_mazaiView->showData(MarginDisplayRows::changeWithIns(reply.get(), m_setting));
    m_pie->showPieChartData(sorted);
    m_blokers->showDataWith(rows);
}

void KQIPO_HK_MaZaiContentViewController::requestDynamic(const std::optional<std::string>& raisemoney) {
    const std::weak_ptr<int> alive = m_alive;
    MaZhanInfoLogic::requestMarginInfoHistory(
        m_mStockCode, raisemoney,
        [this, alive](std::shared_ptr<MarginDynamicModel> model) {
            if (alive.expired() || !model || model->askedCode() != m_mStockCode) return;
            m_graph->refreshWithModel(*model);
        },
        [](std::shared_ptr<MarginDynamicModel>) {});
}

void KQIPO_HK_MaZaiContentViewController::reflshMGIPO_HK_MaZaiShowBlokerViewWithNumber(size_t rows) {
    view();
    m_tipsTextFiled->setText(QString::fromStdString(MarginDisplayRows::headerText(rows, m_setting)));
    m_tableHeight = MarginDisplayRows::tableHeight(rows);
    placeDocument();
}

void KQIPO_HK_MaZaiContentViewController::clean() {
    view();
    reflshMGIPO_HK_MaZaiShowBlokerViewWithNumber(0);
    m_mazaiView->showData(std::vector<ANewStockInstitutioninfoModel>());
    m_pie->showPieChartData(nlohmann::json::array());
    m_blokers->showDataWith(std::vector<KQ_MaZaiShowBlokerModel>());
    m_graph->clean();
}

}  // namespace kq
