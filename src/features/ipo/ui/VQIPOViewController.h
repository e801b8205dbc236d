#pragma once

#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"
#include "ui/WebPage.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;

// The web tab of the IPO centre: the page "EmbedWeb.ini" names under [MULTIITMES] IPO_URL, with the skin and
// language query, shown in place by the web engine. Links stay in the page but PDF files, which go to the
// desktop; only http and https ever load. Where pages go to the desktop browser, the tab shows the address
// and an open button instead: showing the tab never launches the browser. The page reloads each time the tab
// is shown, and nothing loads without a passport user id. The page itself is made the first time the tab
// shows: a centre whose web tab is never chosen starts no web engine. Main thread only.
class VQIPOViewController : public ViewController, public WebPageClient {
public:
    struct Hooks {
        // The page address; the default reads the embedded-web settings file.
        std::function<std::optional<std::string>()> requestURL;
        // Whether a passport user id is signed in; the default asks the user.
        std::function<bool()> hasPassport;
    };

    // For `user`, in the skin and language of `setting`; both outlive the tab.
    VQIPOViewController(const AppUser& user, const AppSetting& setting, Hooks hooks = {},
                        NotificationCenter* center = nullptr);
    ~VQIPOViewController() override;

    // The address with the skin and language query: `url` + "?style=…&Lan=…".
    static std::string makeupUrl(const std::string& url, int64_t skinType, uint64_t lang);
    std::string makeupUrl(const std::string& url) const;
    static std::optional<std::string> readIpoUrl(const std::string& iniPath);

    void onUpdateCmd();
    void didResetSystem();
    // The open button's action: the address in the desktop browser.
    void openInBrowser();

    const std::optional<std::string>& URL() const { return m_URL; }
    // What was loaded or shown last.
    const std::string& shownAddress() const { return m_shownAddress; }
    size_t loads() const { return m_loads; }
    WebPage* webView() const { return m_webView.get(); }
    QProgressBar* progressView() const { return m_progressView; }
    QLabel* addressLabel() const { return m_addressLabel; }
    QPushButton* openButton() const { return m_openButton; }

    void runAlert(const std::string& message, std::function<void()> completion) override;
    void runConfirm(const std::string& message, std::function<void(bool)> completion) override;
    void didReceiveScriptMessage(const std::string&, const std::string&, const nlohmann::json&) override {}
    void estimatedProgressChanged(double progress) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void makePage();

    const AppSetting& m_setting;
    Hooks m_hooks;
    NotificationCenter* m_center;
    ObserverToken m_resetToken;
    std::unique_ptr<WebPage> m_webView;
    QPointer<QProgressBar> m_progressView;
    QPointer<QLabel> m_addressLabel;
    QPointer<QPushButton> m_openButton;
    std::optional<std::string> m_URL;
    std::string m_shownAddress;
    size_t m_loads = 0;
};

}  // namespace kq
