#include "features/tradelogin/ui/BrokerLoginView.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQTradeModeReader.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQPromptView.h"

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <system_error>

namespace kq {

namespace {

constexpr int kMenuGap = 4;
constexpr int32_t kHighestPort = 65535;

QString siteButtonTitle(const ServerHost& site) {
    return QString::fromStdString(site.serverName()) + QStringLiteral(" > ");
}

}  // namespace

bool BrokerLoginView::isUsableSite(const ServerHost* site) {
    return site && !site->host().empty() && site->port() > 0 && site->port() <= kHighestPort;
}

void BrokerLoginView::startSiteList() {
    if (TraderTools::isConfigFromServer(org())) {
        requestConfigFromServer();
    } else {
        addBrokerItemZhandian();
        loadBrokerInfo();
    }
}

void BrokerLoginView::setSiteState(int tag, const QString& title) {
    m_siteTag = tag;
    m_siteButton->updateTitle(title);
    layoutSubViews();
}

QString BrokerLoginView::siteTitle() const {
    return m_siteButton->text();
}

void BrokerLoginView::loadFailed() {
    setSiteState(kSitesFailed, localizedText("更新站点"));
}

void BrokerLoginView::requestConfigFromServer() {
    addAccounts(kTypeTrade);
    m_siteButton->setEnabled(false);
    auto config = std::make_shared<JQWTradeConfig>();
    const std::string organisation = org();
    config->requestSiteFromServerForOrg(
        organisation, [this, alive = m_alive, config, organisation](bool accepted) {
            if (!*alive) {
                return;
            }
            m_siteButton->setEnabled(true);
            if (!accepted) {
                loadFailed();
                Tools::showAlertWithErrorMsg(LocalizedString("请求配置文件失败！"), LocalizedString("提示"),
                                             std::nullopt);
                return;
            }
            if (config->permission() && config->permission()->offline()) {
                m_user.setTradeConfigForOrg(config, organisation);
                loadBrokerInfo();
                std::string message = LocalizedString("该券商交易已被下架，不再提供支持！");
                const auto company = TraderTools::companyInfoForOrg(organisation);
                if (company && company->size() >= 2) {
                    message += (*company)[1];
                }
                Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), std::nullopt);
                return;
            }
            m_user.setTradeConfigForOrg(config, organisation);
            if (setSites(config->CMS_Servers())) {
                loadBrokerInfo();
            }
            if (m_configurationAction) {
                m_configurationAction();
            }
        });
}

void BrokerLoginView::addBrokerItemZhandian() {
    addAccounts(kTypeTrade);
    m_siteButton->setEnabled(false);
    auto reader = std::make_shared<KQAppConfigReader>();
    reader->readFile();
    const std::string organisation = org();
    reader->downloadTradeModeWithOrg(organisation, [this, alive = m_alive, reader, organisation](auto&&...) {
        if (!*alive) {
            return;
        }
        m_siteButton->setEnabled(true);
        KQTradeModeReader mode;
        bool fromBackup = false;
        if (!mode.readFileWithOrg(organisation)) {
            fromBackup = mode.readFileWithOrg(organisation, FileManager::backupPath());
            if (!fromBackup) {
                XQPromptView::showError(localizedText("读取TradeMode.ini文件失败!"));
                loadFailed();
                return;
            }
        }
        auto servers = mode.CMS_Servers();
        if (!reader->test()) {
            const auto& test = reader->tradeServerHost();
            auto site = ServerHost::serverWithHost(test.host, test.port);
            site->setServerName(LocalizedString("测试服务器"));
            servers.push_back(std::move(site));
        }
        setSites(servers);
        if (!fromBackup) {
            DispatchQueue::global()->async([organisation] {
                const std::filesystem::path from =
                    std::filesystem::path(FileManager::binPath()) / organisation;
                const std::filesystem::path to =
                    std::filesystem::path(FileManager::backupPath()) / organisation;
                std::error_code error;
                std::filesystem::remove_all(to, error);
                std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
            });
        }
    });
}

bool BrokerLoginView::setSites(const std::vector<std::shared_ptr<ServerHost>>& servers) {
    std::vector<std::shared_ptr<ServerHost>> usable;
    for (const auto& site : servers) {
        if (isUsableSite(site.get())) {
            usable.push_back(site);
        }
    }
    // A list the trade login could not use offers the retry and keeps what was chosen before.
    if (usable.empty()) {
        loadFailed();
        return false;
    }
    m_servers = std::move(usable);
    if (!m_customMenu) {
        m_customMenu = new QMenu(QStringLiteral("custom"), this);
    }
    m_customMenu->clear();
    for (size_t i = 0; i < m_servers.size(); ++i) {
        QAction* item = m_customMenu->addAction(QString::fromStdString(m_servers[i]->serverName()));
        item->setCheckable(true);
        const int index = static_cast<int>(i);
        connect(item, &QAction::triggered, this, [this, index] { itemAction(index); });
    }
    m_siteTag = kSitesLoaded;
    setBrokerZhandian();
    return true;
}

void BrokerLoginView::setBrokerZhandian() {
    if (m_servers.empty()) {
        return;
    }
    m_chosen = m_servers.front();
    itemAction(0);
}

void BrokerLoginView::itemAction(int index) {
    if (index < 0 || index >= static_cast<int>(m_servers.size()) || !m_customMenu) {
        return;
    }
    const QList<QAction*> items = m_customMenu->actions();
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setChecked(i == index);
    }
    m_chosen = m_servers[static_cast<size_t>(index)];
    setSiteState(kSitesLoaded, siteButtonTitle(*m_chosen));
}

void BrokerLoginView::requestStockBaseFromini() {
    auto reader = std::make_shared<KQAppConfigReader>();
    reader->readFile();
    const std::string organisation = org();
    // Nothing here touches the form: the master is the trading screens' and must load after it has gone.
    // The list outlives the form: a download may end after it has gone.
    const auto load = [brokerMaster = m_brokerMaster](const std::filesystem::path& path) {
        if (brokerMaster) brokerMaster->readCSVWithPath(path);
    };
    const auto ended = [alive = m_alive, this] {
        if (*alive && m_stockMasterAction) {
            m_stockMasterAction();
        }
    };
    reader->downloadTradeModeWithOrg(organisation, [reader, organisation, load, ended](auto&&...) {
        KQTradeModeReader mode;
        if (!mode.readFileWithOrg(organisation)) {
            ended();
            return;
        }
        const std::filesystem::path master = std::filesystem::path(FileManager::binPath()) / organisation /
                                             std::string(KQAppConfigReader::kStockMasterFileName);
        UserDefaults& defaults = AppSetting::userDefaults();
        const int32_t times = mode.times();
        if (defaults.objectForKey(kStockMasterTimesKey) &&
            defaults.integerForKey(kStockMasterTimesKey) == times &&
            FileManager::isExsitInPath(master.string())) {
            load(master);
            ended();
            return;
        }
        reader->downloadStockMasterWithOrg(organisation,
                                           [master, times, load, ended](std::optional<Error> error) {
                                               // The counter marks the master of that file fetched only once
                                               // it is: after a failed download an earlier, older master
                                               // would otherwise pass for current until the counter moves
                                               // again.
                                               if (!error) {
                                                   UserDefaults& defaults = AppSetting::userDefaults();
                                                   defaults.setInteger(times, kStockMasterTimesKey);
                                                   defaults.synchronize();
                                               }
                                               load(master);
                                               ended();
                                           });
    });
}

void BrokerLoginView::changeSiteActionClicked() {
    if (!m_siteButton->m_enabled()) {
        return;
    }
    if (m_siteTag == kSitesFailed) {
        if (TraderTools::isConfigFromServer(org())) {
            requestConfigFromServer();
        } else {
            addBrokerItemZhandian();
        }
        return;
    }
    if (m_customMenu && !m_customMenu->isEmpty()) {
        m_customMenu->popup(m_siteButton->mapToGlobal(QPoint(0, m_siteButton->height() + kMenuGap)));
    }
}

}  // namespace kq
