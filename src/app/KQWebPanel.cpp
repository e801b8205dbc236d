/*
 * Wires one web page to a panel: the constructor registers the panel as the page's client and as
 * the share button's delegate, and the destructor undoes both. The page calls back through
 * runAlert, runConfirm and didReceiveScriptMessage; the first two hand over to the public dialog
 * methods. One list of origins, settled at construction, goes to the page and also decides which
 * script messages are recorded. The address last given to load is kept as the share button's
 * fallback.
 */
#include "app/KQWebPanel.h"

#include "app/core/WebOrigins.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Log.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>

namespace kq {

// A null `page` is replaced by WebPage::make(), and the body relies on m_page from its first use.
KQWebPanel::KQWebPanel(const QRect& contentRect, const std::string& title, std::unique_ptr<WebPage> page,
                       std::vector<std::string> trustedOrigins)
    : Panel(kStyleTitled | kStyleClosable),
      m_page(page ? std::move(page) : WebPage::make()),
      m_trustedOrigins(trustedOrigins.empty() ? WebOrigins::operatorOrigins() : std::move(trustedOrigins)) {
    setWindowTitle(QString::fromStdString(title));
    resize(contentRect.size());
    m_page->setClient(this);
    m_page->setTrustedOrigins(m_trustedOrigins);
    m_page->addScriptMessageHandler(std::string(kLoginAfterVerifyMessage));
    if (QWidget* view = m_page->view()) {
        // The page keeps its view: the panel only shows it.
        setContentView(std::unique_ptr<QWidget>(view));
    }
    if (AppUser::defaultUser().isLedrinox()) {
        // The button gets no position here; resizeEvent puts it in the corner.
        m_shareButton = adoptByParent(std::make_unique<KQShareButton>(), this);
        m_shareButton->setDelegate(this);
        m_shareButton->raise();
    }
}

KQWebPanel::~KQWebPanel() {
    // The button is a child, deleted by the base destructor after this class's part is gone, so it
    // must not keep the delegate.
    if (m_shareButton) m_shareButton->setDelegate(nullptr);
    m_page->setClient(nullptr);
    // The view belongs to the page. Left as a child, it would also fall to the panel's own
    // deletion of its children.
    if (QWidget* view = contentView()) {
        view->setParent(nullptr);
    }
}

bool KQWebPanel::load(const std::string& url) {
    // Stored before the attempt, so the address is remembered even when loading returns false.
    m_loadedUrl = url;
    return m_page->loadUrl(url);
}

void KQWebPanel::resizeEvent(QResizeEvent* event) {
    Panel::resizeEvent(event);
    if (!m_shareButton) return;
    // In a panel 800 wide, a button 24 wide goes to x = 800 - 24 - 6 = 770, y = 6.
    m_shareButton->move(width() - m_shareButton->width() - kShareButtonMargin, kShareButtonMargin);
    m_shareButton->raise();
}

std::optional<uint64_t> KQWebPanel::shareTypeForShareButton(KQShareButton*) {
    return KQShareButton::kShareTypeURL;
}

std::optional<std::string> KQWebPanel::urlForShareButton(KQShareButton*) {
    // The page's address of the moment: links followed inside the page move it on.
    std::string url = m_page->currentUrl();
    if (url.empty()) url = m_loadedUrl;
    if (url.empty()) return std::nullopt;
    return url;
}

void KQWebPanel::closeEvent(QCloseEvent* event) {
    // Only this panel's own run ends here; hiding would end it as well, but the answer is given first.
    if (ModalLoop::modalWindow() == this) {
        ModalLoop::stopModal();
    }
    Panel::closeEvent(event);
}

void KQWebPanel::showAlertWithErrorMsg(const std::string& message, std::function<void()> completion) {
    Tools::showAlertWithErrorMsg(message, "", localizedText("确定").toStdString());
    // Calling an empty std::function throws, so a caller without a completion is skipped.
    if (completion) {
        completion();
    }
}

void KQWebPanel::showConfirmWithMsg(const std::string& message, std::function<void(bool)> completion) {
    QMessageBox alert(QMessageBox::Information, localizedText("提示"), localizedText("提示"), QMessageBox::NoButton,
                      this, Qt::Sheet);
    alert.setInformativeText(QString::fromStdString(message));
    showPlainTexts(alert);
    QPushButton* first = alert.addButton(localizedText("确定"), QMessageBox::AcceptRole);
    alert.addButton(localizedText("取消"), QMessageBox::RejectRole);
    alert.setDefaultButton(first);
    alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    // The first button gives 1000 and so true; the other gives 1001 and so false. Escape counts as
    // the reject button. exec() blocks, so the completion runs before this method returns.
    const int code = alert.clickedButton() == first ? kFirstButtonReturn : kFirstButtonReturn + 1;
    if (completion) {
        completion(code == kFirstButtonReturn);
    }
}

void KQWebPanel::runAlert(const std::string& message, std::function<void()> completion) {
    showAlertWithErrorMsg(message, std::move(completion));
}

void KQWebPanel::runConfirm(const std::string& message, std::function<void(bool)> completion) {
    showConfirmWithMsg(message, std::move(completion));
}

void KQWebPanel::didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                         const nlohmann::json& body) {
    if (name != kLoginAfterVerifyMessage) {
        return;
    }
    // Any page can post a message once it is shown here, through a redirect or a frame; only the operator's
    // own pages are listened to.
    if (!WebOrigins::isTrusted(origin, m_trustedOrigins)) {
        KQ_LOG_WARN("a script message of a page at {} was ignored", WebOrigins::originOf(origin));
        return;
    }
    // Each accepted message replaces the last; the counter still tells two equal bodies apart.
    m_lastScriptMessage = body;
    ++m_acceptedScriptMessages;
}

}  // namespace kq
