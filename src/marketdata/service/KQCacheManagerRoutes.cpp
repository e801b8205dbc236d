// The quote cache's routing of parsed replies and pushes to the model.

#include "marketdata/service/KQCacheManager.h"

#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/CStockHandlers.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/reference/KQFreeTextTranslator.h"
#include "marketdata/reference/ReferenceTables.h"

#include <charconv>
#include <string_view>

namespace kq {
namespace {

// Reply and push types the cache applies.
constexpr int16_t kTypeItemHistory = VEZItemHistoryDataResponse::kDayBarsType;
// These constants serve as case labels in onReceiveResponse, so their values must stay distinct
// from each other and from the labels taken directly from message classes; a duplicate does not
// compile.
constexpr int16_t kTypeMinuteBars = VEZItemHisDataMinuteResponse::kReplyType;
constexpr int16_t kTypeDayBars = VEZItemHisDataDayResponse::kReplyType;
constexpr int16_t kTypeFreeText = RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kType;
constexpr int16_t kTypeExtData = RDSEXTDATA_IN_TELETEXTResponse::kType;
constexpr int16_t kTypeItemProps = VEZ_ITEM_PROPS_Request::kResponseType;
constexpr int16_t kTypeTicksReply = VEZItemTodayTradeTicksExtResponse::kReplyType;
constexpr int16_t kTypeFullQuote = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType;
// Shares its message class with kTypeTicksReply. Only the type number tells a pushed tick from a
// requested list, and the two take different routes.
constexpr int16_t kTypeTickPush = VEZItemTodayTradeTicksExtResponse::kSerialPushType;
constexpr int16_t kTypeNightTrade = RDSTTFRAME_DATA_NIGHTTRADEResponse::kType;
constexpr int16_t kTypeMoneyFlowHistory = RDSMONEYFLOW_ITEM_HISTORYResponse::kType;
constexpr int16_t kTypeIndexData = RESPONSEIndexDataExt::kIndexDataType;
constexpr int16_t kTypeIndexDataMore = RESPONSEIndexDataExt::kIndexDataPushType;
constexpr int16_t kTypeIndexElements = RESPONSEIndexDataExt::kElementDataType;
constexpr int16_t kTypeIndexElementsMore = RESPONSEIndexDataExt::kElementDataPushType;
constexpr int16_t kTypeComboSnapshot = VEZ_ComboSeries_QueryItemSnapshot_Response::kType;
constexpr int16_t kTypeComboPush = VEZ_VAZFrame_PushItemData::kType;

// Matched exactly, capitals and colon included; a text that words it otherwise yields no offer
// price.
constexpr std::string_view kOfferPriceMark = "OFFER PRICE:";
constexpr std::string_view kCurrencyMark = "HK$";

// The text of a code or text field: empty when the field was not readable.
const std::string& codeText(const std::optional<std::string>& code) {
    // A static string, so that the returned reference outlives the call. In the other case the
    // reference points into the optional passed in, so it is good only as long as that optional
    // lives.
    static const std::string none;
    return code ? *code : none;
}

// Applies a dated quote frame of one class with its handler.
template <class Message>
void apply(CStock& stock, const std::shared_ptr<VEZBaseResponse>& response,
           bool (*handler)(CStock&, const Message*)) {
    // A frame whose class does not fit its type is ignored. The handler's bool result is not used,
    // so callers do not learn whether anything changed.
    if (const auto message = std::dynamic_pointer_cast<Message>(response)) {
        handler(stock, message.get());
    }
}

// The message of a route, or null when the parser gave another class for the type.
template <class Message>
const Message* as(const std::shared_ptr<VEZBaseResponse>& response) {
    // The pointer owns nothing: it is valid only while the caller holds the response. Routes that
    // store the message use dynamic_pointer_cast instead.
    return dynamic_cast<const Message*>(response.get());
}

// The offer price of a free text: the amount after the first "HK$" up to the next space, when the text names
// an offer price at all; none without a space after the amount or for an amount that reads as 0.
std::optional<float> offerPriceOfText(std::string_view text) {
    // The mark only decides whether the text is about an offer price at all; its position is not
    // used afterwards.
    if (text.find(kOfferPriceMark) == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t currency = text.find(kCurrencyMark);
    if (currency == std::string_view::npos) {
        return std::nullopt;
    }
    // For "OFFER PRICE: HK$1.25 PER SHARE" the rest is "1.25 PER SHARE", the space is found at
    // index 4, and the amount becomes "1.25".
    const std::string_view rest = text.substr(currency + kCurrencyMark.size());
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    // A space directly after the currency mark leaves an empty amount, which from_chars rejects
    // below, so "HK$ 1.25" gives no price.
    const std::string_view amount = rest.substr(0, space);
    float value = 0;
    // from_chars takes the range as it is, so the view needs no terminating zero, and it reads a
    // decimal point whatever the locale.
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // Trailing characters are tolerated, since the end is compared only with the start: "1.25,"
    // still reads as 1.25. Zero is treated as no price, so that the caller leaves the stored one
    // alone.
    if (error != std::errc() || end == amount.data() || value == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Used for frames that carry a code but are applied without a day check. A wrong class, an
// unreadable code or an unknown security each end the call before the handler runs, so handlers
// can rely on both arguments.
template <class Message>
void KQCacheManager::applyUndated(const std::shared_ptr<VEZBaseResponse>& response,
                                  void (*handler)(CStock&, const Message*)) {
    if (const auto message = std::dynamic_pointer_cast<Message>(response)) {
        // An unreadable code becomes an empty string, which stockOfStockCode answers with null, so
        // it needs no separate branch.
        if (const auto stock = stockOfStockCode(message->ItemCode().value_or(std::string()))) {
            handler(*stock, message.get());
        }
    }
}

// Routing takes two steps: the type number picks the case, then a cast confirms the class. Both
// are needed because the casts below are the only check that the parser built the expected class;
// on a mismatch the message is dropped. Some classes serve several types, so the class alone could
// not choose the route.
void KQCacheManager::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    if (!response) {
        return;
    }
    switch (response->type()) {
    case kTypeItemHistory:
        return;  // merged into the day-bar file by the downloader; the model keeps
                 // nothing of it
    case kTypeMinuteBars:
        if (const auto* message = as<VEZItemHisDataMinuteResponse>(response)) {
            onReceiveVEZItemHisDataMinuteResponse(*message);
        }
        return;
    case kTypeDayBars:
        if (const auto* message = as<VEZItemHisDataDayResponse>(response)) {
            onReceiveVEZItemHisDataDayResponse(*message);
        }
        return;
    case kTypeFreeText:
        if (const auto* message = as<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>(response)) {
            onRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse(*message);
        }
        return;
    case kTypeExtData:
        if (const auto* message = as<RDSEXTDATA_IN_TELETEXTResponse>(response)) {
            onReceiveRDSEXTDATA_IN_TELETEXTResponse(*message);
        }
        return;
    case kTypeItemProps:
        if (const auto* message = as<VEZ_ITEM_PROPS_Response>(response)) {
            onReceiveVEZ_ITEM_PROPS_Response(*message);
        }
        return;
    // A requested tick list passes the day check and goes to updateTickData. The push below has
    // the same class but is appended as a single tick without that check, so swapping the two
    // routes would change what the stock keeps.
    case kTypeTicksReply:
        if (const auto* message = as<VEZItemTodayTradeTicksExtResponse>(response)) {
            onReceiveVEZItemTodayTradeTicksExtResponse(*message);
        }
        return;
    case kTypeTickPush:
        if (const auto* message = as<VEZItemTodayTradeTicksExtResponse>(response)) {
            appendTickDataWithResponse(*message);
        }
        return;
    case kTypeFullQuote:
        if (const auto* message = as<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response)) {
            onReceiveRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(*message);
        }
        return;
    case kTypeNightTrade:
        // Cast to a shared pointer because the stock is given the response itself and may outlast
        // this call. A failed cast gives null, which the callee tests.
        onReceiveTTFRAME_DATA_NIGHTTRADE(
            std::dynamic_pointer_cast<RDSTTFRAME_DATA_NIGHTTRADEResponse>(response));
        return;
    case kTypeMoneyFlowHistory:
        // The shared pointer is passed on for the stock to hold. The null test has to come first
        // here, because the code is read from the message before the setter is called.
        if (const auto message = std::dynamic_pointer_cast<RDSMONEYFLOW_ITEM_HISTORYResponse>(response)) {
            setItemHistoryMoneyflow(message, codeText(message->itemCode()));
        }
        return;
    case kTypeIndexData:
    case kTypeIndexDataMore:
    case kTypeIndexElements:
    case kTypeIndexElementsMore:
        // Four types share one class and one handler. The flag passed on is true for the two
        // element types and false for the two index data types, so it is the only trace of the
        // type that the handler's caller hands over.
        if (const auto* message = as<RESPONSEIndexDataExt>(response)) {
            const int16_t type = response->type();
            setReportDataWithResponseIndexDataEx(
                *message, type == kTypeIndexElements || type == kTypeIndexElementsMore);
        }
        return;
    // Four page types arrive in one class and are treated alike: the handler works on the rows and
    // is not told which type it was.
    case VEZQueryPageSnapShotResponse::kTypePlain:
    case VEZQueryPageSnapShotResponse::kTypeFinance:
    case VEZQueryPageSnapShotResponse::kTypeFinanceTicks:
    case VEZQueryPageSnapShotResponse::kTypeShareInMarket:
        if (const auto* message = as<VEZQueryPageSnapShotResponse>(response)) {
            onReceiveVEZQueryPageSnapShotResponse(*message);
        }
        return;
    case kTypeComboSnapshot:
        if (const auto* message = as<VEZ_ComboSeries_QueryItemSnapshot_Response>(response)) {
            onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(*message);
        }
        return;
    case kTypeComboPush:
        if (const auto* message = as<VEZ_VAZFrame_PushItemData>(response)) {
            onReceiveComboSeries_PushItemData(*message);
        }
        return;
    // Status and session marks: undated, so no day check.
    case RDSTTFRAME_DATA_ZQXXResponse::kType:
        applyUndated<RDSTTFRAME_DATA_ZQXXResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_ZQXX);
        return;
    case RDSTTFRAME_DATA_CASResponse::kType:
        applyUndated<RDSTTFRAME_DATA_CASResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_CAS);
        return;
    case RDSTTFRAME_DATA_VCMResponse::kType:
        applyUndated<RDSTTFRAME_DATA_VCMResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_VCM);
        return;
    case RDSTTFRAME_DATA_POSResponse::kType:
        applyUndated<RDSTTFRAME_DATA_POSResponse>(response, CStockHandlers::onReceiveTTFRAME_DATA_POS);
        return;
    default:
        // Types without a case of their own end up here, unknown ones included. applyDatedQuote
        // filters again by class and type, so a type that nobody handles is dropped there without
        // effect.
        applyDatedQuote(response);
        return;
    }
}

// The checks run in a fixed order: class, type, security, day, and only then the handler. Nothing
// is written to the security's quote by a handler until the day check has let the frame through.
void KQCacheManager::applyDatedQuote(const std::shared_ptr<VEZBaseResponse>& response) {
    // The dated quote frames: each updates one security under that security's own lock, so that screens
    // reading the security on the main thread meanwhile see it whole.
    const auto item = std::dynamic_pointer_cast<VEZ_TTFRAME_DATA_ItemResponse>(response);
    // The common base class supplies the code, time and date, so the look-up and the day check are
    // written once for the different frame classes.
    if (!item) {
        return;
    }
    const int16_t type = response->type();
    // This list must match the cases of the switch below. A type added only to the switch would
    // never reach it; a type added only here would go through the day check and then update
    // nothing. Filtering first also keeps unlisted item frames from reaching the day check with
    // their dates.
    const bool dated =
        type == VEZ_TTFRAME_DATA_FLOAT_Response::kType || type == VEZ_TTFRAME_DATA_DOUBLE_Response::kType ||
        type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices ||
        type == VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType ||
        type == VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType ||
        type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities ||
        type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers ||
        type == RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType ||
        type == VEZ_TTFRAME_DATA_INT_Response::kType || type == RDSTTFRAME_DATA_BID_ASK_10Response::kType;
    if (!dated) {
        return;
    }
    const auto stock = stockOfStockCode(item->itemCode().value_or(std::string()));
    // The null test comes first, so the day check is only called with a real stock. When the check
    // answers true the frame is given up and no handler sees it.
    if (!stock || checkOtherDayWithTime(item->time(), item->date(), stock.get())) {
        return;
    }
    switch (type) {
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
        apply<VEZ_TTFRAME_DATA_FLOAT_Response>(*stock, response,
                                               CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response);
        break;
    case VEZ_TTFRAME_DATA_DOUBLE_Response::kType:
        apply<VEZ_TTFRAME_DATA_DOUBLE_Response>(*stock, response,
                                                CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response);
        break;
    // Prices, quantities and brokers come as three types of one class. onReceiveL1 gets only the
    // message, so telling them apart is left to it.
    case RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices:
    case RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities:
    case RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers:
        apply<RDSTTFRAME_DATA_BID_ASK_1Response>(*stock, response, CStockHandlers::onReceiveL1);
        break;
    case VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType:
        apply<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(*stock, response,
                                                        CStockHandlers::onReceiveShare_TurnoverData);
        break;
    case VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType:
        apply<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(*stock, response,
                                             CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT);
        break;
    case RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType:
        apply<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(*stock, response, CStockHandlers::onReceiveL5);
        break;
    case VEZ_TTFRAME_DATA_INT_Response::kType:
        apply<VEZ_TTFRAME_DATA_INT_Response>(*stock, response,
                                             CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response);
        break;
    case RDSTTFRAME_DATA_BID_ASK_10Response::kType:
        apply<RDSTTFRAME_DATA_BID_ASK_10Response>(*stock, response, CStockHandlers::onReceiveL10);
        break;
    // Not reached as long as the list above and these cases name the same ten types.
    default:
        break;
    }
}

// The look-up serves only as a gate: the stock found is not passed on, and the engine works from
// the response. Bars for a code the model lacks stop here.
void KQCacheManager::onReceiveVEZItemHisDataDayResponse(const VEZItemHisDataDayResponse& response) {
    if (!stockOfStockCode(codeText(response.itemCode()))) {
        return;
    }
    // The engine keeps the bars only when they are the current chart's security.
    if (const auto engine = CHistoryFile::shared()) {
        engine->onReceiveVEZItemHisDataDayResponse(response);
    }
}

void KQCacheManager::onReceiveVEZItemHisDataMinuteResponse(const VEZItemHisDataMinuteResponse& response) {
    if (!stockOfStockCode(codeText(response.itemCode()))) {
        return;
    }
    // With no engine installed the minute bars are dropped; nothing here keeps them for one
    // installed later.
    if (const auto engine = CHistoryFile::shared()) {
        engine->onReceiveVEZItemHisDataMinuteResponse(response);
    }
}

void KQCacheManager::onRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse(
    const RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse& response) {
    const auto stock = stockOfStockCode(codeText(response.itemCode()));
    if (!stock) {
        return;
    }
    // An unreadable message counts as an empty text and still continues, so the stored free text
    // is rewritten in that case too.
    const std::string& text = codeText(response.message());
    // Used below without a null test, so this relies on a stock in the model having a report.
    const auto report = stock->reportData();
    const auto tables = referenceTables();
    // When the translator has no answer an empty text is stored, which replaces the previous one
    // instead of leaving it on display.
    report->setFreeText(tables->freeTextTranslator->translateWithStringValue(text).value_or(std::string()));
    // The price is read from the original text and not from the translation, because the marks
    // searched for are those of the incoming wording. Without a price in the text the report keeps
    // its earlier offer price.
    if (const auto price = offerPriceOfText(text)) {
        report->setOfferPrice(*price);
    }
}

// Applied without a day check, unlike the full quote and the tick list, which also come with a
// time and a date.
void KQCacheManager::onReceiveRDSEXTDATA_IN_TELETEXTResponse(const RDSEXTDATA_IN_TELETEXTResponse& response) {
    if (const auto stock = stockOfStockCode(codeText(response.itemCode()))) {
        CStockHandlers::onReceiveRDSEXTDATA_IN_TELETEXTResponse(*stock, &response);
    }
}

void KQCacheManager::onReceiveVEZ_ITEM_PROPS_Response(const VEZ_ITEM_PROPS_Response& response) {
    // The finance record is built before the security is looked up, so properties that yield no
    // record end here and leave the stock's existing finance data in place.
    auto finance = VEZ_FinanceDY::objectWithPropsID(response.propsID(), response.propsVal());
    if (!finance) {
        return;
    }
    if (const auto stock = stockOfStockCode(response.itemCode())) {
        // The local is not const so that it can be moved from; it must not be used after this
        // line.
        stock->setFinanceData(std::move(finance));
    }
}

void KQCacheManager::onReceiveVEZItemTodayTradeTicksExtResponse(
    const VEZItemTodayTradeTicksExtResponse& response) {
    const auto stock = stockOfStockCode(codeText(response.stockCode()));
    // The stock is tested before the day check, which takes a raw pointer to it. A true answer
    // ends the call with the stock's ticks untouched by this reply.
    if (!stock || checkOtherDayWithTime(response.time(), response.date(), stock.get())) {
        return;
    }
    CStockHandlers::updateTickData(*stock, &response);
}

// Returns what the stock reports for the append, or 0 when there was nothing to append or no such
// security. The route in onReceiveResponse ignores the result.
int16_t KQCacheManager::appendTickDataWithResponse(const VEZItemTodayTradeTicksExtResponse& response) {
    const auto stock = stockOfStockCode(codeText(response.stockCode()));
    // The order matters: front() may be called only on a list known not to be empty, and the entry
    // itself can still be null.
    if (!stock || response.tradeTicks().empty() || !response.tradeTicks().front()) {
        return 0;
    }
    // Only the first entry of the push is appended; further entries in the same message are not
    // read.
    return stock->appendTickData(response.tradeTicks().front());
}

void KQCacheManager::onReceiveRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(
    const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response& response) {
    const auto stock = stockOfStockCode(codeText(response.itemCode()));
    // The full quote obeys the same day rule as the frames in applyDatedQuote, but is checked here
    // because it has its own case and does not pass through there.
    if (!stock || checkOtherDayWithTime(response.time(), response.date(), stock.get())) {
        return;
    }
    CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(*stock, &response);
}

void KQCacheManager::onReceiveTTFRAME_DATA_NIGHTTRADE(
    const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& response) {
    // Null is an expected input: the route passes the result of its cast on untested.
    if (!response) {
        return;
    }
    if (const auto stock = stockOfStockCode(codeText(response->itemCode()))) {
        // The stock receives the shared response as a whole instead of single fields;
        // NIGHTTRADEROfStockCode is the matching look-up.
        stock->setNightTradeData(response);
    }
}

// The response is not tested here, so a null would be handed to the stock; the route above calls
// this only after a successful cast.
void KQCacheManager::setItemHistoryMoneyflow(
    const std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse>& response, const std::string& stockCode) {
    if (const auto stock = stockOfStockCode(stockCode)) {
        stock->setHistoryMoneyflow(response);
    }
}

void KQCacheManager::setReportDataWithResponseIndexDataEx(const RESPONSEIndexDataExt& response,
                                                          bool element) {
    if (const auto stock = stockOfStockCode(response.itemCode())) {
        CStockHandlers::setReportDataWithResponseIndexDataEx(*stock, &response, element);
    }
}

void KQCacheManager::onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response) {
    // The list itself can be absent, which differs from an empty one; both leave the model
    // unchanged.
    if (!response.snapShots()) {
        return;
    }
    // Fetched once, so that the rows of a page are resolved against the same market group.
    const auto group = marketGroup();
    // The response is const, but its rows are reached through pointers and are changed in place:
    // whoever else holds this response sees the names set below.
    for (const auto& row : *response.snapShots()) {
        if (!row) {
            continue;
        }
        // Asks the group directly instead of calling stockOfStockCode, so the test for an empty
        // code has to be repeated here.
        const auto stock = row->itemCode().empty() ? nullptr : group->findStockWithStockCode(row->itemCode());
        // The screens show the row with the model's name, or none: never one of a code the model lacks.
        row->setStockName(stock ? stock->baseInfo()->name().value_or(std::string()) : std::string());
        // The name above is set for known and unknown codes alike, but only a known security takes
        // over the quote values. An unknown row does not stop the loop, so the rest of the page is
        // still applied.
        if (stock) {
            stock->setReportDataWithSnapShotInternet(row.get());
        }
    }
}

void KQCacheManager::onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(
    const VEZ_ComboSeries_QueryItemSnapshot_Response& response) {
    // The update goes straight to the stock's report, not through CStockHandlers as the push below
    // does. The report is dereferenced untested, so a stock found here must have one.
    if (const auto stock = stockOfStockCode(codeText(response.itemCode()))) {
        ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(*stock->reportData(),
                                                                                       &response);
    }
}

// Follows the snapshot route above with later pushes for the same kind of item. There is no day
// check, and a push for an unknown code is dropped.
void KQCacheManager::onReceiveComboSeries_PushItemData(const VEZ_VAZFrame_PushItemData& response) {
    if (const auto stock = stockOfStockCode(codeText(response.itemCode()))) {
        CStockHandlers::onReceiveComboSeries_PushItemData(*stock, &response);
    }
}

}  // namespace kq
