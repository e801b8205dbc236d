#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/TradeXmlElement.h"

namespace kq {

// Reading the rows of a list reply into records of any kind: each field from the row attribute it names,
// an absent attribute leaving the field unset.
template <class Record>
class TradeRowList {
public:
    struct Field {
        std::string_view attribute;
        void (Record::*set)(std::optional<std::string>);
    };
    using Rows = std::vector<std::shared_ptr<Record>>;

    static void fill(Record& record, const TradeXmlElement& row, std::span<const Field> fields) {
        for (const Field& field : fields) {
            if (auto value = row.attribute(field.attribute)) {
                (record.*field.set)(std::move(value));
            }
        }
    }

    // A new record per "row" child of the first `listName` child of `root`, in document order; an empty
    // list when there is no such child.
    template <class More>
    requires std::invocable<More, Record&, const TradeXmlElement&>
    static Rows read(const TradeXmlElement& root, std::span<const Field> fields, More more,
                     std::string_view listName = "records") {
        Rows rows;
        const TradeXmlElement* list = root.firstChild(listName);
        if (!list) {
            return rows;
        }
        for (const auto& row : list->children()) {
            if (row.name() != "row") {
                continue;
            }
            auto record = std::make_shared<Record>();
            fill(*record, row, fields);
            more(*record, row);
            rows.push_back(std::move(record));
        }
        return rows;
    }

    static Rows read(const TradeXmlElement& root, std::span<const Field> fields,
                     std::string_view listName = "records") {
        return read(
            root, fields, [](Record&, const TradeXmlElement&) {}, listName);
    }
};

}  // namespace kq
