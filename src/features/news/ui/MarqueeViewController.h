#pragma once

#include "features/news/core/HeadlineFeed.h"
#include "features/news/ui/MarqueeView.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/MainNewsViewController.h"

#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQMSG;
class KQMSGNewsManager;
class MarketDataPort;

// The line of today's headlines in the main window: the feed's list on the marquee, a clicked headline's
// article opened in the web window, and notices and desktop notifications for the headlines that concern
// the user. The shell gives the notice bar, the notifications and the watchlist through the hooks.
class MarqueeViewController : public KQBaseViewController {
public:
    using Record = std::shared_ptr<KQMSG>;
    // `activate` marks the headline read and opens it.
    using Raise = std::function<void(const HeadlineFeed::Alert& alert, std::function<void()> activate)>;

    struct Hooks {
        Raise addNotice;
        Raise pushMessage;
        std::function<bool(const std::string& code)> isWatched;
        // Shows the page; the embedded web window unless set.
        std::function<void(const std::string& title, const std::string& url)> showMsgWindow;
    };

    // `port` (required) fetches the body files and carries the feed; `store` keeps the read states.
    MarqueeViewController(std::shared_ptr<MarketDataPort> port, KQMSGNewsManager& store);
    ~MarqueeViewController() override;

    void setHooks(Hooks hooks);
    MarqueeView* marqueeView() const { return m_marqueeView; }
    HeadlineFeed& feed() const { return *m_feed; }

    // Opens the headline's article: the local body file, else fetched first off the main thread.
    void selectedWithModel(const Record& record);
    // A notice or notification activated: read, then opened.
    void p_msgHandle(const Record& record);
    // The body file's address when it is one a page may load; otherwise nothing, with a prompt.
    static std::optional<std::string> readMsgUrl(const std::string& path);
    // The article window's page while that window is open.
    MainNewsViewController* articlePage() const { return m_articlePage.data(); }
    // 983 × 662, less where the screen's free area (100 less in height) is smaller.
    static QSize articleWindowSize();

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void serverDidReLogin() override;
    void serverDidDisConnected() override;
    void willResetSystem() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void showMsgPanel(const std::string& title, const std::string& url);

    std::shared_ptr<MarketDataPort> m_port;
    std::shared_ptr<HeadlineFeed> m_feed;
    Hooks m_hooks;
    QPointer<MarqueeView> m_marqueeView;
    QPointer<MainNewsViewController> m_articlePage;  // owned by its window
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
