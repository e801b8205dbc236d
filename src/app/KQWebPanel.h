#pragma once

#include "ui/KQShareButtonDelegate.h"
#include "ui/Panel.h"
#include "ui/WebPage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The modal web panel of the main window: a titled, closable panel around one web page. It answers the
// page's alerts and confirmations with the program's own dialogs and listens for the operator's script
// message "CallBack_OnLoginAfterVerify", which it accepts only from the operator's own origins and which
// changes nothing. In the public edition a share button in its top-right corner shows the page's address as
// a QR code. Closing the panel ends its modal run. Main thread only.
class KQWebPanel : public Panel, private WebPageClient, private KQShareButtonDelegate {
public:
    static constexpr std::string_view kLoginAfterVerifyMessage = "CallBack_OnLoginAfterVerify";
    // The answer code of the confirmation's first button.
    static constexpr int kFirstButtonReturn = 1000;

    // `trustedOrigins` empty: the operator's origins of the moment.
    KQWebPanel(const QRect& contentRect, const std::string& title, std::unique_ptr<WebPage> page,
               std::vector<std::string> trustedOrigins = {});
    ~KQWebPanel() override;

    WebPage& page() { return *m_page; }
    // Whether the page shows in the panel; a page without a view opened in the desktop's browser.
    bool showsPage() const { return m_page->view() != nullptr; }
    // Loads `url` into the page; false when it could not be opened.
    bool load(const std::string& url);
    // The body of the last accepted script message; null before one.
    const nlohmann::json& lastScriptMessage() const { return m_lastScriptMessage; }
    size_t acceptedScriptMessages() const { return m_acceptedScriptMessages; }

    // Null outside the public edition.
    KQShareButton* shareButton() const { return m_shareButton; }
    static constexpr int kShareButtonMargin = 6;

    void showAlertWithErrorMsg(const std::string& message, std::function<void()> completion);
    void showConfirmWithMsg(const std::string& message, std::function<void(bool)> completion);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runAlert(const std::string& message, std::function<void()> completion) override;
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override;
    void didReceiveScriptMessage(const std::string& name, const std::string& origin,
                                 const nlohmann::json& body) override;

    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override;
    std::optional<std::string> urlForShareButton(KQShareButton*) override;

    std::unique_ptr<WebPage> m_page;
    KQShareButton* m_shareButton = nullptr;  // child, public edition only
    std::string m_loadedUrl;
    std::vector<std::string> m_trustedOrigins;
    nlohmann::json m_lastScriptMessage;
    size_t m_acceptedScriptMessages = 0;
};

}  // namespace kq
