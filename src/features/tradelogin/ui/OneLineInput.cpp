/*
 * Cuts a field's text at its first CR or LF whenever it changes; setText triggers the handler
 * again, which then finds no break and stops.
 */
#include "features/tradelogin/ui/OneLineInput.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace kq {

void keepFirstLineOnly(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (cut >= 0) field->setText(text.left(cut));
    });
}

}  // namespace kq
