#pragma once

#include <QString>
#include <QValidator>

#include <optional>

namespace kq {

// The filter of amount fields: the text may hold only the ASCII digits, the full stop and the comma, in any
// order and number; the empty text passes. A refusal is silent. Attach with QLineEdit::setValidator(); a
// refused keystroke leaves the previous text. Main thread for the validator; the check itself is pure.
class NSOnlyNumberFormatter : public QValidator {
public:
    explicit NSOnlyNumberFormatter(QObject* parent = nullptr);

    // The text as it would stand after the keystroke. Given out-values are cleared: no replacement text and
    // no error text are ever offered.
    bool isPartialStringValid(const QString& partialString,
                              std::optional<QString>* newEditingString = nullptr,
                              std::optional<QString>* errorDescription = nullptr) const;

    State validate(QString& input, int& position) const override;
};

}  // namespace kq
