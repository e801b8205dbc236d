// Console 2's small test actions: watchlist, saved accounts, its own link, prompts, the font and the share.
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "devconsole/ui/Console2Link.h"
#include "features/login/core/KQAppAccount.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/DispatchQueue.h"
#include "platform/Error.h"
#include "platform/MainQueue.h"
#include "ui/AnpanBadge.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QUrl>

#include <chrono>
#include <thread>

namespace kq::devconsole {

namespace {

constexpr const char* kSavedAccountOrg = "KTH";
constexpr int32_t kSavedAccountType = 0;
constexpr const char* kSavedAccount = "weibo";
constexpr const char* kGreyMarketHours = "16:15-18:30";
constexpr double kCaptionWidth = 150;
constexpr double kCaptionHeight = 56;
constexpr auto kPromptDelay = std::chrono::seconds(5);
constexpr auto kBlockDelay = std::chrono::seconds(4);
constexpr int kFontSize = 12;
constexpr int kPromptRepeats = 12;
constexpr const char* kShareQuery = "?FromVestrelMac";

KQAppAccount& console2Accounts(KQAppAccount* given) {
    return given ? *given : KQAppAccount::defaultAccount();
}

}  // namespace

void RDSAPIPlaygroundViewController2::addPortfolio() {
    (void)PortfolioLogic(watchlist()).addStockInPortfolioWithStockCode(code());
}

void RDSAPIPlaygroundViewController2::removePortfolio() {
    (void)PortfolioLogic(watchlist()).removeStockFromPortfolioWithStockCode(code());
}

const std::shared_ptr<JZVFavorContractService>& RDSAPIPlaygroundViewController2::watchlist() {
    if (!m_managers.watchlist) {
        m_managers.watchlist = JZVFavorContractService::create(
            JZVFavorContractService::defaultEnvironment(m_managers.dataManager, AppUser::defaultUser()));
    }
    return m_managers.watchlist;
}

void RDSAPIPlaygroundViewController2::showToast() {
    DispatchQueue::global()->async(
        [comm = m_link->smartComm(), server = ServerHost::serverWithHost(m_settings.host, m_settings.port)] {
            comm->setServerHost(server);
            Error error;
            (void)comm->connectServerWithTimeOut(kConnectTimeOut, &error);
        });
}

void RDSAPIPlaygroundViewController2::showLoadingToast() {
    KQAppAccount& accounts = console2Accounts(m_managers.accounts);
    m_savedAccountsRead.clear();
    for (const std::string& account : accounts.queryAllAccountForOrg(kSavedAccountOrg, kSavedAccountType)
                                          .value_or(std::vector<std::string>{})) {
        const auto password = accounts.queryPasswordOfAccount(account, kSavedAccountOrg, kSavedAccountType);
        m_savedAccountsRead.emplace_back(account, password.has_value());
    }
}

void RDSAPIPlaygroundViewController2::updateLoadingToast() {
    (void)console2Accounts(m_managers.accounts)
        .modifyAccount(kSavedAccount, m_settings.savedAccountTestPassword(), kSavedAccountOrg,
                       kSavedAccountType);
}

void RDSAPIPlaygroundViewController2::didCompeletLoadingToast() {
    m_link->smartComm()->simulateDisConnectServer();
    (void)console2Accounts(m_managers.accounts)
        .deleteAccount(kSavedAccount, kSavedAccountOrg, kSavedAccountType);
}

void RDSAPIPlaygroundViewController2::crazyTest() {
    const auto image =
        AnpanBadge::drawAnpanopenTime(std::string(kGreyMarketHours), QSizeF(kCaptionWidth, kCaptionHeight));
    if (image) m_imageView->setPixmap(QPixmap::fromImage(*image));
}

void RDSAPIPlaygroundViewController2::cleanAction() {
    QString text;
    for (int i = 0; i < kPromptRepeats; ++i)
        text += "我是成功测试，而且是一个很长很长很长很长很长的一行字！";
    MainQueue::shared().asyncAfter(kPromptDelay, [text] { XQPromptView::showError(text, "我是标题"); });
}

void RDSAPIPlaygroundViewController2::testBlock() {
    requestFromServerWithBlock([] {});
}

void RDSAPIPlaygroundViewController2::requestFromServerWithBlock(std::function<void()> block) {
    DispatchQueue::global()->async([block = std::move(block)] {
        std::this_thread::sleep_for(kBlockDelay);
        MainQueue::shared().async(block);
    });
}

void RDSAPIPlaygroundViewController2::fontButtonClicked() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, QFont(QFont().family(), kFontSize), this);
    if (chosen) changeFont(font);
}

void RDSAPIPlaygroundViewController2::changeFont(const QFont& font) {
    m_tickDataTextView->setFont(font);
    replaceText(m_tickDataTextView, font.family().toStdString());
}

void RDSAPIPlaygroundViewController2::shareAction() {
    const QString address =
        QUrl::fromPercentEncoding(QByteArray::fromStdString(m_settings.productAddress + kShareQuery));
    QApplication::clipboard()->setText(QUrl(address).toString());
}

}  // namespace kq::devconsole
