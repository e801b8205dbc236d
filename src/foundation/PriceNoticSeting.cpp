/*
 * Turns price alerts and alert history entries into keyed archive values and back, one key for
 * each field. The writing and the reading side of a record are tied together only by the literal
 * keys: a key changed on one side loses that field, and one changed on both sides no longer finds
 * values saved earlier. Lookup goes by key, so the order of the lines carries no meaning.
 */
#include "foundation/PriceNoticSeting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

void PriceNoticSeting::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(stockCode, "stockCode");
    coder.encodeFloat(upTOfloat, "upTOfloat");
    coder.encodeFloat(downTOfloat, "downTOfloat");
    coder.encodeFloat(dayED_TOfloat, "dayED_TOfloat");
    coder.encodeBool(isupTOfloat, "isupTOfloat");
    coder.encodeBool(isdownTOfloat, "isdownTOfloat");
    coder.encodeBool(isdayED_TOfloat, "isdayED_TOfloat");
    // Written as a number although the name reads like a flag, so the exact value survives;
    // isOnlyOnce() treats 2 the same as 1.
    coder.encodeInt32(isOfferAction, "isOfferAction");
    coder.encodeInt32(lastOfDayNotice_upTO, "lastOfDayNotice_upTO");
    coder.encodeInt32(lastOfDayNotice_downTO, "lastOfDayNotice_downTO");
    coder.encodeInt32(lastOfDayNotice_dayED, "lastOfDayNotice_dayED");
}

// Assigns every field, so nothing of a reused object shows through. Success is reported even when
// keys are missing; a missing stock code becomes an empty text.
bool PriceNoticSeting::initWithCoder(const KeyedUnarchiver& coder) {
    stockCode = coder.decodeString("stockCode").value_or("");
    upTOfloat = coder.decodeFloat("upTOfloat");
    downTOfloat = coder.decodeFloat("downTOfloat");
    dayED_TOfloat = coder.decodeFloat("dayED_TOfloat");
    isupTOfloat = coder.decodeBool("isupTOfloat");
    isdownTOfloat = coder.decodeBool("isdownTOfloat");
    isdayED_TOfloat = coder.decodeBool("isdayED_TOfloat");
    isOfferAction = coder.decodeInt32("isOfferAction");
    lastOfDayNotice_upTO = coder.decodeInt32("lastOfDayNotice_upTO");
    lastOfDayNotice_downTO = coder.decodeInt32("lastOfDayNotice_downTO");
    lastOfDayNotice_dayED = coder.decodeInt32("lastOfDayNotice_dayED");
    return true;
}

void HistoryPriceNotic::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(stockCode, "stockCode");
    coder.encodeString(stockName, "stockName");
    coder.encodeString(historyTime, "historyTime");
    coder.encodeFloat(nominalPrice, "nominalPrice");
    coder.encodeFloat(m_prevclose, "m_prevclose");
    coder.encodeFloat(chgPer, "chgPer");
    coder.encodeString(statusNotice, "statusNotice");
}

// Each of the four texts falls back to empty when its key is absent, so an incomplete entry still
// loads.
bool HistoryPriceNotic::initWithCoder(const KeyedUnarchiver& coder) {
    stockCode = coder.decodeString("stockCode").value_or("");
    stockName = coder.decodeString("stockName").value_or("");
    historyTime = coder.decodeString("historyTime").value_or("");
    nominalPrice = coder.decodeFloat("nominalPrice");
    m_prevclose = coder.decodeFloat("m_prevclose");
    chgPer = coder.decodeFloat("chgPer");
    statusNotice = coder.decodeString("statusNotice").value_or("");
    return true;
}

}  // namespace kq
