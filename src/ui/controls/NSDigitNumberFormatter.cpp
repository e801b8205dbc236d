/*
 * Judges the whole text an edit would give and refuses it with a beep unless it is empty or made
 * of decimal digits within the limit.
 */
#include "ui/controls/NSDigitNumberFormatter.h"

#include "ui/controls/SystemBeep.h"

namespace kq {

namespace {

bool allDecimalDigits(const QString& text) {
    // Read by code point, because a digit stored as a surrogate pair is not a digit in either
    // half. Such a digit still counts as two units towards the limit.
    for (const char32_t point : text.toUcs4()) {
        if (QChar::category(point) != QChar::Number_DecimalDigit) {
            return false;
        }
    }
    return true;
}

}  // namespace

NSDigitNumberFormatter::NSDigitNumberFormatter(QObject* parent) : QValidator(parent) {}

bool NSDigitNumberFormatter::isPartialStringValid(const QString& partialString,
                                                  std::optional<QString>* newEditingString,
                                                  std::optional<QString>* errorDescription) const {
    if (newEditingString) {
        newEditingString->reset();
    }
    if (errorDescription) {
        errorDescription->reset();
    }
    const auto length = static_cast<uint64_t>(partialString.size());
    if (length == 0) {
        return true;
    }
    // With a limit of 6, "123456" passes and "1234567" is refused.
    if (m_maxLength == kNoLimit || length <= static_cast<uint64_t>(m_maxLength)) {
        if (allDecimalDigits(partialString)) {
            return true;
        }
    }
    if (m_beep) m_beep();
    return false;
}

QValidator::State NSDigitNumberFormatter::validate(QString& input, int&) const {
    // Never Intermediate: QLineEdit drops an edit judged Invalid and keeps the former text.
    return isPartialStringValid(input) ? Acceptable : Invalid;
}

}  // namespace kq
