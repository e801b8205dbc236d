/*
 * Serves two files for one broker over the test HTTP server: a trade-mode INI that points at the
 * local broker and carries the master's counter, and the security master as CSV. addRoutes()
 * builds both bodies once and registers them; readyText() takes its paths from the same methods,
 * so the printed addresses and the routes stay in step.
 */
#include "localmarket/BrokerStockMasterDesk.h"

#include "platform/TextCodec.h"

namespace kq::localmarket {

namespace stockmasterdesk {

// product_code, exchange_code, name, eng_name, big5_name, ccy, nominal, status, lot_size, market_code,
// instrument_type, isin, stamp, ccass, listing_date, warrant_expiry_date
constexpr std::string_view kRows =
    "product_code,exchange_code,name,eng_name,big5_name,ccy,nominal,status,lot_size,market_code,"
    "instrument_type,isin,stamp,ccass,listing_date,warrant_expiry_date\r\n"
    "SBM,AU,南岸礦業,SOUTH BANK MINING,南岸礦業,AUD,12.40,A,1,ASX,EQ,AU000000SBM1,N,N,19980302,\r\n"
    "CRB,AU,珊瑚銀行,CORAL REEF BANK,珊瑚銀行,AUD,31.05,A,1,ASX,EQ,AU000000CRB7,N,N,20040615,\r\n"
    "K71,SG,星港航運,STAR HARBOUR SHIPPING,星港航運,SGD,2.86,A,100,SGX,EQ,SG1K71000003,N,N,20110920,\r\n"
    "M44,SG,獅城地產,LION CITY LAND,獅城地產,SGD,5.12,A,100,SGX,EQ,SG1M44000008,N,N,20150108,\r\n";

}  // namespace stockmasterdesk

std::string BrokerStockMasterDesk::path(std::string_view file) {
    return std::string(kPathPrefix) + std::string(kOrg) + "/" + std::string(file);
}

std::string BrokerStockMasterDesk::tradeModeText(uint16_t brokerPort) {
    return "[CMS_Server_1]\r\nKey=zvq_local\r\nServerName=本地交易站点\r\nServerIP=127.0.0.1\r\nServerPort=" +
           std::to_string(brokerPort) +
           "\r\n[OPTION]\r\nVersion=1.0\r\n[STOCK_MASTER]\r\ntimes=" + std::to_string(kStockMasterTimes) +
           "\r\n";
}

// Gives an empty string if the rows can't be encoded. The last column is empty in all rows, so
// each ends in a comma that keeps the count at sixteen.
std::string BrokerStockMasterDesk::stockMasterBytes() {
    const auto bytes = TextCodec::encode(stockmasterdesk::kRows, TextEncoding::Big5HKSCS);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// `brokerPort` goes into the text as given, so a port picked by the system has to be known before
// this call.
void BrokerStockMasterDesk::addRoutes(peers::HttpTestServer& server, uint16_t brokerPort) {
    peers::HttpTestServer::Reply tradeMode;
    tradeMode.body = tradeModeText(brokerPort);
    server.route("GET", tradeModePath(), std::move(tradeMode));
    peers::HttpTestServer::Reply master;
    // The charset named here must match the encoding used in stockMasterBytes().
    master.contentType = "text/csv; charset=big5-hkscs";
    master.body = stockMasterBytes();
    server.route("GET", stockMasterPath(), std::move(master));
}

// `apiBase` must not end in a slash, since the paths begin with one.
std::string BrokerStockMasterDesk::readyText(const std::string& apiBase) {
    return "KQ_LOCALMARKET_STOCK_MASTER_ORG=" + std::string(kOrg) + "\n" +
           "KQ_LOCALMARKET_STOCK_MASTER_TRADE_MODE_URL=" + apiBase + tradeModePath() + "\n" +
           "KQ_LOCALMARKET_STOCK_MASTER_URL=" + apiBase + stockMasterPath() + "\n";
}

}  // namespace kq::localmarket
