/*
 * Builds a white panel with an invitation line and fills in a QR picture fetched over HTTP.
 * Loading the view starts the request: requestPicture() builds the address on the main thread,
 * runs the exchange on the blocking queue and hands the body to the decode worker. Success and
 * failure both end in one callback that clears m_loading and hides the progress bar. That callback
 * holds the controller weakly, because the panel may be closed before the reply comes.
 */
#include "app/KQMacUserGroupViewController.h"

#include "app/AppDelegate.h"
#include "http/ResponseServersDomain.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "ui/LocalizedText.h"
#include "ui/PictureDecodeWorker.h"
#include "ui/PictureDecoder.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kq {

KQMacUserGroupViewController::KQMacUserGroupViewController() = default;

KQMacUserGroupViewController::~KQMacUserGroupViewController() = default;

std::string KQMacUserGroupViewController::pictureURL(const std::string& groupUid) {
    const std::string base =
        ResponseServersDomain::serverConfig(ResponseServersDomain::kFamilyMainPlain).value_or(std::string());
    if (groupUid.empty() || base.find("://") == std::string::npos || base.ends_with("://")) {
        return {};
    }
    const HttpClient::Pairs query = {{"uid", groupUid}, {"lang", "cht"},    {"org", "KTH"},     {"ver", "1.7.1"},
                                     {"h", "400"},      {"session", ""},    {"version", "3.0"}, {"w", "400"},
                                     {"network", "WIFI"}};
    return base + std::string(kPicturePath) + "?" + HttpClient::encodePairs(query);
}

std::unique_ptr<QWidget> KQMacUserGroupViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    m_invitationTipsLabel = adoptByParent(std::make_unique<QLabel>(localizedText("邀请您进入")), view.get());
    m_invitationTipsLabel->setAlignment(Qt::AlignCenter);
    // The panel is white whatever the skin, so its text is dark whatever the skin.
    QPalette palette = m_invitationTipsLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(QRgb(kInvitationRgb)));
    m_invitationTipsLabel->setPalette(palette);
    m_QRCodeImageView = adoptByParent(std::make_unique<QLabel>(), view.get());
    m_QRCodeImageView->setFixedSize(kPictureSize, kPictureSize);
    // The pixmap is stretched to the fixed square of 240 by 240, whatever size the server sends.
    m_QRCodeImageView->setScaledContents(true);
    m_loadingView = adoptByParent(std::make_unique<QProgressBar>(), view.get());
    m_loadingView->setRange(0, 0);  // spins while the picture loads
    m_loadingView->setTextVisible(false);
    m_loadingView->hide();
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(24, 40, 24, 24);
    column->addWidget(m_invitationTipsLabel);
    column->addSpacing(16);
    column->addWidget(m_QRCodeImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_loadingView);
    column->addStretch(1);
    view->setLayout(column.release());  // the view owns its layout
    return view;
}

void KQMacUserGroupViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The picture is a QR code to be scanned: it sits on white whatever the skin.
    ViewHelpers::setBackgroundColor(view(), Qt::white);
    // Comes last because it uses m_loadingView, which loadView() has made by now.
    requestPicture();
}

// requestPicture() passes the same two bounds to PictureDecodeWorker itself, so a change to them
// here has to be made there as well.
QImage KQMacUserGroupViewController::decodePicture(const Bytes& bytes) {
    return PictureDecoder::decode(bytes, {kMaxPictureBytes, kMaxPictureSide});
}

void KQMacUserGroupViewController::requestPicture() {
    const std::string url = pictureURL(AppDelegate::appLink(kGroupAccountLink));
    // Without an address the panel keeps its text alone, and the loading state is never entered.
    if (url.empty()) {
        return;
    }
    m_loading = true;
    m_loadingView->show();
    // The task captures this pointer and a copy of the address, not the controller itself, so
    // closing the panel does not have to wait for the exchange.
    QPointer<KQMacUserGroupViewController> weak(this);
    // A blocking exchange: on the pool for such work, never among the short tasks.
    DispatchQueue::blocking()->async([url, weak] {
        HttpClient::Request request;
        request.url = url;
        request.timeoutSeconds = kPictureTimeOut;
        // A body past the bound ends the exchange as it arrives.
        request.maxBodyBytes = kMaxPictureBytes;
        HttpClient::Response response = HttpClient::perform(request);
        const auto show = [weak](QImage picture) {
            if (!weak) {
                return;  // the panel closed before the picture came
            }
            weak->m_loading = false;
            weak->m_loadingView->hide();
            // A null picture, from a failed exchange or a refused body, leaves the label as it
            // was; only the loading state ends.
            if (!picture.isNull()) {
                weak->m_QRCodeImageView->setPixmap(QPixmap::fromImage(picture));
            }
        };
        if (!response.isSuccess()) {
            // This code runs on the blocking queue, and widgets may be touched only on the main
            // thread, so the failure is reported there.
            MainQueue::shared().async([show] { show(QImage()); });
            return;
        }
        PictureDecodeWorker::decode(std::move(response.body), {kMaxPictureBytes, kMaxPictureSide}, show);
    });
}

}  // namespace kq
