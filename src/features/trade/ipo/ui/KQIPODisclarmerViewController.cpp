/*
 * Shows a web page that the user must agree to, with a tick box and two buttons, and reports
 * accept or decline. runPanel builds the controller, gives it the address and hands it to a panel,
 * then blocks in the modal loop until a button stops it with a code. The page appears inside the
 * panel where the platform can show it, and otherwise as a link that opens in the desktop browser.
 */
#include "features/trade/ipo/ui/KQIPODisclarmerViewController.h"

#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/WebPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kq {

namespace {

constexpr int kPanelWidth = 560;
constexpr int kPanelHeight = 440;
constexpr int kStripHeight = 40;

}  // namespace

KQIPODisclarmerViewController::KQIPODisclarmerViewController(Kind kind, QWidget* parent) : QWidget(parent) {
    // The kind changes only the wording of the title and the tick box; layout and behaviour are
    // the same for both.
    const bool risk = kind == Kind::RiskWarning;
    resize(kPanelWidth, kPanelHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(localizedText(risk ? "风险提示" : "用户确认书"), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(30);
    layout->addWidget(m_title);
    m_pageArea = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_link = new QLabel(m_pageArea);
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setWordWrap(true);
    // Stays hidden unless setRiskWarningUrl falls back to the link.
    m_link->hide();
    QObject::connect(m_link, &QLabel::linkActivated, this,
                     [](const QString& link) { WebPage::openInDesktopBrowser(link.toStdString()); });
    pageLayout->addWidget(m_link);
    // Only the page area stretches. With the title fixed at 30 and the strip at 40, it gets 370 of
    // the 440 height, less the layout's spacing.
    layout->addWidget(m_pageArea, 1);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(kStripHeight);
    auto* stripLayout = new QHBoxLayout(strip);
    m_check = new QCheckBox(localizedText(risk ? "我同意以上风险提示" : "我同意以上内容"), strip);
    m_accept = new QPushButton(localizedText("接受"), strip);
    m_cancel = new QPushButton(localizedText("取消"), strip);
    // Set by hand to match the unticked box, because toggled fires only on a change.
    m_accept->setEnabled(false);
    stripLayout->addWidget(m_check);
    stripLayout->addStretch(1);
    stripLayout->addWidget(m_cancel);
    stripLayout->addWidget(m_accept);
    layout->addWidget(strip);

    // Passes the box's state straight on, so removing the tick disables the button again.
    QObject::connect(m_check, &QCheckBox::toggled, m_accept, &QPushButton::setEnabled);
    QObject::connect(m_accept, &QPushButton::clicked, this, [] {
        // Stops the loop only if one is running, since the widget can also be created outside
        // runPanel.
        if (ModalLoop::isRunning()) ModalLoop::stop(kAccept);
    });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [] {
        if (ModalLoop::isRunning()) ModalLoop::stop(kDecline);
    });
}

KQIPODisclarmerViewController::~KQIPODisclarmerViewController() = default;

// Accepts only a well-formed http or https address with a host. A file address without a host
// fails, and so does an ftp one, by its scheme.
bool KQIPODisclarmerViewController::isShowableUrl(const std::string& url) {
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == "http" || scheme == "https");
}

void KQIPODisclarmerViewController::setRiskWarningUrl(const std::string& url) {
    // An address that is not showable leaves the page area empty.
    if (url.empty() || !isShowableUrl(url)) return;
    if (WebPage::showsPagesInPlace()) {
        m_page = WebPage::make();
        // Either the page or its view may be missing even where pages are shown in place; the code
        // then goes on to the link below.
        if (QWidget* view = m_page ? m_page->view() : nullptr) {
            view->setParent(m_pageArea);
            m_pageArea->layout()->addWidget(view);
            m_page->loadUrl(url);
            return;
        }
    }
    // The label renders rich text, so the address is escaped first: "&" becomes "&amp;", and a
    // quotation mark cannot end the href early. A single arg call fills both places and does not
    // scan the inserted text again, so a "%20" in the address survives.
    const QString escaped = QString::fromStdString(url).toHtmlEscaped();
    m_link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
    m_link->show();
}

int KQIPODisclarmerViewController::runPanel(Kind kind, const std::string& url) {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    auto content = std::make_unique<KQIPODisclarmerViewController>(kind);
    // Kept because the panel takes over the content further down, while the address and the size
    // are needed before that.
    auto* controller = content.get();
    controller->setRiskWarningUrl(url);
    panel->resize(controller->size());
    panel->setContentView(std::move(content));
    // Blocks until the loop is stopped; the panel lives in this function and is closed only
    // afterwards.
    const int code = ModalLoop::run(panel.get());
    panel->close();
    // Any code other than kAccept counts as a decline, so a loop that ends in some other way never
    // passes for consent.
    return code == kAccept ? kAccept : kDecline;
}

int KQIPODisclarmerViewController::showRiskWarningUrl(const std::string& url) {
    return runPanel(Kind::RiskWarning, url);
}

int KQIPODisclarmerViewController::showUserConfirmationUrl(const std::string& url) {
    return runPanel(Kind::UserConfirmation, url);
}

}  // namespace kq
