/*
 * Draws a title bar whose icon, title and arrow are placed by hand in relayout. setItems chooses
 * between two title widgets: a button with a menu when there are brokers, a plain label when there
 * are none. A menu pick goes through menuItemAction to setSelectedOrg, which updates title and
 * icon, and then to the owner's action; a selection made from code stops before the action.
 * m_title keeps the whole title, while both widgets show a copy cut to the room at hand, so each
 * change of title or width must pass through relayout.
 */
#include "features/trade/ui/KQChangedWindowFrameView.h"

#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace kq {

namespace {

constexpr int kIconGap = 4;

void showAppIcon(QLabel* icon) {
    const QIcon appIcon = QApplication::windowIcon();
    icon->setPixmap(appIcon.isNull() ? QPixmap() : appIcon.pixmap(KQChangedWindowFrameView::kIconSide));
}

}  // namespace

KQChangedWindowFrameView::KQChangedWindowFrameView(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events come only while a mouse button is held, and the arrow would
    // not react to hovering.
    setMouseTracking(true);
    const QString color = ThemeColors::colorWithName("g-appColor").name();
    m_icon = new QLabel(this);
    // Scales a logo of whatever size to the icon's square.
    m_icon->setScaledContents(true);
    showAppIcon(m_icon);
    m_titleButton = new QToolButton(this);
    m_titleButton->setObjectName(QStringLiteral("quickTradeTitleButton"));
    m_titleButton->setAutoRaise(true);
    m_titleButton->setFont(Fonts::systemFontOfSize(13));
    m_titleButton->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }").arg(color));
    // Set directly rather than through setTitle, whose relayout needs the arrow and the label, and
    // these do not exist yet.
    m_title = localizedText(kDefaultTitle);
    m_titleButton->setText(m_title);
    m_titleButton->hide();
    m_arrow = new QToolButton(this);
    m_arrow->setAutoRaise(true);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_arrow->hide();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    // A name that happens to contain markup is shown as written.
    m_titleLabel->setTextFormat(Qt::PlainText);
    QObject::connect(m_titleButton, &QToolButton::clicked, this, [this] { buttonAction(); });
    QObject::connect(m_arrow, &QToolButton::clicked, this, [this] { buttonAction(); });
}

void KQChangedWindowFrameView::addTarget(std::function<void(KQChangedWindowFrameView&)> action) {
    m_action = std::move(action);
}

// Leaves the selection alone: the index still counts in the former list until the next select
// call, so select again after changing the list.
void KQChangedWindowFrameView::setItems(std::vector<std::string> orgs) {
    m_items = std::move(orgs);
    const bool menu = !m_items.empty();
    m_titleButton->setVisible(menu);
    // Visible right away, until the pointer first leaves the bar.
    m_arrow->setVisible(menu);
    m_titleLabel->setVisible(!menu);
    relayout();
}

void KQChangedWindowFrameView::setTitle(const std::optional<QString>& title) {
    m_title = title.value_or(QString());
    relayout();
}

// An unlisted code is still kept in m_selectedOrg, only with index -1 and the default title. With
// the list {A, B}, B gives index 1 and C gives -1 while selectedOrg() returns C.
void KQChangedWindowFrameView::setSelectedOrg(const std::optional<std::string>& org) {
    m_selectedOrg = org;
    const auto found = org ? std::find(m_items.begin(), m_items.end(), *org) : m_items.end();
    m_selectedIndex = found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    if (m_selectedIndex < 0) {
        setTitle(localizedText(kDefaultTitle));
        showAppIcon(m_icon);
        return;
    }
    setTitle(QString::fromStdString(TraderTools::brokerNameForOrg(*org)));
    TraderToolsIcons::brokerIconForOrg(*org, m_icon);
}

// Unlike setSelectedOrg, it drops an unlisted code, so selectedOrg() is then empty.
void KQChangedWindowFrameView::selectWithOrg(const std::string& org) {
    const bool listed = std::find(m_items.begin(), m_items.end(), org) != m_items.end();
    setSelectedOrg(listed ? std::optional<std::string>(org) : std::nullopt);
}

// An index out of range changes nothing.
void KQChangedWindowFrameView::selectAtIndex(int index) {
    if (index >= 0 && index < static_cast<int>(m_items.size())) {
        selectWithOrg(m_items[static_cast<size_t>(index)]);
    }
}

// Built anew at each call, so the check mark follows the current selection; the caller owns the
// menu.
std::unique_ptr<QMenu> KQChangedWindowFrameView::brokerMenu() {
    if (m_items.empty()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>();
    for (size_t k = 0; k < m_items.size(); ++k) {
        const std::string& org = m_items[k];
        QAction* item = menu->addAction(QString::fromStdString(TraderTools::brokerNameForOrg(org)));
        item->setCheckable(true);
        item->setChecked(m_selectedOrg && *m_selectedOrg == org);
        item->setData(static_cast<int>(k));
        // The logo lands on the item when it has come; the view lives as long as the menu.
        TraderToolsIcons::brokerIconForOrg(org, item, new QLabel(menu.get()));
        // Captures the position, not the code: menuItemAction looks it up at the time of the pick
        // and checks the range, in case the list has become shorter meanwhile.
        QObject::connect(item, &QAction::triggered, this, [this, k] { menuItemAction(static_cast<int>(k)); });
    }
    return menu;
}

void KQChangedWindowFrameView::menuItemAction(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return;
    }
    // Selects before running the action, so that the owner reads the new broker from the view it
    // is handed.
    setSelectedOrg(m_items[static_cast<size_t>(index)]);
    if (m_action) {
        m_action(*this);
    }
}

void KQChangedWindowFrameView::buttonAction() {
    auto menu = brokerMenu();
    if (!menu) {
        return;
    }
    // exec() returns only once the menu has closed, so the local pointer keeps it alive through
    // the pick. It opens under the bar, in line with the icon.
    menu->exec(mapToGlobal(QPoint(m_icon->x(), height())));
}

void KQChangedWindowFrameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName("main-panel-frame"));
}

void KQChangedWindowFrameView::resizeEvent(QResizeEvent*) {
    relayout();
}

// Both sides give up the same room, which keeps the title centred: at a width of 300, 300 - 2 * (2
// * 4 + 16) = 252 remain. A bar too narrow for that gets 0, not a negative width.
void KQChangedWindowFrameView::fitTitle() {
    // The title keeps clear of the logo and the arrow on its two sides: a longer name (an English broker's)
    // ends cut there, whole in the tooltip.
    const int room = std::max(0, width() - 2 * (2 * kIconGap + kIconSide));
    // The whole title goes in first, because the button's margins are measured as its size hint
    // less the width of this text. A hint of 112 for a text of 100 means margins of 12, leaving
    // 240 of 252 for the text.
    m_titleButton->setText(m_title);
    const int buttonMargins =
        m_titleButton->sizeHint().width() - m_titleButton->fontMetrics().horizontalAdvance(m_title);
    const QString button =
        m_titleButton->fontMetrics().elidedText(m_title, Qt::ElideRight, std::max(0, room - buttonMargins));
    const QString label = m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, room);
    m_titleButton->setText(button);
    m_titleLabel->setText(label);
    m_titleButton->setToolTip(button == m_title ? QString() : plainToolTip(m_title));
    m_titleLabel->setToolTip(label == m_title ? QString() : plainToolTip(m_title));
}

void KQChangedWindowFrameView::relayout() {
    // Must come first: the sizes below depend on the cut texts.
    fitTitle();
    m_titleButton->adjustSize();
    m_titleLabel->adjustSize();
    const QSize button = m_titleButton->sizeHint();
    const QSize label = m_titleLabel->sizeHint();
    const QPoint centre = rect().center();
    // At a width of 300 the centre is 149, so a button 100 wide starts at 99, the icon at 99 - 4 -
    // 16 = 79 and the arrow at 199.
    m_titleButton->setGeometry(centre.x() - button.width() / 2, (height() - button.height()) / 2,
                               button.width(), button.height());
    m_titleLabel->setGeometry(centre.x() - label.width() / 2, (height() - label.height()) / 2, label.width(),
                              label.height());
    const int middle = (height() - kIconSide) / 2;
    // Icon and arrow hang on the button even while it is hidden and the label shows instead, so
    // the button has to be laid out in both modes.
    m_icon->setGeometry(m_titleButton->x() - kIconGap - kIconSide, middle, kIconSide, kIconSide);
    m_arrow->setGeometry(m_titleButton->geometry().right() + 1, middle, kIconSide, kIconSide);
}

void KQChangedWindowFrameView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_items.empty()) {
        // The arrow hides at x = 63 and shows from 64 on; without a list it stays hidden wherever
        // the pointer is.
        m_arrow->setVisible(event->position().x() >= kHoverInset);
    }
    QWidget::mouseMoveEvent(event);
}

void KQChangedWindowFrameView::leaveEvent(QEvent* event) {
    m_arrow->hide();
    QWidget::leaveEvent(event);
}

}  // namespace kq
