/*
 * Builds and runs one local market from its settings. start() generates the securities, writes the
 * data files from them, then brings up the market-data server, the broker, the simulated-trading
 * server, the voucher receiver and the HTTPS API, and wires them together with callbacks. Those
 * callbacks mostly read prices from the shared QuoteDesk and look securities up in the one
 * universe. Addresses become known only as the servers start, so the files and texts that carry
 * them come after. stop() shuts the servers down in an order that keeps callbacks away from
 * stopped parts.
 */
#include "localmarket/LocalMarket.h"
#include "localmarket/JqwPhoneDesk.h"

#include "localmarket/KeyFigureSecurities.h"

#include "localmarket/AccountSettingsDesk.h"
#include "localmarket/AdminDesk.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerDirectoryDesk.h"
#include "localmarket/BrokerLoginDesk.h"
#include "localmarket/BrokerStockMasterDesk.h"
#include "localmarket/ChartHistoryFiles.h"
#include "localmarket/ClickQuoteDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/EmbedWebIni.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/IpoNewsDesk.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/NewsDesk.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/ServedPictures.h"
#include "localmarket/SimulatedTradeDesk.h"
#include "localmarket/SiteList.h"
#include "localmarket/StatusBarIndices.h"
#include "localmarket/StockNewsDesk.h"
#include "localmarket/TraderNoticePage.h"
#include "localmarket/WarrantDesk.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace kq::localmarket {

LocalMarket::LocalMarket(LocalMarketSettings settings) : m_settings(std::move(settings)) {
}

// The members go in reverse order of declaration once this body ends, so the servers have to be
// stopped while the desks their callbacks point to still exist. It also covers a start() that
// failed halfway.
LocalMarket::~LocalMarket() {
    stop();
}

// A failure returns at once and leaves what is already running in place; stop() or the destructor
// ends it.
bool LocalMarket::start(std::string* error) {
    // The universe has to be complete before the files are written and the desks are built: later
    // code uses a security's position in this list as its index into the simulation, so an
    // insertion after that would shift prices to other securities.
    m_universe = std::make_unique<SecurityUniverse>(SecurityUniverse::generate(m_settings.seed));
    KeyFigureSecurities::addTo(*m_universe);
    RelatedWarrants::addTo(*m_universe);
    WarrantDesk::addTo(*m_universe);
    StatusBarIndices::addTo(*m_universe);
    IpoNewIssues::addTo(*m_universe);
    // One clock shared by the quotes, news, head page and IPO lists, so that they agree on the day
    // and the session. It comes before the futures, which need today's date.
    const auto hours = std::make_shared<const MarketHours>(m_settings.clock);
    FuturesDesk::addTo(*m_universe, hours->today(SecurityUniverse::Exchange::HongKong));
    // The day files end before the day the Hong Kong clock shows, which is the last session when it is closed.
    if (!DataRootWriter::write(*m_universe, dataRoot(), error, hours->today(SecurityUniverse::Exchange::HongKong)))
        return false;
    if (!ChartHistoryFiles::write(*m_universe, dataRoot(), hours->today(SecurityUniverse::Exchange::HongKong),
                                  error) ||
        !FuturesDesk::writeFiles(dataRoot(), hours->today(SecurityUniverse::Exchange::HongKong), error))
        return false;
    m_quotes = std::make_shared<QuoteDesk>(*m_universe, m_settings.seed, m_settings.rate, hours);
    m_quotes->auctions().setCycle(m_settings.auctionCycle);
    m_quotes->holdPricesStill(m_settings.pricesStill);
    m_marketData = std::make_unique<MarketDataServer>(
        BrokerLoginDesk::withBrokerMarketAccounts(
            JqwPhoneDesk::withMarketAccounts(m_settings.allAccounts(), m_settings.broker), m_settings.broker),
        dataRoot());
    m_marketData->attachQuoteDesk(m_quotes);
    m_marketData->setAccountLanguages(m_languages);
    m_marketData->attachClickQuoteDesk(ClickQuoteDesk::forBroker(m_settings.broker));
    auto news = std::make_shared<NewsDesk>(hours);
    news->holdQuiet(m_settings.pricesStill);
    m_marketData->attachNewsDesk(news);
    // Without both a name and a password there is no admin desk, and the day bars stay unedited.
    // The history callback copies the shared pointer before the last line of the block moves it
    // away; the other order would capture an empty one.
    if (!m_settings.admin.name.empty() && !m_settings.admin.password.empty()) {
        auto admin = std::make_shared<AdminDesk>(m_settings.admin);
        m_quotes->history().setDayBarEdit(
            [admin](const std::string& code, std::vector<HistoryDesk::DayBar>& bars) {
                admin->editDayBars(code, bars);
            });
        m_marketData->attachAdminDesk(std::move(admin));
    }
    // Watchlists outlive a restart of the server, as a real server's do.
    if (!m_marketData->blockDesk().keepIn(m_settings.dataDir / kWatchlistsFile, error)) return false;
    m_marketData->peer().setReplyDelay(std::chrono::milliseconds(m_settings.replyDelayMs));
    if (!m_marketData->start(m_settings.marketDataPort, error)) return false;
    // Market data down: the site file lists the server, which refuses every connect.
    if (m_settings.marketDataDown) m_marketData->peer().closeListener();
    // The port is read back from the running server because a configured port of 0 takes a free
    // one. The same bytes go to the API further down, so the file and the API name the same
    // server.
    const Bytes siteList = SiteList::bytes("127.0.0.1", m_marketData->port());
    Error failure;
    if (!AtomicFile::write(siteListFile(), siteList, &failure)) {
        if (error) *error = "cannot write " + siteListFile().string() + ": " + failure.description;
        return false;
    }
    m_broker = std::make_unique<BrokerDesk>(*m_universe, m_settings.broker, m_settings.dataDir / "broker");
    // The accounts and broker settings are copied into the callback, so it depends on nothing in
    // this object when a password changes later.
    m_broker->setPasswordChanged([accounts = m_settings.allAccounts(), broker = m_settings.broker](
                                     const std::string& account, const std::string& fresh) {
        BrokerLoginDesk::passwordChanged(accounts, broker, account, fresh);
    });
    if (!m_broker->start(error)) return false;
    // It is handed the path of the key file in the broker's folder, not a key, so the broker is
    // started first.
    m_simulated = std::make_unique<SimulatedTradeDesk>(
        *m_universe, m_settings.broker, (m_settings.dataDir / "broker" / BrokerDesk::kKeyFileName).string(),
        m_settings.dataDir / "broker");
    if (!m_simulated->start(error)) return false;
    m_vouchers = std::make_unique<VoucherReceiver>(dataRoot() / "vouchers");
    if (!m_vouchers->start(error)) return false;
    // The market data is already running here, so trades simulated before this line do not reach
    // the broker. The raw pointer is valid until m_broker is destroyed, which happens before
    // m_quotes goes; stop() therefore clears this observer.
    m_quotes->setTradeObserver([broker = m_broker.get()](size_t security, double price, int64_t shares) {
        broker->onTrade(security, price, shares);
    });
    m_api = std::make_unique<LocalApiServer>(
        BrokerLoginDesk::withBrokerApiAccounts(
            JqwPhoneDesk::withMarketAccounts(m_settings.allAccounts(), m_settings.broker), m_settings.broker),
        m_settings.dataDir / "ca");
    // The same object the market-data server got above: a language noted through the API is seen
    // on the market-data link.
    m_api->setAccountLanguages(m_languages);
    m_api->setMaintenance(m_settings.maintenance);
    // The raw pointers hold because m_api is declared after m_broker and m_marketData and so is
    // destroyed before them. The directory has no other owner than this callback. The broker's
    // advertised port is read when the routes are added, after the broker has started.
    m_api->setExtraRoutes([broker = m_broker.get(), ipo = &m_api->ipoDesk(), marketData = m_marketData.get(),
                           directory = std::make_shared<BrokerDirectoryDesk>(m_settings.broker)](
                              peers::HttpTestServer& server) {
        marketData->addRoutes(server);
        broker->addRoutes(server);
        directory->addRoutes(server);
        VoucherReceiver::addRoutes(server);
        StockNewsDesk::addRoutes(server);
        IpoNewsDesk(*ipo).addRoutes(server);  // the new listings' own news, the stock-news desk's otherwise
        TraderNoticePage::addRoutes(server);
        BrokerStockMasterDesk::addRoutes(server, broker->advertisedPort());
    });
    if (m_settings.picturesServedFrom) {
        KQ_LOG_INFO("pictures served from {}", m_settings.picturesServedFrom->string());
        m_api->setPictureRoutes([pictures = std::make_shared<const ServedPictures>(
                                     *m_settings.picturesServedFrom, m_broker->logoPaths())](
                                    peers::HttpTestServer& server) { pictures->addRoutes(server); });
    }
    m_api->setHeadPageDesk(std::make_shared<const HeadPageDesk>(m_settings.seed, hours));
    auto rankings = std::make_shared<MoneyFlowRankings>(*m_universe, m_quotes->moneyFlow());
    // Change in percent against the previous close: 51 after 50 gives (51 / 50 - 1) * 100, about
    // 2. Without a previous close or a last price there is no figure, which also avoids dividing
    // by zero.
    rankings->setLiveChange([quotes = m_quotes](size_t index) -> std::optional<double> {
        const auto quote = quotes->simulation().quote(index);
        if (quote.previousClose <= 0 || quote.last <= 0) return std::nullopt;
        return (quote.last / quote.previousClose - 1) * 100;
    });
    m_api->setMoneyFlowRankings(std::move(rankings));
    m_api->subjectDesk().setStocks(SubjectDesk::stocksOf(*m_universe));
    m_api->subjectDesk().setLiveQuotes([quotes = m_quotes, universe = m_universe.get()](
                                           const std::string& code) -> std::optional<SubjectDesk::LiveQuote> {
        const auto* security = universe->find(code);
        if (!security) return std::nullopt;
        // find() yields a pointer into the securities' contiguous storage, so subtracting its
        // start gives the index the simulation expects: the element at data() + 7 has index 7.
        const auto quote =
            quotes->simulation().quote(static_cast<size_t>(security - universe->securities().data()));
        if (quote.previousClose <= 0) return std::nullopt;
        // A security that has not traded shows its previous close with no change: a last price of
        // 0 and a previous close of 20 give 20 and 0 %. The rankings above leave such a security
        // without a figure instead.
        const double last = quote.last > 0 ? quote.last : quote.previousClose;
        return SubjectDesk::LiveQuote{last, (last / quote.previousClose - 1) * 100};
    });
    m_api->ipoDesk().setUniverse(*m_universe);
    // Asked anew at each call instead of storing a date, so the lists follow the clock past
    // midnight.
    m_api->ipoDesk().setToday([hours] { return hours->today(SecurityUniverse::Exchange::HongKong); });
    m_api->ipoDesk().setLivePrices([quotes = m_quotes, universe = m_universe.get()](
                                       const std::string& code) -> std::optional<IpoListsDesk::LivePrice> {
        const auto* security = universe->find(code);
        if (!security) return std::nullopt;
        const auto quote =
            quotes->simulation().quote(static_cast<size_t>(security - universe->securities().data()));
        // Zeros are passed on as they are, unlike in the subject desk's callback, so the IPO desk
        // sees when a price is absent.
        return IpoListsDesk::LivePrice{quote.last, quote.previousClose};
    });
    m_api->setTradingSignals([quotes = m_quotes](const std::string& code, int32_t begin, int32_t end) {
        return quotes->history().tradingSignals(code, begin, end);
    });
    // The base URL needs the API's real port, so the news bodies and the web settings are written
    // after this start.
    if (!m_api->start(m_settings.apiPort, siteList, error)) return false;
    if (!news->writeBodyFiles(dataRoot(), m_api->baseUrl(), error)) return false;
    if (!EmbedWebIni::write(dataRoot(), m_api->baseUrl(), error)) return false;
    // Written last, so that a process waiting for the file finds the servers started and the other
    // files in place.
    if (m_settings.readyFile) {
        if (!AtomicFile::write(*m_settings.readyFile, asBytes(readyText()), &failure)) {
            if (error) *error = "cannot write " + m_settings.readyFile->string() + ": " + failure.description;
            return false;
        }
    }
    return true;
}

// The API goes first because its routes reach into the broker and the market data. The null checks
// let this run before start() or after one that failed; the objects are kept, so the accessors
// still answer afterwards.
void LocalMarket::stop() {
    if (m_api) m_api->stop();
    // The market's thread fills the broker's orders: it stops before the broker does.
    if (m_marketData) m_marketData->stop();
    if (m_quotes) m_quotes->setTradeObserver({});
    if (m_broker) m_broker->stop();
    if (m_simulated) m_simulated->stop();
    if (m_vouchers) m_vouchers->stop();
}

std::string LocalMarket::apiBaseUrl() const {
    return m_api ? m_api->baseUrl() : std::string();
}

std::string LocalMarket::plainApiBaseUrl() const {
    return m_api ? m_api->plainBaseUrl() : std::string();
}

std::filesystem::path LocalMarket::caCertFile() const {
    return m_api ? m_api->caCertFile() : std::filesystem::path();
}

uint16_t LocalMarket::marketDataPort() const {
    return m_marketData ? m_marketData->port() : 0;
}

// Parts that do not exist yet add no lines, while the fixed lines remain with empty or zero
// values: before start() the port line reads KQ_LOCALMARKET_MD_PORT=0. start() writes this text to
// the ready file once everything is up.
std::string LocalMarket::readyText() const {
    return "KQ_LOCALMARKET_HOST=127.0.0.1\n"
           "KQ_LOCALMARKET_MD_PORT=" +
           std::to_string(marketDataPort()) +
           "\n"
           "KQ_LOCALMARKET_API_URL=" +
           apiBaseUrl() +
           "\n"
           "KQ_LOCALMARKET_PLAIN_API_URL=" +
           plainApiBaseUrl() +
           "\n"
           "KQ_LOCALMARKET_USERS_GROUP_UID=" +
           std::string(AccountSettingsDesk::kUsersGroupUid) +
           "\n"
           "KQ_LOCALMARKET_CA_FILE=" +
           caCertFile().string() +
           "\n"
           "KQ_LOCALMARKET_SITE_LIST=" +
           siteListFile().string() + "\n" +
           "KQ_LOCALMARKET_CLOCK=" + std::string(MarketHours::nameOf(m_settings.clock)) + "\n" +
           demoAccountLine() + (m_broker ? m_broker->readyText() : std::string()) +
           (m_simulated ? m_simulated->readyText() : std::string()) +
           (m_vouchers ? m_vouchers->readyText() : std::string()) +
           (m_api ? BrokerStockMasterDesk::readyText(apiBaseUrl()) : std::string());
}

std::string LocalMarket::demoAccountLine() const {
    // The first demo account, for the terminal's login form to offer; its password stays in the settings file.
    const auto& accounts = m_settings.accounts.accounts();
    // The check for an empty list comes first because front() on one is undefined. The name is
    // taken from the real-time accounts, not from the delayed ones.
    std::string lines =
        accounts.empty() ? std::string() : "KQ_LOCALMARKET_DEMO_ACCOUNT=" + accounts.front().name + "\n";
    // The admin account by name only: its password stays in the settings file as well.
    if (!m_settings.admin.name.empty())
        lines += "KQ_LOCALMARKET_ADMIN_ACCOUNT=" + m_settings.admin.name + "\n";
    return lines;
}

}  // namespace kq::localmarket
