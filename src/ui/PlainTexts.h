#pragma once

#include <QString>

class QMessageBox;

namespace kq {

// Qt shows a tool tip, and a message box's texts, as rich text whenever Qt::mightBeRichText() takes them for
// markup, and its engine lays out an <img> at whatever size the tag names, found or not: a few bytes of a
// server's text can ask for gigabytes. Texts from a server or a file pass through here.

// A text Qt would show plainly anyway, as it is; any other escaped inside markup of our own that keeps its
// spaces and line breaks, so that the tip shows it literally, exactly as a plain tip would. A tip made here
// comes back unchanged: a tip read back from a widget and shown again shows the same.
QString plainToolTip(const QString& text);

// The box's text and informative text shown as they stand; called once both are set.
void showPlainTexts(QMessageBox& box);

}  // namespace kq
