// A broker's trade configuration document as the configuration server serves it: read, stored for the
// organisation, then every broker rule asked about it. The environment is taken from the document itself
// so that the fuzzer reaches past the environment check.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/AppUser.h"
#include "foundation/JQWConfigValue.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/JsonValue.h"
#include "foundation/ServerHost.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/TraderTools.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(TradeConfig) {
    const std::optional<nlohmann::json> document =
        JsonValue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Input that does not parse ends here, before the shared user is touched, so it leaves the
    // previous input's environment and configuration in place.
    if (!document) {
        return 0;
    }
    const auto env = JQWConfigValue::integerOf<int16_t>(
        JQWConfigValue::member(JQWConfigValue::member(*document, "data"), "Env"));
    // Has to come before readFromDic, whose environment check looks at this value: a document with
    // Env 2 is read by a user set to 2.
    AppUser::defaultUser().setTrade_env(env);
    auto config = std::make_shared<JQWTradeConfig>();
    const bool accepted = config->readFromDic(document);
    KQ_FUZZ_CHECK(accepted == (config->result() == 1));
    // Checked for refused documents too; port 0 fails here, though the TradeMode target lets it
    // through.
    for (const auto& server : config->CMS_Servers()) {
        KQ_FUZZ_CHECK(server->port() >= 1 && server->port() <= 65535);
    }
    // Stored whether accepted or not, so the rules below also face a refused document.
    AppUser::defaultUser().setTradeConfigForOrg(config, "FUZ");

    using T = TraderTools;
    // A market the broker does not support must still get a non-empty list of price types.
    for (const int32_t market : {0, 1, 6, 7, 17, 18}) {
        T::isSupportcurrentMarket(market, "FUZ");
        T::isSupportcurrentVEZMarket(market, "FUZ");
        KQ_FUZZ_CHECK(!T::getTraderPriceTypeTitleArr(market, "FUZ").empty());
    }
    for (const char* market : {"HKG", "USA", "MAMK", "SZMK"}) {
        T::canModifyInMarket(market, "FUZ");
    }
    KQ_FUZZ_CHECK(!T::tradePriceTypeForMarket("HKG", "FUZ").empty());
    // The floor holds whatever interval the document gives.
    KQ_FUZZ_CHECK(T::SetRefeshTime("FUZ") >= T::kMinimumRefreshSeconds);
    // The list needs at least one entry, as front() of an empty one is undefined, and the first
    // must be blank.
    KQ_FUZZ_CHECK(T::supportedMarketForOrg("FUZ").front().empty());
    // Answers from here on are dropped; the calls only have to return.
    T::isShowEIPO("FUZ");
    T::isCommonIPOApplyView("FUZ");
    T::isSupportStopLossForOrg("FUZ");
    T::needPasswordInOrder("FUZ");
    T::loginPasswordTipsOfOrg("FUZ");
    T::TowTipsOfOrg("FUZ");
    T::loadBrokerInfoForOrg("FUZ");
    T::defaultFavorStocksForOrg("FUZ");
    T::DeleteHistoryTradeColumns("FUZ");
    KQTradeBrokerDifferenceObj().objForOrg(std::string("FUZ"))->LV2Url();
    return 0;
}
