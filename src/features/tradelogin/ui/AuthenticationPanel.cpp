#include "features/tradelogin/ui/AuthenticationPanel.h"

#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QPalette>
#include <QRect>

namespace kq::AuthenticationPanel {

namespace {

void fill(QWidget& panel, const char* colorName) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(colorName));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

}  // namespace

std::unique_ptr<Panel> titled(QWidget* view, const std::string& title, const char* backgroundColor) {
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    panel->setWindowTitle(localizedText(title));
    if (backgroundColor) fill(*panel, backgroundColor);
    panel->resize(view->size());
    panel->setContentView(std::unique_ptr<QWidget>(view));
    return panel;
}

std::unique_ptr<Panel> form(QWidget* view, QSize size) {
    auto panel = Panel::panelWithViewController(std::unique_ptr<QWidget>(view), QRect());
    panel->resize(size);
    fill(*panel, "g-background1");
    return panel;
}

int run(Panel& panel, QPointer<QWidget>& slot, std::function<bool()> shouldClose) {
    slot = &panel;
    panel.setWindowShouldClose(std::move(shouldClose));
    const int response = ModalLoop::run(&panel);
    panel.setWindowShouldClose(nullptr);
    return response;
}

}  // namespace kq::AuthenticationPanel
