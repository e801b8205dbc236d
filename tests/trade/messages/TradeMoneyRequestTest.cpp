/*
 * Checks the XML documents that the IPO, money transfer, account and device requests write. A
 * table of cases pairs each request class with the elements and attributes it must send; the first
 * test builds each request twice, with no property set and with a distinct value in each listed
 * property, then parses the frame and compares names, order and text. The second test compares
 * whole documents and the frame header byte for byte. The third passes the sent document through
 * the request's log masking and searches the result. All three take the document from byte 10 of
 * what toData() returns, as the header stands in front of it.
 */
#include <gtest/gtest.h>

#include "foundation/Tools.h"
#include "peers/TradeXml.h"
#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQStockIOReq.h"
#include "trade/messages/KQUnbindDeviceReq.h"
#include "trade/messages/KQ_reset_pwd_Req.h"
#include "trade/messages/ReqAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq::test::moneyrequests {
namespace {

using kq::BaseReq;
using Pairs = std::vector<std::pair<std::string, std::string>>;
// Element or attribute → the property it carries; "=text" is a value the request writes itself,
// "property|text" a property that starts as text.
using Names = std::vector<std::pair<std::string, std::string>>;
using V = std::function<std::string(const char*)>;

// Every property set gets its own name with the characters a document must escape and CJK text.
std::string valueOf(const std::string& property) {
    // The property's name leads the value, so two swapped elements cannot compare equal: user_id
    // gives user_id & <"新股">. expected() builds its side with this same function and the
    // comparison runs on parsed text, so the special characters have to survive both the writing
    // and the reading.
    return property + " & <\"新股\">";
}

std::string device() {
    // On a machine without a hardware id this gives empty text, and the table then expects an
    // empty device_code.
    return kq::Tools::getHardwareUUID().value_or("");
}

// One row of the table: how to build a request and what its document must hold in both runs. The
// rows in cases() are filled by position, so inserting or reordering a field here shifts the
// initialisers of each row.
struct Case {
    std::string name;
    std::string root;
    // A factory rather than a finished object, so that each run starts from a fresh request and
    // nothing set in one run can show up in the other.
    std::function<std::shared_ptr<BaseReq>(bool set)> make;
    // The test puts msgnum in front itself. An empty list therefore means that msgnum is the sole
    // attribute of the root.
    Pairs rootAttributes;  // after "msgnum"
    // Order counts, since whole vectors are compared. An "extra" entry has an empty property, so
    // its expected text is empty in both runs; its attributes are checked apart.
    Names children;        // "extra" listed where it stands
    // This list also decides presence: if it is empty, the test requires that no "extra" element
    // exists when everything is set.
    Names extra;           // attributes of "extra" when every property is set, in order
    Names extraUnset;      // attributes of "extra" with every property unset
    // This cannot be derived from extraUnset: the deposit notice writes "extra" without attributes
    // when nothing is set, so there the list is empty while this flag is true.
    bool extraWhenUnset;   // whether "extra" is there with every property unset
};

// Builds a request of type R and, if set is true, gives it the login properties before the row's
// own setters run. R has to be named at the call, because a lambda's parameter types cannot be
// deduced through std::function. The result is returned as a pointer to the base, which is what
// Case::make holds.
template <class R>
std::shared_ptr<BaseReq> made(bool set, const std::function<void(R&, const V&)>& fill) {
    auto request = std::make_shared<R>();
    // Given in both runs, so the unset run still has a known number on the root. The minus sign
    // has to reach the document as well.
    request->setMsgnum(-7);
    // Without set no setter but setMsgnum() is called, so the unset run shows what a request
    // writes from its defaults alone.
    if (set) {
        const V value = [](const char* property) { return valueOf(property); };
        request->setSession(value("session"));
        request->setUser_id(value("user_id"));
        request->setPassword(value("password"));
        fill(*request, value);
    }
    return request;
}

// Shared by the IPO applications and the IPO detail. The lists with another count, 1000 or 50,
// spell out their own attributes.
const Pairs kPage500{{"query_mode", "1"}, {"begin", "0"}, {"count", "500"}};

// Returns the table with one row per request class. The setters in a row name properties while its
// lists name elements, and a pair records where the two differ, as in symbol taken from
// stock_code. A property that is set but stands in no list must stay out of the document; the
// comparison of whole vectors then fails on an additional element or attribute.
std::vector<Case> cases() {
    return {
        {"sub-accounts",
         "query_ae_subaccount",
         [](bool set) {
             return made<kq::ReqAccountInfor>(set, [](kq::ReqAccountInfor& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 // Set here although no list below names it. Several other rows do the same, and
                 // the first test searches the whole text for this name afterwards.
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"user_id", "user_id"}, {"password", "password"}, {"ae", "ae_id"}, {"session", "session"}},
         {},
         {},
         false},
        {"password reset",
         "reset_pwd",
         [](bool set) {
             return made<kq::KQ_reset_pwd_Req>(set, [](kq::KQ_reset_pwd_Req& r, const V& v) {
                 r.setAe(v("ae"));
                 r.setArea_code(v("area_code"));
                 r.setPhoneNumber(v("phoneNumber"));
                 r.setPhoneCaptcha(v("phoneCaptcha"));
                 // Goes out as the attribute "password" of "extra", while the login password from
                 // made() is the child element of the same name. Their different values show if
                 // the two are exchanged.
                 r.setResetPassword(v("resetPassword"));
                 r.setReset_type(v("reset_type"));
                 r.setVerify_num(v("verify_num"));
                 r.setDate_of_birth(v("date_of_birth"));
                 // One property feeds two attributes, email and notify_address, so both are
                 // expected with the same text. With nothing set, all ten attributes are still
                 // written, each of them empty.
                 r.setEmail(v("email"));
                 r.setVerify_key(v("verify_key"));
             });
         },
         {},
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"extra", ""}},
         {{"areaCode", "area_code"},
          {"phoneNumber", "phoneNumber"},
          {"phoneCaptcha", "phoneCaptcha"},
          {"password", "resetPassword"},
          {"reset_type", "reset_type"},
          {"verify_num", "verify_num"},
          {"date_of_birth", "date_of_birth"},
          {"email", "email"},
          {"verify_key", "verify_key"},
          {"notify_address", "email"}},
         {{"areaCode", ""},
          {"phoneNumber", ""},
          {"phoneCaptcha", ""},
          {"password", ""},
          {"reset_type", ""},
          {"verify_num", ""},
          {"date_of_birth", ""},
          {"email", ""},
          {"verify_key", ""},
          {"notify_address", ""}},
         true},
        {"device unbinding",
         "unbind",
         [](bool set) {
             // The property otpcode is sent as opt_code. The other two attributes come from the
             // request itself, hence the "=" form in both lists: device_code and the name MAC are
             // expected even when nothing is set.
             return made<kq::KQUnbindDeviceReq>(
                 set, [](kq::KQUnbindDeviceReq& r, const V& v) { r.setOtpcode(v("otpcode")); });
         },
         {},
         {{"user_id", "user_id"}, {"password", "password"}, {"session", "session"}, {"extra", ""}},
         {{"device_code", "=" + device()}, {"device_name", "=MAC"}, {"opt_code", "otpcode"}},
         {{"device_code", "=" + device()}, {"device_name", "=MAC"}, {"opt_code", ""}},
         true},
        {"IPO application",
         "ipo_apply",
         [](bool set) {
             return made<kq::ReqIpoApply>(set, [](kq::ReqIpoApply& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setOrder_qty(v("order_qty"));
                 r.setApply_amount(v("apply_amount"));
                 r.setOrder_fee(v("order_fee"));
                 // In this document trade_fee comes before session, while the application update
                 // has them the other way round. Copying one row's list to the other would break
                 // the order check.
                 r.setTrade_fee(v("trade_fee"));
                 r.setLoan_type(v("loan_type"));
                 r.setLoan_ratio(v("loan_ratio"));
                 r.setLoan_amount(v("loan_amount"));
                 // Both "extra" lists of this row are empty and its flag is false, so the element
                 // must be absent in both runs.
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"symbol", "stock_code"},
          {"order_qty", "order_qty"},
          {"order_fee", "order_fee"},
          {"loan_type", "loan_type"},
          {"loan_ratio", "loan_ratio"},
          {"loan_amount", "loan_amount"},
          {"apply_amount", "apply_amount"},
          {"trade_fee", "trade_fee"},
          {"session", "session"}},
         {},
         {},
         false},
        {"IPO application update",
         "ipo_update",
         [](bool set) {
             return made<kq::ReqIpoModify>(set, [](kq::ReqIpoModify& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 // The update carries the order number between market and symbol, which the
                 // application does not have. From order_qty to apply_amount the two lists agree
                 // again.
                 r.setOrder_id(v("order_id"));
                 r.setOrder_qty(v("order_qty"));
                 r.setApply_amount(v("apply_amount"));
                 r.setOrder_fee(v("order_fee"));
                 r.setTrade_fee(v("trade_fee"));
                 r.setLoan_type(v("loan_type"));
                 r.setLoan_ratio(v("loan_ratio"));
                 r.setLoan_amount(v("loan_amount"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"order_id", "order_id"},
          {"symbol", "stock_code"},
          {"order_qty", "order_qty"},
          {"order_fee", "order_fee"},
          {"loan_type", "loan_type"},
          {"loan_ratio", "loan_ratio"},
          {"loan_amount", "loan_amount"},
          {"apply_amount", "apply_amount"},
          {"session", "session"},
          {"trade_fee", "trade_fee"}},
         {},
         {},
         false},
        {"IPO application withdrawal",
         "ipo_cancel",
         [](bool set) {
             return made<kq::ReqIpocancel>(set, [](kq::ReqIpocancel& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setOrder_id(v("order_id"));
                 // Written twice from one property: as a child after symbol and as the sole
                 // attribute of "extra". When unset, both places remain and are empty.
                 r.setOrder_qty(v("order_qty"));
                 r.setApply_amount(v("apply_amount"));
                 r.setOrder_fee(v("order_fee"));
                 r.setLoan_ratio(v("loan_ratio"));
                 r.setLoan_amount(v("loan_amount"));
                 // Of the three requests that apply, update and withdraw, this one has an
                 // order_price, and it has neither loan_type nor trade_fee.
                 r.setOrder_price(v("order_price"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"order_id", "order_id"},
          {"symbol", "stock_code"},
          {"order_qty", "order_qty"},
          {"loan_ratio", "loan_ratio"},
          {"loan_amount", "loan_amount"},
          {"order_fee", "order_fee"},
          {"order_price", "order_price"},
          {"apply_amount", "apply_amount"},
          {"session", "session"},
          {"extra", ""}},
         {{"order_qty", "order_qty"}},
         {{"order_qty", ""}},
         true},
        {"IPO applications",
         "ipo_query",
         [](bool set) {
             return made<kq::ReqIpoQuery>(set, [](kq::ReqIpoQuery& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 // Set but in no list below, so the query must not send it. The order number on
                 // the next line is sent.
                 r.setStock_code(v("stock_code"));
                 r.setOrder_id(v("order_id"));
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         kPage500,
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"order_id", "order_id"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"},
          {"session", "session"}},
         {},
         {},
         false},
        {"IPO list",
         "ipolist",
         [](bool set) {
             return made<kq::ReqIpolist>(set, [](kq::ReqIpolist& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 // Here the element is named stock_code like the property, not symbol as in the
                 // application, update and withdrawal.
                 r.setStock_code(v("stock_code"));
                 r.setHide_overdue(v("hide_overdue"));
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"query_mode", "1"}, {"begin", "0"}, {"count", "1000"}},
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"stock_code", "stock_code"},
          {"hide_overdue", "hide_overdue"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"},
          {"session", "session"}},
         {},
         {},
         false},
        {"IPO detail",
         "ipolist_detail",
         [](bool set) {
             return made<kq::ReqIpolistDetail>(set, [](kq::ReqIpolistDetail& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 // Decides by itself whether "extra" exists. Set, the element has this one
                 // attribute; unset, there is no element at all, so the flag below is false and
                 // the test takes "extra" out of the expected children.
                 r.setEiponum(v("eiponum"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         kPage500,
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae_id"},
          {"market", "market_code"},
          {"stock_code", "stock_code"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"},
          {"session", "session"},
          {"extra", ""}},
         {{"eiponum", "eiponum"}},
         {},
         false},
        {"deposit notice",
         "cash_in",
         [](bool set) {
             return made<kq::KQQueryCashInReq>(set, [](kq::KQQueryCashInReq& r, const V& v) {
                 r.setBank_user_id(v("bank_user_id"));
                 r.setBank_acc(v("bank_acc"));
                 r.setAmount(v("amount"));
                 r.setAe(v("ae"));
                 r.setAccess_type(v("access_type"));
                 r.setCcy_code(v("ccy_code"));
                 r.setBank_id(v("bank_id"));
                 r.setRemark(v("remark"));
                 r.setDate(v("date"));
                 r.setTime(v("time"));
                 // This property and the next go to "extra", which is written even if neither is
                 // set. An unset one then leaves its attribute out, unlike the password reset,
                 // where unset attributes are written empty.
                 r.setTransfer_method(v("transfer_method"));
                 r.setIasia_img_file(v("iasia_img_file"));
             });
         },
         {},
         {{"bank_user_id", "bank_user_id"},
          {"bank_acc", "bank_acc"},
          {"amount", "amount"},
          {"ae", "ae"},
          {"session", "session"},
          {"access_type", "access_type"},
          {"user_id", "user_id"},
          {"ccy_code", "ccy_code"},
          {"bank_id", "bank_id"},
          {"password", "password"},
          {"remark", "remark"},
          {"date", "date"},
          {"time", "time"},
          {"extra", ""}},
         {{"transfer_method", "transfer_method"}, {"iasia_img_file", "iasia_img_file"}},
         {},
         true},
        {"withdrawal notice",
         "cash_out",
         [](bool set) {
             return made<kq::KQQueryCashOutReq>(set, [](kq::KQQueryCashOutReq& r, const V& v) {
                 r.setBank_user_id(v("bank_user_id"));
                 r.setAmount(v("amount"));
                 r.setAe(v("ae"));
                 r.setAccess_type(v("access_type"));
                 r.setCcy_code(v("ccy_code"));
                 r.setBank_id(v("bank_id"));
                 r.setRemark(v("remark"));
                 // The single attribute of "extra" here. When it is unset the whole element is
                 // gone, where the deposit notice would keep an empty one.
                 r.setTransfer_method(v("transfer_method"));
             });
         },
         {},
         {{"bank_user_id", "bank_user_id"},
          {"amount", "amount"},
          {"ae", "ae"},
          {"session", "session"},
          {"access_type", "access_type"},
          {"user_id", "user_id"},
          {"ccy_code", "ccy_code"},
          {"bank_id", "bank_id"},
          {"password", "password"},
          {"remark", "remark"},
          {"extra", ""}},
         {{"transfer_method", "transfer_method"}},
         {},
         false},
        {"stock movements",
         "stockio",
         [](bool set) {
             return made<kq::KQStockIOReq>(set, [](kq::KQStockIOReq& r, const V& v) {
                 r.setAe(v("ae"));
                 // Keeps its property name as element name, whereas the IPO requests write market.
                 // This root also has no paging attributes, although the request takes a date
                 // range.
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"market_code", "market_code"},
          {"stock_code", "stock_code"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"}},
         {},
         {},
         false},
        {"cash movements",
         "cashio",
         [](bool set) {
             return made<kq::KQCashIOReq>(set, [](kq::KQCashIOReq& r, const V& v) {
                 r.setAe(v("ae"));
                 // Stands where the stock movements have market_code and stock_code; the rest of
                 // the two documents has the same order.
                 r.setCcy_code(v("ccy_code"));
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"ccy_code", "ccy_code"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"}},
         {},
         {},
         false},
        {"transfer history",
         "query_his_transfer",
         [](bool set) {
             return made<kq::KQQueryHisTransferReq>(set, [](kq::KQQueryHisTransferReq& r, const V& v) {
                 r.setAe(v("ae"));
                 // The dates do not affect the paging: query_mode, begin and a count of 50 are
                 // expected on the root whether they are set or not.
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"query_mode", "1"}, {"begin", "0"}, {"count", "50"}},
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"}},
         {},
         {},
         false},
        {"bank transfer",
         "bank_transfer",
         [](bool set) {
             return made<kq::KQBankTransferReq>(set, [](kq::KQBankTransferReq& r, const V& v) {
                 r.setAe(v("ae"));
                 // The order of the setters says nothing about the document. This property,
                 // bank_corp and access_type are set early but expected as the last three
                 // attributes of "extra".
                 r.setCompany_id(v("company_id"));
                 r.setBank_corp(v("bank_corp"));
                 r.setAccess_type(v("access_type"));
                 r.setBank_id(v("bank_id"));
                 r.setBank_type(v("bank_type"));
                 r.setBank_user_id(v("bank_user_id"));
                 r.setBank_user_pwd(v("bank_user_pwd"));
                 r.setTransfer_type(v("transfer_type"));
                 r.setCcy_code(v("ccy_code"));
                 r.setAmount(v("amount"));
                 r.setRemark(v("remark"));
                 // From here to en_name the properties go to "extra" in this order. None is
                 // dropped when unset: the element has thirteen attributes in both runs, empty
                 // ones in the second list.
                 r.setScan_account(v("scan_account"));
                 r.setFile_name(v("file_name"));
                 r.setFile_length(v("file_length"));
                 r.setBase64_code(v("base64_code"));
                 r.setFile_path(v("file_path"));
                 r.setCheque_no(v("cheque_no"));
                 r.setPayee(v("payee"));
                 r.setCheck_effective_date(v("check_effective_date"));
                 r.setCn_name(v("cn_name"));
                 r.setEn_name(v("en_name"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {},
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"bank_id", "bank_id"},
          {"bank_type", "bank_type"},
          {"bank_user_id", "bank_user_id"},
          {"bank_user_pwd", "bank_user_pwd"},
          {"transfer_type", "transfer_type"},
          {"ccy_code", "ccy_code"},
          {"amount", "amount"},
          {"remark", "remark"},
          {"extra", ""}},
         {{"scan_account", "scan_account"},
          {"file_name", "file_name"},
          {"file_length", "file_length"},
          {"base64_code", "base64_code"},
          {"file_path", "file_path"},
          {"cheque_no", "cheque_no"},
          {"payee", "payee"},
          {"check_effective_date", "check_effective_date"},
          {"cn_name", "cn_name"},
          {"en_name", "en_name"},
          {"access_type", "access_type"},
          {"company_id", "company_id"},
          {"bank_corp", "bank_corp"}},
         {{"scan_account", ""},
          {"file_name", ""},
          {"file_length", ""},
          {"base64_code", ""},
          {"file_path", ""},
          {"cheque_no", ""},
          {"payee", ""},
          {"check_effective_date", ""},
          {"cn_name", ""},
          {"en_name", ""},
          {"access_type", ""},
          {"company_id", ""},
          {"bank_corp", ""}},
         true},
        {"bank accounts",
         "query_bank_account",
         [](bool set) {
             return made<kq::KQQueryBankAccountReq>(set, [](kq::KQQueryBankAccountReq& r, const V& v) {
                 r.setAe(v("ae"));
                 // The row with a default: the entry "business|1" expects the set value in one run
                 // and the text 1 in the other, so an unset property still sends something.
                 r.setBusiness(v("business"));
                 r.setType(v("type"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"query_mode", "1"}, {"begin", "0"}, {"count", "50"}},
         {{"password", "password"},
          {"user_id", "user_id"},
          {"ae", "ae"},
          {"session", "session"},
          {"business", "business|1"},
          {"extra", ""}},
         {{"type", "type"}},
         {{"type", ""}},
         true},
    };
}

// Turns a list of the table into the pairs the reader should return, in the same order. For
// "business|1" the bar is at index 8, so the set run expects valueOf("business") and the unset run
// expects "1".
Pairs expected(const Names& names, bool set) {
    Pairs pairs;
    for (const auto& [name, property] : names) {
        const size_t bar = property.find('|');
        // Checked before the bar, so the text after "=" is taken whole even if it contains one.
        // "=MAC" gives MAC whatever set is.
        if (property.starts_with("=")) {
            pairs.emplace_back(name, property.substr(1));
        } else if (bar != std::string::npos) {
            pairs.emplace_back(name, set ? valueOf(property.substr(0, bar)) : property.substr(bar + 1));
        } else {
            // An empty property means empty text in both runs, which the "extra" entries and the
            // unset lists rely on. Without that check the set run would call valueOf("") and
            // expect the special characters.
            pairs.emplace_back(name, set && !property.empty() ? valueOf(property) : std::string());
        }
    }
    return pairs;
}

// The documents read back with the trade server's own reader: the root's fixed attributes on the root, every
// element in its message's order, unset values empty, "extra" where the message has one with its attributes
// in order, and nothing of what is carried but never sent.
TEST(TradeMoneyRequest, EveryFamilyWritesItsRootChildrenAndExtraInOrder) {
    for (const auto& item : cases()) {
        for (const bool set : {false, true}) {
            // Added to each failure message in this scope, so a failed comparison names the
            // request and the run it came from.
            SCOPED_TRACE(item.name + (set ? ", all set" : ", all unset"));
            const auto request = item.make(set);
            const kq::Bytes frame = request->toData();
            // Ends the test before begin() + 10 could pass the end of a short frame. The size must
            // exceed 10, since a header without a document cannot be parsed.
            ASSERT_GT(frame.size(), 10u);
            const std::string text(frame.begin() + 10, frame.end());
            const auto root = kq::peers::TradeXml::parse(text);
            // The lines below dereference the result, so a document that does not parse has to
            // stop the test here; its text is printed.
            ASSERT_TRUE(root) << text;
            EXPECT_EQ(root->name, item.root);
            Pairs rootAttributes{{"msgnum", "-7"}};
            // Vector equality then covers names, values and order of the attributes at once, with
            // nothing allowed in addition.
            rootAttributes.insert(rootAttributes.end(), item.rootAttributes.begin(),
                                  item.rootAttributes.end());
            EXPECT_EQ(root->attributes, rootAttributes);
            Names children = item.children;
            // The row lists "extra" where it stands when written. For a request that omits it in
            // the unset run it is erased from this copy, which leaves the row's own list as it
            // was.
            if (!set && !item.extraWhenUnset) {
                std::erase_if(children, [](const auto& child) { return child.first == "extra"; });
            }
            Pairs actual;
            // Collects the direct children with their text. Attributes do not appear here, so
            // "extra" counts with its name and empty text.
            for (const auto& child : root->children) {
                actual.emplace_back(child.name, child.text);
            }
            EXPECT_EQ(actual, expected(children, set));
            const auto* extra = root->child("extra");
            // Presence has a different source in each run: the list when set, the flag when unset.
            // For the IPO detail this means one attribute and true, then false and a null pointer.
            ASSERT_EQ(extra != nullptr, set ? !item.extra.empty() : item.extraWhenUnset);
            if (extra) {
                EXPECT_EQ(extra->attributes, expected(set ? item.extra : item.extraUnset, set));
                // "extra" carries its values as attributes, so neither text nor nested elements
                // are accepted in it.
                EXPECT_TRUE(extra->children.empty() && extra->text.empty());
            }
            // Searches the raw text, so the name is found as an element or an attribute. In the
            // set run the value starts with the property's name too, so it would also be found
            // under any other element name.
            EXPECT_EQ(text.find("currcompany"), std::string::npos);
        }
    }
}

// Hand-written documents, byte for byte: the fixed paging on the root whatever the dates, the places of
// "trade_fee", and a deposit notice's "extra" with only what is set.
TEST(TradeMoneyRequest, DocumentsAreExact) {
    // The declaration and its line break are part of the compared bytes; parsing the document back
    // would not show a change in them.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Exact {
        const char* name;
        // Shares ownership with the variables below, so the requests can be prepared first and put
        // in the list afterwards.
        std::shared_ptr<BaseReq> request;
        std::string document;
    };
    auto query = std::make_shared<kq::ReqIpoQuery>();
    query->setMsgnum(130);
    query->setUser_id("80000001");
    query->setBegin_date("2026/12/01");
    query->setEnd_date("2026/12/18");
    auto update = std::make_shared<kq::ReqIpoModify>();
    // No session is set, so its empty element must still stand before the filled trade_fee.
    update->setMsgnum(131);
    update->setOrder_id("E1");
    update->setTrade_fee("100");
    auto apply = std::make_shared<kq::ReqIpoApply>();
    apply->setMsgnum(132);
    apply->setStock_code("09988");
    // Both trade_fee and session have text here, so their order shows with values and not just as
    // empty elements.
    apply->setTrade_fee("100");
    apply->setSession("S");
    auto notice = std::make_shared<kq::KQQueryCashInReq>();
    notice->setMsgnum(133);
    // Amounts are text: 1000.50 has to come out with its last zero.
    notice->setAmount("1000.50");
    // transfer_method stays unset, so "extra" must hold this attribute alone.
    notice->setIasia_img_file("data:image/png;base64,iVBORw0KGgo=");
    auto detail = std::make_shared<kq::ReqIpolistDetail>();
    detail->setMsgnum(134);
    detail->setStock_code("09988");
    // Set to empty text instead of being left unset. The expected document has no "extra", so an
    // empty number counts as none.
    detail->setEiponum("");
    auto history = std::make_shared<kq::KQQueryHisTransferReq>();
    history->setMsgnum(135);
    // end_date is left unset and still expected as an empty element: a half-open range does not
    // shorten the document.
    history->setBegin_date("2026/01/31");
    // These texts fix what the parsed comparison cannot see: elements without text are written as
    // one self-closing tag, no blanks stand between elements, and a line break follows the closing
    // tag of the root.
    const std::vector<Exact> exact = {
        {"IPO applications", query,
         "<ipo_query msgnum=\"130\" query_mode=\"1\" begin=\"0\" "
         "count=\"500\"><password/><user_id>80000001</user_id>"
         "<ae/><market/><order_id/><begin_date>2026/12/01</begin_date><end_date>2026/12/18</"
         "end_date><session/>"
         "</ipo_query>\n"},
        {"update: session, then trade_fee", update,
         "<ipo_update "
         "msgnum=\"131\"><password/><user_id/><ae/><market/><order_id>E1</order_id><symbol/><order_qty/>"
         "<order_fee/><loan_type/><loan_ratio/><loan_amount/><apply_amount/><session/><trade_fee>100</"
         "trade_fee>"
         "</ipo_update>\n"},
        {"application: trade_fee, then session", apply,
         "<ipo_apply msgnum=\"132\"><password/><user_id/><ae/><market/><symbol>09988</symbol><order_qty/>"
         "<order_fee/><loan_type/><loan_ratio/><loan_amount/><apply_amount/><trade_fee>100</trade_fee>"
         "<session>S</session></ipo_apply>\n"},
        {"deposit notice with a voucher only", notice,
         "<cash_in "
         "msgnum=\"133\"><bank_user_id/><bank_acc/><amount>1000.50</amount><ae/><session/><access_type/>"
         "<user_id/><ccy_code/><bank_id/><password/><remark/><date/><time/>"
         "<extra iasia_img_file=\"data:image/png;base64,iVBORw0KGgo=\"/></cash_in>\n"},
        {"detail without an IPO number", detail,
         "<ipolist_detail msgnum=\"134\" query_mode=\"1\" begin=\"0\" "
         "count=\"500\"><password/><user_id/><ae/>"
         "<market/><stock_code>09988</stock_code><begin_date/><end_date/><session/></ipolist_detail>\n"},
        {"transfer history", history,
         "<query_his_transfer msgnum=\"135\" query_mode=\"1\" begin=\"0\" "
         "count=\"50\"><ae/><user_id/><password/>"
         "<session/><begin_date>2026/01/31</begin_date><end_date/></query_his_transfer>\n"},
    };
    for (const auto& item : exact) {
        SCOPED_TRACE(item.name);
        const kq::Bytes frame = item.request->toData();
        // The header must be complete before its bytes are read by index below. The document's
        // length is then checked exactly.
        ASSERT_GE(frame.size(), 10u);
        const std::string document = head + item.document;
        // int32 n + 10 | uint16 51000 | int32 n, little-endian.
        const auto le32 = [&](size_t at) {
            // Joins four bytes with the lowest first: 0x10, 0x01, 0, 0 give 16 + 256 = 272. Each
            // byte becomes a uint32_t before the shift, so a top byte of 128 or more does not run
            // into the sign bit of an int.
            return uint32_t{frame[at]} | uint32_t{frame[at + 1]} << 8 | uint32_t{frame[at + 2]} << 16 |
                   uint32_t{frame[at + 3]} << 24;
        };
        // The first field counts the header as well and so equals the size of the whole frame,
        // while the last one counts the document alone. A document of 200 bytes gives 210 here and
        // 200 there.
        EXPECT_EQ(le32(0), document.size() + 10);
        // Low byte first again: byte 4 is 0x38 and byte 5 is 0xC7, together 0xC738 or 51000.
        EXPECT_EQ(frame[4] | frame[5] << 8, 0xC738);
        EXPECT_EQ(le32(6), document.size());
        EXPECT_EQ(std::string(frame.begin() + 10, frame.end()), document);
    }
}

// What the request log holds of a reset, a password-bearing IPO application, a voucher-bearing deposit
// notice and bank transfer: no password, no Base64, only the voucher's length; the frames sent still carry
// everything.
TEST(TradeMoneyRequest, LoggedCopyHoldsNeitherPasswordNorVoucher) {
    // The length is a multiple of four, as Base64 text has it, and large enough for a copy left in
    // the log to show in the size check below.
    const std::string voucher(734'208, 'Q');
    struct LogCase {
        const char* name;
        std::shared_ptr<BaseReq> request;
        // Texts that must not occur in the masked copy. Where escaping changes a value, both
        // spellings are listed, since the masked text is made from a document in which the value
        // is already escaped.
        std::vector<std::string> secrets;
        // Texts that must still be there, so masking that simply emptied the document would fail
        // as well.
        std::vector<std::string> kept;
    };
    // Has no login password, and "<password/>" is among the kept texts: an empty element stays
    // empty and is not filled with asterisks.
    auto reset = std::make_shared<kq::KQ_reset_pwd_Req>();
    reset->setUser_id("80000001");
    reset->setPhoneNumber("91234567");
    reset->setResetPassword("N3w&pw\"9");
    reset->setReset_type("0");
    reset->setPhoneCaptcha("246810");
    reset->setVerify_num("A1234563");
    reset->setDate_of_birth("1980-01-02");
    // The reset writes the address as email and as notify_address; one search of the masked copy
    // covers both.
    reset->setEmail("demo@example.com");
    auto shortReset = std::make_shared<kq::KQ_reset_pwd_Req>();
    shortReset->setUser_id("D001");
    // A lone 8 might occur elsewhere in a document, so the case searches for the whole attribute
    // password="8".
    shortReset->setResetPassword("8");
    auto apply = std::make_shared<kq::ReqIpoApply>();
    apply->setUser_id("80000001");
    apply->setPassword("tr4de<pw>");
    apply->setStock_code("09988");
    auto notice = std::make_shared<kq::KQQueryCashInReq>();
    notice->setUser_id("80000001");
    notice->setPassword("888888");
    notice->setTransfer_method("1");
    // The prefix has 22 characters, so the attribute is 734,208 + 22 = 734,230 long, the number
    // the masked text must show. The transfer below sends the bare voucher and must show 734,208.
    notice->setIasia_img_file("data:image/jpg;base64," + voucher);
    auto transfer = std::make_shared<kq::KQBankTransferReq>();
    transfer->setUser_id("80000001");
    transfer->setPassword("888888");
    transfer->setBank_user_pwd("b4nk");
    transfer->setBase64_code(voucher);
    // The decoded size of the voucher: 734,208 / 4 * 3 = 550,656. It is kept in the log, as it
    // tells nothing of the content.
    transfer->setFile_length("550656");
    const std::vector<LogCase> logCases = {
        {"reset",
         reset,
         {"N3w&pw\"9", "N3w&amp;pw&quot;9", "246810", "A1234563", "1980-01-02", "demo@example.com"},
         {"91234567", "password=\"******\"", "<password/>", "verify_num=\"******\""}},
        {"reset to a one-character password",
         shortReset,
         {"password=\"8\""},
         {"D001", "password=\"******\""}},
        {"IPO application",
         apply,
         {"tr4de<pw>", "tr4de&lt;pw&gt;"},
         {"09988", "<password>******</password>"}},
        {"deposit notice",
         notice,
         {"888888", voucher.substr(0, 64)},
         {"transfer_method=\"1\"", "iasia_img_file=\"[Base64, 734,230 bytes]\""}},
        {"bank transfer",
         transfer,
         {"888888", "b4nk", voucher.substr(0, 64)},
         {"base64_code=\"[Base64, 734,208 bytes]\"", "file_length=\"550656\""}},
    };
    for (const auto& item : logCases) {
        SCOPED_TRACE(item.name);
        const kq::Bytes frame = item.request->toData();
        // The masking works on the document text, so the header is cut off first, as in the other
        // tests.
        const std::string sent(frame.begin() + 10, frame.end());
        const std::string logged = item.request->maskedForLog(sent);
        for (const auto& secret : item.secrets) {
            // A failure prints at most 600 characters, since the whole text could be several
            // hundred thousand long.
            EXPECT_EQ(logged.find(secret), std::string::npos) << logged.substr(0, 600);
        }
        for (const auto& text : item.kept) {
            EXPECT_NE(logged.find(text), std::string::npos) << logged.substr(0, 600);
        }
        // The searches look for the first 64 characters of the voucher. This bound also catches a
        // later stretch of it, as a document with the whole voucher has more than 734,000
        // characters.
        EXPECT_LT(logged.size(), 2000u);
    }
    // The documents sent carry the new password and the whole voucher.
    const kq::Bytes resetFrame = reset->toData();
    const auto resetRoot = kq::peers::TradeXml::parse(std::string(resetFrame.begin() + 10, resetFrame.end()));
    ASSERT_TRUE(resetRoot);
    // The attribute is compared after parsing, hence in its plain spelling and not with the
    // escapes that the document holds.
    EXPECT_EQ(resetRoot->child("extra")->attribute("password"), "N3w&pw\"9");
    const kq::Bytes noticeFrame = notice->toData();
    const auto noticeRoot =
        kq::peers::TradeXml::parse(std::string(noticeFrame.begin() + 10, noticeFrame.end()));
    ASSERT_TRUE(noticeRoot);
    EXPECT_EQ(noticeRoot->child("extra")->attribute("iasia_img_file"), "data:image/jpg;base64," + voucher);
}

}  // namespace
}  // namespace kq::test::moneyrequests
