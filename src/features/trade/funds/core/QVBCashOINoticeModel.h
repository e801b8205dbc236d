#pragma once

#include <memory>
#include <string>
#include <vector>

#include "features/trade/funds/core/AyersQVBNoticeForm.h"

namespace kq {

class KQBankAccount;

// The rules of broker QVB's deposit and withdrawal notice form: the picture travels inside the deposit notice
// as a data text, the FTP upload is an extra; bank entries are kept by title, a title at most once; each page
// takes only the rows of its own kind. Main thread only.
class QVBCashOINoticeModel : public AyersQVBNoticeForm {
public:
    static constexpr std::string_view kSubmitTitle = "提 交";

    // A pop-up list whose entries each stand for a row and whose titles are unique.
    struct BankList {
        std::vector<std::string> titles;
        std::vector<std::shared_ptr<KQBankAccount>> rows;
        int shown = -1;

        // Adds (or moves to the end, replacing) the entry of that title.
        void add(std::string title, std::shared_ptr<KQBankAccount> row);
        // Selects the entry of that title, adding it at the end when there is none.
        void show(std::string title, std::shared_ptr<KQBankAccount> row);
        void clear();
        std::shared_ptr<KQBankAccount> shownRow() const;
    };

    struct DepositPage {
        int currency = 0;
        int method = 0;
        BankList banks;
        std::shared_ptr<KQBankAccount> account;  // In_Account
        std::string amount;
        std::string checkId;
        bool checkIdEnabled = true;
        std::string remark;
        std::vector<int> years, months, days, hours, minutes;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;  // indices shown
        bool amountStarGreen = false;
        bool checkIdStarGreen = false;
    };
    struct WithdrawPage {
        int currency = 0;
        int method = 0;
        BankList banks;
        std::shared_ptr<KQBankAccount> account;  // Out_Account
        std::string amount;
        std::string remark;
        bool amountStarGreen = false;
    };

    QVBCashOINoticeModel(AyersQVBNoticeScreen& screen, AyersQVBNoticeLink::SessionSource source,
                         SettingsSource settings = {});

    void viewWillAppear();
    void handlePopCashTypeBtn(int index);
    void setCurrency(bool withdraw, int index);
    void setWithdrawMethod(int index);
    void handlePopBankBtn(int index);
    void OutPopBankNameBtn(int index);
    // Typing: 0 deposit amount, 1 number field, 2 withdraw amount.
    void textFieldDidChange(int field, const std::string& text);
    void setRemark(bool withdraw, const std::string& text);
    void OutallAccountAction();
    void INresetButtonAction();
    void INsubmitButtonAction();
    void OutSubmitButtonAction();
    void clean();
    void requestFromServer(std::string_view type) override;
    bool choosePicture(const std::string& path) override;

    // access_type of the method shown on the shown page.
    std::string transferMethod() const;

    const DepositPage& depositPage() const { return m_in; }
    const WithdrawPage& withdrawPageState() const { return m_out; }
    int64_t INaccess_type() const { return m_INaccess_type; }
    // The picture's preview size aim (0: as it is), of the picture chosen last.
    int previewAimKB() const { return m_previewAim; }

protected:
    std::optional<std::string> voucherFileName(const std::string& aeAccount) const override;
    void initialIn() override;
    void initialOut() override;

private:
    void fillDateLists();

    DepositPage m_in;
    WithdrawPage m_out;
    int64_t m_INaccess_type = 1;
    int m_previewAim = 0;
};

}  // namespace kq
