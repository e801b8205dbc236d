#include "LocalBrokerFixture.h"

#include "features/trade/funds/core/FundsRequests.h"
#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/core/VoucherPicture.h"
#include "features/trade/funds/core/VoucherUpload.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/VoucherReceiver.h"
#include "peers/FtpTestServer.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQCashIORes.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/KQCurrencyRes.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQQueryHisTransferRes.h"
#include "trade/messages/KQStockIOReq.h"
#include "trade/messages/KQStockIORes.h"

#include <fstream>

namespace kq::test {
namespace {

using Form = TradeLowerTabs::NoticeForm;

// The funds requests of the terminal against the local broker, and voucher uploads to its receiver.
class FundsLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_ready.org = m_desk->settings().org;
        m_ready.link = m_proxy;
        m_ready.account = std::make_shared<UserTradeAccountInfor>();
        m_ready.account->setAe_account(m_desk->settings().account);
        m_ready.account->setTradeaccount(m_desk->settings().account);
        m_ready.account->setTradepassword(m_desk->settings().password);
        m_ready.account->setBTradeLogin(true);
        auto* receiver = m_market->vouchers();
        ASSERT_TRUE(receiver);
        FtpServer server;
        server.host = "127.0.0.1";
        server.port = receiver->port();
        server.user = localmarket::VoucherReceiver::kUser;
        server.password = receiver->password();
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, server);
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, server);
    }

    void TearDown() override {
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, std::nullopt);
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, std::nullopt);
        TradeLinkLocalBrokerTest::TearDown();
    }

    template <typename Reply, typename Send>
    std::shared_ptr<Reply> exchange(Send send) {
        std::shared_ptr<Reply> reply;
        send([&](std::shared_ptr<Reply> r) { reply = r; });
        EXPECT_TRUE(runUntil([&] { return reply != nullptr; }));
        return reply;
    }

    // Runs an upload to its end; the failure text, empty when the file arrived.
    std::optional<std::string> uploadTo(VoucherFtpSettings::Kind kind, const Bytes& bytes,
                                        std::string* name) {
        std::optional<std::string> outcome;
        std::string failure;
        auto job = VoucherUpload::start(
            kind, m_desk->settings().account, "png", bytes, MarketClock::at(20260305, 90700), [](double) {},
            [&](const std::string& failed) { outcome = failed; }, &failure, name);
        if (!job) {
            return failure;
        }
        EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(30)));
        return outcome;
    }

    static Bytes picture(size_t size) {
        Bytes bytes(size, 0x5a);
        const Bytes png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        std::copy(png.begin(), png.end(), bytes.begin());
        return bytes;
    }

    std::shared_ptr<TradeProxy> m_proxy;
    FundsSession::Ready m_ready;
};

TEST_F(FundsLocalBrokerTest, ListsAnswerWithRows) {
    FundsRequests::Notice notice;
    notice.amount = "1,000";
    notice.currencyCode = "HKD";
    notice.year = "2026";
    notice.month = "3";
    notice.day = "5";
    const auto deposit = exchange<KQQueryCashInRes>([&](auto done) {
        m_proxy->requestCashIN(FundsRequests::cashIn(Form::Standard, m_ready, notice), done);
    });
    ASSERT_EQ(deposit->result(), 1) << deposit->err_msg().value_or("");

    const std::string today = FundsRules::fieldText(MarketClock::now());
    const std::string weekAgo = FundsRules::fieldText(MarketClock::now() - std::chrono::hours(24 * 7));
    auto cashRequest = FundsRequests::cashIO(m_ready, weekAgo, today);
    const auto cash = exchange<KQCashIORes>([&](auto done) { m_proxy->reqestCashIO(cashRequest, done); });
    ASSERT_EQ(cash->result(), 1);
    EXPECT_TRUE(FundsRequests::accepts(cashRequest->msgnum(), *cash));
    ASSERT_TRUE(cash->list() && !cash->list()->empty());

    const auto stock = exchange<KQStockIORes>(
        [&](auto done) { m_proxy->reqestStockIO(FundsRequests::stockIO(m_ready, weekAgo, today), done); });
    EXPECT_EQ(stock->result(), 1);
    const auto history = exchange<KQQueryHisTransferRes>([&](auto done) {
        m_proxy->requestHisTransfer(FundsRequests::hisTransfer(m_ready, weekAgo, today), done);
    });
    EXPECT_EQ(history->result(), 1);
    const auto currency = exchange<KQCurrencyRes>(
        [&](auto done) { m_proxy->reqestCurrency(FundsRequests::currency(m_ready), done); });
    ASSERT_EQ(currency->result(), 1);
    EXPECT_GE(currency->list().value_or(KQCurrencyRes::List{}).size(), 3u);
    const auto banks = exchange<KQQueryBankAccountRes>(
        [&](auto done) { m_proxy->requestBankList(FundsRequests::bankList(m_ready, "2", "FUND_IN"), done); });
    ASSERT_EQ(banks->result(), 1);
    EXPECT_FALSE(banks->list().value_or(KQQueryBankAccountRes::List{}).empty());
}

TEST_F(FundsLocalBrokerTest, DefaultFormVoucherArrivesUnderItsDName) {
    const Bytes bytes = picture(300'000);
    std::string name;
    EXPECT_EQ(uploadTo(VoucherFtpSettings::Kind::Default, bytes, &name), std::string());
    EXPECT_EQ(name, "D" + m_desk->settings().account + "_202603050907.png");
    const auto stored = m_market->vouchers()->folder() / name;
    ASSERT_TRUE(std::filesystem::exists(stored));
    std::ifstream in(stored, std::ios::binary);
    const Bytes arrived((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arrived, bytes);
}

TEST_F(FundsLocalBrokerTest, RefusedLoginAndDroppedTransferAreReported) {
    auto server = *VoucherFtpSettings::server(VoucherFtpSettings::Kind::Default);
    server.password = "wrong";
    VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, server);
    std::string name;
    const auto refused = uploadTo(VoucherFtpSettings::Kind::Default, picture(1000), &name);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(VoucherUpload::kFailed), std::string::npos);
    EXPECT_NE(refused->find(VoucherUpload::kLoginDenied), std::string::npos) << *refused;

    TempDir folder;
    peers::FtpTestServer::Options options;
    options.folder = folder.path();
    options.dropAfterBytes = 100'000;
    peers::FtpTestServer dropping(options);
    ASSERT_TRUE(dropping.start());
    server.port = dropping.port();
    server.user = options.user;
    server.password = options.password;
    VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, server);
    const auto dropped = uploadTo(VoucherFtpSettings::Kind::PreUpload, picture(2'000'000), &name);
    ASSERT_TRUE(dropped);
    EXPECT_NE(dropped->find(VoucherUpload::kFailed), std::string::npos);
    EXPECT_EQ(dropping.storedCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / name));
    dropping.stop();

    VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, std::nullopt);
    const auto unset = uploadTo(VoucherFtpSettings::Kind::PreUpload, picture(10), &name);
    ASSERT_TRUE(unset);
    EXPECT_NE(unset->find(VoucherUpload::kNoServer), std::string::npos);
}

TEST_F(FundsLocalBrokerTest, NoticeOverTheFrameLimitIsRefusedBeforeSending) {
    FundsRequests::Notice notice;
    notice.amount = "100";
    notice.picture = picture(2'000'000);
    notice.fileType = "png";
    const auto request = FundsRequests::cashIn(Form::KJQ, m_ready, notice);
    EXPECT_FALSE(VoucherPicture::fitsTradeFrame(request->toData().size()));
    notice.picture = picture(200'000);
    EXPECT_TRUE(
        VoucherPicture::fitsTradeFrame(FundsRequests::cashIn(Form::KJQ, m_ready, notice)->toData().size()));
}

}  // namespace
}  // namespace kq::test
