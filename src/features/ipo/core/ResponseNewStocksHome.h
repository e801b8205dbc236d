#pragma once

#include "features/ipo/core/ListedstocksModel.h"
#include "http/Response.h"

#include <optional>
#include <vector>

namespace kq {

// The five IPO home lists of a market; a list the reply leaves out is absent.
struct NewStocksHomeData {
    std::optional<std::vector<ListedstocksModel>> applystocks;
    std::optional<std::vector<ListedstocksModel>> listedtodaystocks;
    std::optional<std::vector<ListedstocksModel>> upcomingissuestocks;
    std::optional<std::vector<ListedstocksModel>> listingstocks;
    std::optional<std::vector<ListedstocksModel>> listedstocks;

    static NewStocksHomeData fromJson(const nlohmann::json& object);
};

// The IPO home reply; `data` is absent when the reply has no "data".
class ResponseNewStocksHome : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<NewStocksHomeData>& data() const { return m_data; }

    // A list of the data, empty when the data or the list is absent.
    static const std::vector<ListedstocksModel>& rows(
        const std::optional<std::vector<ListedstocksModel>>& list);

private:
    std::optional<NewStocksHomeData> m_data;
};

}  // namespace kq
