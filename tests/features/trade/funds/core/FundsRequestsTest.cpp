#include <gtest/gtest.h>

#include "features/trade/funds/core/FundsRequests.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutReq.h"

namespace kq::test {
namespace {

using Requests = FundsRequests;
using Form = TradeLowerTabs::NoticeForm;

std::string xmlOf(const BaseReq& request) {
    const Bytes frame = request.toData();
    return std::string(frame.begin() + BaseReq::kInnerHeadSize, frame.end());
}

// An element with that text, or an empty one when `text` is empty.
bool hasElement(const std::string& xml, const std::string& name, const std::string& text) {
    if (text.empty()) {
        return xml.find("<" + name + "/>") != std::string::npos ||
               xml.find("<" + name + "></" + name + ">") != std::string::npos;
    }
    return xml.find("<" + name + ">" + text + "</" + name + ">") != std::string::npos;
}

class FundsRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ready.org = "QJV";
        m_ready.account = std::make_shared<UserTradeAccountInfor>();
        m_ready.account->setAe_account("8001");
        m_ready.account->setTradeaccount("T8001");
        m_ready.account->setTradepassword("secret");
        m_ready.account->setBTradeLogin(true);
        m_ready.link = TradeProxy::create("QJV");
    }

    static std::shared_ptr<KQBankAccount> account(const char* userId, const char* bankId, const char* name,
                                                  const char* ccy) {
        auto row = std::make_shared<KQBankAccount>();
        row->setBank_user_id(userId);
        row->setBank_id(bankId);
        row->setBank_name(name);
        row->setCcy(ccy);
        row->setBank_account("ACC-" + std::string(userId));
        row->setCompany_code("CO1");
        return row;
    }

    Requests::Notice deposit() const {
        Requests::Notice notice;
        notice.amount = "1,234.50";
        notice.currencyCode = "HKD";
        notice.year = "2026";
        notice.month = "3";
        notice.day = "5";
        notice.hour = "9";
        notice.minute = "7";
        notice.remark = "ABC";
        notice.chequeNo = "77";
        notice.methodTitle = "支票";
        notice.bankcode = "SCB";
        notice.accessType = 1;
        notice.account = account("U1", "B1", "Island", "USD");
        notice.picture = Bytes{0x89, 'P', 'N', 'G'};
        notice.fileType = "PNG";
        notice.uploaded = true;
        return notice;
    }

    FundsSession::Ready m_ready;
};

TEST_F(FundsRequestsTest, LeavesNumbersToTheSessionAndAcceptsOnlyItsReply) {
    // The session numbers a request as it sends it: a number taken here would be skipped on the wire.
    const int32_t first = m_ready.link->msgnum();
    Requests::bankList(m_ready, "2", "FUND_IN");
    Requests::bankList(m_ready, "1", "");
    EXPECT_EQ(m_ready.link->msgnum(), first);
    KQQueryCashInRes reply;
    reply.setMsgnum(std::to_string(first));
    EXPECT_TRUE(Requests::accepts(first, reply));
    EXPECT_FALSE(Requests::accepts(first + 1, reply));
    reply.setMsgnum(std::nullopt);
    EXPECT_FALSE(Requests::accepts(0, reply));
    EXPECT_TRUE(Requests::sameBroker(std::string("QJV"), "QJV"));
    EXPECT_FALSE(Requests::sameBroker(std::string("QJV"), "WJX"));
    EXPECT_FALSE(Requests::sameBroker(std::string("QJV"), ""));
}

TEST_F(FundsRequestsTest, TransferFormChecksAndFields) {
    Requests::TransferForm form;
    form.amount = "100";
    form.enName = "Chan";
    form.chequeNo = "9";
    form.payee = "Me";
    form.accountNumber = "ACC-U1";
    form.chequeDateField = "20240105";
    form.currencyCode = "HKD";
    form.account = account("U1", "B1", "Island", "HKD");
    struct Case {
        const char* name;
        std::function<void(Requests::TransferForm&)> change;
        std::optional<std::string_view> problem;
    };
    const std::vector<Case> cases = {
        {"deposit without picture", [](auto&) {}, Requests::kTransferMissing},
        {"deposit complete", [](auto& f) { f.picture = {1}; }, std::nullopt},
        {"no english name",
         [](auto& f) {
             f.picture = {1};
             f.enName.clear();
         },
         Requests::kTransferMissing},
        {"cheque without payee",
         [](auto& f) {
             f.picture = {1};
             f.payee.clear();
         },
         Requests::kTransferMissing},
        {"cash without payee",
         [](auto& f) {
             f.picture = {1};
             f.payee.clear();
             f.way = Requests::Way::Cash;
         },
         std::nullopt},
        {"deposit without account number",
         [](auto& f) {
             f.picture = {1};
             f.accountNumber.clear();
         },
         Requests::kTransferMissing},
        {"withdrawal equal available",
         [](auto& f) {
             f.deposit = false;
             f.accountNumber.clear();
             f.available = "100";
         },
         std::nullopt},
        {"withdrawal one cent over",
         [](auto& f) {
             f.deposit = false;
             f.available = "99.99";
         },
         Requests::kTransferOverAvailable},
        {"withdrawal with -- available",
         [](auto& f) {
             f.deposit = false;
             f.available = "--";
         },
         Requests::kTransferOverAvailable},
    };
    for (const auto& c : cases) {
        auto copy = form;
        c.change(copy);
        EXPECT_EQ(Requests::transferProblem(copy), c.problem) << c.name;
    }

    auto deposit = form;
    deposit.picture = Bytes(300, 7);
    deposit.pictureName = "42.png";
    const std::string cheque = xmlOf(*Requests::bankTransfer(m_ready, deposit));
    EXPECT_NE(cheque.find("check_effective_date=\"2024/01/05\""), std::string::npos) << cheque;

    auto cash = deposit;
    cash.way = Requests::Way::Cash;
    cash.chequeNo.clear();
    cash.payee.clear();
    auto request = Requests::bankTransfer(m_ready, cash);
    EXPECT_EQ(request->bank_type(), "1");
    EXPECT_EQ(request->access_type(), "1");
    EXPECT_EQ(request->check_effective_date(), "");
    EXPECT_EQ(request->bank_corp(), "B1,ACC-U1");
    EXPECT_EQ(request->company_id(), "CO1");
    EXPECT_EQ(request->transfer_type(), "1");
    EXPECT_EQ(request->file_length(), "300");
    EXPECT_EQ(request->file_name(), "42.png");
    EXPECT_FALSE(request->base64_code().value_or("").empty());
    EXPECT_EQ(request->currcompany(), "QJV");

    auto withdrawal = cash;
    withdrawal.deposit = false;
    withdrawal.account.reset();
    withdrawal.way = Requests::Way::Transfer;
    request = Requests::bankTransfer(m_ready, withdrawal);
    EXPECT_EQ(request->transfer_type(), "2");
    EXPECT_EQ(request->bank_type(), "2");
    EXPECT_EQ(request->file_name(), "");
    EXPECT_EQ(request->file_length(), "");
    EXPECT_EQ(request->base64_code(), "");
    EXPECT_EQ(request->bank_corp(), "");
    EXPECT_EQ(request->bank_id(), "");
}

TEST_F(FundsRequestsTest, NoticeChecksPerForm) {
    struct Case {
        const char* name;
        Form form;
        std::function<void(Requests::Notice&)> change;
        std::optional<std::string_view> deposit;
        std::optional<std::string_view> withdraw;
    };
    const std::vector<Case> cases = {
        {"default complete", Form::Standard, [](auto&) {}, std::nullopt, std::nullopt},
        {"commas only", Form::Standard, [](auto& n) { n.amount = ",,"; }, Requests::kMissing,
         Requests::kMissing},
        {"default no picture", Form::Standard, [](auto& n) { n.picture.clear(); }, Requests::kMissing,
         std::nullopt},
        {"default needs no upload", Form::Standard, [](auto& n) { n.uploaded = false; }, std::nullopt,
         std::nullopt},
        {"QJV not uploaded", Form::QJV, [](auto& n) { n.uploaded = false; }, Requests::kNotUploaded,
         std::nullopt},
        {"WJX no picture first", Form::WJX,
         [](auto& n) {
             n.uploaded = false;
             n.picture.clear();
         },
         Requests::kMissing, std::nullopt},
        {"ZVQ no cheque number", Form::ZVQ, [](auto& n) { n.chequeNo.clear(); }, Requests::kMissing,
         std::nullopt},
        {"ZVQ not uploaded", Form::ZVQ, [](auto& n) { n.uploaded = false; }, Requests::kNotUploaded,
         std::nullopt},
        {"KJQ half a dollar", Form::KJQ, [](auto& n) { n.amount = "0.5"; }, Requests::kKJQBadDeposit,
         std::nullopt},
        {"KJQ no voucher", Form::KJQ, [](auto& n) { n.picture.clear(); }, Requests::kKJQNoVoucher,
         std::nullopt},
        {"KJQ empty before picture", Form::KJQ,
         [](auto& n) {
             n.amount.clear();
             n.picture.clear();
         },
         Requests::kMissing, Requests::kMissing},
        {"KJQ two points", Form::KJQ, [](auto& n) { n.amount = "1.2.3"; }, std::nullopt,
         Requests::kKJQBadAmount},
        {"KJQ zero", Form::KJQ, [](auto& n) { n.amount = "0.00"; }, Requests::kKJQBadDeposit,
         Requests::kKJQZero},
    };
    for (const auto& c : cases) {
        auto notice = deposit();
        c.change(notice);
        EXPECT_EQ(Requests::depositProblem(c.form, notice), c.deposit) << c.name;
        EXPECT_EQ(Requests::withdrawProblem(c.form, notice), c.withdraw) << c.name;
    }
}

TEST_F(FundsRequestsTest, DepositNoticeFieldsPerForm) {
    struct Expect {
        const char* element;
        const char* text;
    };
    struct Case {
        Form form;
        std::vector<Expect> elements;
        std::optional<std::string> picture;  // iasia_img_file; nothing when left out
        std::optional<std::string> method;   // transfer_method; nothing when left out
    };
    const std::vector<Case> cases = {
        {Form::Standard,
         {{"amount", "1234.50"},
          {"bank_user_id", "U1"},
          {"bank_id", "B1"},
          {"access_type", "1"},
          {"ccy_code", "HKD"},
          {"remark", "ABC"},
          {"date", "2026-3-5"},
          {"time", ""},
          {"bank_acc", ""}},
         std::nullopt,
         std::nullopt},
        {Form::QJV,
         {{"amount", "1234.50"},
          {"bank_user_id", "U1"},
          {"bank_id", "B1"},
          {"access_type", "2"},
          {"ccy_code", "HKD"},
          {"date", "2026-3-5"},
          {"remark", ""},
          {"time", ""},
          {"bank_acc", ""}},
         "data:image/PNG;base64,iVBORw==",
         std::nullopt},
        {Form::WJX,
         {{"bank_acc", "U1"}, {"bank_user_id", ""}, {"bank_id", ""}, {"date", ""}, {"access_type", "2"}},
         "data:image/PNG;base64,iVBORw==",
         std::nullopt},
        {Form::ZVQ,
         {{"remark", "^^^SCB,Cheque,20260305090700,CN77^^^ABC"},
          {"ccy_code", "HKD"},
          {"access_type", ""},
          {"bank_id", ""},
          {"bank_user_id", ""},
          {"bank_acc", ""},
          {"date", ""},
          {"time", ""}},
         std::nullopt,
         "1"},
        {Form::KJQ,
         {{"bank_user_id", "U1"},
          {"bank_id", "B1"},
          {"ccy_code", "USD"},
          {"access_type", "1"},
          {"date", "2026-3-5"},
          {"remark", ""},
          {"time", ""}},
         "iVBORw==",
         "1"},
    };
    for (const auto& c : cases) {
        const auto request = Requests::cashIn(c.form, m_ready, deposit());
        const std::string xml = xmlOf(*request);
        for (const auto& e : c.elements) {
            EXPECT_TRUE(hasElement(xml, e.element, e.text))
                << static_cast<int>(c.form) << " " << e.element << "\n"
                << xml;
        }
        EXPECT_EQ(request->iasia_img_file(), c.picture) << static_cast<int>(c.form);
        EXPECT_EQ(request->transfer_method(), c.method) << static_cast<int>(c.form);
    }
}

TEST_F(FundsRequestsTest, WithdrawalNoticeFieldsPerForm) {
    struct Case {
        Form form;
        std::vector<std::pair<const char*, const char*>> elements;
    };
    const std::vector<Case> cases = {
        {Form::Standard,
         {{"bank_user_id", "U1"}, {"bank_id", "B1"}, {"access_type", "1"}, {"ccy_code", "HKD"}}},
        {Form::QJV, {{"bank_user_id", "U1"}, {"bank_id", "Island"}, {"access_type", "2"}, {"remark", "ABC"}}},
        {Form::WJX, {{"bank_id", "Island"}, {"access_type", "2"}}},
        {Form::ZVQ,
         {{"bank_user_id", ""},
          {"bank_id", ""},
          {"access_type", ""},
          {"remark", "ABC"},
          {"ccy_code", "HKD"}}},
        {Form::KJQ, {{"bank_user_id", "U1"}, {"bank_id", "B1"}, {"ccy_code", "USD"}, {"remark", ""}}},
    };
    for (const auto& c : cases) {
        const std::string xml = xmlOf(*Requests::cashOut(c.form, m_ready, deposit()));
        EXPECT_TRUE(hasElement(xml, "amount", "1234.50")) << xml;
        for (const auto& [element, text] : c.elements) {
            EXPECT_TRUE(hasElement(xml, element, text)) << static_cast<int>(c.form) << " " << element << "\n"
                                                        << xml;
        }
    }
}

}  // namespace
}  // namespace kq::test
