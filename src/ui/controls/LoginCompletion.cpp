#include "ui/controls/LoginCompletion.h"

#include <algorithm>

namespace kq {

std::optional<QString> LoginCompletion::findItem(const QStringList& items,
                                                 const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString upper = text->toUpper();
    for (const QString& item : items) {
        if (item.startsWith(*text) || item.toUpper().startsWith(upper)) {
            return item;
        }
    }
    return std::nullopt;
}

LoginCompletion::Range LoginCompletion::rangeOfString(const QString& item, const QString& typed) {
    const QString upperTyped = typed.toUpper();
    if (const qsizetype at = item.toUpper().indexOf(upperTyped); at >= 0) {
        return Range{at, upperTyped.size()};
    }
    if (const qsizetype at = item.indexOf(typed); at >= 0) {
        return Range{at, typed.size()};
    }
    return Range{};
}

LoginCompletion::Step LoginCompletion::step(const QStringList& items, const QString& text,
                                            qsizetype oldLength) {
    Step result;
    result.oldLength = text.size();
    if (text.isEmpty() || text.size() <= oldLength) {
        return result;
    }
    const auto item = findItem(items, text);
    if (!item) {
        return result;
    }
    const Range range = rangeOfString(*item, text);
    // An item found by its prefix always holds the text; the guard keeps a case mapping that changes lengths
    // from selecting past the item.
    const qsizetype end = range.location == kNotFound ? item->size() : range.location + range.length;
    result.completion = item;
    result.sent = *item;
    result.oldLength = end;
    result.selectionStart = std::min(end, item->size());
    return result;
}

}  // namespace kq
