#include "features/account/ui/AccountSheet.h"

#include "ui/Panel.h"
#include "ui/ViewController.h"

namespace kq {

void AccountSheet::begin(QWidget* owner, ViewController* controller) {
    end();
    auto panel = Panel::customPanelWithStyle(kSheetStyle);
    panel->hidTitled(true);
    QWidget* content = controller->view();
    const QSize size = content->size();
    panel->setContentView(std::unique_ptr<QWidget>(content));
    QWidget* window = owner ? owner->window() : nullptr;
    if (window) {
        panel->setParent(window, panel->windowFlags() | Qt::Sheet);
    }
    panel->setWindowModality(Qt::WindowModal);
    panel->resize(size);
    if (window) {
        panel->move(window->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    m_controller = controller;
    m_panel = panel.release();
    m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_panel->show();
}

void AccountSheet::end() {
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    if (m_controller) {
        m_controller->deleteLater();
    }
    m_panel = nullptr;
    m_controller = nullptr;
}

}  // namespace kq
