#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kq {

class SnapShotInternet;

// Every column of the quote tables, one row each, in default order: identifier, title, widths, header
// alignment, the server's sort field, the band behind its cells, the colour of its text and how a row
// becomes its text. The column catalogue, the cell values and the lists' sorting all read it, so that a new
// column is one row here and its title in the string table. Its owner (the installer of the list screens, or
// a test) makes it and hands it to the screens that read it. Main thread.
class MarketColumnRegistry {
public:
    // Header alignments as the tables take them; Default leaves the header cell's own.
    enum class Alignment { Default, Left, Right, Center };
    // The text colour of a cell.
    enum class TextColor {
        kApp,
        // Rise or fall colour by the row's change against its previous close.
        kByChange,
        kFall,
        kRise,
    };
    // The text of a row's cell; nothing where none is known (the name of a code no one named).
    using CellText = std::optional<std::string> (*)(SnapShotInternet& row);

    // The texts name static storage (literals): rows are copied freely.
    struct Column {
        std::string_view identifier;
        // The Chinese title, the key of the localized string table.
        std::string_view titleKey;
        double width = 0;
        // 0: `width` in every language.
        double englishWidth = 0;
        Alignment headerAlignment = Alignment::Right;
        // Nothing: the column does not sort.
        std::optional<int32_t> sortID;
        // The theme key of the band behind the column's cells; nothing for a column without one.
        std::optional<std::string_view> backgroundColorKey;
        TextColor textColor = TextColor::kApp;
        // The cell still shows its value on a row without a last price (values that do not move with it).
        bool showsWithoutLastPrice = false;
        CellText text = nullptr;
    };

    // The standard columns.
    MarketColumnRegistry();

    const std::vector<Column>& columns() const { return m_columns; }
    // The identifiers in default order.
    const std::vector<std::string>& identifiers() const { return m_identifiers; }
    const Column* column(std::string_view identifier) const;
    // The identifiers of the columns with a band behind their cells, in default order.
    const std::vector<std::string>& bandedIdentifiers() const { return m_bandedIdentifiers; }

    // A column after the others, or in place of the one with its identifier.
    void add(Column column);
    // False when no column has the identifier.
    bool remove(std::string_view identifier);

private:
    void indexColumns();

    std::vector<Column> m_columns;
    std::vector<std::string> m_identifiers;
    std::vector<std::string> m_bandedIdentifiers;
    // Looked up for every cell a table paints.
    std::unordered_map<std::string_view, size_t> m_index;
};

}  // namespace kq
