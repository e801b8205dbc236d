#include "features/ipo/ui/KQIPO_HK_InformationContentViewController.h"

#include "features/ipo/core/IpoNewsCells.h"
#include "features/ipo/ui/IpoPaneList.h"
#include "foundation/AppSetting.h"
#include "http/Request.h"
#include "http/ResponseServersDomain.h"
#include "http/SessionFreeAddress.h"
#include "http/WebNavigationPolicy.h"
#include "ui/LocalizedText.h"
#include "ui/WebPage.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/XQPromptView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

namespace kq {

KQIPO_HK_InformationContentViewController::KQIPO_HK_InformationContentViewController(
    const AppSetting& setting)
    : m_setting(setting) {
    m_showArticle = [this](const std::string& url, const std::string& title) { showMsgPanel(title, url); };
    m_openAttachment = [](const std::string& url) { return WebPage::openInDesktopBrowser(url); };
    m_showPrompt = [this](const QString& message) { XQPromptView::showError(message, view()); };
}

KQIPO_HK_InformationContentViewController::~KQIPO_HK_InformationContentViewController() = default;

void KQIPO_HK_InformationContentViewController::addSubViews() {
    QWidget* root = view();
    m_tableView = IpoPaneList::makeList(root, true);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // A single click only selects; the double click opens.
    QObject::connect(m_tableView, &QTableWidget::cellDoubleClicked, m_tableView,
                     [this](int row, int) { tableViewAction(row); });
    m_mProgressIndicator = IpoPaneList::makeSpinner(root, kSpinnerSize);
}

void KQIPO_HK_InformationContentViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    requestData();
}

void KQIPO_HK_InformationContentViewController::onItemChangeWithStockCode(const std::string& code) {
    removeDataSource();
    if (code.empty()) return;
    m_mStockCode = code;
    if (isDisplayInScreen()) {
        startLoading();
        requestData();
    }
}

void KQIPO_HK_InformationContentViewController::removeDataSource() {
    m_dataSource.clear();
    reloadData();
}

void KQIPO_HK_InformationContentViewController::requestData() {
    view();
    const std::weak_ptr<int> alive = m_alive;
    NewStocksZiXunLogic::acquireNewStockZiXun(
        m_mStockCode,
        [this, alive](std::shared_ptr<NewStocksZiXunLogic::Reply> reply) {
            if (alive.expired() || reply->code != m_mStockCode) return;
            stopLoading();
            const auto& data = reply->response->data();
            if (!data || !data->list || data->list->empty()) return;
            m_dataSource = *data->list;
            reloadData();
        },
        [this, alive](std::shared_ptr<NewStocksZiXunLogic::Reply> reply) {
            if (alive.expired() || reply->code != m_mStockCode) return;
            stopLoading();
        });
}

void KQIPO_HK_InformationContentViewController::startLoading() {
    view();
    IpoPaneList::startSpinner(*m_mProgressIndicator);
}

void KQIPO_HK_InformationContentViewController::stopLoading() {
    IpoPaneList::stopSpinner(*m_mProgressIndicator);
}

bool KQIPO_HK_InformationContentViewController::isLoading() const {
    return m_mProgressIndicator && m_mProgressIndicator->isLoading();
}

void KQIPO_HK_InformationContentViewController::reloadData() {
    view();
    m_tableView->clearSelection();
    m_tableView->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        auto* cell =
            IpoPaneList::placedCell<KQIPO_HK_InformationContentViewCell>(*m_tableView, static_cast<int>(row));
        cell->showData(&m_dataSource[row]);
    }
}

KQIPO_HK_InformationContentViewCell* KQIPO_HK_InformationContentViewController::cellAt(int row) const {
    return IpoPaneList::cellAt<KQIPO_HK_InformationContentViewCell>(m_tableView, row);
}

std::string KQIPO_HK_InformationContentViewController::articleAddressOf(const NewNoticeListModel& item,
                                                                        int64_t skinType) {
    return IpoNewsCells::articleAddress(Request(), ResponseServersDomain::getH5Servers(),
                                        IpoNewsCells::nidText(item), skinType);
}

void KQIPO_HK_InformationContentViewController::tableViewAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_dataSource.size()) return;
    const NewNoticeListModel& item = m_dataSource[static_cast<size_t>(row)];
    if (item.isNews()) {
        const std::string url = articleAddressOf(item, m_setting.skinType());
        if (m_showArticle) m_showArticle(url, localizedText("新闻").toStdString());
        return;
    }
    const std::string attachment = IpoNewsCells::attachmentText(item);
    if (attachment.empty()) return;
    // Only web addresses leave for the desktop: a file or script address from the server is refused.
    if (!WebNavigationPolicy::isLoadable(attachment) || attachment.find("://") == std::string::npos) {
        if (m_showPrompt) m_showPrompt(localizedText("无法打开该链接"));
        return;
    }
    // A desktop without a browser refuses it: the user hears so instead of nothing.
    if (m_openAttachment && !m_openAttachment(withoutSession(attachment)) && m_showPrompt)
        m_showPrompt(localizedText("无法打开该链接"));
}

void KQIPO_HK_InformationContentViewController::showMsgPanel(const std::string& title,
                                                             const std::string& url) {
    if (!WebPage::showsPagesInPlace()) {
        // The session stays inside the process.
        WebPage::openInDesktopBrowser(withoutSession(url));
        return;
    }
    IpoNewsCells::Size screen{983, 762};
    if (const QScreen* shown = QGuiApplication::primaryScreen()) {
        const QRect area = shown->availableGeometry();
        screen = {area.width(), area.height()};
    }
    const auto size = IpoNewsCells::articlePanelSize(screen);
    // The article window has the page's own title strip and share button.
    MainNewsViewController::showWebViewWithUrl(url, title, QSize(size.width, size.height), true, nullptr,
                                               kArticleShowType);
}

}  // namespace kq
