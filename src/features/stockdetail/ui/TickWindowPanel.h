#pragma once

#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

// Runs a tick window modally in its titled panel: the controller's view fills the panel, the title goes on the
// panel and the window frame, the security is loaded, and the controller is told when the panel finishes.
// `beforeRun` (optional) runs once the panel is shown, before the modal loop.
template <typename Controller>
void runTickWindowModally(Controller& controller, const std::string& code, const QString& title,
                          const std::function<void()>& beforeRun = nullptr) {
    auto panel = Panel::customPanelWithStyle(Controller::kPanelStyle);
    panel->setWindowTitle(title);
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());  // owned by the content
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller.view());
    panel->setContentView(std::move(content));
    panel->resize(Controller::kWindowWidth, Controller::kWindowHeight);
    controller.windowFrameView()->setTitle(title);
    controller.onItemChangeWithStockCode(code);
    Controller* window = &controller;
    Panel* shown = panel.get();
    QObject::connect(shown, &QDialog::finished, window, [window, shown] { window->windowShouldClose(shown); });
    panel->show();
    if (beforeRun) {
        beforeRun();
    }
    ModalLoop::run(shown);
    panel->hide();
}

}  // namespace kq
