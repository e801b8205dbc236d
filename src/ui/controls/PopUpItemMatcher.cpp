/*
 * Finds pop-up entries for typed text in two ways: by how an entry begins, and by the initials
 * held in a hash beside the list. The list and the hash are installed separately, so code that
 * changes the items must also build and install a new map, or lookups by initials keep answering
 * with the old entries. The beginning is compared with the text both converted to the interface's
 * script and as typed.
 */
#include "ui/controls/PopUpItemMatcher.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "foundation/Tools.h"

namespace kq {

QHash<QString, QString> PopUpItemMatcher::makeJianPinMap(const QStringList& items) {
    QHash<QString, QString> map;
    for (const QString& item : items) {
        const std::string text = item.toStdString();
        if (!Tools::isValidateChinese(text)) {
            continue;
        }
        // An item without initials is left out of the map but can still be found by its beginning.
        if (const auto initials = StringUtils::firstCharactor(text)) {
            map.insert(QString::fromStdString(*initials), item);
        }
    }
    return map;
}

QString PopUpItemMatcher::convertedText(const QString& typed) const {
    const OBCConvertor& convertor = m_convertor ? *m_convertor : OBCConvertor::getInstance();
    const std::string text = typed.toStdString();
    // The language is read on each call, so a change applies from the next lookup.
    const bool traditional = AppSetting::defaultSetting().lang() > AppSetting::kLangSimplifiedChinese;
    return QString::fromStdString(traditional ? convertor.s2t(text) : convertor.t2s(text));
}

bool PopUpItemMatcher::beginsWith(const QString& item, const QString& converted, const QString& typed) const {
    // The converted text must match in exact case; the raw text is compared upper-cased, so "ab"
    // finds "ABC".
    return item.startsWith(converted) || item.toUpper().startsWith(typed.toUpper());
}

// Empty text begins any item, so it yields the first one. If PAYH maps to 平安银行, "payh" falls
// through to the map and finds it.
std::optional<QString> PopUpItemMatcher::findItem(const std::optional<QString>& typed) const {
    if (!typed) {
        return std::nullopt;
    }
    const QString converted = convertedText(*typed);
    for (const QString& item : m_items) {
        if (beginsWith(item, converted, *typed)) {
            return item;
        }
    }
    return itemNameOfJianPin(typed);
}

PopUpItemMatcher::Range PopUpItemMatcher::rangeOfString(const QString& item, const QString& typed) const {
    const QString converted = convertedText(typed);
    qsizetype location = item.toUpper().indexOf(converted.toUpper());
    if (location < 0) {
        location = item.indexOf(converted);
    }
    if (location < 0) {
        return Range{};
    }
    // The length is that of the converted text, since that is what was located.
    return Range{location, converted.size()};
}

std::optional<QString> PopUpItemMatcher::itemNameOfJianPin(const std::optional<QString>& typed) const {
    if (!typed || typed->isEmpty() || m_jianPinMap.isEmpty()) {
        return std::nullopt;
    }
    const auto found = m_jianPinMap.constFind(typed->toUpper());
    if (found == m_jianPinMap.constEnd()) {
        return std::nullopt;
    }
    return found.value();
}

std::optional<QStringList> PopUpItemMatcher::arrayMatchItem(const std::optional<QString>& typed) const {
    if (!typed) {
        return std::nullopt;
    }
    const QString converted = convertedText(*typed);
    QStringList matches;
    for (const QString& item : m_items) {
        if (beginsWith(item, converted, *typed)) {
            matches.append(item);
        }
    }
    if (Tools::isValidateString(typed->toStdString())) {
        const QString upper = typed->toUpper();
        // QHash has no fixed order, so these matches follow in arbitrary order. A prefix is enough
        // here: "pa" finds the key PAYH.
        for (auto it = m_jianPinMap.constBegin(); it != m_jianPinMap.constEnd(); ++it) {
            if (it.key().toUpper().startsWith(upper)) {
                matches.append(it.value());
            }
        }
    }
    return matches;
}

}  // namespace kq
