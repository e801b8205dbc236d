/*
 * Copies the code reply's elements into text fields; a missing element becomes empty text, so
 * after a parsed reply these fields are set.
 */
#include "trade/messages/ResVerifycode.h"

namespace kq {

void ResVerifycode::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    setAddress(root.childText("verify_adderss").value_or(""));
    setVerifycode_adderss(root.childText("verifycode_adderss").value_or(""));
    setInterval_time(root.childText("interval_time").value_or(""));
    setSms_serialno(root.childText("sms_serialno").value_or(""));
}

}  // namespace kq
