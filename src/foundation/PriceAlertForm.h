#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class PriceNoticSeting;

// One security's price alert as the editor builds it: a rise-to price, a fall-to price and a day-change
// threshold in percent, each with its flag, and how often it may fire. A threshold not taken keeps its flag
// off and its value 0.
struct PriceAlertRecord {
    static constexpr int32_t kOnceADay = 0;
    static constexpr int32_t kOnlyOnce = 1;

    std::string stockCode;
    bool isupTOfloat = false;
    float upTOfloat = 0;
    bool isdownTOfloat = false;
    float downTOfloat = 0;
    bool isdayED_TOfloat = false;
    float dayED_TOfloat = 0;
    int32_t isOfferAction = kOnceADay;

    bool operator==(const PriceAlertRecord&) const = default;
};

// Where the user's alerts live: the list, and the one-security changes the editor asks for. The service
// stores, watches and synchronises; the editor only builds and hands over. Main thread.
class PriceAlertService {
public:
    virtual ~PriceAlertService() = default;
    // The user's active alerts.
    virtual std::vector<PriceAlertRecord> activeAlerts() const = 0;
    // Replaces the security's alert; false when refused (the user's limit of alerts reached).
    virtual bool addPriceNoticSingle(const PriceAlertRecord& record) = 0;
    // Removes the security's alert if there is one.
    virtual void removePriceNoticSingle(const std::string& stockCode) = 0;
};

// The form's three entries as the user left them when confirming.
struct PriceAlertEntries {
    std::string upTO;
    std::string downTO;
    std::string dayED;
    bool upTOOn = false;
    bool downTOOn = false;
    bool dayEDOn = false;
    int32_t offerAction = PriceAlertRecord::kOnceADay;
};

// What a confirm comes to: a message and the entry to empty, or the record to save, or neither (nothing to
// save yet, the form stays as it is).
struct PriceAlertCheck {
    enum class Field { None, UpTO, DownTO };

    std::string messageKey;  // a localized key; empty when the entries pass
    Field clear = Field::None;
    std::optional<PriceAlertRecord> record;
};

class PriceAlertForm {
public:
    // Checks the entries against the last price: a rise-to price above it and below 100 times it, a fall-to
    // price between 0 and it; any day-change threshold.
    static PriceAlertCheck check(const std::string& stockCode, const PriceAlertEntries& entries,
                                 float lastPrice);
    // The text an entry shows for a stored value: three decimals, nothing for 0.
    static std::string entryText(float value);
    // The engine's record of an editor's alert (its last-notified days 0, so it may fire again today), and
    // back.
    static std::shared_ptr<PriceNoticSeting> noticeOf(const PriceAlertRecord& record);
    static PriceAlertRecord recordOf(const PriceNoticSeting& alert);
    // The last alert of the security in `alerts`.
    static std::optional<PriceAlertRecord> alertOf(const std::vector<PriceAlertRecord>& alerts,
                                                   const std::string& stockCode);
};

}  // namespace kq
