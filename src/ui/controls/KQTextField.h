#pragma once

#include "ui/controls/VerticallyCenteredTextFieldCell.h"

#include <QLineEdit>

namespace kq {

// A plain entry field with the editing colours of the vertically centred cell: the inner field of the
// drop-down text fields. Main thread only.
class KQTextField : public QLineEdit {
public:
    explicit KQTextField(QWidget* parent = nullptr);

    VerticallyCenteredTextFieldCell& cell() { return m_cell; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    VerticallyCenteredTextFieldCell m_cell;
};

}  // namespace kq
