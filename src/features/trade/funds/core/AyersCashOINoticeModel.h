#pragma once

#include <memory>
#include <string>
#include <vector>

#include "features/trade/funds/core/AyersQVBNoticeForm.h"

namespace kq {

class KQBankAccount;

// The rules of the Ayers-family deposit and withdrawal notice form: two pages, bank accounts from the back
// office, the deposit notice after its voucher has reached the broker's file server, the withdrawal request,
// and after an accepted deposit the one-line record kept locally and uploaded. Main thread only.
class AyersCashOINoticeModel : public AyersQVBNoticeForm {
public:
    static constexpr std::string_view kCurrency = "港币";
    static constexpr std::string_view kDepositTip =
        "每日截止处理时间：下午4:00(在截止处理时间提交的入账指示，可能需要在下一个工作天处理。)";
    static constexpr std::string_view kWithdrawTip =
        "每日截止处理时间：上午11:00(在截止处理时间提交的入账指示，可能需要在下一个工作天处理。)";

    struct Page {
        std::vector<std::string> bankEntries;
        std::vector<std::shared_ptr<KQBankAccount>> accounts;
        int selectedBank = -1;
        std::shared_ptr<KQBankAccount> account;  // In_Account or Out_Account
        std::string amount;
        std::string remark;
        bool amountStarGreen = false;
    };

    AyersCashOINoticeModel(AyersQVBNoticeScreen& screen, AyersQVBNoticeLink::SessionSource source,
                           SettingsSource settings = {});

    void viewWillAppear();
    void handlePopCashTypeBtn(int index);
    void OutPopCashTypeBtn(int index);
    void handlePopBankBtn(int index);
    void OutPopBankNameBtn(int index);
    // Typing in an amount field (the star follows); text set by the form itself goes through set...().
    void textFieldDidChange(bool withdraw, const std::string& text);
    void setRemark(bool withdraw, const std::string& text);
    void OutallAccountAction();
    void INresetButtonAction();
    void INsubmitButtonAction();
    void OutSubmitButtonAction();
    void clean();
    void requestFromServer(std::string_view type) override;

    const Page& depositPage() const { return m_in; }
    const Page& withdrawPageState() const { return m_out; }
    int64_t INaccess_type() const { return m_INaccess_type; }
    int64_t Outaccess_type() const { return m_Outaccess_type; }
    std::string depositInstructions() const;
    std::string withdrawInstructions() const;
    // The last record line made (tests).
    const std::string& lastRecordLine() const { return m_lastRecord; }
    std::string lastRecordName() const { return m_lastRecordName; }

protected:
    std::optional<std::string> voucherFileName(const std::string& aeAccount) const override;
    void initialIn() override;
    void initialOut() override;

private:
    void writeCSVData();
    void refreshBalance();

    Page m_in;
    Page m_out;
    int64_t m_INaccess_type = 1;
    int64_t m_Outaccess_type = 1;
    std::string m_lastRecord;
    std::string m_lastRecordName;
};

}  // namespace kq
