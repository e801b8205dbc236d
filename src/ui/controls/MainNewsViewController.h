#pragma once

#include "ui/KQShareButtonDelegate.h"
#include "ui/ViewController.h"
#include "ui/controls/MainNewsWebPage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QSize>

class QProgressBar;

namespace kq {

class KQShareButton;
class KQWindowFrameView;
class XQButton;

// The one embedded web page: it loads a given address or, with none, the maker's news page for the signed-in
// user; reloads when it appears again more than 30 s after its last load; shows a thin progress line while
// loading and a back button while the page can go back; and runs `Completion` once loading has settled.
// Shown as a window (show type 1 or 2) it has a title strip whose share button (public edition only) shows
// the page's address as a QR code. Main thread only.
class MainNewsViewController : public ViewController,
                               private MainNewsWebPageClient,
                               private KQShareButtonDelegate {
public:
    static constexpr double kReloadInterval = 30.0;
    static constexpr double kCompletionAfterProgress = 2.0;
    static constexpr double kCompletionAfterNavigation = 1.0;
    static constexpr int kBackButtonInset = 4;
    static constexpr std::string_view kNewsPath = "/pageservice/news.html";
    static constexpr int kStripHeight = 22;
    static constexpr int kShareSide = 16;
    static constexpr int kShareRightInset = 8;
    static constexpr std::string_view kShareImage = "newsshare";

    // Null: the page WebPage::make() gives, in place or in the desktop's browser.
    explicit MainNewsViewController(std::unique_ptr<MainNewsWebPage> page = nullptr);
    ~MainNewsViewController() override;

    // The shared web-page window on `url`: a titled window with only its close button, `size` big, modal
    // until closed when `runModal`, else shown at once. `windowClosedCallBack` (optional) decides whether a
    // close goes ahead. Where pages do not show in place the address opens in the desktop's browser, which
    // reports no closing: the callback is asked once at once. With `showType` 1 or 2 the page has its title
    // strip, showing `title`, and the share button. The page of the window shown without a modal run, which
    // lives as long as that window; null otherwise.
    static MainNewsViewController* showWebViewWithUrl(const std::string& url, const std::string& title,
                                                      QSize size, bool runModal,
                                                      std::function<bool()> windowClosedCallBack = nullptr,
                                                      uint64_t showType = 0);

    // The news page's address: https on `host`, the theme word of the skin, the passport id and the language
    // word. Nothing without a host or a passport id.
    static std::optional<std::string> newsPageURL(const std::string& host, const std::optional<std::string>& uapid,
                                                  int64_t skinType, uint64_t lang);

    // 0: the page alone; 1 or 2: the page under a title strip with the share button. Set before the view
    // loads.
    uint64_t showType() const { return m_showType; }
    void setShowType(uint64_t type) { m_showType = type; }
    const std::string& requestURL() const { return m_requestURL; }
    void setRequestURL(std::string url) { m_requestURL = std::move(url); }
    // The maker's web host of the default news page, a deployment setting.
    const std::string& newsHost() const { return m_newsHost; }
    void setNewsHost(std::string host) { m_newsHost = std::move(host); }
    bool postType() const { return m_postType; }
    // The request is a script to run in the page shown, not an address.
    void setPostType(bool post) { m_postType = post; }
    bool shouldRequestInViewDidLoad() const { return m_shouldRequestInViewDidLoad; }
    void setShouldRequestInViewDidLoad(bool load) { m_shouldRequestInViewDidLoad = load; }
    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }
    // Asked before the window showing the page closes; false keeps it open.
    void setWindowClosedCallBack(std::function<bool()> callback) { m_windowClosedCallBack = std::move(callback); }
    bool windowShouldClose() const { return m_windowClosedCallBack ? m_windowClosedCallBack() : true; }

    MainNewsWebPage& webView() { return *m_webView; }
    QProgressBar* progressView() const { return m_progressView; }
    XQButton* backButton() const { return m_backButton; }
    // Null with show type 0.
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    KQShareButton* shareButton() const { return m_shareButton; }

    void onUpdateCmd();
    // An empty address keeps the page shown.
    void reloadWithURL(const std::optional<std::string>& url);
    void didFinishLoading();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void estimatedProgressChanged(double progress) override;
    void canGoBackChanged(bool canGoBack) override;
    void didFinishNavigation() override;
    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override;
    std::optional<std::string> urlForShareButton(KQShareButton*) override;

    std::unique_ptr<MainNewsWebPage> m_webView;
    std::string m_requestURL;
    std::string m_newsHost;
    bool m_postType = false;
    bool m_shouldRequestInViewDidLoad = false;
    std::function<void()> m_completion;
    std::function<bool()> m_windowClosedCallBack;
    QProgressBar* m_progressView = nullptr;
    XQButton* m_backButton = nullptr;
    uint64_t m_showType = 0;
    KQWindowFrameView* m_windowFrameView = nullptr;  // child of the view
    KQShareButton* m_shareButton = nullptr;          // child of the view
    std::optional<std::chrono::steady_clock::time_point> m_startTime;
};

}  // namespace kq
