// The features' HTTP API replies: one body parsed as the request manager parses it, then read by every
// feature reply (log-in, rights, price alerts, trading signals, ratings, broker lists and the broker
// directory's records) and by the application configuration, every field of the log-in's passport read as
// its reply reads it, and the whole document kept as a security's trend record; each trading signal is worded
// as the day chart's tip words it. The same bytes are the broker directory's downloaded file, read as the
// directory reads its working copy, and what the third-party sign-in reads from its providers: the address a
// sign-in page redirects to (its query, the code or token of each provider, the plain-HTTP check, the origin
// of a page's message) and a provider's reply, bare or wrapped in a script call.

#include "FuzzJson.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/core/ResponseTradingSignal.h"
#include "features/login/core/LoginReplyFields.h"
#include "features/login/core/OutsideSignIn.h"
#include "features/login/core/ResponseLogin.h"
#include "features/login/core/ResponseThirdLogin.h"
#include "features/pricealert/core/ResponseAlarmStocksList.h"
#include "features/pricealert/core/ResponseSetStockAlarmInfo.h"
#include "features/pricealert/core/ResponseStockAlarmInfo.h"
#include "features/stockdetail/core/ResponseCommentGrade.h"
#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "foundation/KQAppConfig.h"
#include "http/BrokerageInfo.h"
#include "http/RequestBrokeragesList.h"
#include "http/RequestGetCerefList.h"
#include "http/ResponseUserAllPower.h"
#include "marketdata/model/records/CStock.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

using namespace kq;

namespace {

std::filesystem::path g_binFolder;                       // holds the directory's working copy
std::unique_ptr<fuzz::NamedMemoryFile> g_directoryFile;  // that copy

template <class T>
void read(const nlohmann::json& dic) {
    KQ_FUZZ_CHECK(Response::objectWithDic<T>(dic) != nullptr);
}

// The directory's records come one object at a time, from the list reply's rows or a cached file.
void readRecords(const nlohmann::json& dic) {
    const auto rows = [&]() -> const nlohmann::json* {
        if (dic.is_array()) return &dic;
        const auto data = dic.is_object() ? dic.find("data") : dic.end();
        return dic.is_object() && data != dic.end() && data->is_array() ? &*data : nullptr;
    }();
    if (!rows) {
        KQBrokerCerefListRecordModel::initWithDic(dic);
        BrokerageInfo::initWithDic(dic);
        return;
    }
    for (const auto& row : *rows) {
        if (const auto record = KQBrokerCerefListRecordModel::initWithDic(row)) {
            (void)record->namePinYin_Full;
        }
        BrokerageInfo::initWithDic(row);
    }
}

// The trading-signal reply read, then each signal worded as the day chart's tip words it and priced as its
// disc: with a last price of the security and without one, as traded and brought onto adjusted prices.
void readSignalTips(const nlohmann::json& dic) {
    const auto reply = Response::objectWithDic<ResponseTradingSignal>(dic);
    KQ_FUZZ_CHECK(reply != nullptr);
    KlineItemKline withQuote("E00700", KlineItemKline::kModeFull);
    withQuote.setLastPriceHandler([](const std::string&) { return std::optional<double>(12.34); });
    withQuote.setPriceOnChartHandler([](int32_t, double price) { return price * 0.9; });
    KlineItemKline bare("E00700", KlineItemKline::kModeFull);
    for (const auto& signal : reply->m_list()) {
        for (const KlineItemKline* item : {&withQuote, &bare}) {
            KQ_FUZZ_CHECK(!item->getTrendShowTips(signal).empty());
            (void)item->signalPriceOnChart(signal);
        }
    }
}

// One reader for the run, as the app keeps one: a file that does not read leaves the lists of the last one
// that did. What a search finds is among the records read.
void readDirectoryFile(const uint8_t* data, size_t size) {
    static KQBrokerCerefListReader reader({g_binFolder, {}, g_binFolder / "no-resource-copy"});
    g_directoryFile->replace(ByteView(data, size));
    if (!reader.readFile()) {
        return;
    }
    KQ_FUZZ_CHECK(reader.cerefList() && reader.supportCerefList());
    const auto found = KQBrokerCerefListReader::search(*reader.cerefList(), "a");
    KQ_FUZZ_CHECK(found.size() <= reader.cerefList()->size());
}

// What a provider's page and replies hand the sign-in. A caught redirect carries only what the address had.
void readSignIn(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto query = OutsideSignIn::dictionaryFromURL(text);
    KQ_FUZZ_CHECK(query.size() <= size);
    for (const int16_t provider : {OutsideSignIn::kTypeQQ, OutsideSignIn::kTypeWeibo,
                                   OutsideSignIn::kTypeWeChat, OutsideSignIn::kTypeFacebook}) {
        const auto redirect = OutsideSignIn::redirectFor(provider, text);
        KQ_FUZZ_CHECK(redirect.value.size() <= size);
    }
    (void)OutsideSignIn::carriesSecretToPlainHttp(text);
    KQ_FUZZ_CHECK(OutsideSignIn::originOf(text).size() <= size);
    (void)OutsideSignIn::replyObject(text);
    if (const auto wrapped = OutsideSignIn::wrappedObjectText(text)) {
        KQ_FUZZ_CHECK(wrapped->size() <= size && wrapped->front() == '{' && wrapped->back() == '}');
        (void)OutsideSignIn::replyObject(*wrapped);
    }
}

// The log-in's numeric fields, read from the document and from its passport as the reply reads them.
void readLoginNumbers(const nlohmann::json& dic) {
    (void)LoginReplyFields::fromData(dic);
    const auto passport = dic.is_object() ? dic.find("passport") : dic.end();
    for (const nlohmann::json* object : {&dic, passport != dic.end() ? &*passport : &dic}) {
        for (const char* key : {"ph_verified", "mail_verified", "has_pass", "uid"}) {
            (void)LoginReplyFields::intAt(*object, key);
        }
    }
}

// A trend record is kept whole and handed back as it came.
void keepTrendRecord(const nlohmann::json& dic) {
    const auto stock = CStock::create();
    stock->setTrendDic(dic);
    KQ_FUZZ_CHECK(stock->trendDic() == dic);
}

}  // namespace

KQ_FUZZ_INITIALIZE(FeatureReplies) {
    g_binFolder = fuzz::scratchCacheFolder("kq-fuzz-feature-replies") / "bin";
    std::filesystem::create_directories(g_binFolder);
    g_directoryFile = std::make_unique<fuzz::NamedMemoryFile>(
        g_binFolder / std::string(KQBrokerCerefListReader::kFileName));
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(FeatureReplies) {
    readDirectoryFile(data, size);
    readSignIn(data, size);
    const auto parsed = fuzz::jsonOf(data, size);
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& dic = *parsed;
    readSignalTips(dic);
    read<ResponseLogin>(dic);
    read<ResponseAnonymousLogin>(dic);
    read<ResponseThirdLogin>(dic);
    read<ResponseUserAllPower>(dic);
    read<ResponseAlarmStocksList>(dic);
    read<ResponseSetStockAlarmInfo>(dic);
    read<ResponseStockAlarmInfo>(dic);
    read<ResponseCommentGrade>(dic);
    read<ResponseBrokeragesList>(dic);
    read<ResponseGetCerefList>(dic);
    readRecords(dic);
    readLoginNumbers(dic);
    keepTrendRecord(dic);
    KQAppConfig::create()->readFromDic(dic);
    return 0;
}
