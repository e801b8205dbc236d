#pragma once

#include "marketdata/model/HistoryServices.h"

#include <memory>

namespace kq {

class KQRDSDataManager;

// What the history engine asks of the service layer, answered by the data manager and its history bar cache:
// the stored day and minute bars of a security, with a request for what the store lacks sent through the
// manager (its reply is merged into the store and reaches the engine through the quote cache), the sessions
// of a past date, the security type and the listing date of the group file.
class KQHistoryServices : public HistoryServices {
public:
    explicit KQHistoryServices(std::weak_ptr<KQRDSDataManager> manager);

    // The stored bars, oldest first. A request goes out unless they end on the day before the market date;
    // with nothing stored it asks for the whole series and answers nothing. A null sender or an empty code
    // asks for nothing.
    std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& code,
                                                               const void* sender) override;
    std::vector<DayBarDiao> storedItemHisDataDayWithStockCode(const std::string& code) override;
    std::vector<DayBarDiao> requestItemHisDataMinuteWithStockCode(const std::string& code, const void* sender,
                                                                  int32_t periodArg) override;
    std::vector<VQMinutesTime> getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string& code,
                                                                              int32_t date) override;
    std::optional<std::string> securityTypeOfStockCode(const std::string& code) override;
    std::optional<int32_t> listingDateOfStockCode(std::string_view code) override;

private:
    // Whether stored bars ending on `lastDate` still lack days the server has.
    bool lacksDays(const std::string& code, int32_t lastDate) const;

    std::weak_ptr<KQRDSDataManager> m_manager;
};

}  // namespace kq
