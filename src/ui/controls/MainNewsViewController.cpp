#include "ui/controls/MainNewsViewController.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/ImageUtils.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"

#include <QDesktopServices>
#include <QEvent>
#include <QProgressBar>
#include <QUrl>
#include <QUrlQuery>

namespace kq {

namespace {

constexpr int kProgressSteps = 1000;

// Where no engine is built: addresses open in the desktop's browser and nothing shows in place.
class DesktopBrowserPage : public MainNewsWebPage {
public:
    void setClient(MainNewsWebPageClient*) override {}
    QWidget* view() override { return nullptr; }
    void loadUrl(const std::string& url) override {
        m_url = url;
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
    void evaluateJavaScript(const std::string&) override {}
    bool canGoBack() const override { return false; }
    void goBack() override {}
    std::string currentUrl() const override { return m_url; }

private:
    std::string m_url;
};

// Keeps the progress line across the top and the back button in its corner as the view changes size.
class NewsLayout : public QObject {
public:
    NewsLayout(QProgressBar* progress, QWidget* back) : m_progress(progress), m_back(back) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const auto* view = static_cast<QWidget*>(watched);
            m_progress->setGeometry(0, 0, view->width(), 1);
            m_back->move(MainNewsViewController::kBackButtonInset, MainNewsViewController::kBackButtonInset);
            m_back->raise();
        }
        return false;
    }

private:
    QProgressBar* m_progress;
    QWidget* m_back;
};

}  // namespace

MainNewsViewController::MainNewsViewController(std::unique_ptr<MainNewsWebPage> page)
    : m_webView(page ? std::move(page) : std::make_unique<DesktopBrowserPage>()) {
    m_webView->setClient(this);
}

MainNewsViewController::~MainNewsViewController() {
    m_webView->setClient(nullptr);
}

std::optional<std::string> MainNewsViewController::newsPageURL(const std::string& host,
                                                               const std::optional<std::string>& uapid,
                                                               int64_t skinType, uint64_t lang) {
    if (host.empty() || !uapid || uapid->empty()) {
        return std::nullopt;
    }
    const char* theme = skinType == AppSetting::kSkinWhite ? "white" : "dark";
    const char* language = lang == AppSetting::kLangTraditionalChinese ? "cht"
                           : lang == AppSetting::kLangEnglish           ? "en"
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
    if (QWidget* page = m_webView->view()) {
        ViewHelpers::addFullSubview(root, page);
    }
    m_progressView = adoptByParent(std::make_unique<QProgressBar>(), root);
    m_progressView->setRange(0, kProgressSteps);
    m_progressView->setTextVisible(false);
    m_progressView->hide();
    m_backButton = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName("information_back")),
                                 root);
    m_backButton->adjustSize();
    m_backButton->hide();
    m_backButton->addTarget([this] { m_webView->goBack(); });
    root->installEventFilter(adoptByParent(std::make_unique<NewsLayout>(m_progressView, m_backButton), this));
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
        const auto url = newsPageURL(m_newsHost, AppUser::defaultUser().UAPID(),
                                     AppSetting::defaultSetting().skinType(), AppSetting::defaultSetting().lang());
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
