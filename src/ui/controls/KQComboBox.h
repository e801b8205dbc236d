#pragma once

#include <QColor>
#include <QComboBox>

namespace kq {

// An editable combo box with the themed arrow at its right end; in the black and dark skins its field
// selects text on the grey-blue. Main thread only.
class KQComboBox : public QComboBox {
public:
    static constexpr int kArrowRightInset = 6;
    static inline const QColor kDarkSelectionColor{136, 146, 158};

    explicit KQComboBox(QWidget* parent = nullptr);

    // The field's colours for the skin of the moment; the box calls it when made, screens after a skin change.
    void setUpFieldEditorAttributes();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kq
