#include "features/stockdetail/core/VCM_CASStrip.h"

#include "features/stockdetail/core/AuctionPanelTexts.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"

#include <algorithm>
#include <stdexcept>

#include <utility>

namespace kq {

std::shared_ptr<VCM_CASStrip> VCM_CASStrip::create(Environment environment) {
    return std::shared_ptr<VCM_CASStrip>(new VCM_CASStrip(std::move(environment)));
}

VCM_CASStrip::VCM_CASStrip(Environment environment) : m_environment(std::move(environment)) {
    m_port = requirePort(m_environment.port, "VCM_CASStrip");
    if (!m_environment.requestFullReport) {
        m_environment.requestFullReport = [weak = std::weak_ptr<MarketDataPort>(m_port)](
                                              const std::string& code, std::weak_ptr<void> sender) {
            if (const auto port = weak.lock()) {
                (void)port->requestQuoteReport(code, std::move(sender), QuoteReportDepth::kFull);
            }
        };
    }
    if (!m_environment.isTong) {
        m_environment.isTong = [weak = std::weak_ptr<MarketDataPort>(m_port)](const std::string& code) {
            const auto port = weak.lock();
            return port && port->blockTree().isTongWithStockCode(code) != 0;
        };
    }
    if (!m_environment.isRemoveAService) {
        const AppUser* user = m_environment.user;
        if (!user)
            throw std::invalid_argument("VCM_CASStrip needs the signed-in user for its default switch");
        m_environment.isRemoveAService = [user] { return user->isRemoveAService(); };
    }
}

VCM_CASStrip::~VCM_CASStrip() = default;

int VCM_CASStrip::panelTop(Panel panel) const {
    switch (panel) {
    case IEP:
        return 0;
    case CAS:
    case POS:
        return shownHeight(IEP);
    case VCM:
        // Under the session panels' shared slot, the height the strip counts for them: under the taller of
        // the two panels it could lie below the strip's bottom once the slot shrank.
        return shownHeight(IEP) + m_CAShigh;
    }
    return 0;
}

void VCM_CASStrip::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    // The close still names the old code.
    closeChannel();
    clean();
    m_stockCode = code;
    if (m_subscription) {
        listen();
    }
    onUpdateCmd();
}

void VCM_CASStrip::viewWillAppear() {
    listen();
    play();
}

void VCM_CASStrip::listen() {
    // The after-hours trades name no one security.
    m_subscription =
        m_port->subscribe({{m_stockCode, std::string()},
                           {VEZ_SnapshotAfterHourTradeInfoResponse::kReplyType,
                            VEZ_SnapshotAfterHourTradeInfoResponse::kPushType,
                            RDSTTFRAME_DATA_CASResponse::kType, RDSTTFRAME_DATA_VCMResponse::kType,
                            RDSTTFRAME_DATA_IEPVResponse::kType, RDSTTFRAME_DATA_POSResponse::kType},
                           {}},
                          [weak = weak_from_this()](const QuoteUpdate& update) {
                              if (const auto self = weak.lock()) {
                                  self->onReceiveResponse(update.message);
                              }
                          });
}

void VCM_CASStrip::viewWillDisappear() {
    stop();
    m_subscription.reset();
}

void VCM_CASStrip::onUpdateCmd() {
    if (!m_stockCode.empty()) {
        requestFromServer();
    }
}

void VCM_CASStrip::requestFromServer() {
    m_environment.requestFullReport(m_stockCode, weak_from_this());
}

void VCM_CASStrip::openChannel() {
    if (!m_stockCode.empty() && !m_channel) {
        m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel10}}, nullptr);
    }
}

void VCM_CASStrip::closeChannel() {
    m_channel.reset();
}

void VCM_CASStrip::clean() {
    for (auto [slot, panel] :
         {std::pair{&m_CAShigh, CAS}, std::pair{&m_VPIhigh, IEP}, std::pair{&m_VCMhigh, VCM}}) {
        if (*slot != 0) {
            *slot = 0;
            m_panelHeights[panel] = 0;
        }
    }
    // A new security's panels take no room until their own first frames.
    m_framed = {};
    if (m_listener) {
        m_listener->panelHeightsDidChange();
    }
    setHigh(0);
    if (m_listener) {
        m_listener->removeData();
    }
    removeAfterTradeInfoView();
    reflshHeigh();
}

void VCM_CASStrip::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response) {
        return;
    }
    switch (response->type()) {
    case VEZ_SnapshotAfterHourTradeInfoResponse::kReplyType:
    case VEZ_SnapshotAfterHourTradeInfoResponse::kPushType:
        if (const auto reply =
                std::dynamic_pointer_cast<const VEZ_SnapshotAfterHourTradeInfoResponse>(response)) {
            onReceiveVEZ_SnapshotAfterHourTradeInfoResponse(*reply);
        }
        return;
    case RDSTTFRAME_DATA_CASResponse::kType:
        if (const auto frame = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_CASResponse>(response)) {
            onReceiveTTFRAME_DATA_CAS(*frame);
        }
        return;
    case RDSTTFRAME_DATA_VCMResponse::kType:
        if (const auto frame = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_VCMResponse>(response)) {
            onReceiveTTFRAME_DATA_VCM(*frame);
        }
        return;
    case RDSTTFRAME_DATA_IEPVResponse::kType:
        if (const auto frame = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_IEPVResponse>(response)) {
            onReceiveRDSTTFRAME_DATA_IEPVResponse(*frame);
        }
        return;
    case RDSTTFRAME_DATA_POSResponse::kType:
        if (const auto frame = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_POSResponse>(response)) {
            onReceiveTTFRAME_DATA_POS(*frame);
        }
        return;
    default:
        return;
    }
}

bool VCM_CASStrip::isOwnCode(const std::optional<std::string>& code) const {
    return !m_stockCode.empty() && code && *code == m_stockCode;
}

void VCM_CASStrip::setPanel(Panel panel, int& slot, int inForce) {
    m_panelHeights[panel] = inForce;
    m_framed[panel] = true;
    if (slot != inForce) {
        slot = inForce;
    }
    if (m_listener) {
        m_listener->panelHeightsDidChange();
    }
}

void VCM_CASStrip::onReceiveTTFRAME_DATA_CAS(const RDSTTFRAME_DATA_CASResponse& frame) {
    if (!isOwnCode(frame.ItemCode())) {
        return;
    }
    const bool inForce = frame.cTrigger() != 0;
    setPanel(CAS, m_CAShigh, inForce ? (frame.cFlag() != 0 ? kSessionMarkedHigh : kSessionHigh) : 0);
    if (inForce && m_listener) {
        m_listener->showCAS(AuctionPanelTexts::sessionRows(frame));
    }
    reflshHeigh();
}

void VCM_CASStrip::onReceiveTTFRAME_DATA_POS(const RDSTTFRAME_DATA_POSResponse& frame) {
    if (!isOwnCode(frame.ItemCode())) {
        return;
    }
    const bool inForce = frame.cTrigger() != 0;
    // The pre-opening panel writes the slot it shares with the closing auction: the later frame decides.
    setPanel(POS, m_CAShigh, inForce ? (frame.cFlag() != 0 ? kSessionMarkedHigh : kSessionHigh) : 0);
    if (inForce && m_listener) {
        m_listener->showPOS(AuctionPanelTexts::sessionRows(frame));
    }
    reflshHeigh();
}

void VCM_CASStrip::onReceiveTTFRAME_DATA_VCM(const RDSTTFRAME_DATA_VCMResponse& frame) {
    if (!isOwnCode(frame.ItemCode())) {
        return;
    }
    const bool inForce = frame.cTrigger() != 0;
    setPanel(VCM, m_VCMhigh, inForce ? kVCMHigh : 0);
    if (inForce && m_listener) {
        m_listener->showVCM(*AuctionPanelTexts::vcmRows(frame));
    }
    reflshHeigh();
}

void VCM_CASStrip::onReceiveRDSTTFRAME_DATA_IEPVResponse(const RDSTTFRAME_DATA_IEPVResponse& frame) {
    if (!isOwnCode(frame.ItemCode())) {
        return;
    }
    const bool inForce = frame.cTrigger() != 0;
    setPanel(IEP, m_VPIhigh, inForce ? kIEPHigh : 0);
    if (inForce && m_listener) {
        // The previous close of the service's record, 0 without one.
        const auto report = m_port->quoteReport(m_stockCode);
        m_listener->showIEP(*AuctionPanelTexts::iepText(frame), frame.fIEP(),
                            report ? report->prevclose() : 0);
    }
    reflshHeigh();
}

void VCM_CASStrip::reflshHeigh() {
    const int sum = m_CAShigh + m_VCMhigh + m_VPIhigh;
    if (sum == 0) {
        // Also when already 0: the page hears it again.
        setHigh(0);
    } else if (sum != m_high) {
        setHigh(sum);
    }
}

void VCM_CASStrip::setHigh(int high) {
    m_high = high;
    if (m_listener) {
        m_listener->highDidChange(high);
    }
}

void VCM_CASStrip::onReceiveVEZ_SnapshotAfterHourTradeInfoResponse(
    const VEZ_SnapshotAfterHourTradeInfoResponse& reply) {
    if (reply.snapShots().empty() || !reply.snapShots().front()) {
        return;
    }
    const auto& record = *reply.snapShots().front();
    if (m_stockCode.empty() || record.stockCode() != m_stockCode) {
        return;
    }
    // An organisation that removes A-share quotes lets its users see after-hours data of connect stocks only.
    if (!m_environment.isTong(record.stockCode()) && m_environment.isRemoveAService()) {
        return;
    }
    if (record.getItem().time > 0) {
        addAfterTradeInfoView();
        if (m_listener) {
            m_listener->showAfterHours(AuctionPanelTexts::afterHoursValues(record));
        }
    }
}

void VCM_CASStrip::addAfterTradeInfoView() {
    if (m_afterHoursShown) {
        return;
    }
    setHigh(kAfterHoursHigh);
    m_afterHoursShown = true;
    if (m_listener) {
        m_listener->afterHoursDidChange(true);
    }
}

void VCM_CASStrip::removeAfterTradeInfoView() {
    if (!m_afterHoursShown) {
        return;
    }
    m_afterHoursShown = false;
    if (m_listener) {
        m_listener->afterHoursDidChange(false);
    }
    setHigh(0);
}

}  // namespace kq
