/*
 * Keeps a list of paired A and H securities: the pairs come from a reference table, and pages of
 * them are then replaced by records from the market data port. readAHStock has to run before
 * startRequest, because the number of rows bounds both the request and the reply. Replies are
 * heard only while subscribed, and only the one matching the latest request is taken. Changes to
 * the rows are announced through m_rowsChanged; a new sort only takes effect with the next
 * request.
 */
#include "features/marketlists/core/AHPremiumList.h"

#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/model/records/RecAH.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/KQCBlock_AHReader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kq {

// The object has to live in a shared_ptr: subscribe and startRequest use weak_from_this, which is
// empty otherwise, and replies would then be dropped.
std::shared_ptr<AHPremiumList> AHPremiumList::create(std::shared_ptr<MarketDataPort> port,
                                                     const KQCBlock_AHReader* reader) {
    return std::make_shared<AHPremiumList>(std::move(port), reader);
}

// A null reader selects the one from KQCBlock_AHReader::reader().
AHPremiumList::AHPremiumList(std::shared_ptr<MarketDataPort> port, const KQCBlock_AHReader* reader)
    : m_port(requirePort(std::move(port), "AHPremiumList")),
      m_reader(reader ? *reader : KQCBlock_AHReader::reader()) {}

AHPremiumList::~AHPremiumList() = default;

// The old rows go first, so missing data leaves an empty list. Absent fields become empty strings,
// and listeners are told in either case.
void AHPremiumList::readAHStock() {
    m_rows.clear();
    const auto data = m_reader.data();
    if (data && data->items) {
        for (const auto& item : *data->items) {
            auto row = std::make_shared<RecAH>();
            row->setCompanyName(item->lang_GB.value_or(std::string()));
            row->setItemCode_A(item->item_A.value_or(std::string()));
            row->setItemCode_H(item->item_B.value_or(std::string()));
            m_rows.push_back(std::move(row));
        }
    }
    if (m_rowsChanged) {
        m_rowsChanged();
    }
}

void AHPremiumList::clean() {
    m_rows.clear();
    if (m_rowsChanged) {
        m_rowsChanged();
    }
}

void AHPremiumList::subscribe() {
    // A second call keeps the existing subscription. The callback holds only a weak pointer, so an
    // update that arrives after this object is gone is ignored.
    if (m_replies) {
        return;
    }
    // A page reply names no security: it is heard under the empty code and taken when it answers.
    m_replies = m_port->subscribe({{std::string()}, {VEZQueryPageSnapShotAHNewResponse::kType}, {}},
                                  [weak = weak_from_this()](const QuoteUpdate& update) {
                                      const auto* reply = update.as<VEZQueryPageSnapShotAHNewResponse>();
                                      if (const auto self = weak.lock(); self && reply) {
                                          self->onReceiveVEZQueryPageSnapShotAHNewResponse(*reply);
                                      }
                                  });
}

void AHPremiumList::unsubscribe() {
    m_replies.reset();
}

void AHPremiumList::startRequest() {
    const auto count = static_cast<int64_t>(m_rows.size());
    const Range visible = m_visible ? m_visible() : Range{-1, 0};
    // Without a visible range the page starts at 0 with kEmptyPageRows rows. The length is then
    // cut to the rows that exist: of 100 rows, a view of 20 from row 95 asks for 5, and one from
    // row 120 asks for none.
    int64_t first = visible.location < 0 ? 0 : visible.location;
    int64_t length = visible.location < 0 || visible.length <= 0 ? kEmptyPageRows : visible.length;
    length = std::min(length, count - std::min(first, count));
    // An empty pair table, or a view past the rows, has no page to ask for.
    if (length <= 0) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotAHNewRequest>();
    request->setPageFirst(static_cast<int16_t>(first));
    request->setPageCount(static_cast<int16_t>(length));
    request->setSortID(m_sortID);
    request->setIsAsc(m_isAsc);
    // Stored before sending, so that even a reply arriving during send finds its request. A newer
    // request replaces it, and the older reply no longer matches.
    m_request = request;
    m_port->send(request, std::string(), weak_from_this());
}

void AHPremiumList::onTimer() {
    // One open market of the two is enough; with both closed the timer sends nothing.
    if (m_port->isMarketOpen(std::string(kHongKongProbe)) ||
        m_port->isMarketOpen(std::string(kShanghaiProbe))) {
        startRequest();
    }
}

void AHPremiumList::onReceiveVEZQueryPageSnapShotAHNewResponse(
    const VEZQueryPageSnapShotAHNewResponse& response) {
    if (!m_request || !m_request->isEqualToHead(response.getHead())) {
        return;
    }
    const int64_t first = response.getHead()->pageFirst;
    const int64_t count = response.getHead()->pageCount;
    const auto& records = response.recAHs();
    // The list may have been cleared or reread since the request, so a page that no longer fits is
    // dropped whole.
    if (first < 0 || count < 0 || first + count > static_cast<int64_t>(m_rows.size())) {
        return;
    }
    // A reply may hold fewer records than its head says. With first 10, count 5 and 3 records,
    // rows 10 to 12 are replaced and 13 and 14 stay.
    const int64_t taken = std::min<int64_t>(count, static_cast<int64_t>(records.size()));
    for (int64_t i = 0; i < taken; ++i) {
        m_rows[static_cast<size_t>(first + i)] = records[static_cast<size_t>(i)];
    }
    if (m_rowsChanged) {
        m_rowsChanged();
    }
}

// The first two columns share ID 0; after that the ID is the column number less 2, so "column5"
// gives 3. Unknown names give nullopt.
std::optional<int64_t> AHPremiumList::sortIDOfColumn(std::string_view identifier) {
    static constexpr std::array<std::pair<std::string_view, int64_t>, 11> kSortIDs = {{
        {"column1", 0},
        {"column2", 0},
        {"column3", 1},
        {"column4", 2},
        {"column5", 3},
        {"column6", 4},
        {"column7", 5},
        {"column8", 6},
        {"column9", 7},
        {"column10", 8},
        {"column11", 9},
    }};
    for (const auto& [column, sortID] : kSortIDs) {
        if (column == identifier) {
            return sortID;
        }
    }
    return std::nullopt;
}

void AHPremiumList::sortWithTableColumnIdentifier(const std::string& identifier, bool ascending) {
    // The direction is taken even when the column is unknown; the sort ID then stays as it was.
    m_isAsc = ascending;
    if (const auto sortID = sortIDOfColumn(identifier)) {
        m_sortID = *sortID;
    }
}

void AHPremiumList::resetSort() {
    m_sortID = kDefaultSortID;
    m_isAsc = true;
}

std::optional<std::string> AHPremiumList::announceRow(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) {
        return std::nullopt;
    }
    const std::string& code = m_rows[static_cast<size_t>(row)]->itemCode_H();
    // A repeat of the last announced code gives nullopt, so selecting the same row twice announces
    // it once. An empty code is exempt from this check and is returned each time.
    if (!code.empty() && m_selectedHKCode == code) {
        return std::nullopt;
    }
    m_selectedHKCode = code;
    return code;
}

}  // namespace kq
