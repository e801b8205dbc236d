/*
 * Holds the state of a two-page money notice, m_in for deposits and m_out for withdrawals, and
 * turns each page into a request. Bank rows arrive through requestFromServer, the user's choices
 * and typing change the page, and a submit checks them before the base form sends the request. A
 * deposit needs an uploaded voucher first; once accepted, it drops the voucher and leaves a record
 * locally and on the file server. The reply callbacks change the page state, and the base form
 * then tells the screen to redraw.
 */
#include "features/trade/funds/core/AyersCashOINoticeModel.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "features/trade/funds/core/NoticeRecordFile.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"

namespace kq {

namespace Rules = AyersQVBNoticeRules;

// An empty settings function is allowed: the base form then looks the settings up by org.
AyersCashOINoticeModel::AyersCashOINoticeModel(AyersQVBNoticeScreen& screen,
                                               AyersQVBNoticeLink::SessionSource source,
                                               SettingsSource settings)
    : AyersQVBNoticeForm(screen, std::move(source), std::move(settings)) {}

// Asks again when the deposit page still has no rows, for example because nobody was logged in
// when initialIn ran. The withdrawal page is left out, since its rows are requested when the user
// switches to it.
void AyersCashOINoticeModel::viewWillAppear() {
    if (m_in.bankEntries.empty() && !m_withdrawPage) {
        requestFromServer(kTypeDeposit);
    }
}

// The rows must be cleared before the request, because requestFromServer sends nothing while the
// deposit page still has entries. Setting m_withdrawPage to false makes the reply land on m_in.
void AyersCashOINoticeModel::initialIn() {
    m_withdrawPage = false;
    m_in.bankEntries.clear();
    m_in.accounts.clear();
    m_in.selectedBank = -1;
    m_INaccess_type = 1;
    m_in.amount.clear();
    requestFromServer(kTypeDeposit);
}

// Sends no request of its own; with the entries cleared, the next requestFromServer for
// withdrawals fetches them again.
void AyersCashOINoticeModel::initialOut() {
    m_out.bankEntries.clear();
    m_out.accounts.clear();
    m_out.selectedBank = -1;
    m_Outaccess_type = 1;
    m_out.remark.clear();
}

// The menu counts from 0 and the request from 1, so row 0 is stored as 1 and row 2 as 3.
void AyersCashOINoticeModel::handlePopCashTypeBtn(int index) {
    m_INaccess_type = index + 1;
}

void AyersCashOINoticeModel::OutPopCashTypeBtn(int index) {
    m_Outaccess_type = index + 1;
}

// Entries and accounts have the same order, so a row in the menu picks the account at that index.
// With two accounts, 0 and 1 are taken, while -1 and 2 are ignored and the earlier choice stays.
void AyersCashOINoticeModel::handlePopBankBtn(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_in.accounts.size()) {
        m_in.account = m_in.accounts[static_cast<size_t>(index)];
        m_in.selectedBank = index;
    }
}

// Keeps the same bounds rule as the deposit page, against the withdrawal page's own accounts.
void AyersCashOINoticeModel::OutPopBankNameBtn(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_out.accounts.size()) {
        m_out.account = m_out.accounts[static_cast<size_t>(index)];
        m_out.selectedBank = index;
    }
}

// The star is green exactly when the new text is not empty; whether the amount is valid is checked
// only on submit.
void AyersCashOINoticeModel::textFieldDidChange(bool withdraw, const std::string& text) {
    Page& page = withdraw ? m_out : m_in;
    page.amount = text;
    page.amountStarGreen = !text.empty();
}

void AyersCashOINoticeModel::setRemark(bool withdraw, const std::string& text) {
    (withdraw ? m_out : m_in).remark = text;
}

// Uses the balance text from the last refresh and does not ask for a new one, so it gives an empty
// amount if no balance has been read yet.
void AyersCashOINoticeModel::OutallAccountAction() {
    m_out.amount = m_balanceText;
    screen().changed();
}

// When the link has no balance for the currency, the text already held is kept.
void AyersCashOINoticeModel::refreshBalance() {
    if (const auto balance = link().balance(Rules::currencyCode(kCurrency))) {
        m_balanceText = *balance;
    }
}

// Without a login this does nothing and shows no message. The balance is refreshed even when the
// page already has its rows, and in that case no list request is sent. A type other than
// kTypeDeposit is treated as a withdrawal.
void AyersCashOINoticeModel::requestFromServer(std::string_view type) {
    if (!loggedInSession()) {
        return;
    }
    refreshBalance();
    const bool deposit = type == kTypeDeposit;
    if ((deposit && !m_in.bankEntries.empty()) || (!deposit && !m_out.bankEntries.empty())) {
        screen().changed();
        return;
    }
    requestBankRows(type, [this](const KQQueryBankAccountRes& reply) {
        if (!reply.list() || reply.list()->empty()) {
            return;
        }
        // The page shown when the list arrives takes it, whichever page asked.
        Page& page = m_withdrawPage ? m_out : m_in;
        page.accounts = *reply.list();
        // Entries are rebuilt from the accounts in the same loop order, so entry i describes
        // account i; the pop-up handlers depend on this.
        page.bankEntries.clear();
        for (const auto& row : page.accounts)
            page.bankEntries.push_back(Rules::bankEntryByNumber(*row));
        page.account = page.accounts.front();
        page.selectedBank = 0;
        screen().changed();
    });
    // Redraws at once so the refreshed balance shows without waiting for the bank list.
    screen().changed();
}

// The accounts are copied before initialIn clears them. In a proxy session the first is put back
// as the only choice, so [A, B] becomes [A] until a list reply replaces it.
void AyersCashOINoticeModel::INresetButtonAction() {
    const auto previous = m_in.accounts;
    initialIn();
    if (link().session().proxy && !previous.empty()) {
        m_in.account = previous.front();
        m_in.bankEntries = {Rules::bankEntryByNumber(*previous.front())};
        m_in.accounts = {previous.front()};
        m_in.selectedBank = 0;
    }
    screen().changed();
}

// Unlike initialIn, this sends no request. With the entries gone, the next viewWillAppear on the
// deposit page asks for them again.
void AyersCashOINoticeModel::clean() {
    m_aeText.clear();
    m_in.remark.clear();
    m_in.amount.clear();
    m_in.bankEntries.clear();
    m_in.accounts.clear();
    m_in.selectedBank = -1;
    m_in.amountStarGreen = false;
    m_balanceText.clear();
    m_out.amount.clear();
    m_out.remark.clear();
    m_out.bankEntries.clear();
    m_out.accounts.clear();
    m_out.selectedBank = -1;
    m_out.amountStarGreen = false;
    screen().changed();
}

// m_fileType was set when the picture was chosen. An empty result makes upload stop with an error
// before anything is transferred.
std::optional<std::string> AyersCashOINoticeModel::voucherFileName(const std::string& aeAccount) const {
    return Rules::ayersVoucherName(aeAccount, Rules::minuteStamp(MarketClock::now()), m_fileType);
}

// depositAmount comes first: it checks the amount, the picture and its finished upload, and tells
// the user what is lacking.
void AyersCashOINoticeModel::INsubmitButtonAction() {
    const auto amount = depositAmount(m_in.amount);
    if (!amount) {
        return;
    }
    // The remark also goes into the one-line record written after acceptance, so it must pass the
    // record's rule before the notice is sent.
    if (!Rules::isRecordSafeRemark(m_in.remark)) {
        screen().showError(text(kTextBadRemark));
        return;
    }
    const auto session = loggedInSession();
    if (!session) {
        return;
    }
    auto request = std::make_shared<KQQueryCashInReq>();
    // A notice may go without a bank account, and then both bank fields stay unset.
    if (m_in.account) {
        request->setBank_user_id(m_in.account->bank_user_id());
        request->setBank_id(m_in.account->bank_id());
    }
    request->setAmount(*amount);
    request->setAccess_type(std::to_string(m_INaccess_type));
    request->setCcy_code(Rules::currencyCode(kCurrency));
    request->setRemark(m_in.remark);
    // Dropping the voucher means the next deposit needs a new picture and a new upload.
    sendDeposit(request, settings().servicePhone, [this](bool accepted) {
        if (accepted) {
            dropVoucher();
            writeCSVData();
        } else {
            // The picture stays: it goes up again before the next try.
            m_isupload = false;
            m_voucherStarGreen = false;
        }
    });
}

// withdrawalRequest has already set the amount and the remark. A null result ends the submit
// without anything being sent.
void AyersCashOINoticeModel::OutSubmitButtonAction() {
    const auto request = withdrawalRequest(m_out.amount, m_out.remark);
    if (!request) {
        return;
    }
    if (m_out.account) {
        request->setBank_user_id(m_out.account->bank_user_id());
        request->setBank_id(m_out.account->bank_id());
    }
    request->setAccess_type(std::to_string(m_Outaccess_type));
    request->setCcy_code(Rules::currencyCode(kCurrency));
    sendWithdrawal(request, settings().servicePhone, [this](bool accepted) {
        if (!accepted) {
            return;
        }
        // The copy must precede initialOut, which clears the list. The page then keeps only the
        // first account, and because its entries are not empty, later withdrawal list requests are
        // skipped until a reset.
        const auto accounts = m_out.accounts;
        initialOut();
        if (!accounts.empty()) {
            m_out.accounts = {accounts.front()};
            m_out.account = accounts.front();
            m_out.bankEntries = {Rules::bankEntryByNumber(*accounts.front())};
            m_out.selectedBank = 0;
        }
    });
}

// Runs after an accepted deposit. Account details that are absent become empty fields, so they do
// not stop the record.
void AyersCashOINoticeModel::writeCSVData() {
    const auto session = loggedInSession();
    if (!session) {
        return;
    }
    const UserTradeAccountInfor& account = *session->account;
    Rules::RecordFields fields;
    fields.aeAccount = account.Ae_account().value_or(std::string());
    if (m_in.account) {
        fields.bankName = m_in.account->bank_name().value_or(std::string());
        fields.bankId = m_in.account->bank_id().value_or(std::string());
    }
    fields.currencyCode = Rules::currencyCode(kCurrency);
    fields.tradeAccount = account.Tradeaccount().value_or(std::string());
    fields.method = text(Rules::ayersDepositMethods().front());
    fields.time = Rules::minuteStamp(MarketClock::now());
    fields.remark = m_in.remark;
    m_lastRecord = Rules::recordLine(fields);
    Error error;
    // A failed local write is only logged; the upload below works from the line in memory.
    if (!NoticeRecordFile::write(m_lastRecord, NoticeRecordFile::defaultPath(), &error)) {
        KQ_LOG_WARN("the notice record was not kept locally: {}", error.description);
    }
    const auto name = Rules::ayersRecordName(fields.aeAccount, Rules::minuteStamp(MarketClock::now()));
    if (!name) {
        KQ_LOG_WARN("the notice record stays local: the account cannot name a file");
        return;
    }
    m_lastRecordName = *name;
    const std::string& line = m_lastRecord;
    // The bytes are a copy, so a later record can replace m_lastRecord while this upload is still
    // running.
    uploadQuietly(*name, Bytes(line.begin(), line.end()));
}

// Phone and email are read at each call, so the text follows the org of the current session.
std::string AyersCashOINoticeModel::depositInstructions() const {
    const auto own = settings();
    return "存款指示须知：\n\n1.客户服务部（电话：" + own.servicePhone + " ,电邮：" + own.serviceEmail +
           "）\n2."
           "所有于下午4时以后之存款指示，经顺延至下一个交易日处理，有关存款经确认后，将更新到客户指定之交易户"
           "口内，"
           "客户亦可于网上交易平台或日结单中查明该款项";
}

std::string AyersCashOINoticeModel::withdrawInstructions() const {
    const auto own = settings();
    return "提款指示须知\n1. "
           "如提款指示于交易日上午11时前输入，将会于当日处理，否则，将顺延至下一个交易日处理。\n"
           "2. "
           "如可提取的户口结余不足，提款指示或会自动被取消客户需自行查阅提款指示内的状态或致电客户服务部查询("
           "电话：" +
           own.servicePhone + "，电邮：" + own.serviceEmail +
           ")\n3. 如需要使用CHATS或电汇提款，请透过线下联系客服，并将会收取手续费。";
}

}  // namespace kq
