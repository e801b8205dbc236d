#pragma once

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace kq {

// Typing completion of the login fields, without the field: which item completes a typed text and what the
// field shows, selects and reports after each edit. Completion happens only when the text grew since the
// previous step, so deleting never completes again. Positions and lengths count UTF-16 units.
class LoginCompletion {
public:
    static constexpr qsizetype kNotFound = std::numeric_limits<qsizetype>::max();

    struct Range {
        qsizetype location = kNotFound;
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };

    // What one edit leads to.
    struct Step {
        // The completed item the field now shows; nothing when the text stays as typed.
        std::optional<QString> completion;
        // The completed tail to select, from here to the end of the completion.
        qsizetype selectionStart = 0;
        // What the target is told: the completed item, or "".
        QString sent;
        // The length the next edit is compared with.
        qsizetype oldLength = 0;
    };

    // The first item, in order, that begins with the text as typed or, both upper-cased, with the upper-cased
    // text; nothing for no text or no match.
    static std::optional<QString> findItem(const QStringList& items, const std::optional<QString>& text);
    // Where the typed text lies in the item: upper-cased in both first, else as typed; kNotFound when absent.
    static Range rangeOfString(const QString& item, const QString& typed);
    // The step for the text after an edit, given the length the previous step left.
    static Step step(const QStringList& items, const QString& text, qsizetype oldLength);
};

}  // namespace kq
