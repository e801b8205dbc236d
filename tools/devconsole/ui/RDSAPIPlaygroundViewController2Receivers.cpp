// What console 2 writes of the current data manager's replies and pushes, and of its download.
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "foundation/FileManager.h"
#include "http/DownLoadFileDelegate.h"
#include "http/RequestManager.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <functional>

namespace kq::devconsole {

namespace {

constexpr const char* kServerListPath = "/qel_nuvexa/VUV_Internet.ini";

// Hands the download's progress to the console while it lives.
class Console2DownloadProgress : public DownLoadFileDelegate {
public:
    explicit Console2DownloadProgress(std::function<void(double)> onPercent)
        : m_onPercent(std::move(onPercent)) {}
    void didDownloadDataPercent(double percent) override { m_onPercent(percent); }

private:
    std::function<void(double)> m_onPercent;
};

const std::vector<int16_t>& console2HeardKinds() {
    static const std::vector<int16_t> kinds = {VEZLoginRequest::kReplyType,
                                               VEZ_TTFRAME_DATA_FLOAT_Response::kType,
                                               VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType,
                                               RDSTTFRAME_DATA_BROKERSLISTResponse::kType,
                                               RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType,
                                               RDSTTFRAME_DATA_BID_ASK_10Response::kType,
                                               VEZItemTodayTradeTicksExtResponse::kReplyType,
                                               VEZItemTodayTradeTicksExtResponse::kSerialPushType,
                                               RDSUAP_VerifyAccountResponse::kType};
    return kinds;
}

}  // namespace

void RDSAPIPlaygroundViewController2::receiveFromDataManager() {
    // Heard for the rest of the console's life, whatever security a frame names.
    if (m_receiving) return;
    std::weak_ptr<int> alive = m_alive;
    m_receiving = subscribeQuotes(m_managers.dataManager, {std::string(QuoteRouter::kEveryCode)},
                                  console2HeardKinds(), [this, alive](const QuoteUpdate& update) {
                                      if (!alive.expired()) onReceiveResponse(update);
                                  });
}

void RDSAPIPlaygroundViewController2::onReceiveResponse(const QuoteUpdate& update) {
    const std::string code = this->code();
    if (!update.code.empty() && update.code == code) {
        m_pushes->appendPlainText(QString::fromStdString(std::to_string(update.kind) + " " + update.code));
    }
    const auto showTickCount = [this](const ItemReport* report) {
        m_argumentsTextField->setText(QString::number(report ? report->tickCount() : 0));
    };
    switch (update.kind) {
    case VEZLoginRequest::kReplyType: {
        // The manager has no reply class of its own for it: the whole frame comes.
        const auto parsed = update.message ? nullptr : VEZLoginResponse::objectWithData(update.frame);
        const auto* login = parsed ? parsed.get() : update.as<VEZLoginResponse>();
        if (!login) return;
        const auto manager = m_managers.dataManager;
        if (login->responseState() != 0) {
            if (const auto comm = manager->communicator()) comm->disConnectServer();
            return;
        }
        std::weak_ptr<int> alive = m_alive;
        DispatchQueue::global()->async([this, alive, manager] {
            manager->downloadAllFilesWithCallBack([this, alive](const std::string& text, float percent) {
                if (!alive.expired()) replaceText(m_tickDataTextView, downloadProgressText(text, percent));
            });
        });
        return;
    }
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
    case VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType: {
        // The security in the field, whichever one the push names.
        const auto report = m_managers.dataManager->itemReportOfStockCode(code);
        onReceiveLastSnapShot(report.get(), code);
        showTickCount(report.get());
        return;
    }
    case RDSTTFRAME_DATA_BROKERSLISTResponse::kType:
        if (const auto* side = update.as<RDSTTFRAME_DATA_BROKERSLISTResponse>()) {
            // A pushed queue carries one side.
            QPlainTextEdit* view = side->brokerType() == RDSTTFRAME_DATA_BROKERSLISTResponse::kBrokerTypeBid
                                       ? m_bidTextView
                                       : m_askTextView;
            replaceText(view, brokerLines(side->brokersNo()));
            return;
        }
        onReceiveBrokerList(update.as<VEZItemBrokersListResponse>(), code);
        return;
    case RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType:
    case RDSTTFRAME_DATA_BID_ASK_10Response::kType: {
        const auto report = m_managers.dataManager->itemReportOfStockCode(code);
        onReceiveL10Data(code);
        showTickCount(report.get());
        return;
    }
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
        if (const auto* ticks = update.as<VEZItemTodayTradeTicksExtResponse>()) {
            showAllTicksData(ticks->stockCode().value_or(""));
        }
        return;
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType:
        if (const auto* ticks = update.as<VEZItemTodayTradeTicksExtResponse>();
            ticks && !ticks->tradeTicks().empty() && ticks->tradeTicks().front()) {
            // Newest on top; only the first tick of a frame is written.
            const QString line = QString::fromStdString(pushedTickLine(*ticks->tradeTicks().front()) + "\n");
            m_tickDataTextView->setPlainText(line + m_tickDataTextView->toPlainText());
        }
        return;
    default:
        return;
    }
}

void RDSAPIPlaygroundViewController2::showAllTicksData(const std::string& code) {
    const auto ticks = m_managers.dataManager->cache()->itemTradeTickOfStockCode(code);
    const Console2Ticks list = ticks ? *ticks : Console2Ticks{};
    onReceiveTickData(list, code);
    m_argumentsTextField->setText(QString::number(static_cast<qlonglong>(list.size())));
}

void RDSAPIPlaygroundViewController2::onReceiveTickData(const Console2Ticks& ticks, const std::string&) {
    replaceText(m_minuteTextView, tickListText(ticks));
}

void RDSAPIPlaygroundViewController2::onReceiveL10Data(const std::string&) {
    m_L10TextView->clear();
}

void RDSAPIPlaygroundViewController2::onReceiveLastSnapShot(const ItemReport* report, const std::string&) {
    replaceText(m_reportBaseTextView, snapshotText(report));
}

void RDSAPIPlaygroundViewController2::onReceiveBrokerList(const VEZItemBrokersListResponse* reply,
                                                          const std::string&) {
    if (!reply) return;
    // Each side only when it came, and with its own lines alone.
    if (reply->bid()) replaceText(m_bidTextView, brokerLines(*reply->bid()));
    if (reply->ask()) replaceText(m_askTextView, brokerLines(*reply->ask()));
}

void RDSAPIPlaygroundViewController2::httpDownload() {
    std::weak_ptr<int> alive = m_alive;
    m_download = std::make_shared<Console2DownloadProgress>([this, alive](double fraction) {
        if (!alive.expired()) didDownloadDataPercent(fraction);
    });
    RequestManager::downloadFileWithURL(m_settings.configAddress + kServerListPath, m_download,
                                        FileManager::binPath());
    m_progressIndicator->show();
}

void RDSAPIPlaygroundViewController2::didDownloadDataPercent(double fraction) {
    m_progressIndicator->setValue(static_cast<int>(fraction * 100));
    if (fraction == 1.0) {
        m_progressIndicator->hide();
        m_progressIndicator->setValue(0);
    }
}

}  // namespace kq::devconsole
