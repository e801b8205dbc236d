#include "ui/controls/MainNewsViewController.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "ui/ImageUtils.h"
#include "ui/KQShareButton.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/WebPage.h"
#include "ui/controls/XQButton.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWindow>

#include <algorithm>

namespace kq {

namespace {

constexpr int kProgressSteps = 1000;

// The page of the shared web view: shown in place where the engine runs, else in the desktop's browser. The
// page's dialogs are the terminal's own.
class EmbeddedNewsPage : public MainNewsWebPage, private WebPageClient {
public:
    EmbeddedNewsPage() : m_page(WebPage::make()) {
        m_page->setClient(this);
        // A document a page links to (an F10 page's prospectus) opens in the user's browser, as the IPO
        // pages' do: the pages' profile downloads nothing.
        WebNavigationPolicy policy;
        policy.pdfToDesktopBrowser = true;
        m_page->setNavigationPolicy(std::move(policy));
    }
    ~EmbeddedNewsPage() override { m_page->setClient(nullptr); }

    void setClient(MainNewsWebPageClient* client) override { m_client = client; }
    QWidget* view() override { return m_page->view(); }
    void loadUrl(const std::string& url) override {
        m_url = url;
        m_page->loadUrl(url);
    }
    void evaluateJavaScript(const std::string& script) override { m_page->runJavaScript(script); }
    bool canGoBack() const override { return m_page->canGoBack(); }
    void goBack() override { m_page->goBack(); }
    std::string currentUrl() const override {
        std::string shown = m_page->currentUrl();
        return shown.empty() ? m_url : shown;
    }

private:
    void runAlert(const std::string& message, std::function<void()> completion) override {
        Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), LocalizedString("确定"));
        completion();
    }
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override {
        Tools::showConfirmForWindow(m_page->view() ? m_page->view()->window() : nullptr, message,
                                    LocalizedString("提示"), LocalizedString("确定"), LocalizedString("取消"),
                                    [completion = std::move(completion)](int response) {
                                        completion(response == Tools::kAlertFirstButtonReturn);
                                    });
    }
    void didReceiveScriptMessage(const std::string&, const std::string&, const nlohmann::json&) override {}
    void estimatedProgressChanged(double progress) override {
        if (m_client) m_client->estimatedProgressChanged(progress);
    }
    void canGoBackChanged(bool canGoBack) override {
        if (m_client) m_client->canGoBackChanged(canGoBack);
    }
    void didFinishNavigation() override {
        if (m_client) m_client->didFinishNavigation();
    }

    std::unique_ptr<WebPage> m_page;
    MainNewsWebPageClient* m_client = nullptr;
    std::string m_url;
};

// Keeps the title strip with its share button, the page under it, the progress line along the page's top and
// the back button in its corner as the view changes size.
class NewsLayout : public QObject {
public:
    NewsLayout(QProgressBar* progress, QWidget* back, QWidget* strip, QWidget* share, QWidget* page)
        : m_progress(progress), m_back(back), m_strip(strip), m_share(share), m_page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const auto* view = static_cast<QWidget*>(watched);
            const int top = m_strip ? MainNewsViewController::kStripHeight : 0;
            if (m_strip) {
                m_strip->setGeometry(0, 0, view->width(), top);
                m_share->move(view->width() - MainNewsViewController::kShareRightInset -
                                  MainNewsViewController::kShareSide,
                              (top - MainNewsViewController::kShareSide) / 2);
                if (m_page) m_page->setGeometry(0, top, view->width(), std::max(0, view->height() - top));
            }
            m_progress->setGeometry(0, top, view->width(), 1);
            m_progress->raise();
            m_back->move(MainNewsViewController::kBackButtonInset, MainNewsViewController::kBackButtonInset);
            m_back->raise();
        }
        return false;
    }

private:
    QProgressBar* m_progress;
    QWidget* m_back;
    QWidget* m_strip;
    QWidget* m_share;
    QWidget* m_page;
};

// The shared web-page window: it owns its page's controller and asks it before closing.
class WebPageWindow : public Panel {
public:
    explicit WebPageWindow(std::unique_ptr<MainNewsViewController> controller)
        : Panel(styleFor(*controller)), m_controller(std::move(controller)) {
        closedButtonOnly(true);
        setContentView(std::unique_ptr<QWidget>(m_controller->view()));
        // Kept back until the window is on screen, see eventFilter.
        contentView()->hide();
    }
    ~WebPageWindow() override {
        if (QWidget* content = contentView()) content->setParent(nullptr);  // the controller keeps its view
    }
    MainNewsViewController& controller() { return *m_controller; }

    // `size` big, centred on the screen under the pointer, before it is first shown. A dialog left unplaced
    // centres itself while showing, after its content has appeared and begun loading: the engine's view would
    // then move with its first frame in flight, and that frame could stay undrawn until something else
    // repainted the page.
    void placeBeforeShowing(QSize size) {
        resize(size);
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = this->screen();
        if (!screen) return;
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

protected:
    // A page under its own title strip reaches under the title bar: where no window manager draws one, the
    // close control stands in the strip's corner and the title shows once.
    static uint64_t styleFor(MainNewsViewController& controller) {
        return kStyleTitled | kStyleClosable | (controller.windowFrameView() ? kStyleFullSizeContentView : 0);
    }

    void showEvent(QShowEvent* event) override {
        Panel::showEvent(event);
        if (QWindow* handle = windowHandle(); handle && !m_contentShown) handle->installEventFilter(this);
    }

    // The page's view shows, and its page begins loading, at the window's first exposure. Shown with the
    // window, the page loaded while the window was not yet on screen, and the engine's first frame could then
    // arrive before the window's first expose and never be drawn: the window stayed blank until its page was
    // laid out again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() &&
            !m_contentShown) {
            m_contentShown = true;
            windowHandle()->removeEventFilter(this);
            // Not from inside the expose: the page may replace the native window that receives it.
            QTimer::singleShot(0, this, [this] {
                if (QWidget* content = contentView()) content->show();
            });
        }
        return Panel::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (!m_controller->windowShouldClose()) {
            event->ignore();
            return;
        }
        if (ModalLoop::modalWindow() == this) {
            ModalLoop::stopModal();
        }
        Panel::closeEvent(event);
    }

private:
    std::unique_ptr<MainNewsViewController> m_controller;
    bool m_contentShown = false;
};

}  // namespace

MainNewsViewController* MainNewsViewController::showWebViewWithUrl(const std::string& url,
                                                                   const std::string& title, QSize size,
                                                                   bool runModal,
                                                                   std::function<bool()> windowClosedCallBack,
                                                                   uint64_t showType) {
    if (!WebPage::showsPagesInPlace()) {
        if (!WebPage::openInDesktopBrowser(url)) {
            KQ_LOG_WARN("a web page could not be opened in the desktop browser");
        }
        if (windowClosedCallBack) windowClosedCallBack();
        return nullptr;
    }
    auto controller = std::make_unique<MainNewsViewController>();
    controller->setRequestURL(url);
    controller->setWindowClosedCallBack(std::move(windowClosedCallBack));
    controller->setShowType(showType);
    controller->view();
    if (KQWindowFrameView* strip = controller->windowFrameView())
        strip->setTitle(QString::fromStdString(title));
    auto window = std::make_unique<WebPageWindow>(std::move(controller));
    window->setWindowTitle(QString::fromStdString(title));
    window->placeBeforeShowing(size);
    if (runModal) {
        ModalLoop::run(window.get());
        return nullptr;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    WebPageWindow* shown = window.release();  // deletes itself when closed
    shown->show();
    shown->raise();
    shown->activateWindow();
    return &shown->controller();
}

MainNewsViewController::MainNewsViewController(std::unique_ptr<MainNewsWebPage> page)
    : m_webView(page ? std::move(page) : std::make_unique<EmbeddedNewsPage>()) {
    m_webView->setClient(this);
}

MainNewsViewController::~MainNewsViewController() {
    if (m_shareButton) m_shareButton->setDelegate(nullptr);
    m_webView->setClient(nullptr);
}

std::optional<uint64_t> MainNewsViewController::shareTypeForShareButton(KQShareButton*) {
    return KQShareButton::kShareTypeURL;
}

std::optional<std::string> MainNewsViewController::urlForShareButton(KQShareButton*) {
    const std::string shown = m_webView->currentUrl();
    if (shown.empty()) return std::nullopt;
    return shown;
}

std::optional<std::string> MainNewsViewController::newsPageURL(const std::string& host,
                                                               const std::optional<std::string>& uapid,
                                                               int64_t skinType, uint64_t lang) {
    if (host.empty() || !uapid || uapid->empty()) {
        return std::nullopt;
    }
    const char* theme = skinType == AppSetting::kSkinWhite ? "white" : "dark";
    const char* language = lang == AppSetting::kLangTraditionalChinese ? "cht"
                           : lang == AppSetting::kLangEnglish          ? "en"
                                                                       : "chs";
    // The passport id is the user's own, but it is still escaped: it must not be able to add query keys.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromStdString(host));
    url.setPath(QString::fromUtf8(kNewsPath.data(), static_cast<qsizetype>(kNewsPath.size())));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("theme"), QString::fromLatin1(theme));
    query.addQueryItem(QStringLiteral("uid"), QString::fromStdString(*uapid));
    query.addQueryItem(QStringLiteral("lang"), QString::fromLatin1(language));
    url.setQuery(query);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

void MainNewsViewController::viewDidLoad() {
    QWidget* root = view();
    const bool withStrip = m_showType == 1 || m_showType == 2;
    if (withStrip) {
        m_windowFrameView = adoptByParent(std::make_unique<KQWindowFrameView>(), root);
        QImage image = ImageUtils::imageWithName(kShareImage);
        if (image.isNull()) image = KQShareButton::defaultShareImage();
        m_shareButton = adoptByParent(KQShareButton::shareButtonWithImage(image), root);
        m_shareButton->setFixedSize(kShareSide, kShareSide);
        m_shareButton->setDelegate(this);
        // The edition is decided once, here.
        m_shareButton->setVisible(AppUser::defaultUser().isLedrinox());
    }
    QWidget* page = m_webView->view();
    if (page && withStrip) {
        page->setParent(root);
    } else if (page) {
        ViewHelpers::addFullSubview(root, page);
    }
    m_progressView = adoptByParent(std::make_unique<QProgressBar>(), root);
    m_progressView->setRange(0, kProgressSteps);
    m_progressView->setTextVisible(false);
    m_progressView->hide();
    m_backButton = adoptByParent(
        XQButton::highlightButtonWithImage(ImageUtils::imageWithName("information_back")), root);
    m_backButton->adjustSize();
    m_backButton->hide();
    m_backButton->addTarget([this] { m_webView->goBack(); });
    root->installEventFilter(
        adoptByParent(std::make_unique<NewsLayout>(m_progressView, m_backButton, m_windowFrameView,
                                                   m_shareButton, withStrip ? page : nullptr),
                      this));
    if (m_shouldRequestInViewDidLoad) {
        onUpdateCmd();
    }
}

void MainNewsViewController::viewWillAppear() {
    const auto now = OwnerTimers::clock()->now();
    if (!m_startTime || now - *m_startTime > OwnerTimers::durationFromSeconds(kReloadInterval)) {
        onUpdateCmd();
        m_startTime = now;
    }
}

void MainNewsViewController::onUpdateCmd() {
    if (m_postType) {
        m_webView->evaluateJavaScript(m_requestURL);
        return;
    }
    if (m_requestURL.empty()) {
        const auto url =
            newsPageURL(m_newsHost, AppUser::defaultUser().UAPID(), AppSetting::defaultSetting().skinType(),
                        AppSetting::defaultSetting().lang());
        if (!url) {
            return;
        }
        m_requestURL = *url;
    }
    m_webView->loadUrl(m_requestURL);
}

void MainNewsViewController::reloadWithURL(const std::optional<std::string>& url) {
    if (!url || url->empty()) {
        return;
    }
    m_requestURL = *url;
    onUpdateCmd();
}

void MainNewsViewController::didFinishLoading() {
    if (m_completion) {
        m_completion();
    }
}

void MainNewsViewController::estimatedProgressChanged(double progress) {
    if (!m_progressView) {
        return;
    }
    if (progress != 1.0) {
        m_progressView->setValue(static_cast<int>(progress * kProgressSteps));
        m_progressView->show();
        return;
    }
    m_progressView->hide();
    m_progressView->setValue(0);
    OwnerTimers::after(kCompletionAfterProgress, this, [this] { didFinishLoading(); });
}

void MainNewsViewController::canGoBackChanged(bool canGoBack) {
    if (m_backButton) {
        m_backButton->setVisible(canGoBack);
    }
}

void MainNewsViewController::didFinishNavigation() {
    OwnerTimers::cancelAll(this);
    OwnerTimers::after(kCompletionAfterNavigation, this, [this] { didFinishLoading(); });
}

}  // namespace kq
