/*
 * Builds the default card settings and moves them to and from a keyed archive. The two sub-records
 * are archived as nested objects, the card flags as booleans and the card orders as string arrays.
 * An order has three states that must survive a round trip: absent, present but empty, and filled.
 * A new card flag needs a default in create() and the same key in both coder methods.
 */
#include "foundation/RightSeting.h"

#include "foundation/Rightdangwei.h"
#include "foundation/noticRemid.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

// The default constructor leaves the sub-records null and every flag false, so each member that
// should start otherwise is set here.
std::shared_ptr<RightSeting> RightSeting::create() {
    auto record = std::make_shared<RightSeting>();
    record->m_noticremid = std::make_shared<noticRemid>();
    record->m_rightdangwei = std::make_shared<Rightdangwei>();
    record->m_min = record->m_dang = record->m_detail = record->m_liuxiang = record->m_fenbu = true;
    record->m_contribution = record->m_relatedShares = record->m_relevantAuthorityCard = true;
    // The list holds addresses so that the loop changes the record's own members. Assigning
    // CardIds{} makes an order present with no entries, which differs from an absent one.
    for (Order* order : {&record->m_sort, &record->m_sort_BMP, &record->m_sort_index, &record->m_sort_indexHSI,
                         &record->m_sort_indexGF, &record->m_sort_niuXiong, &record->m_sort_woLun}) {
        *order = CardIds{};
    }
    return record;
}

namespace {

// Writes no key for an absent order, so it reads back as absent; an empty order is written and
// reads back as empty.
void encodeOrder(KeyedArchiver& coder, const RightSeting::Order& order, std::string_view key) {
    if (order) {
        coder.encodeStringArray(*order, key);
    }
}

}  // namespace

void RightSeting::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeObject(m_noticremid, "noticRemid");
    coder.encodeObject(m_rightdangwei, "rightdangwei");
    coder.encodeBool(m_min, "min");
    coder.encodeBool(m_dang, "dang");
    coder.encodeBool(m_detail, "detail");
    coder.encodeBool(m_liuxiang, "liuxiang");
    coder.encodeBool(m_fenbu, "fenbu");
    coder.encodeBool(m_contribution, "contribution");
    coder.encodeBool(m_relatedShares, "relatedShares");
    coder.encodeBool(m_relevantAuthorityCard, "relevantAuthorityCard");
    encodeOrder(coder, m_sort, "sort");
    encodeOrder(coder, m_sort_BMP, "sort_BMP");
    encodeOrder(coder, m_sort_index, "sort_index");
    encodeOrder(coder, m_sort_indexHSI, "sort_indexHSI");
    encodeOrder(coder, m_sort_indexGF, "sort_indexGF");
    encodeOrder(coder, m_sort_niuXiong, "sort_niuXiong");
    encodeOrder(coder, m_sort_woLun, "sort_woLun");
}

bool RightSeting::initWithCoder(const KeyedUnarchiver& coder) {
    // A sub-record missing from the archive leaves a null pointer here, unlike after create(), so
    // users of a decoded record must check before they dereference.
    m_noticremid = coder.decodeObjectOfClass<noticRemid>("noticRemid");
    m_rightdangwei = coder.decodeObjectOfClass<Rightdangwei>("rightdangwei");
    m_min = coder.decodeBool("min");
    m_dang = coder.decodeBool("dang");
    m_detail = coder.decodeBool("detail");
    m_liuxiang = coder.decodeBool("liuxiang");
    m_fenbu = coder.decodeBool("fenbu");
    m_contribution = coder.decodeBool("contribution");
    m_relatedShares = coder.decodeBool("relatedShares");
    m_relevantAuthorityCard = coder.decodeBool("relevantAuthorityCard");
    m_sort = coder.decodeStringArray("sort");
    m_sort_BMP = coder.decodeStringArray("sort_BMP");
    m_sort_index = coder.decodeStringArray("sort_index");
    m_sort_indexHSI = coder.decodeStringArray("sort_indexHSI");
    m_sort_indexGF = coder.decodeStringArray("sort_indexGF");
    m_sort_niuXiong = coder.decodeStringArray("sort_niuXiong");
    m_sort_woLun = coder.decodeStringArray("sort_woLun");
    return true;
}

}  // namespace kq
