#pragma once

#include "ui/controls/MyNSTextFieldDelegate.h"
#include "ui/controls/VerticallyCenteredTextFieldCell.h"

#include <QLineEdit>

#include <memory>

namespace kq {

// What the plain and the password login fields share: the focus delegate, which hears when the field takes
// focus (and may send it away again) and when its editing ends, and the cell's editing colours.
// Main thread only.
class LoginFocusField : public QLineEdit {
public:
    // The delegate is not owned; it must outlive the field or be cleared first.
    void setMyDelegate(MyNSTextFieldDelegate* delegate) { m_myDelegate = delegate; }
    MyNSTextFieldDelegate* myDelegate() const { return m_myDelegate; }

    VerticallyCenteredTextFieldCell& cell() { return *m_cell; }
    // The fill behind the text, as the editor shows it.
    void setCellBackgroundColor(const QColor& color);

    // Takes the keyboard focus; false when the field did not get it or the delegate refused it.
    bool becomeFirstResponder();

protected:
    LoginFocusField(std::unique_ptr<VerticallyCenteredTextFieldCell> cell, QWidget* parent);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void controlTextDidEndEditing();

    std::unique_ptr<VerticallyCenteredTextFieldCell> m_cell;
    MyNSTextFieldDelegate* m_myDelegate = nullptr;
    bool m_refused = false;
    bool m_editing = false;
};

}  // namespace kq
