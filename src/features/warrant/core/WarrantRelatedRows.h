#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class VQWarrantInfo;
class VQWarrantTableViewModel;

// The row set of the warrant page's list of the warrants or CBBCs on one underlying: the kept codes, the
// rows in display order (a row starts with its code alone and a page of the server fills it), the newest
// model of each code, the kinds kept and the sort with each column's own direction. Main thread.
class WarrantRelatedRows {
public:
    using Model = std::shared_ptr<VQWarrantTableViewModel>;
    // The code's analytics, recomputed; null for a code that is not a known security.
    using AnalyticsOf = std::function<std::shared_ptr<VQWarrantInfo>(const std::string& code)>;

    // Kinds kept (bits of the filter): calls or bulls, puts or bears.
    static constexpr int64_t kCalls = 2;
    static constexpr int64_t kPuts = 4;
    static constexpr int64_t kBoth = kCalls | kPuts;
    static constexpr std::string_view kInitialSortColumn = "zl";
    static constexpr std::string_view kDetailColumn = "detail";

    explicit WarrantRelatedRows(int type);

    int type() const { return m_type; }
    int64_t filter() const { return m_filter; }
    void setFilter(int64_t filter) { m_filter = filter; }
    // Whether analytics of that kind pass the filter; a kind neither call nor put never does.
    bool passes(const VQWarrantInfo* info) const;

    // Appends a row for each code that has analytics and passes the filter; they become the kept codes.
    // False, with no codes kept, for an empty list.
    bool buildRows(const std::vector<std::string>& codes, const AnalyticsOf& analyticsOf);
    // No codes, no rows; filter, sort and selection stay.
    void clean();
    // A page of rows [first, first + count) in the server's order: the rows are replaced by `models`
    // (already filtered) when the list holds the whole range; the map takes every model. False when the
    // range runs past the list.
    bool replacePage(size_t first, size_t count, const std::vector<Model>& models);

    const std::vector<Model>& rows() const { return m_rows; }
    const std::vector<std::string>& relatedStockCodes() const { return m_codes; }
    std::optional<size_t> indexOfStockCode(const std::string& code) const;
    Model modelOfStockCode(const std::string& code) const;

    // A click on a column header: the sort column reverses, another column takes its own remembered
    // direction (descending when never sorted); the details column changes nothing. True when the sort
    // changed.
    bool clickColumn(const std::string& identifier);
    const std::string& sortColumn() const { return m_sortColumn; }
    int32_t sortID() const { return m_sortID; }
    bool isASC() const { return m_isASC; }

    // The title's figures: "(position/count)"; (0, 0) for no codes, (1, n) after a build, (row + 1, n)
    // after a selection.
    int64_t titlePosition() const { return m_titlePosition; }
    int64_t titleCount() const { return m_titleCount; }
    std::string title(const std::string& prefix) const;
    // Selects a row; false, changing nothing, for a row outside the list.
    bool selectRow(int64_t row);
    int64_t selectedRow() const { return m_selectedRow; }

private:
    int m_type;
    int64_t m_filter = kBoth;
    std::vector<std::string> m_codes;
    std::vector<Model> m_rows;
    std::map<std::string, Model, std::less<>> m_map;
    std::string m_sortColumn;
    int32_t m_sortID = 0;
    bool m_isASC = false;
    std::map<std::string, bool, std::less<>> m_directions;
    int64_t m_titlePosition = 0;
    int64_t m_titleCount = 0;
    int64_t m_selectedRow = 0;
};

}  // namespace kq
