#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/base/VEZUploadFramesRequest.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "marketdata/transport/VEZAsyncExchanges.h"
#include "marketdata/transport/VEZExchanges.h"
#include "marketdata/transport/VEZFileTransfer.h"
#include "marketdata/transport/VEZFileWithTimeResponseDelegate.h"
#include "marketdata/transport/VEZLoginFlows.h"
#include "marketdata/transport/VEZRequestInvocation.h"
#include "marketdata/transport/VEZSession.h"
#include "marketdata/transport/VEZSpeedTestLink.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class ServerHost;
class VEZAccountInfoRequest;
class VEZAccountInfoResponse;
class VEZFileWithTimeRequest;
class VEZFileWithTimeResponse;
class VEZLoginObjectProtocol;
class VEZLoginRequest;
class VEZLoginResponse;
class VEZOperationQueue;
class VEZProxyDelegate;
class VEZRequestQueue;
class VEZTestSpeed2Response;
class RDSUAP_VerifyAccountRequest;
class RDSUAP_VerifyAccountResponse;
struct Notification;

// The session object of the older market-data path, and the one face its callers see. Behind it:
// - VEZSession: the market-data link (a Communication on the socket queue "mainComm"), its events as
//   notifications, automatic reconnection and re-login, network changes and the single-reply calls;
// - VEZSpeedTestLink: the speed test on a link the owner supplies;
// - VEZLoginFlows: the log-in flows through the log-in object the owner installs;
// - VEZExchanges and VEZAsyncExchanges: requests that wait for their reply by type, on the caller's thread
//   or as operations whose completions run on the main queue;
// - VEZFileTransfer: the server-file requests of start-up.
// The proxy hears both links' events and dispatches received frames to the part each belongs to and to
// the delegate.
//
// Frames carry no request id: exchanges for one reply type run one at a time, and whatever frame of that
// type comes first after the write answers. Every blocking call (connect, speed test, exchanges, file
// requests) is for background threads; its waits count on the proxy's clock. No lock is held while a
// part calls out: to the link, the delegate, the log-in object or a reply class.
class VEZProxy : public CommunicationDelegate,
                 public VEZFileWithTimeResponseDelegate,
                 public std::enable_shared_from_this<VEZProxy> {
    struct Private {
        explicit Private() = default;
    };

public:
    // The session's link events (MarketLinkNotifications.h, VEZSession::kNotificationDidReConnect): the
    // loss and the reconnect attempt carry the network status under this key.
    static constexpr std::string_view kUserInfoKey = VEZSession::kUserInfoKey;
    // The shell's network-change notification carries the new status under this key.
    static constexpr std::string_view kNetworkInfoKey = VEZSession::kNetworkInfoKey;

    static constexpr std::string_view kCommQueueName = VEZSession::kCommQueueName;
    static constexpr int64_t kNetworkUnknown = VEZSession::kNetworkUnknown;
    static constexpr int64_t kNetworkNone = VEZSession::kNetworkNone;
    static constexpr int64_t kNetworkMobile = VEZSession::kNetworkMobile;
    static constexpr int64_t kNetworkWiFi = VEZSession::kNetworkWiFi;

    static constexpr double kConnectTimeOut = VEZSession::kConnectTimeOut;
    static constexpr double kConnectWait = VEZSession::kConnectWait;
    static constexpr double kConnectFailurePause = VEZSession::kConnectFailurePause;
    static constexpr double kTestSpeedConnectTimeOut = VEZSpeedTestLink::kTestSpeedConnectTimeOut;
    static constexpr double kTestSpeedWait = VEZSpeedTestLink::kTestSpeedWait;
    static constexpr double kLoginWait = VEZSession::kLoginWait;
    static constexpr double kLoginAsyncWait = VEZSession::kLoginAsyncWait;
    static constexpr double kVerifyAccountWait = VEZSession::kVerifyAccountWait;
    static constexpr double kWriteWait = VEZSession::kWriteWait;
    static constexpr double kMinimumExchangeWait = VEZExchanges::kMinimumExchangeWait;
    static constexpr double kFileRequestWait = VEZFileTransfer::kFileRequestWait;
    static constexpr double kReloginDelay = VEZSession::kReloginDelay;
    static constexpr size_t kMaxConcurrentOperations = VEZAsyncExchanges::kMaxConcurrentOperations;
    static constexpr size_t kMaxConcurrentKeyOperations = VEZAsyncExchanges::kMaxConcurrentKeyOperations;
    // Bundles inflate into one buffer of this size; a bundle that needs more is dropped.
    static constexpr size_t kInflateBufferSize = 102400;
    // Bundles inside bundles are unpacked no deeper than this.
    static constexpr int kMaxBundleDepth = 3;
    // Start-up file requests stop after this many failures in a row.
    static constexpr int64_t kMaxFileFailures = VEZFileTransfer::kMaxFileFailures;
    static constexpr int16_t kFileFinished = VEZFileTransfer::kFileFinished;
    static constexpr int16_t kFileFailed = VEZFileTransfer::kFileFailed;
    // Channel numbers and actions of the write-only channel operations.
    static constexpr int32_t kChannelBrokersList = 2;
    static constexpr int32_t kChannelL10 = 8;
    static constexpr int8_t kChannelOpen = 1;
    static constexpr int8_t kChannelClose = 0;

    using RequestPtr = std::shared_ptr<VEZBaseRequest>;
    using FrameCompletion = VEZAsyncExchanges::FrameCompletion;
    using ReplyCompletion = VEZAsyncExchanges::ReplyCompletion;
    template <class Reply>
    using ReplyHandler = std::function<void(std::shared_ptr<Reply> reply)>;
    // state 1 logged in; otherwise the log-in object's state and message (empty: none).
    using LoginStateCompletion = VEZLoginFlows::LoginStateCompletion;
    using LoginCompletion = VEZLoginFlows::LoginCompletion;

    // The process-wide proxy, made on first call.
    static std::shared_ptr<VEZProxy> shareProxy();
    // A proxy of its own (tests, tools); its waits and the link's timers count on `clock` (null: the
    // system clock).
    static std::shared_ptr<VEZProxy> create(std::shared_ptr<Clock> clock = nullptr);
    VEZProxy(Private, std::shared_ptr<Clock> clock);
    ~VEZProxy() override;
    VEZProxy(const VEZProxy&) = delete;
    VEZProxy& operator=(const VEZProxy&) = delete;

    // --- Connection

    // Drops the link when it is up, connects to `server` and waits up to 3 s for the outcome; a link not
    // up by then is dropped and the thread pauses 1 s. Whether the link is up now.
    bool connectToHost(std::shared_ptr<ServerHost> server);
    // A requested drop: no automatic reconnection follows.
    void disconnectServer();
    // A drop treated as a loss of the link.
    void simulateDisConnectServer();
    // Later drops count as losses again.
    void resetServer();
    void reconnectServer();
    void reconnectServerAnyWay();
    // Another endpoint: the link drops as lost and reconnects there.
    void changeServer(std::shared_ptr<ServerHost> server);
    // Starts the link's keep-alive when the link is up.
    void ping();
    // The shell's "kNotificationNetworkHasChanged": 0 drops the link as lost without reconnecting, 2 after 0
    // reconnects, 1 and -1 are only recorded, other values ignored. The owner registers it.
    void networkHasChanged(const Notification& notification);
    void networkHasChanged(int64_t status);

    // --- Speed test, on the link the owner supplies (setTestSpeedComm); without one both fail.

    // True when the speed-test link is up, or comes up (or drops) within 3 s.
    bool testSpeedConnectToHost(std::shared_ptr<ServerHost> server);
    // Probe 19001, then the report 19002 with the round trip; the server's 19003 record, or null when
    // either reply takes more than 1 s or the link drops.
    std::shared_ptr<VEZTestSpeed2Response> testSpeed();
    void testSpeedDisconnectServer();
    void killTestSpeedComm();
    void makeTestSpeedCommLive();

    // --- Link events (CommunicationDelegate), from either link

    void socketDidConnectToHost(Communication& comm) override;
    void socketDidDisConnectWithStates(int32_t state, Communication& comm) override;
    void socketWillReConnnectWithStates(int32_t state) override;
    bool offersServerChange() const override { return true; }
    void change2AnotherServer() override;
    void socketDidReconnectToHost() override;
    void socketReConnectToHostFailure() override;
    // The receive dispatch, on the link's delivery queue.
    void onReceiveData(const Bytes& frame) override;

    // --- Log-in flows, through the installed log-in object; each returns at once and calls its completion
    // exactly once, on the main queue. A flow without a log-in object, or whose log-in object goes away
    // before it ends, fails as one that reached no server (state -1000, or NO).

    // On the best real-time site.
    void loginByOneStepWithCompletion(LoginStateCompletion completion);
    // State 1, or the delayed-quote log-in when the account has no real-time service.
    void loginByOneStepWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion);
    void loginByOnlyVEZWithCompletion(LoginStateCompletion completion);
    void loginByOnlyVEZWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion);
    void loginWithCompletion(LoginCompletion completion);
    // Product log-in, then the other real-time servers, then the basic-quote service; a flow that gives up
    // drops the link first.
    void loginWithServer(std::shared_ptr<ServerHost> server, LoginCompletion completion);
    // The basic-quote step.
    void loginBMPWithVerify(std::shared_ptr<VEZBaseResponse> verify, const std::string& errorMsg,
                            LoginCompletion completion);
    // A requested drop, then, 0.3 s later on the main queue, reloginAfterDelay().
    void relogin();
    // loginWithCompletion(): on success ping, allow reconnection again and post "kNotificationDidReLogin";
    // on failure drop the link.
    void reloginAfterDelay();

    // --- Single-reply calls on the link: null at once when it is down (nothing sent).

    // Waits 6 s for the log-in reply (10002).
    std::shared_ptr<VEZLoginResponse> login(const VEZLoginRequest& request);
    // On a background queue with a 3 s wait; the completion runs on the main queue, null on time-out.
    // Not called at all when the link is down.
    void login(const VEZLoginRequest& request,
               std::function<void(std::shared_ptr<VEZLoginResponse>)> completion);
    // Waits 3 s for the verification reply (30066).
    std::shared_ptr<RDSUAP_VerifyAccountResponse> requestUAP_VerifyAccount(
        const RDSUAP_VerifyAccountRequest& request);
    // Exchanges for the account-information reply.
    std::shared_ptr<VEZAccountInfoResponse> requestAccountInfo(const VEZAccountInfoRequest& request);
    void requestAccountInfo(RequestPtr request, ReplyHandler<VEZAccountInfoResponse> completion);

    // The start-up work is over: the failure count restarts; a drop the file download asked for happens now,
    // with the prompt about failed files when it asked for that too.
    void initSystemSuccess();

    // --- Writes and exchanges

    // Packs and writes the request; nothing waits.
    void writeDataWithReq(const VEZBaseRequest& request);
    // Writes and waits up to 3 s for a log-in or verification reply or a link event.
    void writeData(const Bytes& frame);
    // The same with the given wait; true when woken before it ran out.
    bool writeData(const Bytes& frame, double timeoutSeconds);

    // Writes the request and waits for the next frame of its (normalised) reply type: the request's
    // time-out, at least 3 s. The frame, or nothing on time-out or with the link down.
    std::optional<Bytes> createSynOperationWithRequest(const VEZBaseRequest& request);
    // As above for a reply the dispatch assembles: the finished (or refused) reply object for a joined
    // type, the frame for a plain one; the assembled entry is taken.
    VEZRequestResult createSynUnpackOperationWithRequest2(const VEZBaseRequest& request);
    // As above, but a plain reply type's frames are joined here into a `responseClass` reply until it
    // reports finished; null when a frame is refused or the next one does not come in time.
    std::shared_ptr<VEZBaseResponse> createSynUnpackOperationWithRequest(
        const VEZBaseRequest& request, const VEZResponseClass& responseClass);

    // Asynchronous forms. Each runs its exchange on an operation queue and calls the completion on the main
    // queue with the result, or with nothing when cancelled: by a newer request with the same operation key
    // (unless it has cancleOperation off) or by a drop of the link.
    // Through the request queue; with the link down the completion gets nothing at once.
    void createOperationWithRequest(RequestPtr request, FrameCompletion completion);
    void createOperationWithRequest3(RequestPtr request, FrameCompletion completion);
    // Through the request queue, assembled by the dispatch; with the link down nothing is called.
    void createUnpackOperationWithRequest(RequestPtr request, ReplyCompletion completion);
    void createUnpackOperationWithRequest3(RequestPtr request, ReplyCompletion completion);
    // Straight to the operation queue; with the link down nothing is called.
    void createUnpackOperationWithRequest2(RequestPtr request, ReplyCompletion completion);
    // On a private queue per operation key (at most 10 at once), whose earlier operations are cancelled;
    // with the link down nothing is called.
    void createOperationWithRequest2(RequestPtr request, FrameCompletion completion);

    // The body of a type-100 bundle inflated in one go into a 102400-byte buffer; nothing when it is
    // corrupt or does not fit.
    static std::optional<Bytes> unCompressPkgWithData(ByteView frame);
    static std::optional<Bytes> unCompressPkgWithSystemZlib(ByteView frame);

    // The file transfer wrote a file: the delegate hears of it.
    void fileDidDownload(const std::string& fileName) override;
    // Cancels the pending operations and forgets the queued requests (their completions are not called).
    // Every drop of the link and the server's log-out run it.
    void clean();

    // --- Catalogue: one typed operation per request kind. Replies are built with Reply::objectWithData
    // from the frame (plain) or come assembled (unpack); null when none came.

    template <class Reply>
    std::shared_ptr<Reply> requestSync(const VEZBaseRequest& request) {
        const auto frame = createSynOperationWithRequest(request);
        return frame ? Reply::objectWithData(*frame) : nullptr;
    }
    template <class Reply>
    void requestAsync(RequestPtr request, ReplyHandler<Reply> completion) {
        createOperationWithRequest(std::move(request), [completion](const std::optional<Bytes>& frame) {
            if (completion) {
                completion(frame ? Reply::objectWithData(*frame) : nullptr);
            }
        });
    }
    template <class Reply>
    std::shared_ptr<Reply> requestUnpackSync(const VEZBaseRequest& request) {
        return std::dynamic_pointer_cast<Reply>(
            createSynUnpackOperationWithRequest(request, VEZResponseClass::of<Reply>()));
    }
    template <class Reply>
    void requestUnpackAsync(RequestPtr request, ReplyHandler<Reply> completion) {
        createUnpackOperationWithRequest(std::move(request), castingTo<Reply>(std::move(completion)));
    }
    template <class Reply>
    void requestUnpack2Async(RequestPtr request, ReplyHandler<Reply> completion) {
        createUnpackOperationWithRequest2(std::move(request), castingTo<Reply>(std::move(completion)));
    }

    // Items data (10006): the reply type follows the request's dataType, which also builds the reply
    // (Reply::objectWithData(frame, dataType)).
    template <class Reply, class Request>
    std::shared_ptr<Reply> requestRequestItemsData(const Request& request) {
        const auto frame = createSynOperationWithRequest(request);
        return frame ? Reply::objectWithData(*frame, request.dataType()) : nullptr;
    }
    template <class Reply, class Request>
    void requestRequestItemsData(std::shared_ptr<Request> request, ReplyHandler<Reply> completion) {
        createOperationWithRequest(request, [request, completion](const std::optional<Bytes>& frame) {
            if (completion) {
                completion(frame ? Reply::objectWithData(*frame, request->dataType()) : nullptr);
            }
        });
    }

    // Watchlist upload: the begin frame (30073) and every group frame (30074) go straight to the link from
    // the caller's thread, then the request's own end frame (30075) as a plain exchange for 30076. With the
    // link down nothing is sent: null, and the asynchronous form returns without calling its completion.
    template <class Reply>
    std::shared_ptr<Reply> requestUploadCustomBlk(const VEZUploadFramesRequest& request) {
        return writeUploadFrames(request) ? requestSync<Reply>(request) : nullptr;
    }
    template <class Reply>
    void requestUploadCustomBlk(std::shared_ptr<VEZUploadFramesRequest> request,
                                ReplyHandler<Reply> completion) {
        if (request && writeUploadFrames(*request)) {
            requestAsync<Reply>(std::move(request), std::move(completion));
        }
    }

    // 11035 → 11036; async unpack, sync unpack.
    template <class Reply>
    std::shared_ptr<Reply> requestItemTodayTradeTicks(const VEZBaseRequest& request) {
        return requestUnpackSync<Reply>(request);
    }
    template <class Reply>
    void requestItemTodayTradeTicks(RequestPtr request, ReplyHandler<Reply> completion) {
        requestUnpackAsync<Reply>(std::move(request), std::move(completion));
    }
    // 11032 → 11033; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestItemProps(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestItemProps(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // reqType 0..4: 18001, 19005, 18015, 18017, 18019 → +1; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryPageSnapShot(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryPageSnapShot(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 30070 → 30071 (30072 packets); async unpack2, sync unpack.
    template <class Reply>
    std::shared_ptr<Reply> requestDownloadCustomBlk(const VEZBaseRequest& request) {
        return requestUnpackSync<Reply>(request);
    }
    template <class Reply>
    void requestDownloadCustomBlk(RequestPtr request, ReplyHandler<Reply> completion) {
        requestUnpack2Async<Reply>(std::move(request), std::move(completion));
    }
    // 30062 → 30063; sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestUAP_DownloadCustomBlk(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    // 15049 → 15050; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestItemBrokersList(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestItemBrokersList(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 11000 → 11001; async unpack, sync unpack.
    template <class Reply>
    std::shared_ptr<Reply> requestItemHisDataMinute(const VEZBaseRequest& request) {
        return requestUnpackSync<Reply>(request);
    }
    template <class Reply>
    void requestItemHisDataMinute(RequestPtr request, ReplyHandler<Reply> completion) {
        requestUnpackAsync<Reply>(std::move(request), std::move(completion));
    }
    // 11002 → 11003; async unpack, sync unpack.
    template <class Reply>
    std::shared_ptr<Reply> requestItemHisDataDay(const VEZBaseRequest& request) {
        return requestUnpackSync<Reply>(request);
    }
    template <class Reply>
    void requestItemHisDataDay(RequestPtr request, ReplyHandler<Reply> completion) {
        requestUnpackAsync<Reply>(std::move(request), std::move(completion));
    }
    // 12122 → 12123; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryIndexContributionExt(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryIndexContributionExt(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // indexType 0: 13001 → 13002, 1: 13004 → 13005; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestIndexDataEx(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestIndexDataEx(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 12031 → 12032; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryMarketMF_SUM(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryMarketMF_SUM(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 12029 → 12030; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryMarketOL_Ext(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryMarketOL_Ext(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 30011 → 30006; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestChangePassword(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestChangePassword(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 19007 → 19008; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryPageMarketInfo(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryPageMarketInfo(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 18007 → 18008; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestWarrantsSearch(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestWarrantsSearch(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 10048 → 10049; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestNightTradeStatus(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestNightTradeStatus(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 19030 → 19031; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestComboSeries_QueryItems(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestComboSeries_QueryItems(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 19032 → 19033; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestComboSeries_QueryItemSnapshot(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestComboSeries_QueryItemSnapshot(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // reqType 0..3: 12102, 12104, 12106, 12118 → +1; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryBroker(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryBroker(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // reqType 0..2: 12108, 12112, 12116 → +1; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryBrokerTradeToday(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryBrokerTradeToday(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 12110 → 12111; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestQueryBrokerAllItems(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestQueryBrokerAllItems(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 19011 → 19012; async plain.
    template <class Reply>
    void requestQueryBrokerSearch(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // reqType 0: 32001, 1: 32010 → 32002; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> request_MDF_Sevice_Info(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void request_MDF_Sevice_Info(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 30084 → 30085; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> request_RelationSetting(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void request_RelationSetting(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }
    // 19035 → 19036; async plain, sync plain.
    template <class Reply>
    std::shared_ptr<Reply> requestPageSnapShotAH(const VEZBaseRequest& request) {
        return requestSync<Reply>(request);
    }
    template <class Reply>
    void requestPageSnapShotAH(RequestPtr request, ReplyHandler<Reply> completion) {
        requestAsync<Reply>(std::move(request), std::move(completion));
    }

    // Write-only channel requests (11005, no reply). These two send only while the link is up.
    void subscribeChannel(const VEZBaseRequest& request);
    void unSubscribeChannel(const VEZBaseRequest& request);
    // These build a ChannelRequest (setItemcode, setActionType, setChannelType) for the broker queue (2) or
    // the ten-level depth (8) and hand it to the link whatever its state; a link that is down drops it.
    template <class ChannelRequest>
    void requestRSSBROKERSLIST(const std::string& itemCode) {
        writeChannel<ChannelRequest>(itemCode, kChannelOpen, kChannelBrokersList);
    }
    template <class ChannelRequest>
    void requestUNRSSBROKERSLIST(const std::string& itemCode) {
        writeChannel<ChannelRequest>(itemCode, kChannelClose, kChannelBrokersList);
    }
    template <class ChannelRequest>
    void requestRSSL10(const std::string& itemCode) {
        writeChannel<ChannelRequest>(itemCode, kChannelOpen, kChannelL10);
    }
    template <class ChannelRequest>
    void requestUNRSSL10(const std::string& itemCode) {
        writeChannel<ChannelRequest>(itemCode, kChannelClose, kChannelL10);
    }

    // Start-up server-file request: 1 when the transfer finished (or the local copy is current) within
    // 12 s, -1 otherwise. With the link down -1 and nothing counted; after three failures in a row -1
    // without sending, and the link is marked to drop at the end of start-up (as after a failed US group
    // file). Records whether the failed-files prompt is due (a file without local copy).
    int16_t requestFileWithReq(const VEZFileWithTimeRequest& request);
    // The same transfer without the start-up bookkeeping.
    int16_t requestFileAfterLoginWithReq(const VEZFileWithTimeRequest& request);

    // --- State

    const std::shared_ptr<Communication>& comm() const { return m_comm; }
    std::shared_ptr<Communication> testSpeedComm() const;
    // Supplies the speed-test link; the proxy becomes its delegate.
    void setTestSpeedComm(std::shared_ptr<Communication> comm);
    std::shared_ptr<VEZProxyDelegate> delegate() const;
    void setDelegate(std::weak_ptr<VEZProxyDelegate> delegate);
    std::shared_ptr<VEZLoginObjectProtocol> loginObj() const;
    void setLoginObj(std::shared_ptr<VEZLoginObjectProtocol> loginObj);
    int64_t networkStatus() const;
    void setNetworkStatus(int64_t status);
    int64_t failureCount() const;
    void setFailureCount(int64_t count);
    bool shouldDisconnect() const;
    void setShouldDisconnect(bool value);
    bool shouldPrompt() const;
    void setShouldPrompt(bool value);
    // The speed-test link has dropped since its last connect.
    bool isDisConnect() const;
    // The last log-in or verification reply frame, and the last speed-test reply frame.
    Bytes receiveData() const;
    Bytes tsReceiveData() const;
    // The file transfer being received; made on first use with the proxy as its delegate.
    std::shared_ptr<VEZFileWithTimeResponse> fileResponse();
    // The latest frame (plain reply type) or the finished (or refused) reply (joined type), by normalised
    // type.
    std::map<int16_t, VEZRequestResult> receiveDataMap() const;
    const std::shared_ptr<VEZRequestQueue>& reqeustQueue() const { return m_asyncExchanges->reqeustQueue(); }
    const std::shared_ptr<VEZOperationQueue>& queue() const { return m_asyncExchanges->queue(); }
    // Reply classes for joined reply types that replace the registered ones, for this proxy only.
    void setPackageClasses(std::map<int16_t, VEZResponseClass> classes);

private:
    template <class Reply>
    static ReplyCompletion castingTo(ReplyHandler<Reply> completion) {
        return [completion = std::move(completion)](std::shared_ptr<VEZBaseResponse> reply) {
            if (completion) {
                completion(std::dynamic_pointer_cast<Reply>(reply));
            }
        };
    }
    template <class ChannelRequest>
    void writeChannel(const std::string& itemCode, int8_t action, int32_t channel) {
        ChannelRequest request;
        request.setItemcode(itemCode);
        request.setActionType(action);
        request.setChannelType(channel);
        writeToComm(request.toData());
    }
    bool writeUploadFrames(const VEZUploadFramesRequest& request);
    void writeToComm(const Bytes& frame);

    void dispatch(const Bytes& frame, int depth);
    // Every frame that takes the reply path: its exchange first, then the delegate.
    void replyPath(const Bytes& frame, int16_t type);
    void handleLogout();

    const std::shared_ptr<Clock> m_clock;  // null: the system clock
    const std::shared_ptr<Communication> m_comm;
    const std::shared_ptr<VEZLoginFlows> m_flows;
    const std::shared_ptr<VEZSession> m_session;
    const std::unique_ptr<VEZSpeedTestLink> m_speedTest;
    const std::shared_ptr<VEZExchanges> m_exchanges;
    const std::shared_ptr<VEZAsyncExchanges> m_asyncExchanges;
    const std::unique_ptr<VEZFileTransfer> m_files;

    mutable std::mutex m_mutex;
    std::weak_ptr<VEZProxyDelegate> m_delegate;  // guarded by m_mutex
};

}  // namespace kq
