#include "ui/WebPage.h"

#include "ui/ChildPrograms.h"

#include <QUrl>

namespace kq {

namespace {

// No engine, or one that cannot start: the page opens in the desktop's browser, where no script of ours can
// reach it.
class DesktopBrowserWebPage : public WebPage {
public:
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return nullptr; }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string& url) override {
        if (!openInDesktopBrowser(url)) {
            return false;
        }
        m_url = url;
        return true;
    }
    std::string currentUrl() const override { return m_url; }

private:
    std::string m_url;
};

WebPage::Factory& webPageFactory() {
    static WebPage::Factory installed;
    return installed;
}

}  // namespace

std::unique_ptr<WebPage> WebPage::make() {
    // Called from a copy: a factory may put another in its place while it makes the page.
    if (const Factory factory = webPageFactory()) {
        if (auto page = factory()) {
            return page;
        }
    }
    return std::make_unique<DesktopBrowserWebPage>();
}

void WebPage::setFactory(Factory made) {
    webPageFactory() = std::move(made);
}

bool WebPage::showsPagesInPlace() {
    return static_cast<bool>(webPageFactory());
}

bool WebPage::openInDesktopBrowser(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // The desktop would hand other schemes to whatever program claims them.
    if (!address.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http")) ||
        address.host().isEmpty()) {
        return false;
    }
    return ChildPrograms::openUrl(address);
}

}  // namespace kq
