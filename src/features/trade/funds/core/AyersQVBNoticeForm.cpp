/*
 * Carries the steps a deposit or withdrawal notice form needs whatever its pages look like: the
 * session, bank lists, the voucher picture and the two requests. A voucher goes from
 * choosePicture, which stores its bytes, through upload to voucherArrived, which sets m_isupload;
 * depositAmount refuses until that flag is set. Replies from the link pass through settleNotice,
 * which tells the user and lets the derived form update its state before the redraw. Record files
 * take a separate quiet path that reports only to the log.
 */
#include "features/trade/funds/core/AyersQVBNoticeForm.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/FtpUploader.h"
#include "platform/Log.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryCashOutRes.h"

#include <algorithm>

namespace kq {

namespace Rules = AyersQVBNoticeRules;

// settings() calls m_settings without a test, so an empty function is replaced here by the lookup
// by org.
AyersQVBNoticeForm::AyersQVBNoticeForm(AyersQVBNoticeScreen& screen, AyersQVBNoticeLink::SessionSource source,
                                       SettingsSource settings)
    : m_screen(screen), m_link(std::move(source)), m_settings(std::move(settings)) {
    if (!m_settings) {
        m_settings = [](const std::string& org) { return AyersQVBNoticeSettings::forOrg(org); };
    }
}

// The voucher transfer is cancelled because its callbacks use this form. The record uploads
// capture only a file name, so they can finish without it.
AyersQVBNoticeForm::~AyersQVBNoticeForm() {
    *m_alive = false;
    if (m_upload) m_upload->cancel();
    // The record uploads finish on their own: the notice was accepted, the record should arrive.
}

// A lookup that gives back the key itself counts as not found. The form's own table is tried
// first, then the general one, so a key in both takes the form's wording.
std::string AyersQVBNoticeForm::text(std::string_view key) {
    const std::string own = LocalizedString(key, kTable);
    return own != key ? own : LocalizedString(key);
}

// An empty message from the server is treated like a missing one, so the user does not get a blank
// error.
std::string AyersQVBNoticeForm::replyMessage(const std::optional<std::string>& errMsg,
                                             std::string_view fallbackKey) {
    return errMsg && !errMsg->empty() ? *errMsg : text(fallbackKey);
}

AyersQVBNoticeSettings AyersQVBNoticeForm::settings() const {
    return m_settings(m_link.session().org);
}

// Also refreshes m_aeText, which upload then uses to name the voucher. Without an account it
// returns nothing, leaves m_aeText as it was and shows no message, so callers simply stop.
std::optional<AyersQVBNoticeSession> AyersQVBNoticeForm::loggedInSession() {
    AyersQVBNoticeSession session = m_link.session();
    if (!session.account) {
        return std::nullopt;
    }
    m_aeText = session.account->Ae_account().value_or(std::string());
    return session;
}

// Call this once construction is finished: initialIn and initialOut are overridden by the derived
// form, and a base constructor cannot reach those overrides.
void AyersQVBNoticeForm::load() {
    initialIn();
    initialOut();
    m_screen.changed();
}

// The page flag is set before the request, because the derived form reads it when the bank list
// arrives to decide which page takes the rows.
void AyersQVBNoticeForm::operateTypeRadioAction(bool withdraw) {
    m_withdrawPage = withdraw;
    requestFromServer(withdraw ? kTypeWithdraw : kTypeDeposit);
    m_screen.changed();
}

void AyersQVBNoticeForm::OutResetButtonAction() {
    initialOut();
    m_screen.changed();
}

// Only result 1 counts as success. For other results the error is shown and the callback is not
// run, so the page keeps the rows it had.
void AyersQVBNoticeForm::requestBankRows(std::string_view type,
                                         std::function<void(const KQQueryBankAccountRes&)> arrived) {
    m_link.requestBankList(std::string(type),
                           [this, arrived = std::move(arrived)](const KQQueryBankAccountRes& reply) {
                               if (reply.result() != 1) {
                                   m_screen.showError(replyMessage(reply.err_msg(), kTextBankListFailed));
                                   return;
                               }
                               arrived(reply);
                           });
}

// The settled callback runs before changed(), so the redraw already shows the cleared or restored
// page. The tail is added to the accepted text only; a refusal shows the server's message, or the
// failed text when there is none.
void AyersQVBNoticeForm::settleNotice(bool accepted, const std::optional<std::string>& errMsg,
                                      std::string_view acceptedKey, std::string_view failedKey,
                                      const std::string& acceptedTail,
                                      const std::function<void(bool accepted)>& settled) {
    if (accepted) {
        m_screen.showAlert(text(acceptedKey) + acceptedTail, {});
    } else {
        m_screen.showError(replyMessage(errMsg, failedKey));
    }
    settled(accepted);
    m_screen.changed();
}

// When the link cannot send, the user is told, but this code neither settles the notice nor
// changes the page, so the voucher and the typed values are still there for another try.
void AyersQVBNoticeForm::sendDeposit(std::shared_ptr<KQQueryCashInReq> request, std::string acceptedTail,
                                     std::function<void(bool accepted)> settled) {
    const bool sent = m_link.requestCashIn(
        std::move(request), [this, acceptedTail = std::move(acceptedTail),
                             settled = std::move(settled)](const KQQueryCashInRes& reply) {
            settleNotice(reply.result() == 1, reply.err_msg(), kTextDepositAccepted, kTextDepositFailed,
                         acceptedTail, settled);
        });
    if (!sent) {
        m_screen.showError(text(kTextNotSent));
    }
}

// Works like sendDeposit with the withdrawal texts; here too a request that was not sent leaves
// the page untouched.
void AyersQVBNoticeForm::sendWithdrawal(std::shared_ptr<KQQueryCashOutReq> request, std::string acceptedTail,
                                        std::function<void(bool accepted)> settled) {
    const bool sent = m_link.requestCashOut(
        std::move(request), [this, acceptedTail = std::move(acceptedTail),
                             settled = std::move(settled)](const KQQueryCashOutRes& reply) {
            settleNotice(reply.result() == 1, reply.err_msg(), kTextWithdrawAccepted, kTextWithdrawFailed,
                         acceptedTail, settled);
        });
    if (!sent) {
        m_screen.showError(text(kTextNotSent));
    }
}

// False both before a first upload and after one has finished.
bool AyersQVBNoticeForm::isUploading() const {
    return m_upload && m_upload->isRunning();
}

// Nothing is stored until all the checks have passed, so a refused file leaves the earlier
// picture, and an upload of it, as they were.
bool AyersQVBNoticeForm::choosePicture(const std::string& path) {
    const auto refuse = [&](std::string_view key) {
        m_screen.showAlert(text(key) + "file://" + path, text(kTextOk));
        m_screen.changed();
        return false;
    };
    // The extension is tested first, so a file with the wrong kind of name is refused without
    // being read.
    const auto extension = Rules::voucherExtension(path);
    if (!extension) {
        return refuse(kTextNotPicture);
    }
    const auto bytes = AtomicFile::readAll(path);
    // A file that cannot be read and a file of no bytes get the same refusal.
    if (!bytes || bytes->empty()) {
        return refuse(kTextCannotOpen);
    }
    // The name alone is not enough: the content must look like a picture too.
    if (!Rules::looksLikePicture(*bytes)) {
        return refuse(kTextNotPicture);
    }
    // Another picture is another voucher: whatever went up before is not this one.
    if (m_upload) {
        m_upload->cancel();
        m_upload.reset();
    }
    // The extension is kept because the voucher's name on the server is built from it.
    m_fileType = *extension;
    m_imageData = *bytes;
    m_isupload = false;
    m_voucherStarGreen = false;
    m_screen.changed();
    return true;
}

// Each check ends the upload before anything is sent. A missing login stops it without a message;
// a missing picture, FTP account or usable file name is reported. The session must be read before
// voucherFileName, since that call refreshes m_aeText.
void AyersQVBNoticeForm::upload() {
    if (!m_imageData) {
        m_screen.showToast(std::string(kTextChoosePicture));
        return;
    }
    const auto session = loggedInSession();
    if (!session) {
        return;
    }
    const AyersQVBNoticeSettings account = settings();
    if (!account.hasFtpAccount()) {
        m_screen.showError(text(kTextNoFtpAccount));
        return;
    }
    const auto name = voucherFileName(m_aeText);
    if (!name) {
        // The account names the file on the broker's server: "../" or "/" in it must not choose the folder.
        m_screen.showError(text(kTextBadAccount));
        return;
    }
    // A repeated upload cancels the running one, so at most one voucher transfer is active.
    if (m_upload) m_upload->cancel();
    std::weak_ptr<bool> alive = m_alive;
    const std::string uploaded = *name;
    m_screen.showProgress(0, Rules::progressText(0));
    // A reported fraction of 0.5 is shown as it is, while 1.0 is held at 0.999 for the bar and
    // 0.9999 for its text. Only a completion without an error shows 1.0.
    m_upload = FtpUploader::upload(
        account.ftp, *name, *m_imageData,
        [this, alive](double fraction) {
            if (alive.expired()) return;
            // The bar follows the transfer; only the completion says the server kept the file.
            m_screen.showProgress(std::min(fraction, 0.999), Rules::progressText(std::min(fraction, 0.9999)));
        },
        [this, alive, uploaded](std::optional<Error> error) {
            if (alive.expired()) return;
            // A failure does not call voucherArrived, so a newly chosen picture still counts as
            // not uploaded and depositAmount refuses it.
            if (error) {
                m_screen.showError(text(kTextUploadFailed) + error->description);
                m_screen.changed();
                return;
            }
            m_lastUploadedName = uploaded;
            m_screen.showProgress(1.0, Rules::progressText(1.0));
            m_screen.showToast(std::string(kTextUploaded));
            voucherArrived();
            m_screen.changed();
        });
    m_screen.changed();
}

void AyersQVBNoticeForm::voucherArrived() {
    m_isupload = true;
    m_voucherStarGreen = true;
}

// Leaves the form as if no picture had been chosen: the next upload asks for one, and the next
// deposit is refused as incomplete.
void AyersQVBNoticeForm::dropVoucher() {
    if (m_upload) {
        m_upload->cancel();
        m_upload.reset();
    }
    m_imageData.reset();
    m_isupload = false;
    m_voucherStarGreen = false;
}

// The user sees nothing of this transfer; a missing FTP account or a failed upload goes to the
// log.
void AyersQVBNoticeForm::uploadQuietly(const std::string& name, Bytes bytes) {
    const AyersQVBNoticeSettings account = settings();
    if (!account.hasFtpAccount()) {
        KQ_LOG_WARN("no notice FTP account: the record {} stays local", name);
        return;
    }
    // Finished jobs are removed before a new one is added, so the list does not grow with each
    // record. Running jobs keep their place in it, so several records can be under way at once.
    m_quietUploads.erase(std::remove_if(m_quietUploads.begin(), m_quietUploads.end(),
                                        [](const auto& job) { return !job->isRunning(); }),
                         m_quietUploads.end());
    m_quietUploads.push_back(
        FtpUploader::upload(account.ftp, name, std::move(bytes), nullptr, [name](std::optional<Error> error) {
            if (error) {
                KQ_LOG_WARN("the record {} did not arrive: {}", name, error->description);
            }
        }));
}

// Returns the cleaned amount, not the typed text. An empty amount and a missing picture share one
// message, tested before the format, so a malformed amount without a picture is first reported as
// incomplete.
std::optional<std::string> AyersQVBNoticeForm::acceptedAmount(std::string_view typed, bool needsPicture) {
    const auto amount = Rules::cleanAmount(typed);
    if (amount.check == Rules::AmountCheck::Empty || (needsPicture && !m_imageData)) {
        m_screen.showToast(std::string(kTextRequired));
        return std::nullopt;
    }
    if (amount.check != Rules::AmountCheck::Ok) {
        m_screen.showError(text(kTextBadAmount));
        return std::nullopt;
    }
    return amount.amount;
}

std::optional<std::string> AyersQVBNoticeForm::depositAmount(std::string_view typed) {
    const auto amount = acceptedAmount(typed, true);
    if (!amount) {
        return std::nullopt;
    }
    // A picture that was chosen but has not reached the server passes the check above and is
    // stopped here.
    if (!m_isupload) {
        screen().showToast(std::string(kTextNotUploaded));
        return std::nullopt;
    }
    return amount;
}

// Needs no picture. A null result means a refused amount, which the user was told about, or no
// login, which is silent. The bank account, access type and currency are left for the caller to
// set.
std::shared_ptr<KQQueryCashOutReq> AyersQVBNoticeForm::withdrawalRequest(std::string_view typed,
                                                                         const std::string& remark) {
    const auto amount = acceptedAmount(typed, false);
    if (!amount || !loggedInSession()) {
        return nullptr;
    }
    auto request = std::make_shared<KQQueryCashOutReq>();
    request->setAmount(*amount);
    request->setRemark(remark);
    return request;
}

}  // namespace kq
