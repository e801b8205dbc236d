#pragma once

#include "ui/controls/LoginCompletion.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kq {

class OBCConvertor;

// What typing into a searchable pop-up matches: an item that begins with the typed text (converted to the
// script of the interface language first, or compared upper-cased as typed), else a Chinese item whose
// pinyin initials are the whole typed text. Positions count UTF-16 units. Main thread; the initials map is
// built anywhere with makeJianPinMap() and installed whole.
class PopUpItemMatcher {
public:
    using Range = LoginCompletion::Range;
    static constexpr qsizetype kNotFound = LoginCompletion::kNotFound;

    // Null: the shared converter of the bundle's pair table, on first use.
    explicit PopUpItemMatcher(const OBCConvertor* convertor = nullptr) : m_convertor(convertor) {}

    const QStringList& items() const { return m_items; }
    void setItems(QStringList items) { m_items = std::move(items); }
    const QHash<QString, QString>& jianPinMap() const { return m_jianPinMap; }
    void setJianPinMap(QHash<QString, QString> map) { m_jianPinMap = std::move(map); }

    // Initials → item for every item that starts with a CJK ideograph; a later item with the same initials
    // replaces an earlier one. Pure: safe off the main thread.
    static QHash<QString, QString> makeJianPinMap(const QStringList& items);

    // Traditional characters for the traditional and English interfaces, simplified ones otherwise.
    QString convertedText(const QString& typed) const;
    std::optional<QString> findItem(const std::optional<QString>& typed) const;
    // Where the typed text lies in the item, case ignored first, then exactly.
    Range rangeOfString(const QString& item, const QString& typed) const;
    // An exact match of the whole initials, in either case.
    std::optional<QString> itemNameOfJianPin(const std::optional<QString>& typed) const;
    // Every item that begins with the text, then (for Latin text) every item whose initials begin with it; an
    // item matching both ways comes twice.
    std::optional<QStringList> arrayMatchItem(const std::optional<QString>& typed) const;

private:
    bool beginsWith(const QString& item, const QString& converted, const QString& typed) const;

    const OBCConvertor* m_convertor;
    QStringList m_items;
    QHash<QString, QString> m_jianPinMap;
};

}  // namespace kq
