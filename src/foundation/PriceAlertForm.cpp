#include "foundation/PriceAlertForm.h"

#include "foundation/PriceNoticSeting.h"

#include <cstdio>
#include <cstdlib>

namespace kq {

namespace {

float valueOf(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

}  // namespace

PriceAlertCheck PriceAlertForm::check(const std::string& stockCode, const PriceAlertEntries& entries,
                                      float lastPrice) {
    PriceAlertCheck result;
    bool passed = false;
    if (!entries.upTO.empty()) {
        const float up = valueOf(entries.upTO);
        if (up >= 100 * lastPrice) {
            result.messageKey = "不能太高";
        } else if (!(up > lastPrice)) {
            result.messageKey = "涨到价不能低于现价";
        }
        if (!result.messageKey.empty()) {
            result.clear = PriceAlertCheck::Field::UpTO;
            return result;
        }
        passed = true;
    }
    if (!entries.downTO.empty()) {
        const float down = valueOf(entries.downTO);
        if (down < 0) {
            result.messageKey = "不能太低";
        } else if (!(down > 0 && down < lastPrice)) {
            result.messageKey = "跌到价不能高于现价";
        }
        if (!result.messageKey.empty()) {
            result.clear = PriceAlertCheck::Field::DownTO;
            return result;
        }
        passed = true;
    }
    if (!entries.dayED.empty()) {
        // Any threshold is taken as it stands, negative or 0 included.
        passed = true;
    }
    if (!passed) {
        return result;
    }
    PriceAlertRecord record;
    record.stockCode = stockCode;
    if (!entries.upTO.empty() && entries.upTOOn) {
        record.isupTOfloat = true;
        record.upTOfloat = valueOf(entries.upTO);
    }
    if (!entries.downTO.empty() && entries.downTOOn) {
        record.isdownTOfloat = true;
        record.downTOfloat = valueOf(entries.downTO);
    }
    if (!entries.dayED.empty() && entries.dayEDOn) {
        record.isdayED_TOfloat = true;
        record.dayED_TOfloat = valueOf(entries.dayED);
    }
    record.isOfferAction = entries.offerAction;
    result.record = record;
    return result;
}

std::string PriceAlertForm::entryText(float value) {
    if (value == 0) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%0.3f", static_cast<double>(value));
    return text;
}

std::shared_ptr<PriceNoticSeting> PriceAlertForm::noticeOf(const PriceAlertRecord& record) {
    auto alert = std::make_shared<PriceNoticSeting>();
    alert->stockCode = record.stockCode;
    alert->isupTOfloat = record.isupTOfloat;
    alert->upTOfloat = record.upTOfloat;
    alert->isdownTOfloat = record.isdownTOfloat;
    alert->downTOfloat = record.downTOfloat;
    alert->isdayED_TOfloat = record.isdayED_TOfloat;
    alert->dayED_TOfloat = record.dayED_TOfloat;
    alert->isOfferAction = record.isOfferAction;
    return alert;
}

PriceAlertRecord PriceAlertForm::recordOf(const PriceNoticSeting& alert) {
    PriceAlertRecord record;
    record.stockCode = alert.stockCode;
    record.isupTOfloat = alert.isupTOfloat;
    record.upTOfloat = alert.upTOfloat;
    record.isdownTOfloat = alert.isdownTOfloat;
    record.downTOfloat = alert.downTOfloat;
    record.isdayED_TOfloat = alert.isdayED_TOfloat;
    record.dayED_TOfloat = alert.dayED_TOfloat;
    record.isOfferAction = alert.isOfferAction;
    return record;
}

std::optional<PriceAlertRecord> PriceAlertForm::alertOf(const std::vector<PriceAlertRecord>& alerts,
                                                        const std::string& stockCode) {
    std::optional<PriceAlertRecord> found;
    for (const auto& alert : alerts) {
        if (alert.stockCode == stockCode) {
            found = alert;
        }
    }
    return found;
}

}  // namespace kq
