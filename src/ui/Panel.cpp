#include "ui/Panel.h"

#include "ui/QtOwnership.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace kq {

namespace {

Qt::WindowFlags flagsForStyle(uint64_t style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & Panel::kStyleTitled) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & Panel::kStyleClosable) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (style & Panel::kStyleMiniaturizable) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & Panel::kStyleResizable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

}  // namespace

std::unique_ptr<Panel> Panel::customPanelWithStyle(uint64_t style) {
    auto panel = std::make_unique<Panel>(style);
    panel->hidTitled(true);
    return panel;
}

std::unique_ptr<Panel> Panel::panelWithViewController(std::unique_ptr<QWidget> content, const QRect& frame) {
    auto panel = customPanelWithStyle(kControllerPanelStyle);
    panel->closedButtonOnly(true);
    const QSize contentSize = content ? content->size() : QSize();
    panel->setContentView(std::move(content));
    if (frame.isNull()) {
        if (contentSize.isValid()) {
            panel->resize(contentSize);
        }
    } else {
        panel->setGeometry(frame);
        panel->show();
    }
    return panel;
}

Panel::Panel(uint64_t style) : QDialog(nullptr, flagsForStyle(style)), m_style(style) {
    setModal(false);
    if (!(style & kStyleResizable)) {
        setSizeGripEnabled(false);
    }
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout.release());  // the panel owns its layout
}

void Panel::setContentView(std::unique_ptr<QWidget> content) {
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (content) {
        m_content = adoptByParent(std::move(content), this);
        layout()->addWidget(m_content);
    }
}

void Panel::hidTitled(bool hidden) {
    if (!m_titleHidden) {
        m_title = windowTitle();
    }
    m_titleHidden = hidden;
    m_movableByBackground = hidden;
    applyTitle();
}

void Panel::closedButtonOnly(bool only) {
    Qt::WindowFlags flags = windowFlags();
    const Qt::WindowFlags extra = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if (only) {
        flags &= ~extra;
    } else {
        flags |= (m_style & kStyleMiniaturizable ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags()) |
                 (m_style & kStyleResizable ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags());
    }
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    // Changing the flags re-creates the native window hidden.
    if (wasVisible) {
        show();
    }
}

void Panel::applyTitle() {
    m_applyingTitle = true;
    setWindowTitle(m_titleHidden ? QString() : m_title);
    m_applyingTitle = false;
}

void Panel::changeEvent(QEvent* event) {
    // A title set while hidden is kept for when the title shows again.
    if (event->type() == QEvent::WindowTitleChange && !m_applyingTitle && m_titleHidden) {
        m_title = windowTitle();
        applyTitle();
    }
    QDialog::changeEvent(event);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (m_movableByBackground && event->button() == Qt::LeftButton && windowHandle() &&
        windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void Panel::closeEvent(QCloseEvent* event) {
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Panel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_shouldClose && !m_shouldClose()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kq
