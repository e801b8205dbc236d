/*
 * Puts the feed's headlines on the marquee and opens the article of one that is clicked or whose
 * notice is activated. setHooks ties the feed to the view and to the shell's callbacks, while the
 * appear, disappear and channel calls pass on to the feed. A chosen record goes to
 * selectedWithModel, which uses the local body file or fetches it on a background queue;
 * readMsgUrl then takes the address from the file and showMsgPanel shows it.
 */
#include "features/news/ui/MarqueeViewController.h"

#include "features/news/core/HeadlineFeed.h"
#include "features/news/ui/MarqueeView.h"
#include "http/WebNavigationPolicy.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "ui/ThemeColors.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/XQPromptView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace kq {
namespace {

constexpr int kArticleWidth = 983;
constexpr int kArticleHeight = 662;
constexpr uint64_t kArticleShowType = 2;

}  // namespace

// m_port is declared before m_feed, so the port has been moved in and checked by the time the feed
// is created from it.
MarqueeViewController::MarqueeViewController(std::shared_ptr<MarketDataPort> port, KQMSGNewsManager& store)
    : m_port(requirePort(std::move(port), "MarqueeViewController")),
      m_feed(HeadlineFeed::create(m_port, store)) {}

MarqueeViewController::~MarqueeViewController() {
    *m_alive = false;
    m_feed->disappear();
}

// isWatched is copied into the feed here, so m_hooks must be filled first; the notice hooks are
// looked up at each call instead.
void MarqueeViewController::setHooks(Hooks hooks) {
    m_hooks = std::move(hooks);
    HeadlineFeed::Hooks feedHooks;
    feedHooks.showList = [this](const HeadlineFeed::Records& list, bool modify) {
        // Null until loadView has run; a list arriving earlier is not kept here.
        if (!m_marqueeView) return;
        m_marqueeView->setDatas(list, modify);
        // A line set up before the log-in had no user and so no timer: the first headlines start it.
        if (!m_marqueeView->hasTimer()) m_marqueeView->startTimer();
    };
    // An activation can come long after its notice was raised. It keeps the record alive by copy
    // but holds m_alive weakly, so it does nothing once the controller has gone.
    auto activate = [this, alive = std::weak_ptr<bool>(m_alive)](const Record& record) {
        return [this, alive, record] {
            if (alive.lock()) p_msgHandle(record);
        };
    };
    feedHooks.addNotice = [this, activate](const Record& record) {
        if (m_hooks.addNotice) m_hooks.addNotice(HeadlineFeed::alertOf(*record), activate(record));
    };
    feedHooks.pushMessage = [this, activate](const Record& record) {
        if (m_hooks.pushMessage) m_hooks.pushMessage(HeadlineFeed::alertOf(*record), activate(record));
    };
    feedHooks.isWatched = m_hooks.isWatched;
    m_feed->setHooks(std::move(feedHooks));
}

// setLayout makes the marquee a child of the returned view, which then owns it; m_marqueeView only
// watches and turns null when the widget is destroyed.
std::unique_ptr<QWidget> MarqueeViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(0, 0, 0, 0);
    auto marquee = std::make_unique<MarqueeView>();
    m_marqueeView = marquee.get();
    layout->addWidget(marquee.release());
    view->setLayout(layout.release());
    return view;
}

void MarqueeViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    // The marquee fills itself with the window colour it inherits, so setting it on the container
    // colours both.
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-frame"));
    view()->setPalette(palette);
    m_marqueeView->setSelectedHandler([this](const Record& record) { selectedWithModel(record); });
    m_marqueeView->startTimer();
    addNotification();
}

void MarqueeViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_feed->appear();
}

void MarqueeViewController::viewWillDisappear() {
    m_feed->disappear();
    KQBaseViewController::viewWillDisappear();
}

void MarqueeViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void MarqueeViewController::openChannel() {
    m_feed->openChannel();
}

void MarqueeViewController::closeChannel() {
    m_feed->closeChannel();
}

// A hidden line skips the update; viewWillAppear calls the feed when the line is shown again.
void MarqueeViewController::serverDidReLogin() {
    if (view()->isVisible()) onUpdateCmd();
}

void MarqueeViewController::serverDidDisConnected() {
    closeChannel();
}

void MarqueeViewController::willResetSystem() {
    closeChannel();
}

void MarqueeViewController::didResetSystem() {
    if (view()->isVisible()) onUpdateCmd();
}

// Clicks on the row go straight to selectedWithModel, so only notices and notifications mark the
// record read here.
void MarqueeViewController::p_msgHandle(const Record& record) {
    if (!record) return;
    m_feed->markRead(*record);
    selectedWithModel(record);
}

// The whole content of the file is taken as the address. This also runs on the blocking queue, so
// the prompts are posted to the main queue rather than shown directly.
std::optional<std::string> MarqueeViewController::readMsgUrl(const std::string& path) {
    Error error;
    const auto bytes = AtomicFile::readAll(path, &error);
    if (!bytes) {
        MainQueue::shared().async(
            [text = error.description] { XQPromptView::showError(QString::fromStdString(text)); });
        return std::nullopt;
    }
    std::string url(bytes->begin(), bytes->end());
    // Only web pages are opened: a body file naming a file or a program's scheme is refused.
    if (!WebNavigationPolicy::isLoadable(url) || url.empty()) {
        MainQueue::shared().async(
            [] { XQPromptView::showError(QString::fromStdString(LocalizedString("无法打开该链接"))); });
        return std::nullopt;
    }
    return url;
}

void MarqueeViewController::selectedWithModel(const Record& record) {
    if (!record) return;
    const std::string title = HeadlineFeed::titleOf(*record);
    const std::string local = HeadlineFeed::localPathOf(*record);
    // With an error code, a failed lookup counts as a missing file and leads to the fetch instead
    // of throwing.
    std::error_code missing;
    if (std::filesystem::exists(local, missing)) {
        if (const auto url = readMsgUrl(local)) showMsgPanel(title, *url);
        return;
    }
    // The background part works on its own copies of the port, record and path and calls only
    // static functions. The controller is touched again only on the main queue, after the check
    // that it still exists.
    DispatchQueue::blocking()->async(
        [port = m_port, record, local, title, alive = std::weak_ptr<bool>(m_alive), this] {
            HeadlineFeed::requestMsg(*port, *record);
            // No result of the request is looked at: if the file is still not there, reading it
            // fails and prompts the user.
            const auto url = readMsgUrl(local);
            if (!url) return;
            MainQueue::shared().async([alive, this, title, url = *url] {
                if (alive.lock()) showMsgPanel(title, url);
            });
        });
}

// A hook that is set takes over entirely, and the embedded window is then never opened.
void MarqueeViewController::showMsgPanel(const std::string& title, const std::string& url) {
    if (m_hooks.showMsgWindow) {
        m_hooks.showMsgWindow(title, url);
        return;
    }
    // One article window at a time: while it is open every further headline loads in it, under the title it
    // was opened with; once closed, the next headline opens a new one.
    if (m_articlePage && m_articlePage->view()->window()->isVisible()) {
        m_articlePage->setRequestURL(url);
        m_articlePage->reloadWithURL(url);
        QWidget* window = m_articlePage->view()->window();
        window->raise();
        window->activateWindow();
        return;
    }
    // The headline's own window: its title strip and share button.
    m_articlePage = MainNewsViewController::showWebViewWithUrl(url, title, articleWindowSize(), false,
                                                               nullptr, kArticleShowType);
}

// A free area of 1280 × 720 gives 983 × 620, as 720 less 100 is below 662. Without a screen the
// size is invalid rather than zero.
QSize MarqueeViewController::articleWindowSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return QSize();
    const QRect visible = screen->availableGeometry();
    return QSize(std::min(visible.width(), kArticleWidth), std::min(visible.height() - 100, kArticleHeight));
}

}  // namespace kq
