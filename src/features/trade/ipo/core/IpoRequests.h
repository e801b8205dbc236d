#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/trade/ipo/core/IpoSession.h"
#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

class BaseRes;
class ReqIpoApply;
class ReqIpoModify;
class ReqIpoQuery;
class ReqIpocancel;
class ReqIpolist;
class ReqIpolistDetail;
class ReqQueryCash;
class ResEIPOQueryList;

// The IPO tab's and apply window's requests, filled from what the screen holds, and the checks of their
// replies. The link stamps each request with its own message number when it sends it; a completion compares
// the reply with that number. Qt-free.
class IpoRequests {
public:
    IpoRequests() = delete;

    // Dates "yyyy/MM/dd".
    static std::shared_ptr<ReqIpolist> list(const IpoSession::Ready& ready, std::string begin,
                                            std::string end);
    static std::shared_ptr<ReqIpoQuery> query(const IpoSession::Ready& ready, std::string begin,
                                              std::string end);
    static std::shared_ptr<ReqIpocancel> cancel(const IpoSession::Ready& ready, const TradeStuctData& record);
    // The row's own period when it has one, else the window's; the iAsia family asks for three months either
    // side of `today` (yyyyMMdd).
    static std::shared_ptr<ReqIpolistDetail> detail(const IpoSession::Ready& ready, const TradeStuctData& row,
                                                    const std::string& beginDate, const std::string& endDate,
                                                    int32_t today);
    static std::shared_ptr<ReqIpoApply> apply(const IpoSession::Ready& ready,
                                              const KQDoveVideIPOApplyViewModel& model);
    static std::shared_ptr<ReqIpoModify> modify(const IpoSession::Ready& ready,
                                                const KQDoveVideIPOApplyViewModel& model);
    // The account's cash as the broker holds it now, asked for afresh (not answered from a kept reply).
    static std::shared_ptr<ReqQueryCash> cash(const IpoSession::Ready& ready);

    // A new application's financing ratio within the offer's maximum (not checked for a cash application).
    static bool ratioWithinMaximum(const KQDoveVideIPOApplyViewModel& model);
    static constexpr std::string_view kTextRatioTooHigh = "融资比例不能大于最大融资比例";

    // How a completion takes its reply.
    enum class Reply {
        Ignored,   // for a broker no longer current: nothing changes
        Answered,  // the broker's answer to this very request
        NoAnswer,  // the wait ended without it (time-out or the link's loss): the copy is an older reply
    };
    static Reply check(const std::optional<std::string>& requestOrg, int32_t requestMsgnum,
                       std::string_view currentOrg, const BaseRes& reply);

    // What the user is told after an exchange that changes an application.
    struct Prompt {
        bool success = false;
        std::string text;
    };
    enum class Step { Apply, Modify, Cancel };
    static Prompt prompt(Step step, Reply reply, const BaseRes& answer);
    // After a change or application whose answer did not come: it may still have reached the broker.
    static constexpr std::string_view kTextNoAnswer = "券商未及时答复，请到我的申购查看结果";
    // A list or detail request left unanswered.
    static constexpr std::string_view kTextListNoAnswer = "请求超时，请稍后再试！";
    // A failure prompt of a reply: the broker's text as plain text, else `fallback`.
    static std::string failureText(const BaseRes& answer, std::string_view fallback);

    // The offers a list reply lists for `org` (broker WUE only those before their online cut-off).
    static std::vector<std::shared_ptr<TradeStuctData>> offersOf(const ResEIPOQueryList& reply,
                                                                 std::string_view org);
    // The application row prepared for the apply window: marked for change, with the offer's dates and
    // maximum ratio when `offer` is known.
    static std::shared_ptr<TradeStuctData> rowForChange(const TradeStuctData& application,
                                                        const TradeStuctData* offer);
};

}  // namespace kq
