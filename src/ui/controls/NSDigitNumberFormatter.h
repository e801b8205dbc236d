#pragma once

#include "ui/controls/SystemBeep.h"

#include <QString>
#include <QValidator>

#include <cstdint>
#include <limits>
#include <optional>

namespace kq {

// The filter of phone-number and code fields: decimal digits of any script (general category Nd, full-width
// digits among them), up to maxLength UTF-16 units; the empty text passes. A refusal sounds the beep (the
// desktop's unless set). Attach with QLineEdit::setValidator(). Main thread (the beep).
class NSDigitNumberFormatter : public QValidator {
public:
    static constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

    explicit NSDigitNumberFormatter(QObject* parent = nullptr);

    // The limit is compared as an unsigned number, so a negative one limits nothing.
    int64_t maxLength() const { return m_maxLength; }
    void setMaxLength(int64_t length) { m_maxLength = length; }
    void setBeep(SystemBeep::Player beep) { m_beep = std::move(beep); }

    // Given out-values are cleared: no replacement text and no error text are ever offered.
    bool isPartialStringValid(const QString& partialString,
                              std::optional<QString>* newEditingString = nullptr,
                              std::optional<QString>* errorDescription = nullptr) const;

    State validate(QString& input, int& position) const override;

private:
    int64_t m_maxLength = kNoLimit;
    SystemBeep::Player m_beep = SystemBeep::beep;
};

}  // namespace kq
