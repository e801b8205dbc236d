#pragma once

#include <QDialog>

class QPushButton;

namespace kq {

// The warning of an order pressed again too soon after the last one. Its one button has no key equivalent:
// the Return that repeated the order must not also dismiss the warning, so the user reads it.
class TradeOrderTicketRepeatAlert : public QDialog {
public:
    explicit TradeOrderTicketRepeatAlert(QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }

    // Runs the warning modally over `parent`.
    static void run(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* m_ok;
};

}  // namespace kq
