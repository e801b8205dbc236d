/*
 * Shows one notice in a modal panel, as a web page where pages can be shown in place and otherwise
 * as plain text. showNoticeViewOfOrg is the way in: it brings forward a panel already open for the
 * same notice, or builds a controller, puts its view into a new panel and blocks in the modal loop
 * until a handler stops it. A ticked box is stored under the current date, and declinedToday reads
 * it back.
 */
#include "features/notices/ui/BrokeNotifiIdView.h"

#include "foundation/DateUtils.h"
#include "foundation/KQAppHaveRead.h"
#include "http/WebNavigationPolicy.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/WebPage.h"
#include "ui/controls/MainNewsViewController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace kq {
namespace {

constexpr int kPanelWidth = 560;
constexpr int kPanelHeight = 420;
constexpr int kButtonStrip = 40;
constexpr const char* kDeclinedValue = "YES";

std::string todayKey() {
    return DateUtils::dateFromFormatter("yyyy-MM-dd");
}

// The panels on screen, by organisation and notice id.
std::map<std::string, QPointer<QWidget>>& panelsShown() {
    // A QPointer turns null when its widget is deleted, so a leftover entry reads as not open
    // instead of dangling.
    static std::map<std::string, QPointer<QWidget>> shown;
    return shown;
}

}  // namespace

std::optional<std::string> BrokeNotifiIdView::noticePageURL(const std::string& host, const std::string& org,
                                                            const std::string& notifiId) {
    if (host.empty() || !WebNavigationPolicy::isLoadable(host)) {
        return std::nullopt;
    }
    // The host is used as given, with no scheme added. The organisation and the id are encoded so
    // that a character such as "&" inside them cannot start another parameter.
    return host + kPagePath + "?device=PC&org=" + HttpClient::urlEncode(org) +
           "&id=" + HttpClient::urlEncode(notifiId) + "&lang=";
}

bool BrokeNotifiIdView::declinedToday(KQAppHaveRead& haveRead) {
    // The date is the key, so a refusal lapses by itself when the day changes.
    return haveRead.objectForKey(todayKey(), std::nullopt) == std::optional<std::string>(kDeclinedValue);
}

// Members initialise in declaration order, whatever the order here. m_url reads m_options and
// m_inPlace reads m_url, so the class must declare them in this sequence.
BrokeNotifiIdView::BrokeNotifiIdView(Options options, KQAppHaveRead& haveRead)
    : m_options(std::move(options)),
      m_haveRead(haveRead),
      m_url(noticePageURL(m_options.host, m_options.org, m_options.notifiId)),
      m_inPlace(m_url && WebPage::showsPagesInPlace()) {}

BrokeNotifiIdView::~BrokeNotifiIdView() = default;

std::unique_ptr<QWidget> BrokeNotifiIdView::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kPanelWidth, kPanelHeight);
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The panel has no title bar of its own: the framed strip carries the title, the page starts under it.
    m_windowFrameView = new KQWindowFrameView(view.get());
    m_windowFrameView->setFixedHeight(kFrameHeight);
    m_windowFrameView->setTitle(QString::fromStdString(LocalizedString("公告")));
    column->setSpacing(0);
    column->addWidget(m_windowFrameView);
    if (m_inPlace) {
        m_webView = std::make_unique<MainNewsViewController>();
        m_webView->setRequestURL(*m_url);
        column->addWidget(m_webView->view(), 1);
    } else {
        // No empty web panel: the text is shown, and the page can open in the browser.
        auto* text = new QLabel(QString::fromStdString(m_options.text), view.get());
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setMargin(12);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        text->setPalette(palette);
        column->addWidget(text, 1);
    }
    auto* strip = new QHBoxLayout();
    strip->setContentsMargins(12, 0, 12, 0);
    m_check = new QCheckBox(QString::fromStdString(LocalizedString("今日不再显示")), view.get());
    // The box is built in every case but offered only for a broker-login notice that has no id of
    // its own; saveHaveRead therefore tests for a hidden box too.
    m_check->setVisible(m_options.fromBrokerLogin && m_options.notifiId.empty());
    strip->addWidget(m_check);
    strip->addStretch(1);
    // Without a usable address there is nothing to open, and the text stands alone with the
    // closing button.
    if (!m_inPlace && m_url) {
        m_open = new QPushButton(QString::fromStdString(LocalizedString("打开")), view.get());
        QObject::connect(m_open, &QPushButton::clicked,
                         [url = *m_url] { WebPage::openInDesktopBrowser(url); });
        strip->addWidget(m_open);
    }
    m_ensure = new QPushButton(QString::fromStdString(LocalizedString("取消")), view.get());
    QObject::connect(m_ensure, &QPushButton::clicked, [this] { cancelButtonClick(); });
    strip->addWidget(m_ensure);
    // A layout cannot take a fixed height itself, so the strip is wrapped in a widget that can.
    auto* stripView = new QWidget(view.get());
    stripView->setFixedHeight(kButtonStrip);
    stripView->setLayout(strip);
    column->addWidget(stripView);
    return view;
}

void BrokeNotifiIdView::saveHaveRead() {
    // isHidden reflects the box's own setting. isVisible would also be false whenever the panel
    // around it is off screen, and the tick would be lost.
    if (m_check && m_check->isChecked() && !m_check->isHidden()) {
        m_haveRead.saveToUserID(std::nullopt, todayKey(), std::string_view(kDeclinedValue));
    }
}

void BrokeNotifiIdView::argeeButtonClick() {
    ModalLoop::stop(kResponseAccept);
    if (view()->window()) view()->window()->close();
}

void BrokeNotifiIdView::cancelButtonClick() {
    saveHaveRead();
    ModalLoop::stop(kResponseClose);
    if (view()->window()) view()->window()->close();
}

// Closing the window counts as pressing 取消: same saving, same response code. Returning true lets
// the close go ahead.
bool BrokeNotifiIdView::windowShouldClose(QWidget*) {
    saveHaveRead();
    ModalLoop::stop(kResponseClose);
    return true;
}

int BrokeNotifiIdView::showNoticeViewOfOrg(const Options& options, KQAppHaveRead& haveRead) {
    // A notice is on screen once: opened again while it shows, the open panel comes forward instead of a
    // copy stacked over it, each copy wanting its own 取消.
    const std::string key = options.org + '\n' + options.notifiId;
    // The line break in the key keeps pairs apart that would otherwise join alike, such as "AB"
    // with "C" and "A" with "BC".
    auto& shown = panelsShown();
    if (const auto open = shown.find(key); open != shown.end() && open->second && open->second->isVisible()) {
        open->second->raise();
        open->second->activateWindow();
        // The repeated call returns at once; the user's answer goes to the first call, still
        // waiting in ModalLoop::run.
        return ModalLoop::kResponseStop;
    }
    // The controller goes before the panel: its web page ends its own view, which the panel's content holds,
    // and would find it deleted after the panel.
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    BrokeNotifiIdView controller(options, haveRead);
    QWidget* content = controller.view();
    panel->resize(content->size());
    panel->setContentView(std::unique_ptr<QWidget>(content));
    panel->setWindowShouldClose(
        [&controller, window = panel.get()] { return controller.windowShouldClose(window); });
    // Entered before the loop starts, because run blocks and a second request arriving meanwhile
    // has to find the panel here.
    shown[key] = panel.get();
    const int code = ModalLoop::run(panel.get());
    shown.erase(key);
    return code;
}

}  // namespace kq
