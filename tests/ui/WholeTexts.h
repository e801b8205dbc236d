#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace kq::test {

// The one-line labels and buttons shown under `root` whose text does not show whole: wider than the room
// the widget gives it, or running past its parent's edge. Each is named with its object
// name and text, so that a failure says which caption was cut.
// Whether `text` holds Han characters: in English a text of the terminal's own shows none.
inline bool hasHan(const QString& text) {
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Han) {
            return true;
        }
    }
    return false;
}

inline std::vector<std::string> cutTexts(const QWidget& root) {
    std::vector<std::string> cut;
    const auto name = [](const QWidget& widget, const QString& text) {
        return (widget.objectName() + QStringLiteral(": ") + text).toStdString();
    };
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || !widget->parentWidget()) {
            continue;
        }
        QString text;
        int need = 0;
        int room = widget->width();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text)) {
                continue;
            }
            need = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() +
                   std::max(0, label->indent());
            room = label->contentsRect().width();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
            if (text.isEmpty()) {
                continue;
            }
            need = button->sizeHint().width();
        } else {
            continue;
        }
        // A widget wider than the room left in its parent cuts nothing as long as its text ends inside.
        const bool inside = widget->x() + std::min(need, widget->width()) <= widget->parentWidget()->width();
        if (need > room || !inside) {
            cut.push_back(name(*widget, text));
        }
    }
    return cut;
}

}  // namespace kq::test
