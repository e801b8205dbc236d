#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "trade/messages/BaseRes.h"

namespace kq {

// A reply whose rows are records of their own kind (`Row`), kept as `list`: nothing until the first reply
// and again after a lost link; each reply replaces the whole list.
template <class T, class Row>
class TradeListRes : public BaseResOf<T> {
public:
    using List = std::vector<std::shared_ptr<Row>>;

    const std::optional<List>& list() const { return m_list; }
    void setList(std::optional<List> list) { m_list = std::move(list); }
    void clearLists() override { m_list.reset(); }

protected:
    std::optional<List> m_list;
};

}  // namespace kq
