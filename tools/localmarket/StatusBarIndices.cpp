#include "localmarket/StatusBarIndices.h"

namespace kq::localmarket {

namespace {

using Exchange = SecurityUniverse::Exchange;

struct Index {
    const char* code;
    Exchange exchange;
    char type;
    const char* hans;
    const char* hant;
    const char* english;
    int32_t lot;
    float previousClose;
};

constexpr Index kIndices[] = {
    {"EHSCEI", Exchange::HongKong, 'I', "国企指数", "國企指數", "HSCEI", 0, 6850.0f},
    {"EHSCCI", Exchange::HongKong, 'I', "红筹指数", "紅籌指數", "HSCCI", 0, 3720.0f},
    {"EHIFC", Exchange::HongKong, 'F', "恒指期货", "恒指期貨", "HSI Futures", 1, 19785.0f},
    {"A399001", Exchange::Shenzhen, 'I', "深证成指", "深證成指", "SZSE Component", 0, 10250.0f},
    {"A399005", Exchange::Shenzhen, 'I', "中小板指", "中小板指", "SME Board", 0, 6480.0f},
    {"A399006", Exchange::Shenzhen, 'I', "创业板指", "創業板指", "ChiNext", 0, 2050.0f},
    {"B000300", Exchange::Shanghai, 'I', "沪深300", "滬深300", "CSI 300", 0, 3880.0f},
    {"B1A0001", Exchange::Shanghai, 'I', "上证指数", "上證指數", "SSE Composite", 0, 3210.0f},
    {"NDJI", Exchange::US, 'I', "道琼斯", "道瓊斯", "Dow Jones", 0, 42100.0f},
    {"NSP500", Exchange::US, 'I', "标准普尔", "標準普爾", "S&P 500", 0, 5870.0f},
    {"NNASDAQ", Exchange::US, 'I', "纳斯达克", "納斯達克", "NASDAQ", 0, 18900.0f},
};

}  // namespace

void StatusBarIndices::addTo(SecurityUniverse& universe) {
    for (const Index& index : kIndices) {
        if (universe.find(index.code)) continue;
        SecurityUniverse::Security security;
        security.code = index.code;
        security.exchange = index.exchange;
        security.type = index.type;
        security.nameHans = index.hans;
        security.nameHant = index.hant;
        security.nameEn = index.english;
        security.initials = index.code + 1;
        security.lot = index.lot;
        security.previousClose = index.previousClose;
        universe.add(std::move(security));
    }
}

}  // namespace kq::localmarket
