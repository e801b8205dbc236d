/*
 * Maps between index types, security codes and title keys by searching one fixed table. Types and
 * codes are each unique in it, so the first match is the only one.
 */
#include "features/statusbar/core/StatusBarIndexCatalogue.h"

namespace kq {

const std::vector<StatusBarIndex>& StatusBarIndexCatalogue::catalogue() {
    // Built once, on first use, and never changed, so entry pointers handed out by
    // tickBoxOfIndexCode stay valid. Entries that leave out the last two values take the defaults:
    // a tick box, and not a US index.
    static const std::vector<StatusBarIndex> entries = {
        {100, "EHSI", "恒生指数"},
        {101, "B1A0001", "上证指数"},
        {102, "NDJI", "道琼斯", true, true},
        {103, "EHSCEI", "国企指数"},
        {104, "A399001", "深证指数"},
        {105, "NSP500", "标准普尔", true, true},
        {106, "EHSCCI", "红筹指数"},
        {107, "B000300", "沪深300"},
        {108, "NNASDAQ", "纳斯达克", true, true},
        {109, "EHIFC", "恒指期货"},
        {110, "QCNFC", "A50期指", false},
        {111, "A399006", "创业板指"},
        {112, "A399005", "中小板指"},
    };
    return entries;
}

int64_t StatusBarIndexCatalogue::indexTypeOfIndexCode(std::string_view code) {
    for (const StatusBarIndex& entry : catalogue()) {
        if (entry.code == code) {
            return entry.type;
        }
    }
    return kNotFound;
}

std::optional<std::string> StatusBarIndexCatalogue::stockCodeOfIndexType(int64_t type) {
    for (const StatusBarIndex& entry : catalogue()) {
        if (entry.type == type) {
            return std::string(entry.code);
        }
    }
    return std::nullopt;
}

const StatusBarIndex* StatusBarIndexCatalogue::tickBoxOfIndexCode(std::string_view code) {
    for (const StatusBarIndex& entry : catalogue()) {
        if (entry.code == code) {
            // A code without a tick box gives the same null as an unknown one: "QCNFC" has a title
            // but no entry here.
            return entry.hasTickBox ? &entry : nullptr;
        }
    }
    return nullptr;
}

std::string_view StatusBarIndexCatalogue::titleKeyOfStockCode(std::string_view code) {
    for (const StatusBarIndex& entry : catalogue()) {
        if (entry.code == code) {
            return entry.titleKey;
        }
    }
    return kUnknownTitle;
}

std::vector<std::string> StatusBarIndexCatalogue::defaultIndexCodes() {
    // Three codes, as many as the picker allows at once.
    return {"EHSI", "EHSCEI", "EHIFC"};
}

}  // namespace kq
