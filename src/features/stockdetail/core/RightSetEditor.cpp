/*
 * Edits the order and visibility of a security's detail cards behind a settings dialog. The
 * constructor takes the user's settings record, picks which saved order applies and builds
 * m_dataArray from it. Showing or hiding a card, moving a row and restoring the defaults then
 * change that record and the rows together, save through store() and announce through post(). The
 * record is shared with the preferences, so a change to it is visible there as well.
 */
#include "features/stockdetail/core/RightSetEditor.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/StockDetailCardList.h"
#include "foundation/AppUserPreference.h"
#include "foundation/RightSeting.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace kq {

namespace {

using Rules = DifferentStockTypeReponse;

}  // namespace

RightSetEditor::RightSetEditor(int32_t stockType, std::shared_ptr<const StockBaseInfor> stock, bool hiddenKline,
                               NotificationCenter* center)
    : m_stockType(stockType),
      m_stock(std::move(stock)),
      m_hiddenKline(hiddenKline),
      m_center(center ? center : &NotificationCenter::defaultCenter()) {
    // Without preferences or a saved record, a fresh one stands in, so m_postSeting is set before
    // rowsOf() dereferences it. Building the rows may already write defaults into the record and
    // save them.
    const auto preference = AppUserPreference::defaultPreference();
    m_postSeting = preference ? preference->individualRightSetting() : nullptr;
    if (!m_postSeting) {
        m_postSeting = RightSeting::create();
    }
    m_dataArray = rowsOf(sourceOf());
}

std::string RightSetEditor::code() const {
    return m_stock ? m_stock->stockCode : std::string();
}

std::string RightSetEditor::securityType() const {
    return m_stock ? m_stock->SecurityType : std::string();
}

// Types of the stock family are told apart by number, everything else by SecurityType: a leading
// "F" is enough for indexGF, while "I" must match exactly. Without a stock both strings are empty,
// so a type outside the family gives no rows.
RightSetEditor::Source RightSetEditor::sourceOf() const {
    if (Rules::isStockOrZhishuWithStockType(m_stockType)) {
        switch (m_stockType) {
        case 2:
        case 4:
        case 8:
        case 12:  // Taiwan is shown with the stock family's cards
            return Source::stock;
        case 5:
            return Source::woLun;
        case 6:
            return Source::niuXiong;
        default:
            return Source::none;
        }
    }
    const std::string type = securityType();
    if (type.starts_with("F")) {
        return Source::indexGF;
    }
    if (type == "I") {
        return Rules::isHSIorHSCEI(code()) ? Source::indexHSI : Source::index;
    }
    return Source::none;
}

std::vector<rightSetSotr> RightSetEditor::rowsFrom(const std::vector<std::string>& order) const {
    return Rules::returenSetModelWithArray(m_postSeting.get(), order, m_hiddenKline, false, false, m_stockType);
}

std::vector<rightSetSotr> RightSetEditor::rowsOf(Source source) {
    if (source == Source::none) {
        return {};
    }
    RightSeting& record = *m_postSeting;
    // Points at the order held in the record, not at a copy: the setters below replace that order,
    // and the last line reads the result through the same pointer.
    const RightSeting::Order* order = nullptr;
    void (RightSeting::*setter)(RightSeting::Order) = nullptr;
    bool fillOnlyWhenMissing = false;
    bool saveAfterFill = false;
    size_t replaceBelow = 0;
    bool alwaysReplace = false;
    switch (source) {
    case Source::stock:
        order = &record.sort(), setter = &RightSeting::setSort, replaceBelow = 4;
        break;
    case Source::woLun:
        order = &record.sort_woLun(), setter = &RightSeting::setSort_woLun;
        fillOnlyWhenMissing = saveAfterFill = true;
        break;
    case Source::niuXiong:
        order = &record.sort_niuXiong(), setter = &RightSeting::setSort_niuXiong;
        fillOnlyWhenMissing = saveAfterFill = true;
        break;
    case Source::index:
        order = &record.sort_index(), setter = &RightSeting::setSort_index, replaceBelow = 4;
        break;
    case Source::indexHSI:
        order = &record.sort_indexHSI(), setter = &RightSeting::setSort_indexHSI, replaceBelow = 5;
        break;
    case Source::indexGF:
        order = &record.sort_indexGF(), setter = &RightSeting::setSort_indexGF;
        saveAfterFill = alwaysReplace = true;
        break;
    case Source::none:
        break;
    }
    const auto defaults = Rules::returnArraywithStockType(m_stockType, code());
    // A missing order is always filled with the defaults. One saved as empty is filled too, except
    // for woLun and niuXiong, where an empty order is kept as it is.
    if (!*order || (!fillOnlyWhenMissing && (*order)->empty())) {
        (record.*setter)(defaults);
        if (saveAfterFill) {
            store();
        }
    }
    // An order shorter than its source's minimum is replaced and saved: a stock order of 3 cards
    // falls below 4 and gives way to the defaults. With replaceBelow at 0 the size test can't
    // hold, and indexGF goes back to the defaults each time its rows are built.
    if (alwaysReplace || (*order)->size() < replaceBelow) {
        (record.*setter)(defaults);
        store();
    }
    return rowsFrom(**order);
}

bool RightSetEditor::cellButionAction(int64_t row, bool hidden) {
    if (row < 0 || row >= static_cast<int64_t>(m_dataArray.size())) {
        return false;
    }
    auto& item = m_dataArray[static_cast<size_t>(row)];
    // The record is changed first; if it refuses the card, the row keeps its state and nothing is
    // posted or saved.
    if (!Rules::setShownFlagOfCard(*m_postSeting, item.idName, !hidden)) {
        return false;
    }
    item.isSelect = !hidden;
    post();
    store();
    return true;
}

void RightSetEditor::exChangeOne(int64_t from, int64_t to) {
    const auto count = static_cast<int64_t>(m_dataArray.size());
    // The target is a gap between rows, not a row, so it may equal count, meaning after the last
    // row.
    if (from < 0 || from >= count || to < 0 || to > count) {
        return;
    }
    // The field to save into follows the stock record's own type, while sourceOf() goes by
    // m_stockType.
    const int32_t type = Rules::stockTypeOfRecord(m_stock.get());
    rightSetSotr moved = m_dataArray[static_cast<size_t>(from)];
    m_dataArray.erase(m_dataArray.begin() + from);
    // Erasing the row shifts later gaps down by one. Moving row 1 to gap 3 in A B C D leaves A C
    // D, inserts at 2 and gives A C B D. A move to gap 1 or 2 would leave the order unchanged, yet
    // still save and post.
    const int64_t at = from < to ? to - 1 : to;
    m_dataArray.insert(m_dataArray.begin() + at, std::move(moved));

    auto order = Rules::returenArraySetModelWithrightSetSotrArray(m_dataArray);
    if (Rules::isStockOrZhishuWithStockType(type)) {
        if (type == 2 || type == 4 || type == 7 || type == 8 || type == 12) {
            // The chart row is left out of the dialog while the page hides the chart; its place in the order
            // is kept at the front, once.
            if (m_dataArray.size() < 5 &&
                std::find(order.begin(), order.end(), Rules::kKLineView) == order.end()) {
                order.insert(order.begin(), std::string(Rules::kKLineView));
            }
            m_postSeting->setSort(std::move(order));
        } else if (type == 5) {
            m_postSeting->setSort_woLun(std::move(order));
        } else if (type == 6) {
            m_postSeting->setSort_niuXiong(std::move(order));
        }
    } else if (Rules::isHSIorHSCEI(code())) {
        m_postSeting->setSort_indexHSI(std::move(order));
    } else if (securityType().starts_with("F")) {
        m_postSeting->setSort_indexGF(std::move(order));
    } else {
        m_postSeting->setSort_index(std::move(order));
    }
    store();
    post();
}

void RightSetEditor::backMoren() {
    const int32_t type = Rules::stockTypeOfRecord(m_stock.get());
    const auto defaults = Rules::returnArraywithStockType(m_stockType, code());
    // The flags are switched on before any rows are built, because rowsFrom() passes this same
    // record along when it makes them.
    for (const auto cardId : {Rules::kKLineView, Rules::kBuySellView, Rules::kTickDataView, Rules::kFoundFlow,
                              Rules::kFounDistribution, Rules::kContributionOfStock, Rules::kRelatedShares,
                              Rules::kRelevantAuthorityCard}) {
        Rules::setShownFlagOfCard(*m_postSeting, cardId, true);
    }
    std::vector<rightSetSotr> rows;
    if (Rules::isStockOrZhishuWithStockType(type)) {
        if (type == 2 || type == 4 || type == 7 || type == 8 || type == 12) {
            m_postSeting->setSort(defaults);
            rows = rowsFrom(defaults);
        } else if (type == 5) {
            m_postSeting->setSort_woLun(defaults);
            rows = rowsFrom(defaults);
        } else if (type == 6) {
            m_postSeting->setSort_niuXiong(defaults);
            rows = rowsFrom(defaults);
        }
    } else if (Rules::isHSIorHSCEI(code())) {
        m_postSeting->setSort_indexHSI(defaults);
        rows = rowsFrom(defaults);
    } else if (securityType().starts_with("F")) {
        m_postSeting->setSort_indexGF(defaults);
        rows = rowsFrom(defaults);
    } else {
        m_postSeting->setSort_index(defaults);
        rows = rowsFrom(defaults);
    }
    store();
    post();
    // The rows are swapped in last, so during the post m_dataArray still holds the previous ones.
    m_dataArray = std::move(rows);
}

void RightSetEditor::store() {
    // Handing the record over makes one created in the constructor the user's own from the first
    // save on. Without preferences nothing is saved, and the changes live only in m_postSeting.
    if (const auto preference = AppUserPreference::defaultPreference()) {
        preference->setIndividualRightSetting(m_postSeting);
        preference->save();
    }
}

void RightSetEditor::post() {
    // The receiver gets a plain pointer; ownership stays with the shared m_postSeting.
    m_center->post(std::string(StockDetailCardList::kNotificationRightSetting), m_postSeting.get());
}

}  // namespace kq
