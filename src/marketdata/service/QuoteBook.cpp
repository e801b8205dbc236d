/*
 * Keeps the latest quote state of each code and turns every accepted push into a new snapshot. A
 * push is first recognised by type; then, under the lock, the code's current snapshot is copied,
 * its version raised, the fields changed and the copy stored in its place. Published snapshots are
 * not modified afterwards, so readers can use them without the lock.
 */
#include "marketdata/service/QuoteBook.h"

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/live/ItemReport.h"

#include <algorithm>

namespace kq {

namespace {

using Field = QuoteSnapshot::Field;

// The snapshot field of each value type of the single-field push, in value-type order.
constexpr Field kFloatFields[] = {
    Field::kPrevClose,   Field::kOpen,     Field::kHigh,    Field::kLow,     Field::kLast,
    Field::kFloatVolume, Field::kTurnover, Field::kBestBid, Field::kBestAsk, Field::kFloatTradeCount,
    Field::kVolumeRatio};
// The value type is used as an index, so the list must end exactly at the volume ratio; a length
// that differs stops the build.
static_assert(ItemReport::kValueVolumeRatio + 1 == std::size(kFloatFields));

// Stamps the field with the snapshot's version, so the version must be raised before any field is
// set.
void set(QuoteSnapshot& snapshot, Field field, float value) {
    snapshot.values[field] = value;
    snapshot.fieldVersions[field] = snapshot.version;
}

void setLast(QuoteSnapshot& snapshot, float last) {
    // Must be read before the price is set, since setting it stamps the version. Last prices 10,
    // 12 and 9 give a high of 12 and a low of 9; without this test the initial values would take
    // part.
    const bool first = snapshot.fieldVersions[Field::kLast] == 0;
    set(snapshot, Field::kLast, last);
    snapshot.lastHigh = first ? last : std::max(snapshot.lastHigh, last);
    snapshot.lastLow = first ? last : std::min(snapshot.lastLow, last);
}

}  // namespace

std::shared_ptr<const QuoteSnapshot> QuoteBook::apply(const VEZBaseResponse& push, float prevClose) {
    const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(&push);
    if (!item || !item->itemCode()) {
        return nullptr;
    }
    const auto* single = push.type() == VEZ_TTFRAME_DATA_FLOAT_Response::kType
                             ? dynamic_cast<const VEZ_TTFRAME_DATA_FLOAT_Response*>(&push)
                             : nullptr;
    const auto* shares = push.type() == VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType
                             ? dynamic_cast<const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response*>(&push)
                             : nullptr;
    const auto* last = push.type() == VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType
                           ? dynamic_cast<const VEZ_TTFRAME_DATA_LASTSNAPSHOT*>(&push)
                           : nullptr;
    // Returns before the map is touched, so a push of another kind leaves no empty entry behind.
    if (!single && !shares && !last) {
        return nullptr;
    }
    const std::string& code = *item->itemCode();
    std::lock_guard lock(m_mutex);
    auto& slot = m_snapshots[code];
    auto next = slot ? std::make_shared<QuoteSnapshot>(*slot) : std::make_shared<QuoteSnapshot>();
    next->code = code;
    ++next->version;
    bool pricesMoved = false;
    if (single) {
        const auto type = single->valType();
        // A value type outside the list changes no field, yet the snapshot with its raised version
        // is still stored and returned.
        if (type >= 0 && static_cast<size_t>(type) < std::size(kFloatFields)) {
            const Field field = kFloatFields[type];
            if (field == Field::kLast) {
                setLast(*next, single->val());
            } else {
                set(*next, field, single->val());
            }
            pricesMoved = field == Field::kLast || field == Field::kPrevClose;
        }
    } else if (shares) {
        set(*next, Field::kVolume, shares->share());
        set(*next, Field::kTurnover, shares->turnover());
    } else {
        setLast(*next, last->nominal());
        set(*next, Field::kVolume, last->share());
        set(*next, Field::kTurnover, last->turnover());
        pricesMoved = true;
    }
    if (pricesMoved) {
        // A pushed previous close counts for this push; otherwise the cache's (none: 0), which has applied
        // every pushed one.
        const bool pushedClose = single && single->valType() == ItemReport::kValuePrevClose;
        if (!pushedClose) {
            // Written directly and not through set, so the field's version does not claim a push
            // that never came.
            next->values[Field::kPrevClose] = prevClose;
        }
        const float close = next->values[Field::kPrevClose];
        const float price = next->values[Field::kLast];
        next->change = price - close;
        // A last price of 10.5 on a close of 10 gives a change of 0.5 and 5 percent. With no close
        // the change equals the price, and the percentage stays 0 instead of dividing by zero.
        next->changePercent = close != 0 ? (price - close) / close * 100.0f : 0.0f;
    }
    slot = next;
    return next;
}

std::shared_ptr<const QuoteSnapshot> QuoteBook::applyBook(const std::string& code, const BidAskLadder& book) {
    // Copied before locking to keep the locked part short. Later snapshots share this ladder until
    // the next book arrives.
    auto ladder = std::make_shared<const BidAskLadder>(book);
    std::lock_guard lock(m_mutex);
    auto& slot = m_snapshots[code];
    auto next = slot ? std::make_shared<QuoteSnapshot>(*slot) : std::make_shared<QuoteSnapshot>();
    next->code = code;
    ++next->version;
    next->book = std::move(ladder);
    slot = next;
    return next;
}

std::shared_ptr<const QuoteSnapshot> QuoteBook::snapshotOf(const std::string& code) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_snapshots.find(code);
    return found == m_snapshots.end() ? nullptr : found->second;
}

// Snapshots already handed out live on with their holders; a code's next push starts from a fresh
// one.
void QuoteBook::clear() {
    std::lock_guard lock(m_mutex);
    m_snapshots.clear();
}

}  // namespace kq
