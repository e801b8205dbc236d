#pragma once

#include <QColor>

class QLineEdit;
class QPainter;

namespace kq {

// The editing colours of the plain entry fields: the editor keeps the cell's background, the caret is the
// accent blue, and in the black and dark skins a selection is marked by a grey-blue background only (the
// selected text keeps its colour). The field asks for it when it is made and again when it takes focus.
class VerticallyCenteredTextFieldCell {
public:
    static inline const QColor kInsertionPointColor{48, 143, 255};
    static inline const QColor kDarkSkinSelectionColor{136, 146, 158};

    virtual ~VerticallyCenteredTextFieldCell() = default;

    // The fill behind the text; invalid for none.
    QColor backgroundColor;

    // Applies the colours to `editor` in the current skin.
    virtual void setUpFieldEditorAttributes(QLineEdit& editor) const;
    // Draws the caret of a focused editor without a selection in kInsertionPointColor, or `color` when valid.
    static void drawInsertionPoint(QPainter& painter, const QLineEdit& editor, const QRect& cursorRect,
                                   const QColor& color = QColor());
};

}  // namespace kq
