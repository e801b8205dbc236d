/*
 * Shows the chosen trade site as a link and lists the others in a suggestion window built on first
 * use. addItems fills and sizes the list, a click on the link opens it, and a pick comes back
 * through didSelectItem, which retitles the link before calling the target. With no sites to list,
 * a click calls the target directly with m_failureAction set.
 */
#include "features/tradelogin/ui/jqw/JQWServerPickUpView.h"

#include "features/tradelogin/ui/KQlistViewController.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>

namespace kq {
namespace {

constexpr double kMeasureFontSize = 13;
constexpr int kWindowPadding = 20;

}  // namespace

JQWServerPickUpView::JQWServerPickUpView(QWidget* parent) : QWidget(parent) {
    m_link = adoptByParent(
        XQButton::buttonWithTitle(localizedText("站点选择 > "), ThemeColors::colorWithName("g-blue"),
                                  Fonts::boldSystemFontOfSize(12)),
        this);
    m_link->addTarget([this] { changeSiteActionClicked(); });
}

// Defined here because the header only forward-declares KQSuggestionWindow, and unique_ptr needs
// the complete type to delete it.
JQWServerPickUpView::~JQWServerPickUpView() = default;

void JQWServerPickUpView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_link->setGeometry(rect());
}

int JQWServerPickUpView::preferredWidth() const {
    return QFontMetrics(m_link->font()).horizontalAdvance(m_link->text()) + 4;
}

// m_list is null until the first call. The window then takes over the list through release(),
// leaving m_list as a plain observer.
KQSuggestionWindow* JQWServerPickUpView::serverWindow() {
    if (!m_window) {
        m_window = KQSuggestionWindow::window();
        auto list = std::make_unique<KQlistViewController>();
        m_list = list.get();
        m_list->setStyleSheet(
            QStringLiteral("background: %1;").arg(ThemeColors::colorWithName("g-background2").name()));
        m_list->setDidSelectItem([this](const QString&) { didSelectItem(); });
        m_window->setContentView(list.release());
    }
    return m_window.get();
}

void JQWServerPickUpView::addItems(const QStringList& items) {
    m_items = items;
    const QFontMetrics metrics(Fonts::systemFontOfSize(kMeasureFontSize));
    int widest = 0;
    for (const auto& name : items) {
        widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // serverWindow() must come before m_list is used below, since it creates the list. The width
    // is the longest name plus 20, so 120 gives 140; the height grows by one row per site without
    // a cap.
    serverWindow()->setFrameSize(
        QSize(widest + kWindowPadding, KQlistViewController::kRowHeight * static_cast<int>(items.size())));
    m_list->setListDatas(items);
}

// Changes only the link's title, not the list's own selection, which is what selectedIndex()
// reads. An index outside the items is ignored.
void JQWServerPickUpView::selectAtIndex(int64_t index) {
    if (index < 0 || index >= m_items.size()) {
        return;
    }
    m_link->updateTitle(m_items[static_cast<qsizetype>(index)] + QStringLiteral(" > "));
    fitTitle();
}

void JQWServerPickUpView::fitTitle() {
    // The picker is as wide as its link's title and keeps its right edge.
    const int right = geometry().right();
    setGeometry(right + 1 - preferredWidth(), y(), preferredWidth(), height());
}

void JQWServerPickUpView::setTitle(const std::optional<QString>& title) {
    if (title) {
        m_link->updateTitle(*title);
        fitTitle();
    }
}

QString JQWServerPickUpView::title() const {
    return m_link->text();
}

int64_t JQWServerPickUpView::selectedIndex() const {
    // Before the list exists the answer is 0, the same as for the first site.
    return m_list ? m_list->selectIndex() : 0;
}

void JQWServerPickUpView::setEnabled(bool enabled) {
    m_link->setEnabled(enabled);
}

bool JQWServerPickUpView::isEnabled() const {
    return m_link->m_enabled();
}

void JQWServerPickUpView::changeSiteActionClicked() {
    m_failureAction = false;
    if (!m_items.isEmpty()) {
        serverWindow()->showForAttachView(m_link);
        return;
    }
    m_failureAction = true;
    sendAction();
}

void JQWServerPickUpView::didSelectItem() {
    serverWindow()->remove();
    // The title is updated before the target is called, so a target that reads title() sees the
    // new site.
    selectAtIndex(selectedIndex());
    sendAction();
}

void JQWServerPickUpView::sendAction() {
    if (m_action) {
        m_action(this);
    }
}

}  // namespace kq
