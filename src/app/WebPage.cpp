#include "app/WebPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace kq {

namespace {

// No engine is built: the page opens in the desktop's browser, where no script of ours can reach it.
class DesktopBrowserWebPage : public WebPage {
public:
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return nullptr; }
    void addScriptMessageHandler(const std::string&) override {}
    bool loadUrl(const std::string& url) override {
        const QUrl address(QString::fromStdString(url));
        return address.isValid() && !address.scheme().isEmpty() && QDesktopServices::openUrl(address);
    }
};

WebPage::Factory& webPageFactory() {
    static WebPage::Factory installed;
    return installed;
}

}  // namespace

std::unique_ptr<WebPage> WebPage::make() {
    if (webPageFactory()) {
        if (auto page = webPageFactory()()) {
            return page;
        }
    }
    return std::make_unique<DesktopBrowserWebPage>();
}

void WebPage::setFactory(Factory made) {
    webPageFactory() = std::move(made);
}

}  // namespace kq
