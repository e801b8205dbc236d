/*
 * Decides whether an amount field's text may stand by testing it character by character; the
 * validator hook hands its text to the same check, so both give one verdict.
 */
#include "ui/controls/NSOnlyNumberFormatter.h"

namespace kq {

namespace {

// Plain comparisons keep out other scripts' digits, which QChar::isDigit() would let through.
bool isAmountCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

}  // namespace

NSOnlyNumberFormatter::NSOnlyNumberFormatter(QObject* parent) : QValidator(parent) {}

bool NSOnlyNumberFormatter::isPartialStringValid(const QString& partialString,
                                                 std::optional<QString>* newEditingString,
                                                 std::optional<QString>* errorDescription) const {
    if (newEditingString) {
        newEditingString->reset();
    }
    if (errorDescription) {
        errorDescription->reset();
    }
    for (const QChar c : partialString) {
        if (!isAmountCharacter(c)) {
            return false;
        }
    }
    return true;
}

// Intermediate is never answered: "1,,2." is already Acceptable, "12a" is Invalid.
QValidator::State NSOnlyNumberFormatter::validate(QString& input, int&) const {
    return isPartialStringValid(input) ? Acceptable : Invalid;
}

}  // namespace kq
