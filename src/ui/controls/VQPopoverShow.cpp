#include "ui/controls/VQPopoverShow.h"

#include "ui/ViewHelpers.h"
#include "ui/controls/VQPopoverContentViewController.h"

#include <QEvent>
#include <QTimer>

#include <memory>

namespace kq {

VQPopoverShow& VQPopoverShow::popover() {
    // Kept to the very end: its popover is a window, which must not be torn down after the application.
    static VQPopoverShow* const shared = std::make_unique<VQPopoverShow>().release();
    return *shared;
}

VQPopoverShow::VQPopoverShow() = default;

VQPopoverShow::~VQPopoverShow() {
    if (m_popoverView) {
        m_popoverView->removeEventFilter(this);
    }
}

std::unique_ptr<Popover> VQPopoverShow::m_popover() {
    return std::make_unique<Popover>();
}

void VQPopoverShow::setContent(Popover& popover, const std::optional<QString>& text) {
    // Each hint gets a content of its own.
    if (QWidget* old = popover.contentView()) {
        old->hide();
        old->deleteLater();
    }
    auto content = std::make_unique<VQPopoverContentViewController>();
    // The child window itself is see-through: the content carries the colour.
    ViewHelpers::setBackgroundColor(content.get(), kBackgroundColor);
    content->setStringValue(text);
    const QSize size = content->sizeHint();
    popover.setContentView(content.release());  // the popover keeps its content
    popover.resize(size);
}

std::unique_ptr<Popover> VQPopoverShow::createPopoverWithString(const std::optional<QString>& text) {
    auto popover = m_popover();
    setContent(*popover, text);
    return popover;
}

std::unique_ptr<Popover> VQPopoverShow::showRelativeToRect(const QRect& rect, QWidget* view,
                                                           Popover::Edge edge,
                                                           const std::optional<QString>& text) {
    auto popover = createPopoverWithString(text);
    popover->showRelativeToRect(rect, view, edge);
    return popover;
}

Popover& VQPopoverShow::popoverView() {
    if (!m_popoverView) {
        m_popoverView = m_popover();
        m_popoverView->installEventFilter(this);
    }
    return *m_popoverView;
}

void VQPopoverShow::showRelativeToRect(const QRect& rect, QWidget* view, Popover::Edge edge,
                                       const QString& text) {
    m_stringsArray.push_back(Request{rect, view, edge, text});
    showPopover();
}

void VQPopoverShow::showPopover() {
    Popover& popover = popoverView();
    if (popover.isShown() || m_stringsArray.empty()) {
        return;
    }
    const Request request = m_stringsArray.front();
    m_stringsArray.pop_front();
    setContent(popover, request.string);
    // A control that went away meanwhile takes its hint with it; the next one comes up instead.
    if (!request.view) {
        showPopover();
        return;
    }
    popover.showRelativeToRect(request.rect, request.view, request.edge);
}

void VQPopoverShow::closePopOver() {
    if (m_popoverView && m_popoverView->isShown()) {
        m_popoverView->hide();
    }
}

bool VQPopoverShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_popoverView.get() && event->type() == QEvent::Hide) {
        // After the hide has finished, so that the popover counts as closed.
        QTimer::singleShot(0, this, [this] { popoverDidClose(); });
    }
    return QObject::eventFilter(watched, event);
}

void VQPopoverShow::popoverDidClose() {
    if (!m_stringsArray.empty()) {
        showPopover();
    }
}

}  // namespace kq
