#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/Console2Formats.h"
#include "foundation/UserNotification.h"
#include "marketdata/service/KQSubscription.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

class QFont;

namespace kq {
class KQAppAccount;
class KQMyPopUpButton;
class KQRunloopView;
class NotificationCenter;
class DayBarDiao;
class DownLoadFileDelegate;
class JZVFavorContractService;
class KQGroupManager;
class KQRDSDataManager;
class KQSmartCommunicator;
class KQSuggestionWindow;
class NewsViewController;
class STCommunicator;
class VEZBaseRequest;
class VEZDataManager;
class VEZItemBrokersListResponse;
class VEZParser;
class VEZProxy;
struct QuoteUpdate;
}  // namespace kq

namespace kq::devconsole {

class Console2Link;

// The market-data classes console 2 drives beside the test client: the current data manager, the older one
// and its session proxy. Left empty, the process-wide ones.
struct Console2Managers {
    std::shared_ptr<KQRDSDataManager> dataManager;
    std::shared_ptr<VEZDataManager> legacyManager;
    std::shared_ptr<VEZProxy> legacyProxy;
    // The saved-account store of the account tests; none: the process's own.
    KQAppAccount* accounts = nullptr;
    // Where the new trading day is announced; none: the default centre, which both managers observe.
    NotificationCenter* center = nullptr;
    // The watchlist the console adds to and removes from; none: the console's own over the data manager,
    // made when first used (once the user is known).
    std::shared_ptr<JZVFavorContractService> watchlist;
};

// Console 2: a security code, an argument, a launcher list acted on by index, a second list some entries
// fill, and text views for quotes, ticks, minute data, the broker queue and the test client's replies and
// pushes. Entries go through the test client, the current data manager and the older one side by side.
class RDSAPIPlaygroundViewController2 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLauncherEntries = 71;
    // The entries that fill the second list; the first two leave it enabled when chosen.
    static constexpr int kHistoryEntry = 10;
    static constexpr int kMoneyFlowEntry = 25;
    static constexpr int kSnapshotEntry = 31;
    static constexpr int kBarPeriodEntry = 42;
    static constexpr double kConnectTimeOut = 3.0;
    static constexpr double kFileRequestTimeOut = 3.0;

    RDSAPIPlaygroundViewController2(VEZService& service, VEZServiceRequests& requests,
                                    DevConsoleSettings settings, QWidget* parent = nullptr,
                                    Console2Managers managers = {});
    ~RDSAPIPlaygroundViewController2() override;

    std::vector<std::string> defaultTitle1() const;
    std::vector<std::string> defaultTitle2() const;
    std::vector<std::string> defaultTitle5() const;
    const std::vector<std::string>& titles2() const { return m_titles2; }
    const std::vector<std::string>& titles3() const { return m_titles3; }
    const std::vector<std::string>& titles4() const { return m_titles4; }
    const std::vector<std::string>& titles5() const { return m_titles5; }

    // Runs the launcher entry at `index` with the code and argument in their fields.
    void testAction(int index);
    // Runs the second list's item at `index` for the launcher's selected entry.
    void secondAction(int index);
    void setItemCode(const std::string& code);
    void setArgument(const std::string& argument);

    // --- receivers of the current data manager's replies and pushes (main thread)
    void onReceiveResponse(const QuoteUpdate& update);
    void onReceiveTickData(const Console2Ticks& ticks, const std::string& code);
    void onReceiveL10Data(const std::string& code);
    void onReceiveLastSnapShot(const ItemReport* report, const std::string& code);
    void onReceiveBrokerList(const VEZItemBrokersListResponse* reply, const std::string& code);
    void showAllTicksData(const std::string& code);
    void didDownloadDataPercent(double fraction);

    // --- secondary operations
    void loginOnlyVEZ();
    void verifyAccountByPassport();
    void loginUAP();
    void queryBroker();
    void queryItem();
    void queryBrokerItem();
    void queryBrokerAlert();
    void queryBrokerTradeToday();
    void queryBrokerAllItems();
    void queryAllBrokers();
    void getAllBroker(const std::string& code);
    void queryBrokerNo();
    void queryMDFLeast();
    void loginByTrading();
    void loginByOneStep();
    void queryAccountInfo();
    void qeuryReportWithParser();
    void requestTodayMessage();
    void requestMsg();
    void openMsgChannel();
    void closeMsgChannel();
    void shakeAnimation();

    // --- sender actions
    void addPortfolio();
    void removePortfolio();
    // Connects the console's own link to the test server in the background.
    void showToast();
    void showLoadingToast();
    void updateLoadingToast();
    void didCompeletLoadingToast();
    void crazyTest();
    // An error prompt with a long test text, 5 s later.
    void cleanAction();
    void testBlock();
    // Runs `block` on the main queue after 4 s spent on a background queue.
    void requestFromServerWithBlock(std::function<void()> block);
    void fontButtonClicked();
    void changeFont(const QFont& font);
    // The product address on the clipboard, for a chat or a mail.
    void shareAction();
    // Saved accounts the last showLoadingToast() read, with their passwords' presence.
    const std::vector<std::pair<std::string, bool>>& savedAccountsRead() const { return m_savedAccountsRead; }
    QLabel* imageView() const { return m_imageView; }
    // Made on first call.
    KQMyPopUpButton* myPopUpButton();
    KQRunloopView* runloopView() const { return m_runloopView; }

    // As the code field's delegate: editing begins with the first change after the field takes the focus,
    // and shows an empty red suggestion window under it.
    void controlTextDidBeginEditing();
    // The latest suggestion window; a new one closes the last.
    KQSuggestionWindow* suggestionWindow() const { return m_suggestionWindow.get(); }
    // Made on first call; the console does nothing else with it.
    NewsViewController* mNewsViewController();
    // A traffic client of its own, made with the console and never connected.
    STCommunicator* comm() const { return m_comm.get(); }

    // --- answers to a desktop notifier, where a host makes the console its delegate
    // Shown even while the console is in front.
    bool userNotificationCenterShouldPresentNotification(const UserNotification& notification) const;
    // Reads the additional action the user chose and does nothing with it.
    void userNotificationCenterDidActivateNotification(const UserNotification& notification,
                                                       const std::optional<std::string>& actionIdentifier);
    // Activations heard, for a host's tests.
    int activatedNotifications() const { return m_activatedNotifications; }

    // Lines appended to the test client's reply view in one go: a long reply is printed as one block.
    void printReplyLines(const std::vector<std::string>& lines);

    // --- for tests
    QComboBox* popUpButton() const { return m_popUpButton; }
    QComboBox* secondParamChoose() const { return m_secondParamChoose; }
    QLineEdit* itemCodeTextField() const { return m_itemCodeTextField; }
    QLineEdit* argumentsTextField() const { return m_argumentsTextField; }
    QProgressBar* progressIndicator() const { return m_progressIndicator; }
    QPlainTextEdit* replyTextView() const { return m_replies; }
    QPlainTextEdit* pushTextView() const { return m_pushes; }
    QPlainTextEdit* reportBaseTextView() const { return m_reportBaseTextView; }
    QPlainTextEdit* L10TextView() const { return m_L10TextView; }
    QPlainTextEdit* tickDataTextView() const { return m_tickDataTextView; }
    QPlainTextEdit* minuteTextView() const { return m_minuteTextView; }
    QPlainTextEdit* bidTextView() const { return m_bidTextView; }
    QPlainTextEdit* askTextView() const { return m_askTextView; }
    const std::shared_ptr<KQSmartCommunicator>& smartComm() const;
    const std::shared_ptr<KQGroupManager>& groupManager() const;
    const std::shared_ptr<VEZParser>& parser() const { return m_parser; }
    const Console2Managers& managers() const { return m_managers; }
    bool subscribedToDataManager() const { return static_cast<bool>(m_receiving); }
    // Shakes started, and whether one is running.
    int shakeCount() const { return m_shakeCount; }
    bool shaking() const { return m_shaking; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The reconnecting indicator's frame: 110 from the left and 70 above the bottom edge, 200 by 30.
    static constexpr QRect kReconnectingFrameFromBottom{110, 70, 200, 30};

    void buildLayout();
    // The watchlist of the managers, made over the data manager when first asked for.
    const std::shared_ptr<JZVFavorContractService>& watchlist();
    void placeReconnecting();
    void runEntry(int index, const std::string& code);
    bool runTestClientEntry(int index, const std::string& code);
    bool runDataManagerEntry(int index, const std::string& code);
    bool runLegacyEntry(int index, const std::string& code);
    bool runSecondaryEntry(int index);
    void fillSecondList(const std::vector<std::string>& titles);
    void sendChannel(const std::string& code, int8_t action, int16_t channel);
    void sendToDataManager(std::shared_ptr<VEZBaseRequest> request);
    void httpDownload();
    void unzipGroups();
    void requestGroupFile();
    void changeLegacyServer();
    void showOlderTicks(const std::string& code);
    void showOlderReport(const std::string& code);
    void showMinuteData(const std::string& code);
    // A new link to the test server for the current data manager: on success the manager takes it, this
    // console hears it, and `request` goes out.
    // Gives the data manager a new link to `host`:`port` and sends the request over it.
    void connectDataManagerAndSend(std::shared_ptr<VEZBaseRequest> request, const std::string& host,
                                   uint16_t port);
    void receiveFromDataManager();
    void replaceText(QPlainTextEdit* view, const std::string& text);
    std::string code() const;
    std::weak_ptr<void> sender() const { return m_alive; }
    std::shared_ptr<void> strongSender() const { return m_alive; }
    VEZService::Block replyBlock(const std::string& title);
    VEZService::Block failureBlock(const std::string& title);
    bool pending(const std::string& title, int64_t key);
    void printReply(const std::string& title, const std::shared_ptr<VEZBaseResponse>& reply);

    VEZService& m_service;
    VEZServiceRequests& m_requests;
    DevConsoleSettings m_settings;
    Console2Managers m_managers;
    std::shared_ptr<Console2Link> m_link;
    std::shared_ptr<VEZParser> m_parser;
    std::unique_ptr<STCommunicator> m_comm;
    std::unique_ptr<KQSuggestionWindow> m_suggestionWindow;
    std::unique_ptr<NewsViewController> m_newsViewController;
    // Not held: it leaves on a click; only followed to keep it above the bottom edge.
    QPointer<QWidget> m_reconnecting;
    bool m_editingCode = false;
    std::shared_ptr<DownLoadFileDelegate> m_download;
    KQSubscription m_receiving;
    std::vector<std::string> m_titles2;
    std::vector<std::string> m_titles3;
    std::vector<std::string> m_titles4;
    std::vector<std::string> m_titles5;
    QLineEdit* m_itemCodeTextField = nullptr;
    QLineEdit* m_argumentsTextField = nullptr;
    QComboBox* m_popUpButton = nullptr;
    QComboBox* m_secondParamChoose = nullptr;
    QProgressBar* m_progressIndicator = nullptr;
    QPlainTextEdit* m_replies = nullptr;
    QPlainTextEdit* m_pushes = nullptr;
    QPlainTextEdit* m_reportBaseTextView = nullptr;
    QPlainTextEdit* m_L10TextView = nullptr;
    QPlainTextEdit* m_tickDataTextView = nullptr;
    QPlainTextEdit* m_minuteTextView = nullptr;
    QPlainTextEdit* m_bidTextView = nullptr;
    QPlainTextEdit* m_askTextView = nullptr;
    QLabel* m_imageView = nullptr;
    QComboBox* m_testPopUpButton = nullptr;
    KQMyPopUpButton* m_myPopUpButton = nullptr;
    KQRunloopView* m_runloopView = nullptr;
    std::vector<std::pair<std::string, bool>> m_savedAccountsRead;
    int m_shakeCount = 0;
    int m_activatedNotifications = 0;
    bool m_shaking = false;
    // Guards the blocks handed to the test client and the managers, which outlive this console; it is also
    // the console's sender token.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq::devconsole
