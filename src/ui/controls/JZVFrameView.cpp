/*
 * Keeps the title bar as wide as the view and holds back a subclass's layout until finishSetUp()
 * has made its controls.
 */
#include "ui/controls/JZVFrameView.h"

#include "ui/KQWindowFrameView.h"

namespace kq {

JZVFrameView::JZVFrameView(QWidget* parent) : QWidget(parent), m_titleBar(new KQWindowFrameView(this)) {
    m_titleBar->setGeometry(0, 0, width(), kFrameHeight);
}

QString JZVFrameView::title() const {
    return m_titleBar->title();
}

void JZVFrameView::setTitle(const QString& title) {
    m_titleBar->setTitle(title);
}

void JZVFrameView::finishSetUp() {
    addSubViews();
    m_ready = true;
    layoutSubViews();
}

void JZVFrameView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_titleBar->setGeometry(0, 0, width(), kFrameHeight);
    // Resizes before finishSetUp() would lay out controls that do not exist yet.
    if (m_ready) layoutSubViews();
}

}  // namespace kq
