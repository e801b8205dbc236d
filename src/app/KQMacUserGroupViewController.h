#pragma once

#include "platform/Bytes.h"
#include "ui/ViewController.h"

#include <QImage>

#include <cstddef>
#include <string>
#include <string_view>

class QLabel;
class QProgressBar;

namespace kq {

// The invitation to the public edition's users' group: a line of text and the group's QR picture, fetched
// afresh from the operator's server at every opening (nothing is cached). Main thread only.
class KQMacUserGroupViewController : public ViewController {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 420;
    static constexpr int kPictureSize = 240;
    static constexpr std::string_view kPicturePath = "/kthapp/user-settings/headimg";
    // Setting of the build: the user id of the account whose head picture is the group's QR code.
    static constexpr std::string_view kGroupAccountLink = "userGroupAccountUid";
    static constexpr unsigned kInvitationRgb = 0x333333;
    static constexpr double kPictureTimeOut = 15.0;
    // A QR picture takes a few kilobytes and a few hundred pixels a side: a reply past either bound is
    // refused before a pixel of it is decoded.
    static constexpr size_t kMaxPictureBytes = size_t{2} << 20;
    static constexpr int kMaxPictureSide = 2048;

    KQMacUserGroupViewController();
    ~KQMacUserGroupViewController() override;

    // The picture's address on the operator's plain-HTTP data host; empty without a host or a group account.
    static std::string pictureURL(const std::string& groupUid);
    // The served picture, decoded only within kMaxPictureBytes and kMaxPictureSide
    // (PictureDecoder::decode); a null image for anything else.
    static QImage decodePicture(const Bytes& bytes);

    QLabel* QRCodeImageView() const { return m_QRCodeImageView; }
    QProgressBar* loadingView() const { return m_loadingView; }
    QLabel* invitationTipsLabel() const { return m_invitationTipsLabel; }
    // Whether a picture request is outstanding.
    bool isLoading() const { return m_loading; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void requestPicture();

    QLabel* m_QRCodeImageView = nullptr;
    QProgressBar* m_loadingView = nullptr;
    QLabel* m_invitationTipsLabel = nullptr;
    bool m_loading = false;
};

}  // namespace kq
