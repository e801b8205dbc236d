#pragma once

#include "ui/Panel.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace kq {

// A dialog shown as a sheet: a panel with a hidden title over the owner's window, which takes no input
// while it is up. The desktop draws no sheet of its own: the owner's window is dimmed under it and the
// panel is outlined, so that its fields never read as part of the form beneath. The sheet and its
// controller go together when it ends.
class AccountSheet {
public:
    static constexpr uint64_t kSheetStyle = 32769;
    // The shade over the owner's window and the sheet's outline.
    static constexpr int kScrimAlpha = 140;
    static constexpr int kOutlineWidth = 1;

    // Takes the controller (a child of `owner`'s controller already, or owned by the sheet).
    void begin(QWidget* owner, ViewController* controller);
    // Hides the sheet; it and its controller are deleted once the event loop is back.
    void end();
    bool isActive() const { return m_panel != nullptr; }
    Panel* panel() const { return m_panel; }
    ViewController* controller() const { return m_controller; }
    // The shade over the owner's window while the sheet is up.
    QWidget* scrim() const { return m_scrim; }

private:
    QPointer<Panel> m_panel;
    QPointer<ViewController> m_controller;
    QPointer<QWidget> m_scrim;
};

}  // namespace kq
