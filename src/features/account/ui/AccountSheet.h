#pragma once

#include "ui/Panel.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace kq {

// A dialog shown as a sheet: a panel with a hidden title over the owner's window, which takes no input
// while it is up. The sheet and its controller go together when it ends.
class AccountSheet {
public:
    static constexpr uint64_t kSheetStyle = 32769;

    // Takes the controller (a child of `owner`'s controller already, or owned by the sheet).
    void begin(QWidget* owner, ViewController* controller);
    // Hides the sheet; it and its controller are deleted once the event loop is back.
    void end();
    bool isActive() const { return m_panel != nullptr; }
    Panel* panel() const { return m_panel; }
    ViewController* controller() const { return m_controller; }

private:
    QPointer<Panel> m_panel;
    QPointer<ViewController> m_controller;
};

}  // namespace kq
