// VEZProxy: the link, its events, network changes, the speed test, the log-in flows and the single-reply
// calls, each handed to the part that owns it.
#include "marketdata/transport/VEZProxy.h"

#include "foundation/ServerHost.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/StopTrace.h"

namespace kq {

// --- Connection ------------------------------------------------------------------------------------

bool VEZProxy::connectToHost(std::shared_ptr<ServerHost> server) {
    // The session starts the connection, and its answer goes back unchanged. The server is moved
    // on, so it must not be read here afterwards.
    return m_session->connectToHost(std::move(server));
}

void VEZProxy::disconnectServer() {
    // The note is written before the link is told to drop, so the trace shows the request ahead of
    // whatever the drop sets off.
    StopTrace::note("VEZProxy::disconnectServer");
    m_comm->disconnectServer();
}

void VEZProxy::simulateDisConnectServer() {
    m_comm->simulateDisConnectServer();
}

void VEZProxy::resetServer() {
    m_comm->reset();
}

void VEZProxy::reconnectServer() {
    m_comm->reconnectServer();
}

void VEZProxy::reconnectServerAnyWay() {
    m_comm->reconnectServerAnyWay();
}

void VEZProxy::changeServer(std::shared_ptr<ServerHost> server) {
    m_comm->changeServer(std::move(server));
}

void VEZProxy::ping() {
    // Without a connected link the ping is dropped: nothing is kept for later and the caller is
    // not told.
    if (m_comm->isConnected()) {
        m_comm->ping();
    }
}

void VEZProxy::networkHasChanged(const Notification& notification) {
    m_session->networkHasChanged(notification);
}

void VEZProxy::networkHasChanged(int64_t status) {
    m_session->networkHasChanged(status);
}

// --- Speed test ------------------------------------------------------------------------------------

bool VEZProxy::testSpeedConnectToHost(std::shared_ptr<ServerHost> server) {
    // The test has a link apart from m_comm, so nothing here passes through the session.
    return m_speedTest->connectToHost(std::move(server));
}

std::shared_ptr<VEZTestSpeed2Response> VEZProxy::testSpeed() {
    return m_speedTest->testSpeed();
}

void VEZProxy::testSpeedDisconnectServer() {
    m_speedTest->disconnectServer();
}

void VEZProxy::killTestSpeedComm() {
    m_speedTest->killComm();
}

void VEZProxy::makeTestSpeedCommLive() {
    m_speedTest->makeCommLive();
}

// --- Link events: the session's link, or the speed-test link -----------------------------------------

void VEZProxy::socketDidConnectToHost(Communication& comm) {
    // Both links report to this object and are told apart by address. An event from a
    // Communication that is neither link is ignored.
    if (&comm == m_comm.get()) {
        m_session->linkDidConnect();
    } else if (m_speedTest->isLink(comm)) {
        m_speedTest->linkDidConnect();
    }
}

void VEZProxy::socketDidDisConnectWithStates(int32_t state, Communication& comm) {
    if (&comm == m_comm.get()) {
        // The order matters. Asynchronous requests are cleaned first, then the exchanges learn of
        // the drop, and the session comes last, so a request it starts in answer to the drop is
        // not swept away with the old ones.
        clean();
        m_exchanges->linkDropped();
        m_session->linkDidDrop(state);
    } else if (m_speedTest->isLink(comm)) {
        // A drop of the test link leaves requests, exchanges and session alone, and its state is
        // not passed on.
        m_speedTest->linkDidDrop();
    }
}

void VEZProxy::socketWillReConnnectWithStates(int32_t state) {
    // Unlike connect and drop, this event and the three below name no link, so there is nothing to
    // compare and they go straight to the session.
    m_session->linkWillReconnect(state);
}

void VEZProxy::change2AnotherServer() {
    m_session->change2AnotherServer();
}

void VEZProxy::socketDidReconnectToHost() {
    m_session->linkDidReconnect();
}

void VEZProxy::socketReConnectToHostFailure() {
    m_session->linkReconnectFailed();
}

// --- Log-in flows ----------------------------------------------------------------------------------

void VEZProxy::loginByOneStepWithCompletion(LoginStateCompletion completion) {
    // With no server given, bestRealSite() picks one; from there the path is the same as in the
    // overload that takes a server.
    m_flows->loginByOneStepWithServer(m_flows->bestRealSite(), std::move(completion));
}

void VEZProxy::loginByOneStepWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion) {
    m_flows->loginByOneStepWithServer(std::move(server), std::move(completion));
}

void VEZProxy::loginByOnlyVEZWithCompletion(LoginStateCompletion completion) {
    m_flows->loginByOnlyVEZWithServer(m_flows->bestRealSite(), std::move(completion));
}

void VEZProxy::loginByOnlyVEZWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion) {
    m_flows->loginByOnlyVEZWithServer(std::move(server), std::move(completion));
}

void VEZProxy::loginWithCompletion(LoginCompletion completion) {
    m_flows->loginWithServer(m_flows->bestRealSite(), std::move(completion));
}

void VEZProxy::loginWithServer(std::shared_ptr<ServerHost> server, LoginCompletion completion) {
    m_flows->loginWithServer(std::move(server), std::move(completion));
}

void VEZProxy::loginBMPWithVerify(std::shared_ptr<VEZBaseResponse> verify, const std::string& errorMsg,
                                  LoginCompletion completion) {
    // No server is picked here: the caller brings the verify reply and its error text, and the
    // flow goes on from those.
    m_flows->loginBMPWithVerify(std::move(verify), errorMsg, std::move(completion));
}

void VEZProxy::relogin() {
    // Logging in again belongs to the session, not to m_flows like the log-ins above.
    m_session->relogin();
}

void VEZProxy::reloginAfterDelay() {
    m_session->reloginAfterDelay();
}

// --- Single-reply calls ----------------------------------------------------------------------------

std::shared_ptr<VEZLoginResponse> VEZProxy::login(const VEZLoginRequest& request) {
    // The reply does not take the general reply path: dispatch() hands frames of the log-in type
    // to the session's takeSingleReply, so both overloads have to go through the session as well.
    return m_session->login(request);
}

void VEZProxy::login(const VEZLoginRequest& request,
                     std::function<void(std::shared_ptr<VEZLoginResponse>)> completion) {
    m_session->login(request, std::move(completion));
}

std::shared_ptr<RDSUAP_VerifyAccountResponse> VEZProxy::requestUAP_VerifyAccount(
    const RDSUAP_VerifyAccountRequest& request) {
    // Verify replies also reach the session through takeSingleReply, which is why this call is
    // made there and not on the exchanges.
    return m_session->requestUAP_VerifyAccount(request);
}

std::shared_ptr<VEZAccountInfoResponse> VEZProxy::requestAccountInfo(const VEZAccountInfoRequest& request) {
    // Account information uses the typed exchange instead of the session; the template argument
    // sets the class of the reply.
    return requestSync<VEZAccountInfoResponse>(request);
}

void VEZProxy::requestAccountInfo(RequestPtr request, ReplyHandler<VEZAccountInfoResponse> completion) {
    requestAsync<VEZAccountInfoResponse>(std::move(request), std::move(completion));
}

// --- End of start-up -------------------------------------------------------------------------------

void VEZProxy::initSystemSuccess() {
    // Only the server-file part is told that start-up has ended; link and session are not touched.
    m_files->initSystemSuccess();
}

}  // namespace kq
