// The reply documents of the money, IPO and sub-account moneyReplyFamily as a broker's trading server sends
// them: decoded (UTF-8 or GB 18030), read, then every reply class of the moneyReplyFamily parses the root in
// turn, first fresh, then over a reply already held, under a broker of each reading (plain, ZQK, the
// ZuvaRozar moneyReplyFamily) and in each interface language; the store's promises are checked.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "trade/messages/KQBankTransferRes.h"
#include "trade/messages/KQCashIORes.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutRes.h"
#include "trade/messages/KQQueryHisTransferRes.h"
#include "trade/messages/KQStockIORes.h"
#include "trade/messages/KQUnbindDeviceRes.h"
#include "trade/messages/KQ_reset_pwd_Res.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoCancleorder.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoModifyOrder.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResEIpoQueryOrder.h"
#include "trade/messages/ResQueryAccountInfor.h"
#include "trade/messages/TradeXml.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kq;

namespace {

// What a detail reply for another stock must leave in place.
constexpr std::string_view kHeldDetail =
    R"(<ipolist_detail_response><result>1</result><records><row stock_code="09988"><apply_init_info>)"
    R"(<row apply_qty="500"/><row apply_qty="1000"/></apply_init_info></row></records>)"
    R"(</ipolist_detail_response>)";

std::vector<std::shared_ptr<BaseRes>> moneyReplyFamily() {
    return {std::make_shared<ResQueryAccountInfor>(), std::make_shared<KQ_reset_pwd_Res>(),
            std::make_shared<KQUnbindDeviceRes>(),    std::make_shared<ResEIpoPlaceorder>(),
            std::make_shared<ResEIpoModifyOrder>(),   std::make_shared<ResEIpoCancleorder>(),
            std::make_shared<ResEIpoQueryOrder>(),    std::make_shared<ResEIPOQueryList>(),
            std::make_shared<ResEIpoDetailList>(),    std::make_shared<KQQueryCashInRes>(),
            std::make_shared<KQQueryCashOutRes>(),    std::make_shared<KQStockIORes>(),
            std::make_shared<KQCashIORes>(),          std::make_shared<KQQueryHisTransferRes>(),
            std::make_shared<KQBankTransferRes>(),    std::make_shared<KQQueryBankAccountRes>()};
}

// A list a reply has read is there, and every row of it.
template <class List>
void checkList(const std::optional<List>& list, bool read) {
    KQ_FUZZ_CHECK(!read || list.has_value());
    if (list) {
        for (const auto& row : *list) {
            KQ_FUZZ_CHECK(row != nullptr);
        }
    }
}

void readAllMoneyReplies(const TradeXmlElement& root) {
    for (const auto& reply : moneyReplyFamily()) {
        reply->parseXmlData(root);
        // Twice: a reply read over one already held.
        reply->parseXmlData(root);
        const bool read = root.name() == reply->replyRoot();
        KQ_FUZZ_CHECK(read || !reply->msgnum().has_value());
        const auto copy = reply->clone();
        KQ_FUZZ_CHECK(copy != nullptr);
        reply->clearLists();
    }
    ResEIpoDetailList detail;
    detail.setStock_code("09988");
    detail.parseXmlData(*TradeXml::parse(kHeldDetail));
    const auto held = detail.recordsqty();
    detail.setStock_code("02026");
    detail.parseXmlData(root);
    // Only a row of the stock asked for changes the tiers.
    if (detail.stock_code() != std::optional<std::string>("02026")) {
        KQ_FUZZ_CHECK(false);
    }
    checkList(detail.recordsqty(), true);
    checkList(detail.recordsrate(), false);
    checkList(detail.recordspercentage(), false);
    bool otherStockOnly = true;
    if (const auto* records = root.firstChild("records"); records && root.name() == detail.replyRoot()) {
        for (const auto& row : records->children()) {
            if (row.name() == "row" && row.attribute("stock_code") == std::optional<std::string>("02026")) {
                otherStockOnly = false;
            }
        }
    }
    if (otherStockOnly) {
        KQ_FUZZ_CHECK(detail.recordsqty() == held);
    }
    ResEIPOQueryList list;
    list.parseXmlData(root);
    checkList(list.records(), root.name() == list.replyRoot());
    KQQueryHisTransferRes history;
    history.parseXmlData(root);
    checkList(history.list(), root.name() == history.replyRoot());
    KQ_FUZZ_CHECK(root.name() != history.replyRoot() || history.strresult() == root.childText("result"));
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(TradeMoneyReplies) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The broker's readings and the language rules turn on these; the inputs go through each in turn.
    static constexpr std::array<const char*, 4> kBrokers{"KQLM", "ZQK", "WUE", nullptr};
    AppUser::defaultUser().setCurrTradeOrg(kBrokers[size % 4] ? std::optional<std::string>(kBrokers[size % 4])
                                                              : std::nullopt);
    AppSetting::defaultSetting().setLang(size / 4 % 4);
    const auto text = TradeXml::decodeReply(bytes);
    if (!text) {
        return 0;
    }
    if (const auto root = TradeXml::parse(*text)) {
        readAllMoneyReplies(*root);
    }
    return 0;
}
