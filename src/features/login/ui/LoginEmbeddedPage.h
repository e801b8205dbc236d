#pragma once

#include "features/login/ui/LoginWebPage.h"
#include "ui/WebPage.h"

#include <memory>
#include <string>
#include <vector>

namespace kq {

// The login panel's page on the terminal's web page: the operator's two login messages registered, taken only
// from `trustedOrigins`, and the page's questions handed to the login screen. Main thread only.
class LoginEmbeddedPage : public LoginWebPage, private WebPageClient {
public:
    LoginEmbeddedPage(std::unique_ptr<WebPage> page, std::vector<std::string> trustedOrigins);
    ~LoginEmbeddedPage() override;

    void setClient(LoginWebPageClient* client) override { m_client = client; }
    QWidget* view() override { return m_page->view(); }
    void loadUrl(const std::string& url) override { m_page->loadUrl(url); }
    void stopLoading() override { m_page->stopLoading(); }
    void deleteCookies() override { m_page->deleteCookies(); }

private:
    void runAlert(const std::string& message, std::function<void()> completion) override;
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override;
    void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                 const nlohmann::json& body) override;
    bool decidePolicyForNavigation(const std::string& url) override;
    void estimatedProgressChanged(double progress) override;

    std::unique_ptr<WebPage> m_page;
    LoginWebPageClient* m_client = nullptr;
};

}  // namespace kq
