#include "features/login/ui/LoginEmbeddedPage.h"

#include "features/login/core/OutsideSignIn.h"

namespace kq {

LoginEmbeddedPage::LoginEmbeddedPage(std::unique_ptr<WebPage> page, std::vector<std::string> trustedOrigins)
    : m_page(std::move(page)) {
    m_page->setClient(this);
    // An empty list would stand for the engine's own: a login page of no trusted origin gets none.
    if (trustedOrigins.empty()) {
        trustedOrigins.push_back("https://trusted.invalid");
    }
    m_page->setTrustedOrigins(std::move(trustedOrigins));
    m_page->addScriptMessageHandler(std::string(OutsideSignIn::kMessageLoginNow));
    m_page->addScriptMessageHandler(std::string(OutsideSignIn::kMessageLoginAfterVerify));
}

LoginEmbeddedPage::~LoginEmbeddedPage() {
    m_page->setClient(nullptr);
}

void LoginEmbeddedPage::runAlert(const std::string& message, std::function<void()> completion) {
    if (m_client) {
        m_client->runAlert(message, std::move(completion));
    } else {
        completion();
    }
}

void LoginEmbeddedPage::runConfirm(const std::string& message, std::function<void(bool)> completion) {
    if (m_client) {
        m_client->runConfirm(message, std::move(completion));
    } else {
        completion(false);
    }
}

void LoginEmbeddedPage::didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                                const nlohmann::json& body) {
    if (m_client) {
        m_client->didReceiveScriptMessage(name, origin, body);
    }
}

bool LoginEmbeddedPage::decidePolicyForNavigation(const std::string& url) {
    return !m_client || m_client->decidePolicyForNavigation(url);
}

void LoginEmbeddedPage::estimatedProgressChanged(double progress) {
    if (m_client) {
        m_client->estimatedProgressChanged(progress);
    }
}

}  // namespace kq
