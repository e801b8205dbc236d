// The login screen's web panel: the outside-account sign-in, the registration and password pages, and the
// operator's pages that log the user in.
#include "features/login/ui/LoginViewController.h"

#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginWebView.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "ui/ChildPrograms.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace kq {

namespace {

bool isOutsideType(int16_t type) {
    return type == OutsideSignIn::kTypeQQ || type == OutsideSignIn::kTypeWeChat ||
           type == OutsideSignIn::kTypeWeibo || type == OutsideSignIn::kTypeFacebook;
}

// The busy title while a provider's exchanges run.
std::optional<QString> busyTitle(OutsideSignIn::RedirectKind kind) {
    switch (kind) {
    case OutsideSignIn::RedirectKind::QQToken: return QStringLiteral("QQ");
    case OutsideSignIn::RedirectKind::WeChatCode: return localizedText("微信");
    case OutsideSignIn::RedirectKind::WeiboCode: return QStringLiteral("SINA");
    default: return std::nullopt;
    }
}

std::string textOf(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The web panel is titled and closable, but its close box is the window manager's: without one (a kiosk
// session, a bare X display) the panel would hold the login window modally for good. Its own close button in
// the top-right corner, over the page, and Escape from anywhere in it (the page takes the keys while it has
// the focus and hands none back) close it as the close box does.
class LoginWebPanel : public QDialog {
public:
    LoginWebPanel(std::unique_ptr<LoginWebPage> page, QWidget* parent) : QDialog(parent) {
        auto* layout = new QVBoxLayout(this);  // owned by the panel
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new LoginWebView(std::move(page), this));  // owned by the panel
        // Made after the page, so that it lies over it.
        m_close = XQButton::highlightButtonWithImage(ImageUtils::imageWithName("userclose")).release();
        m_close->setParent(this);
        m_close->setToolTip(localizedText("关闭"));
        m_close->setFocusPolicy(Qt::NoFocus);
        m_close->addTarget([this] { close(); });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);  // owned by the panel
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, this, [this] { close(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        m_close->setGeometry(
            width() - LoginViewController::kPanelCloseInset - LoginViewController::kPanelCloseSide,
            LoginViewController::kPanelCloseInset, LoginViewController::kPanelCloseSide,
            LoginViewController::kPanelCloseSide);
        m_close->raise();
    }

private:
    XQButton* m_close = nullptr;  // owned by the panel
};

}  // namespace

void LoginViewController::onQQButtonClicked() {
    startOutsideSignIn(OutsideSignIn::kTypeQQ);
}

void LoginViewController::onWechatButtonClicked() {
    startOutsideSignIn(OutsideSignIn::kTypeWeChat);
}

void LoginViewController::onWeiboButtonClicked() {
    startOutsideSignIn(OutsideSignIn::kTypeWeibo);
}

void LoginViewController::onFacebookButtonClicked() {
    startOutsideSignIn(OutsideSignIn::kTypeFacebook);
}

void LoginViewController::onRegisterButtonClicked() {
    if (m_signIn) {
        showOperatorPage(m_signIn->registerPage(), localizedText(kRegisterTitle));
    }
}

void LoginViewController::onTestButtonClicked() {
    if (m_signIn) {
        showOperatorPage(m_signIn->forgotPasswordPage(), localizedText(kForgotPasswordTitle));
    }
}

void LoginViewController::showOperatorPage(const std::string& url, const QString& title) {
    if (url.empty()) {
        return;
    }
    if (!m_webPageMaker) {
        // Without a page of our own the page cannot log in from inside, but registering still works.
        ChildPrograms::openUrl(QUrl(QString::fromStdString(url)));
        return;
    }
    showPanelWithRequestURL(url, title, kRegisterPanelSize);
}

void LoginViewController::startOutsideSignIn(int16_t thirdType) {
    m_loginView->hidErrorPrompt();
    m_loginType = thirdType;
    const auto address = m_signIn ? m_signIn->getQRCodeWithThirdType(thirdType) : std::nullopt;
    // An icon that cannot sign in says so on the form's error line instead of doing nothing.
    if (!address) {
        KQ_LOG_WARN("outside sign-in of type {} is not configured", thirdType);
        m_loginView->showErrorPrompt(localizedText(kOutsideSignInUnavailable));
        return;
    }
    if (!m_webPageMaker) {
        // The redirect can only be caught inside a page of our own.
        KQ_LOG_WARN("outside sign-in needs the embedded web page, which this build lacks");
        m_loginView->showErrorPrompt(localizedText(kOutsideSignInUnavailable));
        return;
    }
    showPanelWithRequestURL(*address, localizedText(OutsideSignIn::panelTitle(thirdType)), kSignInPanelSize);
}

bool LoginViewController::showPanelWithRequestURL(const std::string& url, const QString& title, QSize size) {
    if (url.empty() || !m_webPageMaker || m_weakPanel) {
        return false;
    }
    std::unique_ptr<LoginWebPage> page = m_webPageMaker();
    if (!page) {
        return false;
    }
    LoginWebPage* pageOfPanel = page.get();
    auto panel = std::make_unique<LoginWebPanel>(std::move(page), m_loginView->window());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::ApplicationModal);
    panel->setWindowTitle(title);
    panel->resize(size);
    pageOfPanel->setClient(this);
    m_weakPanel = panel.release();  // owned by the login window; deletes itself when closed
    pageOfPanel->loadUrl(url);
    m_weakPanel->open();
    return true;
}

LoginWebView* LoginViewController::panelContent() const {
    return m_weakPanel ? m_weakPanel->findChild<LoginWebView*>() : nullptr;
}

void LoginViewController::closePanel() {
    if (LoginWebView* content = panelContent()) {
        content->webView().setClient(nullptr);
    }
    if (m_weakPanel) {
        m_weakPanel->close();
    }
    m_weakPanel = nullptr;
}

void LoginViewController::showErrorMessage(const std::string& text) {
    m_loginView->hidddenLoadingView();
    if (!text.empty()) {
        m_loginView->showErrorPrompt(QString::fromStdString(text));
    }
}

void LoginViewController::deleteCookies() {
    if (!m_webPageMaker) {
        return;
    }
    // The pages share one cookie store; any page can empty it.
    if (std::unique_ptr<LoginWebPage> page = m_webPageMaker()) {
        page->deleteCookies();
    }
}

// --- The page's questions

bool LoginViewController::decidePolicyForNavigation(const std::string& url) {
    if (isOutsideType(m_loginType)) {
        const OutsideSignIn::Redirect redirect = OutsideSignIn::redirectFor(m_loginType, url);
        if (redirect.kind != OutsideSignIn::RedirectKind::None) {
            if (LoginWebView* content = panelContent()) {
                content->webView().stopLoading();
            }
            closePanel();
            exchangeRedirect(redirect);
            return false;
        }
    } else if (m_signIn) {
        if (auto verifyPage = m_signIn->phoneVerifyPageFor(url)) {
            // Loaded once this navigation has been refused.
            std::weak_ptr<LoginViewController*> self = m_self;
            MainQueue::shared().async([self, page = std::move(*verifyPage)] {
                const auto alive = self.lock();
                if (LoginWebView* content = alive ? (*alive)->panelContent() : nullptr) {
                    content->webView().loadUrl(page);
                }
            });
            if (m_weakPanel) {
                m_weakPanel->setWindowTitle(localizedText(kPhoneVerifyTitle));
            }
            return false;
        }
    }
    // The providers' callbacks on plain HTTP would receive the token in the clear.
    if (OutsideSignIn::carriesSecretToPlainHttp(url)) {
        KQ_LOG_WARN("a navigation carrying a token to a plain-HTTP page was cancelled");
        return false;
    }
    return true;
}

void LoginViewController::exchangeRedirect(const OutsideSignIn::Redirect& redirect) {
    if (redirect.kind == OutsideSignIn::RedirectKind::FacebookToken) {
        m_loginView->showloadingView(std::nullopt);
    } else {
        m_loginView->showloadingView(busyTitle(redirect.kind));
    }
    std::weak_ptr<LoginViewController*> self = m_self;
    auto onMain = [self](auto fn) {
        MainQueue::shared().async([self, fn = std::move(fn)] {
            if (const auto alive = self.lock()) {
                fn(**alive);
            }
        });
    };
    DispatchQueue::blocking()->async([signIn = m_signIn, redirect, onMain] {
        const OutsideSignIn::Outcome outcome = signIn->exchange(redirect, [onMain](std::string_view prompt) {
            onMain([text = std::string(prompt)](LoginViewController& screen) {
                screen.m_loginView->updateTips(localizedText(text));
            });
        });
        onMain([outcome](LoginViewController& screen) {
            if (outcome.identity) {
                screen.applyIdentity(*outcome.identity);
            } else {
                screen.showErrorMessage(LocalizedString(outcome.message));
            }
        });
    });
}

void LoginViewController::applyIdentity(const OutsideSignIn::Identity& identity) {
    AppUser& user = *m_road.user;
    user.setLoginType(identity.loginType);
    user.setAccount(identity.account);
    user.setPassword(identity.password);
    if (identity.unionid) {
        user.setUnionid(identity.unionid);
    }
    if (identity.nickName) {
        user.setNickName(identity.nickName);
    }
    if (identity.imageURL) {
        user.setImageURL(identity.imageURL);
    }
    chooseServer();
}

void LoginViewController::didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                                  const nlohmann::json& body) {
    if (name != OutsideSignIn::kMessageLoginNow && name != OutsideSignIn::kMessageLoginAfterVerify) {
        return;
    }
    // Only the operator's own pages may put a user name and password into the form and log in.
    if (!m_signIn || !m_signIn->isTrustedOrigin(origin)) {
        KQ_LOG_WARN("a login message of a page at {} was ignored", OutsideSignIn::originOf(origin));
        return;
    }
    if (!body.is_object()) {
        return;
    }
    const std::string userName = textOf(body, "userName");
    const std::string password = textOf(body, "pwd");
    closePanel();
    if (userName.empty() && password.empty()) {
        m_loginView->userNameTextField()->setFocus();
        return;
    }
    m_loginView->userNameTextField()->setText(QString::fromStdString(userName));
    m_loginView->passwordTextField()->setText(QString::fromStdString(password));
    loginButtonClicked();
}

void LoginViewController::estimatedProgressChanged(double progress) {
    if (LoginWebView* content = panelContent()) {
        content->estimatedProgressChanged(progress);
    }
}

void LoginViewController::runAlert(const std::string& message, std::function<void()> completion) {
    auto alert =
        std::make_unique<QMessageBox>(QMessageBox::Warning, localizedText("警告"), localizedText("警告"),
                                      QMessageBox::NoButton, m_weakPanel ? m_weakPanel.data() : nullptr);
    alert->setInformativeText(QString::fromStdString(message));
    showPlainTexts(*alert);
    alert->addButton(localizedText("确定"), QMessageBox::AcceptRole);
    alert->setWindowModality(Qt::ApplicationModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* shown = alert.release();  // deletes itself when closed
    QObject::connect(shown, &QMessageBox::finished, shown, [completion = std::move(completion)](int) {
        if (completion) completion();
    });
    shown->open();
}

void LoginViewController::runConfirm(const std::string& message, std::function<void(bool)> completion) {
    auto confirm =
        std::make_unique<QMessageBox>(QMessageBox::Information, localizedText("提示"), localizedText("提示"),
                                      QMessageBox::NoButton, m_weakPanel ? m_weakPanel.data() : nullptr);
    confirm->setInformativeText(QString::fromStdString(message));
    showPlainTexts(*confirm);
    QPushButton* ok = confirm->addButton(localizedText("确定"), QMessageBox::AcceptRole);
    confirm->addButton(localizedText("取消"), QMessageBox::RejectRole);
    confirm->setWindowModality(Qt::WindowModal);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* shown = confirm.release();  // deletes itself when closed
    QObject::connect(shown, &QMessageBox::finished, shown,
                     [shown, ok, completion = std::move(completion)](int) {
                         if (completion) completion(shown->clickedButton() == ok);
                     });
    shown->open();
}

}  // namespace kq
