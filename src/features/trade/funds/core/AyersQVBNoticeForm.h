#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/trade/funds/core/AyersQVBNoticeLink.h"
#include "features/trade/funds/core/AyersQVBNoticeSettings.h"
#include "platform/Bytes.h"

namespace kq {

class FtpUploader;
class KQBankAccount;
class KQQueryBankAccountRes;
class KQQueryCashInReq;
class KQQueryCashOutReq;

// What a notice form shows; the screen draws the form's state again on changed(). Main thread only.
class AyersQVBNoticeScreen {
public:
    virtual ~AyersQVBNoticeScreen() = default;
    // A toast at the top of the form, shown as written.
    virtual void showToast(const std::string& text) = 0;
    // The loading toast at the bottom with its bar.
    virtual void showProgress(double fraction, const std::string& text) = 0;
    // The error prompt.
    virtual void showError(const std::string& text) = 0;
    // A message box titled "提示" with `button` (empty: the default one).
    virtual void showAlert(const std::string& text, const std::string& button) = 0;
    virtual void changed() = 0;
};

// The part both notice forms share: the two pages, the trade session, the bank lists' requests, the voucher
// picture and its FTP upload. The forms' own rules live in the subclasses. Main thread only.
class AyersQVBNoticeForm {
public:
    // The texts the forms show (the string tables' keys; toasts are shown as written).
    static constexpr std::string_view kTable = "AyersQVBNotice";
    static constexpr std::string_view kTextRequired = "请补充必填项";
    static constexpr std::string_view kTextNotUploaded = "请确认凭证已上传";
    static constexpr std::string_view kTextChoosePicture = "请选择凭证资料";
    static constexpr std::string_view kTextUploaded = "凭证已上传";
    static constexpr std::string_view kTextCannotOpen = "无法打开文件";
    static constexpr std::string_view kTextBankListFailed = "请求银行列表失败";
    static constexpr std::string_view kTextDepositFailed = "入金失败";
    static constexpr std::string_view kTextWithdrawFailed = "出金失败";
    static constexpr std::string_view kTextDepositAccepted =
        "阁下的存款记录已被记录，在我们确认收到存款前，资金不会更新您的账户结余，但我们确认资金存入，会尽快更"
        "新您的"
        "账户结余，敬请耐心等待，如有查询，请致电我们客户服务部";
    static constexpr std::string_view kTextWithdrawAccepted =
        "阁下的取款记录已被记录，在我们确认取款前，资金不会更新您的账户结余，但我们确认资金取出，会尽快更新您"
        "的"
        "账户结余，敬请耐心等待，如有查询，请致电我们客户服务部";
    static constexpr std::string_view kTextOk = "确定";
    // Ours: the refusals the forms add.
    static constexpr std::string_view kTextBadAmount = "noticeAmountInvalid";
    static constexpr std::string_view kTextBadRemark = "noticeRemarkInvalid";
    static constexpr std::string_view kTextBadAccount = "noticeAccountNotFileName";
    static constexpr std::string_view kTextNotPicture = "noticeNotPicture";
    static constexpr std::string_view kTextUploadFailed = "noticeUploadFailed";
    static constexpr std::string_view kTextNoFtpAccount = "noticeNoFtpAccount";
    static constexpr std::string_view kTextNotSent = "noticeNotSent";

    static constexpr std::string_view kTypeDeposit = "Deposit";
    static constexpr std::string_view kTypeWithdraw = "Withdraw";

    // Where the form reads its settings for an organisation; tests give their own.
    using SettingsSource = std::function<AyersQVBNoticeSettings(const std::string& org)>;

    AyersQVBNoticeForm(AyersQVBNoticeScreen& screen, AyersQVBNoticeLink::SessionSource source,
                       SettingsSource settings);
    virtual ~AyersQVBNoticeForm();
    AyersQVBNoticeForm(const AyersQVBNoticeForm&) = delete;
    AyersQVBNoticeForm& operator=(const AyersQVBNoticeForm&) = delete;

    // The form's first showing: both pages set up, the deposit list asked for.
    void load();
    // The page radio: the page shown asks for its bank list.
    void operateTypeRadioAction(bool withdraw);
    void OutResetButtonAction();
    // Asks for the bank list of `type` (kTypeDeposit or kTypeWithdraw) unless the page has one.
    virtual void requestFromServer(std::string_view type) = 0;

    // The voucher picture chosen from a file: read whole; an unreadable, empty or non-picture file is refused
    // with a message box. False when refused.
    virtual bool choosePicture(const std::string& path);
    // Puts the chosen picture on the broker's file server.
    void upload();

    bool withdrawPage() const { return m_withdrawPage; }
    const std::string& aeText() const { return m_aeText; }
    const std::string& balanceText() const { return m_balanceText; }
    const std::optional<Bytes>& imageData() const { return m_imageData; }
    const std::string& fileType() const { return m_fileType; }
    bool isupload() const { return m_isupload; }
    bool isUploading() const;
    // The voucher's required-field star: green once the form counts the voucher as ready.
    bool voucherStarGreen() const { return m_voucherStarGreen; }
    // The bytes of the latest upload's picture when it succeeded (tests).
    const std::string& lastUploadedName() const { return m_lastUploadedName; }

    static std::string text(std::string_view key);
    // A refusal's own text, or the form's text for it when the reply gives none.
    static std::string replyMessage(const std::optional<std::string>& errMsg, std::string_view fallbackKey);

protected:
    AyersQVBNoticeLink& link() { return m_link; }
    AyersQVBNoticeScreen& screen() { return m_screen; }
    AyersQVBNoticeSettings settings() const;
    // The session when its account is logged in; the customer-number text follows it.
    std::optional<AyersQVBNoticeSession> loggedInSession();

    virtual void initialIn() = 0;
    virtual void initialOut() = 0;
    // Asks for the bank rows of `type`: a refusal is shown, an accepted reply goes to `arrived`.
    void requestBankRows(std::string_view type, std::function<void(const KQQueryBankAccountRes&)> arrived);
    // Sends a notice. On the reply the accepted text (followed by `acceptedTail`) or the refusal is shown,
    // `settled` runs with the outcome and the form is drawn again; a notice that cannot go is said at once.
    void sendDeposit(std::shared_ptr<KQQueryCashInReq> request, std::string acceptedTail,
                     std::function<void(bool accepted)> settled);
    void sendWithdrawal(std::shared_ptr<KQQueryCashOutReq> request, std::string acceptedTail,
                        std::function<void(bool accepted)> settled);

    // The name the picture goes up under; nothing when the account cannot name a file.
    virtual std::optional<std::string> voucherFileName(const std::string& aeAccount) const = 0;
    // After an upload succeeded.
    virtual void voucherArrived();
    void dropVoucher();
    // Uploads bytes with no progress shown (the Ayers record).
    void uploadQuietly(const std::string& name, Bytes bytes);
    // Refuses a typed amount with the right message; the cleaned amount when it may go.
    std::optional<std::string> acceptedAmount(std::string_view typed, bool needsPicture);
    // The amount of a deposit notice once it is accepted and its voucher has gone up; none, the refusal
    // shown, before.
    std::optional<std::string> depositAmount(std::string_view typed);
    // A withdrawal of `typed` with `remark` once the amount is accepted and the account is logged in; none,
    // the refusal shown, before.
    std::shared_ptr<KQQueryCashOutReq> withdrawalRequest(std::string_view typed, const std::string& remark);

    bool m_withdrawPage = false;
    std::string m_aeText;
    std::string m_balanceText;
    std::optional<Bytes> m_imageData;
    std::string m_fileType;
    bool m_isupload = false;
    bool m_voucherStarGreen = false;

private:
    // A notice's reply: the accepted text of `acceptedKey` with `acceptedTail`, or the refusal; then
    // `settled` and the form drawn again.
    void settleNotice(bool accepted, const std::optional<std::string>& errMsg, std::string_view acceptedKey,
                      std::string_view failedKey, const std::string& acceptedTail,
                      const std::function<void(bool accepted)>& settled);

    AyersQVBNoticeScreen& m_screen;
    AyersQVBNoticeLink m_link;
    SettingsSource m_settings;
    std::shared_ptr<FtpUploader> m_upload;
    std::vector<std::shared_ptr<FtpUploader>> m_quietUploads;
    std::string m_lastUploadedName;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kq
