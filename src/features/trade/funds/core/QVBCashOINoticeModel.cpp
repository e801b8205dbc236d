#include "features/trade/funds/core/QVBCashOINoticeModel.h"

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "platform/MarketClock.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"

#include <algorithm>

namespace kq {

namespace Rules = AyersQVBNoticeRules;

namespace {

std::string textOrEmpty(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

}  // namespace

void QVBCashOINoticeModel::BankList::add(std::string title, std::shared_ptr<KQBankAccount> row) {
    const std::string shownTitle = shown >= 0 ? titles[static_cast<size_t>(shown)] : std::string();
    const auto it = std::find(titles.begin(), titles.end(), title);
    if (it != titles.end()) {
        const auto index = static_cast<size_t>(it - titles.begin());
        titles.erase(it);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    }
    titles.push_back(std::move(title));
    rows.push_back(std::move(row));
    if (!shownTitle.empty()) {
        shown = static_cast<int>(std::find(titles.begin(), titles.end(), shownTitle) - titles.begin());
    } else {
        shown = 0;  // a pop-up with entries shows one
    }
}

void QVBCashOINoticeModel::BankList::show(std::string title, std::shared_ptr<KQBankAccount> row) {
    const auto it = std::find(titles.begin(), titles.end(), title);
    if (it == titles.end()) {
        titles.push_back(std::move(title));
        rows.push_back(std::move(row));
        shown = static_cast<int>(titles.size()) - 1;
        return;
    }
    shown = static_cast<int>(it - titles.begin());
}

void QVBCashOINoticeModel::BankList::clear() {
    titles.clear();
    rows.clear();
    shown = -1;
}

std::shared_ptr<KQBankAccount> QVBCashOINoticeModel::BankList::shownRow() const {
    return shown >= 0 && static_cast<size_t>(shown) < rows.size() ? rows[static_cast<size_t>(shown)]
                                                                  : nullptr;
}

QVBCashOINoticeModel::QVBCashOINoticeModel(AyersQVBNoticeScreen& screen,
                                           AyersQVBNoticeLink::SessionSource source, SettingsSource settings)
    : AyersQVBNoticeForm(screen, std::move(source), std::move(settings)) {}

void QVBCashOINoticeModel::viewWillAppear() {
    if (m_in.banks.titles.empty() && !m_withdrawPage) {
        requestFromServer(kTypeDeposit);
    }
}

void QVBCashOINoticeModel::initialIn() {
    m_in.banks.clear();
    m_withdrawPage = false;
    m_in.currency = 0;
    m_in.method = 0;
    m_INaccess_type = 1;
    m_in.amount.clear();
    m_in.checkIdEnabled = true;
    requestFromServer(kTypeDeposit);
    fillDateLists();
}

void QVBCashOINoticeModel::fillDateLists() {
    const auto now = MarketClock::now();
    const int32_t date = MarketClock::today(now);
    const int32_t time = MarketClock::timeOfDay(now);
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    const int hour = time / 10000, minute = time / 100 % 100;
    const auto range = [](int from, int to) {
        std::vector<int> out;
        for (int v = from; v <= to; ++v)
            out.push_back(v);
        return out;
    };
    m_in.years = {year, year - 1};
    m_in.year = 0;
    m_in.months = range(1, 12);
    m_in.month = month - 1;
    m_in.hours = range(0, 23);
    m_in.hour = hour;
    m_in.minutes = range(0, 59);
    m_in.minute = minute;
    m_in.days = range(1, Rules::daysInMonth(year, month));
    m_in.day = day - 1;
}

void QVBCashOINoticeModel::initialOut() {
    m_out.banks.clear();
    m_out.currency = 0;
    m_out.method = 0;
    m_out.remark.clear();
}

void QVBCashOINoticeModel::handlePopCashTypeBtn(int index) {
    m_in.method = index;
    m_INaccess_type = index + 1;
    m_in.checkIdEnabled = m_INaccess_type == 1;
    m_in.checkId = m_in.checkIdEnabled ? std::string() : std::string("--");
    m_in.checkIdStarGreen = !m_in.checkIdEnabled;
    screen().changed();
}

void QVBCashOINoticeModel::setCurrency(bool withdraw, int index) {
    (withdraw ? m_out.currency : m_in.currency) = index;
}

void QVBCashOINoticeModel::setWithdrawMethod(int index) {
    m_out.method = index;
}

void QVBCashOINoticeModel::handlePopBankBtn(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_in.banks.rows.size()) {
        m_in.banks.shown = index;
        m_in.account = m_in.banks.shownRow();
    }
}

void QVBCashOINoticeModel::OutPopBankNameBtn(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_out.banks.rows.size()) {
        m_out.banks.shown = index;
        m_out.account = m_out.banks.shownRow();
    }
}

void QVBCashOINoticeModel::textFieldDidChange(int field, const std::string& text) {
    if (field == 0) {
        m_in.amount = text;
        m_in.amountStarGreen = !text.empty();
    } else if (field == 1) {
        m_in.checkId = text;
        m_in.checkIdStarGreen = !text.empty();
    } else {
        m_out.amount = text;
        m_out.amountStarGreen = !text.empty();
    }
}

void QVBCashOINoticeModel::setRemark(bool withdraw, const std::string& text) {
    (withdraw ? m_out.remark : m_in.remark) = text;
}

void QVBCashOINoticeModel::OutallAccountAction() {
    m_out.amount = m_balanceText;
    screen().changed();
}

void QVBCashOINoticeModel::requestFromServer(std::string_view type) {
    const auto session = loggedInSession();
    if (!session) {
        return;
    }
    if (!session->proxy) {
        screen().changed();
        return;
    }
    if (const auto balance = link().balance(
            Rules::currencyCode(Rules::qvbCurrencies()[static_cast<size_t>(m_out.currency)]))) {
        m_balanceText = *balance;
    }
    const bool deposit = type == kTypeDeposit;
    if ((deposit && !m_in.banks.titles.empty()) || (!deposit && !m_out.banks.titles.empty())) {
        screen().changed();
        return;
    }
    requestBankRows(type, [this](const KQQueryBankAccountRes& reply) {
        // The page shown at arrival takes the rows of its own kind.
        const bool withdraw = m_withdrawPage;
        BankList& list = withdraw ? m_out.banks : m_in.banks;
        for (const auto& row :
             Rules::rowsForPage(reply.list().value_or(KQQueryBankAccountRes::List{}), withdraw)) {
            list.add(Rules::bankEntryByName(*row), row);
        }
        if (const auto row = list.shownRow()) {
            (withdraw ? m_out.account : m_in.account) = row;
        }
        screen().changed();
    });
    screen().changed();
}

void QVBCashOINoticeModel::INresetButtonAction() {
    initialIn();
    if (link().session().proxy) {
        // Only a deposit row may stand on the deposit page, whichever page asked for the last list.
        if (const auto row = Rules::firstRowForPage(link().lastBankRows(), false)) {
            m_in.account = row;
            m_in.banks.show(Rules::bankEntryByNumber(*row), row);
        }
    }
    screen().changed();
}

void QVBCashOINoticeModel::clean() {
    m_aeText.clear();
    m_in.remark.clear();
    m_in.amount.clear();
    m_in.checkId.clear();
    m_balanceText.clear();
    m_out.amount.clear();
    m_out.remark.clear();
    m_in.banks.clear();
    m_out.banks.clear();
    m_in.amountStarGreen = false;
    m_in.checkIdStarGreen = false;
    m_out.amountStarGreen = false;
    screen().changed();
}

bool QVBCashOINoticeModel::choosePicture(const std::string& path) {
    if (!AyersQVBNoticeForm::choosePicture(path)) {
        m_isupload = false;
        m_voucherStarGreen = false;
        screen().changed();
        return false;
    }
    // The picture travels inside the notice: chosen is ready.
    m_isupload = true;
    m_voucherStarGreen = true;
    m_previewAim = Rules::previewAimKB(m_imageData->size());
    screen().changed();
    return true;
}

std::optional<std::string> QVBCashOINoticeModel::voucherFileName(const std::string& aeAccount) const {
    return Rules::qvbVoucherName(aeAccount, Rules::minuteStamp(MarketClock::now()), m_fileType);
}

std::string QVBCashOINoticeModel::transferMethod() const {
    if (m_withdrawPage) {
        return Rules::qvbAccessType(true, Rules::qvbWithdrawMethods()[static_cast<size_t>(m_out.method)]);
    }
    return Rules::qvbAccessType(false, Rules::qvbDepositMethods()[static_cast<size_t>(m_in.method)]);
}

void QVBCashOINoticeModel::INsubmitButtonAction() {
    const auto amount = depositAmount(m_in.amount);
    if (!amount) {
        return;
    }
    if (!loggedInSession()) {
        return;
    }
    auto request = std::make_shared<KQQueryCashInReq>();
    request->setAmount(*amount);
    request->setAccess_type(
        Rules::qvbAccessType(false, Rules::qvbDepositMethods()[static_cast<size_t>(m_in.method)]));
    request->setCcy_code(Rules::currencyCode(Rules::qvbCurrencies()[static_cast<size_t>(m_in.currency)]));
    request->setIasia_img_file(Rules::pictureDataText(m_fileType, *m_imageData));
    request->setRemark(m_in.remark);
    if (m_in.account) {
        request->setBank_acc(textOrEmpty(m_in.account->bank_name()) + "," +
                             textOrEmpty(m_in.account->bank_user_id()));
    }
    sendDeposit(request, {}, [this](bool) { dropVoucher(); });
}

void QVBCashOINoticeModel::OutSubmitButtonAction() {
    const auto request = withdrawalRequest(m_out.amount, m_out.remark);
    if (!request) {
        return;
    }
    request->setAccess_type(
        Rules::qvbAccessType(true, Rules::qvbWithdrawMethods()[static_cast<size_t>(m_out.method)]));
    request->setCcy_code(Rules::currencyCode(Rules::qvbCurrencies()[static_cast<size_t>(m_out.currency)]));
    if (m_out.account) {
        request->setBank_id(m_out.account->bank_name());
        request->setBank_user_id(textOrEmpty(m_out.account->bank_name()) + "," +
                                 textOrEmpty(m_out.account->bank_user_id()));
    }
    sendWithdrawal(request, {}, [this](bool accepted) {
        if (!accepted) {
            return;
        }
        m_out.amount.clear();
        m_out.amountStarGreen = false;
        if (link().session().proxy) {
            // The withdraw page takes a withdrawal account only, never a deposit row of the last list.
            if (const auto row = Rules::firstRowForPage(link().lastBankRows(), true)) {
                m_out.account = row;
                m_out.banks.show(Rules::bankEntryByNumber(*row), row);
            }
        }
    });
}

}  // namespace kq
