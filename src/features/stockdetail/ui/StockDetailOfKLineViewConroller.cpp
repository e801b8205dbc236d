/*
 * Builds one card with a fixed-height bar above an empty chart area, and reports clicks on the
 * bar's two toggles as notifications. loadView makes every control whatever the mode and keeps
 * plain pointers to them, while the widget tree owns them. viewDidLoad then colours the card,
 * connects the toggles and hides the pair of controls the mode does not use. A click goes through
 * leftHideOrShow or rightHideOrShow to the notification centre, so the card itself moves no pane.
 */
#include "features/stockdetail/ui/StockDetailOfKLineViewConroller.h"

#include "marketdata/reference/StockBaseInfor.h"
#include "platform/NotificationCenter.h"
#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/SidePaneNotifications.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kq {

namespace {

void postSidePaneToggle(std::string_view name, const QToolButton* button) {
    // A checkable button flips before it emits clicked, so a click posts the new state: the first
    // sends selected true, the second false. A direct call flips nothing and posts the state as it
    // stands.
    NotificationCenter::defaultCenter().post(std::string(name), button,
                                             nlohmann::json{{"selected", button->isChecked()}});
}

}  // namespace

StockDetailOfKLineViewConroller::StockDetailOfKLineViewConroller(std::shared_ptr<const StockBaseInfor> info,
                                                                 int32_t mode)
    : m_stockBaseInfor(std::move(info)), m_mode(mode) {}

StockDetailOfKLineViewConroller::~StockDetailOfKLineViewConroller() = default;

std::unique_ptr<QWidget> StockDetailOfKLineViewConroller::loadView() {
    auto root = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(root.get());  // owned by the root
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto bar = std::make_unique<QWidget>();
    bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bar.get());  // owned by the bar
    row->setContentsMargins(4, 0, 4, 0);
    auto left = std::make_unique<QToolButton>();
    left->setCheckable(true);
    left->setAutoRaise(true);
    left->setText(QStringLiteral("\u25C0"));
    // The pointer is taken before release() gives the button to the row, whose bar becomes its
    // parent. It must not be deleted here.
    m_hideLeftButton = left.get();
    row->addWidget(left.release());
    auto title = std::make_unique<QLabel>();
    title->setFont(Fonts::systemFontOfSize(12));
    // A null record gives an empty title. The text is set only here.
    title->setText(m_stockBaseInfor ? QString::fromStdString(m_stockBaseInfor->stockName) : QString());
    m_titleTextField = title.get();
    row->addWidget(title.release(), 1);
    auto more = std::make_unique<QPushButton>(QStringLiteral("\u2026"));
    more->setFlat(true);
    m_moreButton = more.get();
    row->addWidget(more.release());
    auto right = std::make_unique<QToolButton>();
    right->setCheckable(true);
    right->setAutoRaise(true);
    right->setText(QStringLiteral("\u25B6"));
    m_hideRightButton = right.get();
    row->addWidget(right.release());
    column->addWidget(bar.release());
    // The chart page's place; the card loads nothing into it.
    auto web = std::make_unique<QWidget>();
    m_webView = web.get();
    // Stretch 1 gives this area all the height the 22-pixel bar leaves.
    column->addWidget(web.release(), 1);
    return root;
}

void StockDetailOfKLineViewConroller::viewDidLoad() {
    QWidget* root = view();
    // Without this a child widget would not paint its Window colour, and the brown would not show.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, kBackground);
    root->setPalette(palette);
    // With this as context, the connection ends when the controller is destroyed, so the lambda
    // cannot outlive it.
    QObject::connect(m_hideLeftButton, &QToolButton::clicked, this, [this] { leftHideOrShow(); });
    QObject::connect(m_hideRightButton, &QToolButton::clicked, this, [this] { rightHideOrShow(); });
    // Only 1 shows the title; 0 or 2, say, gives the toggles. Hidden controls still exist, so
    // their accessors stay usable.
    if (m_mode == kModeTitle) {
        m_hideLeftButton->hide();
        m_hideRightButton->hide();
        m_titleTextField->setAutoFillBackground(true);
        QPalette title = m_titleTextField->palette();
        title.setColor(QPalette::WindowText, ThemeColors::colorWithName("stocks-stocksTextField-TXT"));
        title.setColor(QPalette::Window, ThemeColors::colorWithName("g-background3"));
        m_titleTextField->setPalette(title);
    } else {
        m_titleTextField->hide();
        m_moreButton->hide();
    }
}

void StockDetailOfKLineViewConroller::leftHideOrShow() {
    postSidePaneToggle(kNotificationLeftHideOrShow, hideLeftButton());
}

void StockDetailOfKLineViewConroller::rightHideOrShow() {
    postSidePaneToggle(kNotificationRightHideOrShow, hideRightButton());
}

QToolButton* StockDetailOfKLineViewConroller::hideLeftButton() {
    // The member is null until loadView has run, so view() comes first here and in the accessors
    // below.
    view();
    return m_hideLeftButton;
}

QToolButton* StockDetailOfKLineViewConroller::hideRightButton() {
    view();
    return m_hideRightButton;
}

QLabel* StockDetailOfKLineViewConroller::titleTextField() {
    view();
    return m_titleTextField;
}

QPushButton* StockDetailOfKLineViewConroller::moreButton() {
    view();
    return m_moreButton;
}

QWidget* StockDetailOfKLineViewConroller::webView() {
    view();
    return m_webView;
}

}  // namespace kq
