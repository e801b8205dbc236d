#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// Sorting of the IPO tab's tables by a heading click. The first click on a column sorts descending; a
// second click on it turns the direction; coming back to a column resumes the direction it had when it was
// left. Main thread.
class IpoSorting {
public:
    using Rows = std::vector<std::shared_ptr<TradeStuctData>>;

    // A heading click: the direction in force afterwards (true ascending).
    bool click(const std::string& column);
    const std::string& m_columName() const { return m_column; }
    bool m_isASC() const { return m_ascending; }

    // The rows in the order of `column`'s key for the offers (`applications` false) or the applications;
    // a column without a key leaves the order as it is.
    static void sort(Rows& rows, std::string_view column, bool applications, bool ascending);

private:
    std::string m_column;
    bool m_ascending = false;
    // Per column: the opposite of the direction it showed when the user left it (true until then).
    std::map<std::string, bool> m_editable;
};

}  // namespace kq
