/*
 * Builds and runs the form through which a trading client notifies the broker of a cash deposit or
 * withdrawal, with fields, captions and rules varying by the form kind given at construction. The
 * constructor lays out both pages, then the initial methods fill them, and showing the form or
 * clicking a radio fetches accounts and balance through the session. Submitting gathers the fields
 * into a notice, checks it, sends it over the trade link and settles the page when the reply
 * comes. The voucher picture travels either before the notice or after it is accepted, depending
 * on the form. Asynchronous callbacks hold a guarded pointer to the form, because it can be
 * destroyed before they run.
 */
#include "features/trade/funds/ui/KQCashOINoticeViewController.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QUrl>

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/core/VoucherPicture.h"
#include "features/trade/funds/core/VoucherUpload.h"
#include "features/trade/funds/ui/FundsBankAccounts.h"
#include "features/trade/funds/ui/FundsCaptionGrid.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/FundsWrappingRow.h"
#include "features/trade/funds/ui/VoucherPictureFile.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MarketClock.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryBankAccountRes.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashInRes.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryCashOutRes.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/ChildPrograms.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <vector>

namespace kq {

namespace {

using Form = TradeLowerTabs::NoticeForm;

constexpr std::string_view kZVQDepositRecorded =
    "阁下的存款记录已被记录，在我们确认收到存款前，资金不会更新您的账户结余，但我们确认资金存入，会尽快更新您"
    "的账户结余，敬请耐心等待，如有查询，请致电我们客户服务部";
constexpr std::string_view kZVQWithdrawRecorded =
    "阁下的取款记录已被记录，在我们确认取款前，资金不会更新您的账户结余，但我们确认资金取出，会尽快更新您的账"
    "户结余，敬请耐心等待，如有查询，请致电我们客户服务部";
constexpr std::string_view kKJQDepositNotice =
    "存款注意事项：\n(1).本公司会尽快核对款项并於交易系统上反映。\n2)."
    "请注意，本公司不接受客户以外的第三者存款。\n"
    "(3)."
    "根据证券及期货事务监察委员会所厘订的《防止洗黑线及恐怖份子筹资活动的指引》，本司保留查询资金来源丶存款者"
    "身份以及拒绝接收存款之权利。";

// The form's own refusal as a toast, then the session; false when the notice cannot go.
bool readyToSend(std::optional<std::string_view> problem, const FundsSession& session,
                 FundsSession::Ready& ready, QWidget* form) {
    // The form's own problem is tested before the session, so an incomplete notice is refused
    // without the session being asked.
    if (problem) {
        FundsMessages(session).toast(
            QString::fromUtf8(problem->data(), static_cast<qsizetype>(problem->size())), form);
        return false;
    }
    // Fills ready, which the callers then use to build the request and reach the link; ready must
    // not be used when this returns false.
    return session.ready(ready);
}

// A reply to the notice this form sent while it still stands.
template <class Request, class Reply>
bool answersNotice(const QPointer<KQCashOINoticeViewController>& self, const Request& request,
                   const std::shared_ptr<Reply>& reply) {
    // The order matters: self and reply are tested for null before the reply is dereferenced, and
    // the message number then ties the reply to this very request. A caller that gets false must
    // not touch the form.
    return self && reply && FundsRequests::accepts(request->msgnum(), *reply);
}

// The broker's own message wins; the fallback is a Chinese text key, translated only when the
// reply carries no message.
void showRefusal(const FundsSession& session, const BaseRes& reply, const char* fallback) {
    FundsMessages(session).error(reply.err_msg() ? QString::fromStdString(*reply.err_msg())
                                                 : FundsMessages::text(fallback));
}

// The order of each list is part of the protocol: handlePopCashTypeBtn turns the chosen index into
// the access type. Moving an entry changes the code that is sent. In the default list index 3 is
// the free-text choice.
std::vector<std::string_view> depositMethods(Form form) {
    switch (form) {
    case Form::QJV:
    case Form::WJX:
        return {"银行转账"};
    case Form::ZVQ:
        return {"支票", "特快转账", "现金", "电汇", "汇款"};
    case Form::KJQ:
        return {"转账", "现金", "支票"};
    default:
        return {"现金", "转账", "支票", "其他"};
    }
}

// The chosen index plus one becomes the access type, so the order must stay. For KJQ, picking the
// second entry gives type 2.
std::vector<std::string_view> withdrawMethods(Form form) {
    switch (form) {
    case Form::QJV:
    case Form::WJX:
        return {"支票"};
    case Form::ZVQ:
        return {"支票", "汇款", "其它"};
    case Form::KJQ:
        return {"支票(免费)", "转数快FPS(服务费HK$100)", "跨行转账CHATS(服务费HK$250)"};
    default:
        return {"现金", "转账", "支票", "其他"};
    }
}

// KJQ gets an empty list because its page shows no currency row. Its combo box then has no current
// item, which is why the balance lookup in requestFromServer names the currency itself.
std::vector<std::string_view> currencies(Form form) {
    if (form == Form::QJV || form == Form::WJX) {
        return {"港币"};
    }
    if (form == Form::KJQ) {
        return {};
    }
    return {"港币", "人民币", "美元"};
}

// Each item shows the translated text but carries the Chinese key as its data, which codeOf reads
// back. An empty list leaves the box with no selection (-1) instead of index 0.
void fill(QComboBox* box, const std::vector<std::string_view>& keys) {
    box->clear();
    for (const auto key : keys) {
        box->addItem(FundsMessages::text(key),
                     QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    }
    box->setCurrentIndex(keys.empty() ? -1 : 0);
}

QComboBox* combo(QWidget* parent, int width = FundsWidgets::kFieldWidth) {
    auto* box = new QComboBox(parent);
    box->setFixedWidth(width);
    return box;
}

std::string codeOf(const QComboBox* box) {
    // The items carry their Chinese key: the code does not depend on the interface language.
    return TraderTools::getNameToCurrencytype(box->currentData().toString().toStdString());
}

}  // namespace

// Both pages must be built before the initial methods run: initialIn can call requestFromServer,
// which writes to widgets of the withdrawal page as well as the deposit page.
KQCashOINoticeViewController::KQCashOINoticeViewController(Form form, FundsSession& session, QWidget* parent)
    : QWidget(parent), m_form(form), m_session(session) {
    FundsWidgets::paintBackground(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(44, 6, 20, 10);
    auto* radios = new QHBoxLayout();
    m_radioIn = FundsWidgets::radio("存款通知", this);
    m_radioOut = FundsWidgets::radio("取款通知", this);
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioIn);
    group->addButton(m_radioOut);
    radios->addWidget(m_radioIn);
    radios->addWidget(m_radioOut);
    radios->addStretch();
    root->addLayout(radios);
    // The clicked signal does not fire for setChecked, so the code can switch radios itself
    // without setting off another request.
    QObject::connect(m_radioIn, &QRadioButton::clicked, this, [this] { operateTypeRadioAction(false); });
    QObject::connect(m_radioOut, &QRadioButton::clicked, this, [this] { operateTypeRadioAction(true); });
    // A pane lower than the form (the Chinese trading window's at 1280 x 800) scrolls it rather than lay its
    // buttons over the voucher picture.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_pages = new QStackedWidget(scroll);
    auto* deposit = new QWidget(m_pages);
    auto* withdraw = new QWidget(m_pages);
    buildDeposit(deposit);
    buildWithdraw(withdraw);
    // The order fixes the page indexes: deposit is 0 and withdrawal is 1, as
    // operateTypeRadioAction expects.
    m_pages->addWidget(deposit);
    m_pages->addWidget(withdraw);
    // Across it keeps the pane's width, which its time row wraps to; only its height scrolls.
    m_pages->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_pages);
    scroll->viewport()->setAutoFillBackground(false);
    m_pages->setAutoFillBackground(false);  // setWidget turned it on: the form's own background shows
    root->addWidget(scroll, 1);
    m_radioIn->setChecked(true);
    initialIn();
    initialOut();
}

// Stops transfers that are still held when the form goes. Their callbacks also test a guarded
// pointer, so a late one finds no form and returns.
KQCashOINoticeViewController::~KQCashOINoticeViewController() {
    for (const auto& job : m_uploads) {
        job->cancel();
    }
}

// Every field is created for every form, even where it gets no row, so that the other methods can
// read or write it without a null check.
void KQCashOINoticeViewController::buildDeposit(QWidget* page) {
    FundsCaptionGrid grid(page);
    // True for the forms that show the customer number and the cheque or reference number.
    const bool customerNumber = m_form == Form::QJV || m_form == Form::WJX || m_form == Form::ZVQ;
    m_inCurrency = combo(page);
    grid.addIf(m_form != Form::KJQ, "币种", m_inCurrency);
    m_inAmount = FundsWidgets::requiredField(page, m_star1);
    grid.add("金额", m_inAmount, m_star1);
    m_inMethod = combo(page);
    // The activated signal reports only the user's choices, so refilling the box from code does
    // not run the handler; whoever refills it must set the access type too, as initialIn does.
    QObject::connect(m_inMethod, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { handlePopCashTypeBtn(); });
    m_inMethodOther = FundsWidgets::field(page);
    grid.add("存入方式", m_inMethod, m_form == Form::Standard ? m_inMethodOther : nullptr);
    // The field still exists as a child of the page, so without this it would float over the
    // layout it is not part of.
    if (m_form != Form::Standard) {
        m_inMethodOther->hide();
    }
    m_inBank = combo(page);
    QObject::connect(m_inBank, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { handlePopBankBtn(); });
    m_webInfo = new QPushButton(FundsMessages::text("点击此处查询银行信息"), page);
    m_webInfo->setFlat(true);
    QObject::connect(m_webInfo, &QPushButton::clicked, this, [this] { openWebInfo(); });
    grid.add("存入银行", m_inBank, m_form == Form::ZVQ ? m_webInfo : nullptr);
    if (m_form != Form::ZVQ) {
        m_webInfo->hide();
    }
    m_inAccount = FundsWidgets::field(page);
    // Read-only for the user: requestFromServer writes the logged-in account here.
    m_inAccount->setEnabled(false);
    grid.addIf(customerNumber, "客户号", m_inAccount);
    // The date and the time: where the pane is too narrow for both in one row, the time goes under the date,
    // and where even the date is too wide, its pop-ups run on to the next row.
    const auto unitCell = [](QComboBox*& box, int width, std::string_view unit) {
        // The holder starts without a parent and is handed to the wrapping row below; the box is
        // created as the holder's child and returned through the reference parameter into the
        // matching member.
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        box = combo(holder, width);
        row->addWidget(box);
        row->addWidget(FundsWidgets::caption(unit, holder));
        return holder;
    };
    std::vector<QWidget*> day{unitCell(m_year, 70, "年"), unitCell(m_month, 50, "月"),
                              unitCell(m_day, 50, "日")};
    std::vector<QWidget*> time{unitCell(m_hour, 50, "时"), unitCell(m_minute, 50, "分")};
    auto* when = new FundsWrappingRow({std::move(day), std::move(time)}, page);
    // The number of days depends on both month and year, so a choice in either rebuilds the day
    // list.
    QObject::connect(m_month, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { handlePopMouthBtn(); });
    QObject::connect(m_year, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { handlePopMouthBtn(); });
    for (QComboBox* box : {m_year, m_month, m_day, m_hour, m_minute}) {
        // Set only when the user picks a value, since fillDates changes the boxes from code and
        // that does not emit activated. viewWillAppear relies on the flag to leave a chosen time
        // alone.
        QObject::connect(box, qOverload<int>(&QComboBox::activated), this,
                         [this](int) { m_datesChosen = true; });
    }
    grid.addWide("存入时间", when);
    m_inCheque = FundsWidgets::requiredField(page, m_star3);
    // The same field serves two meanings: a cheque number for ZVQ and a reference number for QJV
    // and WJX.
    grid.addIf(customerNumber, m_form == Form::ZVQ ? "支票号码" : "参考编号", m_inCheque, m_star3);
    m_inRemark = FundsWidgets::field(page);
    grid.addIf(m_form != Form::KJQ, "备注", m_inRemark);
    m_picture = FundsWidgets::pictureButton(page);
    QObject::connect(m_picture, &QPushButton::clicked, this, [this] {
        const QStringList types =
            m_form == Form::Standard || m_form == Form::KJQ
                ? QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("gif")}
                : QStringList{QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("GIF")};
        if (const auto path = VoucherPictureFile::pick(this, types)) {
            takePicture(*path);
        }
    });
    m_star2 = FundsWidgets::requiredMark(page);
    m_uploadButton = new QPushButton(FundsMessages::text(preUploads() ? "上传凭证" : "重新上传凭证"), page);
    // One button plays two parts, matching its caption: it sends the chosen picture where the
    // upload comes before the notice, and otherwise repeats an upload that failed after the
    // notice.
    QObject::connect(m_uploadButton, &QPushButton::clicked, this,
                     [this] { preUploads() ? upload() : retryUpload(); });
    auto* pictureBox = new QWidget(page);
    auto* pictureRow = new QHBoxLayout(pictureBox);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    pictureRow->addWidget(m_picture);
    pictureRow->addWidget(m_star2);
    pictureRow->addWidget(m_uploadButton);
    pictureRow->addStretch();
    grid.addWide("存款凭证", pictureBox);
    // The default form uploads after the notice; its button only offers a retry of a failed upload.
    m_uploadButton->setVisible(preUploads());
    if (m_form == Form::KJQ) {
        auto* warn = new QLabel(FundsMessages::text(kKJQDepositNotice), page);
        warn->setWordWrap(true);
        warn->setStyleSheet(
            QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-appSecondColor").name()));
        grid.addAcross(warn);
    }
    grid.finish(pageButtons(page, true));
}

// Shared by both pages; the deposit flag is captured by value and decides which page's reset and
// submit methods the buttons call.
QHBoxLayout* KQCashOINoticeViewController::pageButtons(QWidget* page, bool deposit) {
    TextAttributes reset{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    TextAttributes submit{std::nullopt, QColor(Qt::white)};
    auto* resetButton = XQButton::highlightButtonWithTitle(
                            FundsMessages::text("重置"),
                            ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), reset)
                            .release();
    // release has given up the smart pointer's ownership, so the page must become the parent to
    // delete the button later.
    resetButton->setParent(page);
    resetButton->setFixedSize(80, 22);
    resetButton->addTarget([this, deposit] { deposit ? INresetButtonAction() : OutResetButtonAction(); });
    const char* submitTitle = m_form == Form::ZVQ                            ? "提交表格"
                              : (m_form == Form::QJV || m_form == Form::WJX) ? "提 交"
                                                                             : "提交";
    auto* submitButton = XQButton::highlightButtonWithTitle(FundsMessages::text(submitTitle),
                                                            ThemeColors::colorWithName("g-blue"), submit)
                             .release();
    submitButton->setParent(page);
    submitButton->setFixedSize(80, 22);
    submitButton->addTarget([this, deposit] { deposit ? INsubmitButtonAction() : OutSubmitButtonAction(); });
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(resetButton);
    buttons->addWidget(submitButton);
    buttons->addStretch();
    return buttons;
}

// As on the deposit page, all fields are created whatever the form, and those without a row are
// either left out of the grid or hidden.
void KQCashOINoticeViewController::buildWithdraw(QWidget* page) {
    FundsCaptionGrid grid(page);
    m_balance = FundsWidgets::field(page);
    m_balance->setEnabled(false);
    m_outAccount = FundsWidgets::field(page);
    m_outAccount->setEnabled(false);
    grid.addIf(m_form == Form::QJV || m_form == Form::WJX || m_form == Form::ZVQ, "客户号", m_outAccount);
    grid.addIf(m_form != Form::KJQ, "账户结余", m_balance);
    m_outCurrency = combo(page);
    grid.addIf(m_form != Form::KJQ, "币种", m_outCurrency);
    m_outMethod = combo(page, m_form == Form::KJQ ? 260 : FundsWidgets::kFieldWidth);
    QObject::connect(m_outMethod, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Types count from 1 while the box counts from 0. On the default form index 3, the fourth
        // method, is the free-text one and opens the extra field; choosing another closes it
        // again.
        m_outAccessType = index + 1;
        m_outMethodOther->setEnabled(m_form == Form::Standard && index == 3);
    });
    m_outMethodOther = FundsWidgets::field(page);
    grid.add("提取方式", m_outMethod, m_form == Form::Standard ? m_outMethodOther : nullptr);
    if (m_form != Form::Standard) {
        m_outMethodOther->hide();
    }
    m_outAmount = FundsWidgets::requiredField(page, m_outStar);
    auto* all = new QPushButton(FundsMessages::text("全部"), page);
    all->setStyleSheet(
        QStringLiteral("background: #ff9500; color: white; border-radius: 3px; padding: 2px 8px;"));
    QObject::connect(all, &QPushButton::clicked, this, [this] { OutallAccountAction(); });
    auto* amountBox = new QWidget(page);
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->setContentsMargins(0, 0, 0, 0);
    amountRow->addWidget(m_outAmount);
    amountRow->addWidget(m_outStar);
    // The button copies the balance into the amount, and KJQ shows no balance row to copy from.
    if (m_form != Form::KJQ) {
        amountRow->addWidget(all);
    } else {
        all->hide();
    }
    amountRow->addStretch();
    grid.addWide("提取金额", amountBox);
    m_outBank = combo(page, 260);
    QObject::connect(m_outBank, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { OutPopBankNameBtn(); });
    grid.add("收款账户", m_outBank);
    m_outRemark = FundsWidgets::field(page);
    grid.addIf(m_form != Form::KJQ, "备注", m_outRemark);
    grid.finish(pageButtons(page, false));
}

void KQCashOINoticeViewController::setSelection(TradeWindowSelection* selection) {
    // Keeping the token in a member ties the observation to this form. Passing null replaces the
    // token with an empty one, so the form no longer holds an observation of the earlier
    // selection.
    m_cleanToken = selection ? selection->observeClean([this](bool) { clean(); }) : ObserverToken();
}

bool KQCashOINoticeViewController::preUploads() const {
    // The upload order comes from the voucher rules for this form, so the button's caption, its
    // visibility and its action all follow the one setting.
    return VoucherPicture::useOf(VoucherPicture::formOf(m_form)).upload ==
           VoucherPicture::Upload::BeforeNotice;
}

bool KQCashOINoticeViewController::withdrawShown() const {
    return m_radioOut->isChecked();
}

void KQCashOINoticeViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; skipping them avoids a new request each time that happens.
    if (!event->spontaneous()) {
        viewWillAppear();
    }
}

void KQCashOINoticeViewController::viewWillAppear() {
    // The deposit time starts at the moment the form is shown, not the one the trading window was built at;
    // a time the user chose stays.
    if (!m_datesChosen) fillDates();
    // These forms keep the bank list they have and ask only while the deposit list is empty and
    // the deposit page is selected. The remaining forms ask again on each showing, so their
    // accounts and balance are refreshed.
    if (m_form == Form::QJV || m_form == Form::WJX || m_form == Form::ZVQ) {
        if (m_inBank->count() == 0 && m_radioIn->isChecked()) {
            requestFromServer();
        }
        return;
    }
    requestFromServer();
}

void KQCashOINoticeViewController::operateTypeRadioAction(bool withdraw) {
    (withdraw ? m_radioOut : m_radioIn)->setChecked(true);
    m_pages->setCurrentIndex(withdraw ? 1 : 0);
    requestFromServer();
}

// Fills all the time boxes from the market clock, not the computer's local time, and forgets any
// earlier user choice. Only the current and the previous year are offered.
void KQCashOINoticeViewController::fillDates() {
    const auto now = MarketClock::now();
    const int32_t date = MarketClock::today(now);
    const int32_t time = MarketClock::timeOfDay(now);
    // Both values are packed decimal digits. The time 143005 gives hour 143005 / 10000 = 14 and
    // minute 143005 / 100 % 100 = 30, with the seconds dropped; the date splits the same way into
    // year, month and day.
    const struct {
        int year, month, day, hour, minute;
    } civil{date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100};
    m_year->clear();
    m_year->addItems({QString::number(civil.year), QString::number(civil.year - 1)});
    m_year->setCurrentIndex(0);
    m_month->clear();
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QString::number(m));
    // Month and day lists start at 1, so their index is the value less one; hours and minutes
    // start at 0, so theirs is the value itself.
    m_month->setCurrentIndex(civil.month - 1);
    m_hour->clear();
    for (int h = 0; h < 24; ++h)
        m_hour->addItem(QString::number(h));
    m_hour->setCurrentIndex(civil.hour);
    m_minute->clear();
    for (int m = 0; m < 60; ++m)
        m_minute->addItem(QString::number(m));
    m_minute->setCurrentIndex(civil.minute);
    // Must come after the year and month are selected, since it reads their text, and before the
    // day is selected, since it rebuilds the day list and goes back to its first entry.
    handlePopMouthBtn();
    m_day->setCurrentIndex(civil.day - 1);
    m_datesChosen = false;
}

void KQCashOINoticeViewController::handlePopMouthBtn() {
    // Despite its name, the rule is given a year and a month, and its result is used as the length
    // of the day list.
    const int days =
        FundsRules::getSumOfDaysInYear(m_year->currentText().toInt(), m_month->currentText().toInt());
    m_day->clear();
    for (int d = 1; d <= days; ++d)
        m_day->addItem(QString::number(d));
    // The old day may not exist in the new month, for example 31 after a change to a month of 30
    // days, so the choice starts again at day 1.
    m_day->setCurrentIndex(0);
}

// Serves both as the first fill and as the reset of the deposit page. It also brings that page to
// the front, so that the request at its end is made for deposits.
void KQCashOINoticeViewController::initialIn() {
    m_radioIn->setChecked(true);
    m_pages->setCurrentIndex(0);
    fill(m_inCurrency, currencies(m_form));
    fill(m_inMethod, depositMethods(m_form));
    // Must match the method that fill has just selected. The first KJQ method is a transfer, whose
    // code is 2 in handlePopCashTypeBtn; elsewhere the first entry is type 1.
    m_inAccessType = m_form == Form::KJQ ? 2 : 1;
    m_inMethodOther->setEnabled(false);
    m_inAmount->clear();
    FundsWidgets::setMarkSatisfied(m_star1, false);
    // The box and the row vector are parallel, so they are emptied together.
    m_inBank->clear();
    m_inRows.clear();
    if (m_form == Form::ZVQ) {
        m_inCheque->setEnabled(true);
    } else if (m_form == Form::QJV || m_form == Form::WJX) {
        m_inCheque->setEnabled(true);
    } else {
        m_inRemark->clear();
    }
    fillDates();
    if (m_form == Form::KJQ) {
        clearPicture();
    }
    // The default form does not ask here; its accounts are requested when the form is shown or a
    // radio is clicked.
    if (m_form != Form::Standard) {
        requestFromServer();
    }
}

// Leaves the entered amount in place except for KJQ. It sends no request, so the account box stays
// empty until a caller or a later reply fills it.
void KQCashOINoticeViewController::initialOut() {
    m_outBank->clear();
    m_outRows.clear();
    fill(m_outCurrency, currencies(m_form));
    fill(m_outMethod, withdrawMethods(m_form));
    m_outAccessType = 1;
    m_outMethodOther->setEnabled(false);
    m_outRemark->clear();
    if (m_form == Form::KJQ) {
        m_outAmount->clear();
    }
}

// Returns a copy of the list whose rows are still shared with the trade data. A missing link or
// list gives an empty vector, so callers need to test only for emptiness, and each row for null.
std::vector<std::shared_ptr<KQBankAccount>> KQCashOINoticeViewController::storedBankList() const {
    const auto link = m_session.link(m_session.currTradeOrg());
    if (!link) {
        return {};
    }
    const auto stored = link->tradeuserdata().bankAccountList();
    return stored && stored->list() ? *stored->list() : std::vector<std::shared_ptr<KQBankAccount>>{};
}

void KQCashOINoticeViewController::requestFromServer() {
    // ZVQ sends no query from here: its deposit banks come from a fixed table and its withdrawal
    // box has a single entry.
    if (m_form == Form::ZVQ) {
        m_inBank->clear();
        m_inRows.clear();
        for (const auto& bank : FundsRules::zvqBanks()) {
            m_inBank->addItem(QString::fromStdString(bank.name));
        }
        m_inBank->setCurrentIndex(0);
        // The code has to follow the selection made just above, because setting the index from
        // code does not run handlePopBankBtn. The table must not be empty, as front is called on
        // it.
        m_bankcode = FundsRules::zvqBanks().front().code;
        m_outBank->clear();
        m_outRows.clear();
        m_outBank->addItem(QStringLiteral("Local transfer"));
        FundsSession::Ready ready;
        const std::string org = m_session.currTradeOrg();
        const auto account = m_session.tradeAccount(org);
        if (account && account->isTradeLogin()) {
            m_inAccount->setText(QString::fromStdString(account->Ae_account().value_or("")));
            m_outAccount->setText(m_inAccount->text());
            // For this form the balance field holds a fixed sentence instead of a figure, and it
            // is hidden.
            if (m_session.link(org)) {
                m_balance->setText(FundsMessages::text("支票存入已经登记之银行账户"));
                m_balance->hide();
            }
        }
        return;
    }
    FundsSession::Ready ready;
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    if (!account || !account->isTradeLogin()) {
        return;
    }
    // Set before the session is tested for readiness, so a logged-in account's number appears even
    // when no query can be sent.
    m_inAccount->setText(QString::fromStdString(account->Ae_account().value_or("")));
    m_outAccount->setText(m_inAccount->text());
    if (!m_session.ready(ready)) {
        return;
    }
    if (const auto cash = ready.link->tradeuserdata().querycashObj()) {
        // KJQ's currency box is empty, so codeOf has no key to translate; the code is given
        // directly. The other forms look up the currency selected on the deposit page.
        const std::string code = m_form == Form::KJQ ? "HKD" : codeOf(m_inCurrency);
        const auto it = cash->currenyMap().find(code);
        // When the currency has no entry or no balance, the field keeps its earlier text.
        if (it != cash->currenyMap().end() && it->second && it->second->balance()) {
            m_balance->setText(QString::fromStdString(*it->second->balance()));
        }
    }
    const bool withdraw = withdrawShown();
    std::string type = withdraw ? "FUND_OUT" : "FUND_IN";
    if (m_form == Form::QJV || m_form == Form::WJX) {
        // Once the visible page has accounts, these forms do not ask again; emptying the box, as
        // clean does, is what allows the next request.
        if ((withdraw ? m_outBank : m_inBank)->count() > 0) {
            return;
        }
        type = withdraw ? "Withdraw" : "Deposit";
    }
    // Rows go to fillBankReply, and the second callback passes the end of the exchange on to
    // whoever set onReply.
    requestBankAccounts(
        this, m_session, ready, "2", type, [this](const BankRows& rows, bool) { fillBankReply(rows); },
        [this] {
            if (onReply) onReply();
        });
}

// The title is more than a label: addBankItem treats two rows with the same title as one account.
// Missing values become empty strings, so a row with user id 123 and no bank id reads "(123) " on
// QJV, WJX and ZVQ.
QString KQCashOINoticeViewController::bankTitle(const KQBankAccount& row, bool withdraw) const {
    switch (m_form) {
    case Form::QJV:
    case Form::WJX:
    case Form::ZVQ:
        return QStringLiteral("(%1) %2").arg(QString::fromStdString(row.bank_user_id().value_or("")),
                                             QString::fromStdString(row.bank_id().value_or("")));
    case Form::KJQ:
        if (withdraw) {
            // KJQ puts the currency first when withdrawing, for example HKD-Name, which keeps
            // apart accounts at the same bank that differ in currency.
            return QString::fromStdString(row.ccy().value_or("") + "-" + row.bank_name().value_or(""));
        }
        return QString::fromStdString(row.bank_name().value_or(""));
    default:
        return QString::fromStdString(row.bank_name().value_or(""));
    }
}

// Keeps box and rows in step, so that index i in the box is rows[i]. With items A, B and a new row
// titled A, the result is B, A in both.
void KQCashOINoticeViewController::addBankItem(QComboBox* box,
                                               std::vector<std::shared_ptr<KQBankAccount>>& rows,
                                               const QString& title, std::shared_ptr<KQBankAccount> row) {
    // An item of the same text is replaced: the old one goes, the new one comes last.
    const int existing = box->findText(title);
    if (existing >= 0) {
        box->removeItem(existing);
        // The box can hold items without rows, as ZVQ's fixed banks do, so the index is checked
        // before anything is erased.
        if (existing < static_cast<int>(rows.size())) {
            rows.erase(rows.begin() + existing);
        }
    }
    box->addItem(title);
    rows.push_back(std::move(row));
}

// Adds a reply to the visible page's list and picks the account the notice will name. Except for
// KJQ, rows are merged into the existing list by title.
void KQCashOINoticeViewController::fillBankReply(const std::vector<std::shared_ptr<KQBankAccount>>& list) {
    const bool withdraw = withdrawShown();
    if (m_form == Form::KJQ) {
        // This broker's list replaces the page's list.
        QComboBox* box = withdraw ? m_outBank : m_inBank;
        auto& rows = withdraw ? m_outRows : m_inRows;
        box->clear();
        rows.clear();
    }
    for (const auto& row : list) {
        if (!row) continue;
        if (m_form == Form::WJX) {
            // WJX filters what it offers, with separate rules for the two directions; a rejected
            // row is neither listed nor taken as the notice's account.
            const bool passes = withdraw ? FundsRules::wjxWithdrawRowPasses(*row)
                                         : FundsRules::wjxDepositRowPasses(*row, receivingAccount);
            if (!passes) continue;
        }
        if (withdraw) {
            // Read before the row is added, since the count is no longer zero afterwards. Only a
            // row that opens an empty list becomes the notice's account, so a merge does not
            // change the current one.
            const bool first = m_outBank->count() == 0;
            addBankItem(m_outBank, m_outRows, bankTitle(*row, true), row);
            if (first) m_outAccountRow = row;
        } else {
            // For QJV and WJX each accepted row overwrites the one before, so the last one stands
            // in the notice although the box shows the first. For rows X, Y, Z the notice names Z.
            // Other forms take only the row that starts an empty list.
            const bool takesLast = m_form == Form::QJV || m_form == Form::WJX;
            if (takesLast || m_inBank->count() == 0) m_inAccountRow = row;
            addBankItem(m_inBank, m_inRows, bankTitle(*row, false), row);
        }
    }
    if (withdraw && m_outBank->count() > 0) m_outBank->setCurrentIndex(0);
    if (!withdraw && m_inBank->count() > 0) m_inBank->setCurrentIndex(0);
}

// Keeps the access type in step with the method box and opens or closes the fields that depend on
// it.
void KQCashOINoticeViewController::handlePopCashTypeBtn() {
    const int index = m_inMethod->currentIndex();
    if (m_form == Form::KJQ) {
        // KJQ lists transfer, cash, cheque, but the codes are those of the order cash 1, transfer
        // 2, cheque 3. Choosing the second entry, cash, therefore gives 1 and not 2.
        static constexpr int kCodes[] = {2, 1, 3};
        if (index >= 0 && index < 3) m_inAccessType = kCodes[index];
        return;
    }
    m_inAccessType = index + 1;
    if (m_form == Form::Standard) {
        m_inMethodOther->setEnabled(index == 3);
        return;
    }
    // Reached by ZVQ, QJV and WJX. Type 1 needs a number typed in, so the field is emptied and its
    // mark is open; another type locks the field, puts in dashes and counts the mark as satisfied.
    const bool cheque = m_inAccessType == 1;
    m_inCheque->setEnabled(cheque);
    m_inCheque->setText(cheque ? QString() : QStringLiteral("--"));
    FundsWidgets::setMarkSatisfied(m_star3, !cheque);
}

void KQCashOINoticeViewController::handlePopBankBtn() {
    const int index = m_inBank->currentIndex();
    if (m_form == Form::ZVQ) {
        const auto& banks = FundsRules::zvqBanks();
        // The box is filled from this same table in the same order, so the index is valid for
        // both. No selection (-1) or an index past the table gives an empty code.
        m_bankcode = index >= 0 && index < static_cast<int>(banks.size())
                         ? banks[static_cast<size_t>(index)].code
                         : "";
        return;
    }
    if (m_form == Form::QJV || m_form == Form::WJX) {
        return;  // the notice names the account of the last list reply
    }
    // The index is checked against the rows because an item may have no row. Without a link the
    // previous account stays in force.
    if (index >= 0 && index < static_cast<int>(m_inRows.size()) && m_session.link(m_session.currTradeOrg())) {
        m_inAccountRow = m_inRows[static_cast<size_t>(index)];
    }
}

void KQCashOINoticeViewController::OutPopBankNameBtn() {
    const int index = m_outBank->currentIndex();
    // On ZVQ the rows can be empty while the box has an item, and the bounds check then leaves the
    // account as it was.
    if (index >= 0 && index < static_cast<int>(m_outRows.size()) &&
        m_session.link(m_session.currTradeOrg())) {
        m_outAccountRow = m_outRows[static_cast<size_t>(index)];
    }
}

void KQCashOINoticeViewController::OutallAccountAction() {
    m_outAmount->setText(m_balance->text());
}

void KQCashOINoticeViewController::clearPicture() {
    // Bytes and preview are cleared together so that the button does not show a picture that would
    // no longer be sent.
    m_imageData.clear();
    FundsWidgets::showPlaceholder(m_picture);
}

void KQCashOINoticeViewController::takePicture(const QString& path) {
    QString message;
    const auto picture = VoucherPictureFile::read(path, VoucherPicture::formOf(m_form), &message);
    // A failed read leaves the earlier bytes and preview alone, but QJV and WJX lose their
    // uploaded state and must pick again.
    if (!picture) {
        if (m_form == Form::QJV || m_form == Form::WJX) {
            m_isupload = false;
            FundsWidgets::setMarkSatisfied(m_star2, false);
        }
        FundsMessages(m_session).alert(message);
        return;
    }
    // The extension and the bytes belong together: the notice and the upload both take them as a
    // pair.
    m_fileType = picture->extension;
    m_imageData = picture->kept(VoucherPicture::formOf(m_form));
    FundsWidgets::showPicture(m_picture, picture->preview);
    // Where the rules say so, choosing a file is enough to meet the voucher requirement, with no
    // separate transfer.
    if (VoucherPicture::useOf(VoucherPicture::formOf(m_form)).pickCountsAsUpload) {
        m_isupload = true;
        FundsWidgets::setMarkSatisfied(m_star2, true);
    }
}

void KQCashOINoticeViewController::upload() {
    // An empty buffer means no picture has been taken, or that it was cleared after use.
    if (m_imageData.empty()) {
        FundsMessages(m_session).toast(QStringLiteral("请选择凭证资料"), this);
        return;
    }
    startUpload(false, m_imageData, m_fileType);
}

void KQCashOINoticeViewController::retryUpload() {
    // Nothing is kept unless an upload after a notice has failed, so there is nothing to repeat.
    if (m_retryBytes.empty()) {
        return;
    }
    startUpload(true, m_retryBytes, m_retryExtension);
}

// Starts one transfer. With afterNotice set it is silent while it runs, and a failure is stored
// for a retry; otherwise it reports progress, and success satisfies the voucher mark. The
// parameters are taken by value because the callers pass members that can change while the
// transfer runs.
void KQCashOINoticeViewController::startUpload(bool afterNotice, Bytes bytes, std::string extension) {
    const std::string org = m_session.currTradeOrg();
    const auto account = m_session.tradeAccount(org);
    const std::string ae = account ? account->Ae_account().value_or("") : std::string();
    const auto kind = afterNotice ? VoucherFtpSettings::Kind::Default : VoucherFtpSettings::Kind::PreUpload;
    QPointer<KQCashOINoticeViewController> self(this);
    std::string failure;
    // The buffer is moved into the uploader below, so this copy is what the retry and the later
    // comparison work with.
    const Bytes kept = bytes;
    auto job = VoucherUpload::start(
        kind, ae, extension, std::move(bytes), MarketClock::now(),
        [self, session = &m_session, afterNotice](double fraction) {
            if (!self || afterNotice) {
                return;
            }
            // The fraction runs up to 1: 0.256 is shown as 25.60, while 1 or more is shown as
            // plain 100.
            const QString text = fraction >= 1
                                     ? QStringLiteral("上传进度：100")
                                     : QStringLiteral("上传进度：%1").arg(fraction * 100, 0, 'f', 2);
            FundsMessages(*session).progress(text, fraction, self);
        },
        [self, session = &m_session, afterNotice, kept, extension](const std::string& failed) {
            if (!self) {
                return;
            }
            if (!failed.empty()) {
                if (afterNotice) {
                    // The broker has the notice but not its voucher: keep it for a retry.
                    self->m_retryBytes = kept;
                    self->m_retryExtension = extension;
                    self->m_uploadButton->setVisible(true);
                }
                FundsMessages(*session).error(QString::fromStdString(failed), self);
            } else if (afterNotice) {
                // Success after the notice ends the retry offer, whether this was the first
                // attempt or a repeat.
                self->m_retryBytes.clear();
                self->m_uploadButton->setVisible(false);
                // The user may have picked another picture during the transfer; only the one that
                // was sent is dropped.
                if (self->m_imageData == kept) {
                    self->m_imageData.clear();
                }
            } else {
                FundsMessages(*session).toast(QStringLiteral("凭证已上传"), self);
                self->m_isupload = true;
                FundsWidgets::setMarkSatisfied(self->m_star2, true);
            }
            if (self->onUploadEnd) self->onUploadEnd(failed.empty());
        },
        &failure);
    // No job means the transfer did not start, and the reason is in failure. This branch then does
    // what the end callback does on failure: keep the voucher, show the error and report the end.
    if (!job) {
        if (afterNotice) {
            m_retryBytes = kept;
            m_retryExtension = extension;
            m_uploadButton->setVisible(true);
        }
        FundsMessages(m_session).error(QString::fromStdString(failure), this);
        if (onUploadEnd) onUploadEnd(false);
        return;
    }
    // Finished jobs are dropped before the new one is added, so the list does not grow with every
    // upload. What remains is what the destructor cancels.
    std::erase_if(m_uploads, [](const std::shared_ptr<FtpUploader>& old) { return !old->isRunning(); });
    m_uploads.push_back(std::move(job));
}

// Takes a snapshot of the deposit page, unchecked; depositProblem judges it afterwards. Later
// edits to the page do not alter a notice already taken.
FundsRequests::Notice KQCashOINoticeViewController::depositNotice() const {
    FundsRequests::Notice notice;
    notice.amount = m_inAmount->text().toStdString();
    notice.currencyCode = codeOf(m_inCurrency);
    // The time parts are the texts of the boxes, without leading zeros: the third month is "3",
    // not "03".
    notice.year = m_year->currentText().toStdString();
    notice.month = m_month->currentText().toStdString();
    notice.day = m_day->currentText().toStdString();
    notice.hour = m_hour->currentText().toStdString();
    notice.minute = m_minute->currentText().toStdString();
    notice.remark = m_inRemark->text().toStdString();
    notice.chequeNo = m_inCheque->text().toStdString();
    // This is the text as displayed, so it follows the interface language, unlike the currency
    // code, which comes from the item's key.
    notice.methodTitle = m_inMethod->currentText().toStdString();
    notice.bankcode = m_bankcode;
    notice.accessType = m_inAccessType;
    // The account comes from the member, not from the box's index, so every path that changes the
    // list has to keep the member right.
    notice.account = m_inAccountRow;
    notice.picture = m_imageData;
    notice.fileType = m_fileType;
    notice.uploaded = m_isupload;
    return notice;
}

// Sets only what a withdrawal uses; the remaining fields of the notice keep their defaults.
FundsRequests::Notice KQCashOINoticeViewController::withdrawNotice() const {
    FundsRequests::Notice notice;
    notice.amount = m_outAmount->text().toStdString();
    notice.currencyCode = codeOf(m_outCurrency);
    notice.remark = m_outRemark->text().toStdString();
    notice.accessType = m_outAccessType;
    notice.account = m_outAccountRow;
    return notice;
}

void KQCashOINoticeViewController::INsubmitButtonAction() {
    const auto notice = depositNotice();
    FundsSession::Ready ready;
    if (!readyToSend(FundsRequests::depositProblem(m_form, notice), m_session, ready, this)) {
        return;
    }
    auto request = FundsRequests::cashIn(m_form, ready, notice);
    // The request is serialized once here just to measure it, since a picture inside it may make
    // it larger than a trade frame can carry. It is refused before anything is sent, and the page
    // stays as filled in.
    if (!VoucherPicture::fitsTradeFrame(request->toData().size())) {
        FundsMessages(m_session).error(FundsMessages::text(VoucherPicture::kTooLargeToSend), this);
        return;
    }
    QPointer<KQCashOINoticeViewController> self(this);
    // The reply must be settled with the picture that was on the form at submission, as the user
    // may choose another while waiting.
    const Bytes picture = notice.picture;
    const std::string extension = notice.fileType;
    auto settle = [self, session = &m_session, request, picture,
                   extension](std::shared_ptr<KQQueryCashInRes> reply) {
        if (!answersNotice(self, request, reply)) {
            return;
        }
        const bool ok = reply->result() == 1;
        // Captures by reference, which holds because it is called only within this reply handler.
        const auto failed = [&] { showRefusal(*session, *reply, "入金失败"); };
        switch (self->m_form) {
        case Form::Standard:
            if (ok) {
                // The voucher follows only once the notice is accepted; a refused notice uploads
                // nothing.
                self->startUpload(true, picture, extension);
                FundsMessages(*session).toast(QStringLiteral("入金成功"), self);
            } else {
                failed();
            }
            break;
        case Form::QJV:
        case Form::WJX:
            if (ok) {
                FundsMessages(*session).alert(FundsMessages::text("存款成功"));
            } else {
                failed();
            }
            // The form is tested again because it may have gone by the time the message returns.
            // The picture and its uploaded state are dropped whether or not the notice was
            // accepted, so the next notice starts with a new voucher.
            if (self) {
                self->clearPicture();
                self->m_isupload = false;
                FundsWidgets::setMarkSatisfied(self->m_star2, false);
            }
            break;
        case Form::ZVQ:
            // On success the picture goes altogether. On refusal the picture stays, but the
            // uploaded state below is cleared in both cases, so it has to be uploaded again.
            if (ok) {
                FundsWidgets::showPlaceholder(self->m_picture);
                FundsMessages(*session).alert(FundsMessages::text(kZVQDepositRecorded));
                if (self) self->m_imageData.clear();
            } else {
                failed();
            }
            if (self) {
                self->m_isupload = false;
                FundsWidgets::setMarkSatisfied(self->m_star2, false);
            }
            break;
        // KJQ comes here: success resets the whole deposit page and asks for its accounts again,
        // while a refusal leaves the entries for correction.
        default:
            if (ok) {
                FundsMessages(*session).toast(QStringLiteral("入金成功"), self);
                self->initialIn();
            } else {
                failed();
            }
            break;
        }
        if (self && self->onReply) self->onReply();
    };
    ready.link->requestCashIN(request, std::move(settle));
}

// Follows the deposit path without a voucher: there is no picture to measure before sending or to
// upload afterwards.
void KQCashOINoticeViewController::OutSubmitButtonAction() {
    const auto notice = withdrawNotice();
    FundsSession::Ready ready;
    if (!readyToSend(FundsRequests::withdrawProblem(m_form, notice), m_session, ready, this)) {
        return;
    }
    auto request = FundsRequests::cashOut(m_form, ready, notice);
    QPointer<KQCashOINoticeViewController> self(this);
    ready.link->requestCashOut(request, [self, session = &m_session,
                                         request](std::shared_ptr<KQQueryCashOutRes> reply) {
        if (!answersNotice(self, request, reply)) {
            return;
        }
        if (reply->result() != 1) {
            showRefusal(*session, *reply, "出金失败");
        } else {
            switch (self->m_form) {
            case Form::QJV:
            case Form::WJX:
                FundsMessages(*session).alert(FundsMessages::text("取款成功"));
                if (!self) return;
                // These forms keep their list and go back to its first account. The member is set
                // along with the index, because setting the index from code does not run
                // OutPopBankNameBtn.
                self->m_outAmount->clear();
                if (!self->m_outRows.empty()) {
                    self->m_outAccountRow = self->m_outRows.front();
                    self->m_outBank->setCurrentIndex(0);
                }
                break;
            case Form::ZVQ:
                FundsMessages(*session).alert(FundsMessages::text(kZVQWithdrawRecorded));
                if (!self) return;
                // ZVQ has shown its own message and now shares the page reset below; the test that
                // follows spares it the second message.
                [[fallthrough]];
            default: {
                if (self->m_form != Form::ZVQ) {
                    FundsMessages(*session).toast(QStringLiteral("出金成功"), self);
                }
                // Read before the reset, so that the default form and ZVQ keep the amount just
                // submitted. KJQ's amount stays cleared.
                const QString amount = self->m_outAmount->text();
                self->initialOut();
                if (self->m_form == Form::Standard || self->m_form == Form::ZVQ) {
                    self->m_outAmount->setText(amount);
                }
                // The reset has emptied the account box, so the first stored account is put back,
                // and the member is set with it so that the next notice names what the box shows.
                const auto stored = self->storedBankList();
                if (!stored.empty() && stored.front()) {
                    self->m_outAccountRow = stored.front();
                    self->addBankItem(self->m_outBank, self->m_outRows,
                                      self->bankTitle(*stored.front(), true), stored.front());
                }
                break;
            }
            }
        }
        if (self && self->onReply) self->onReply();
    });
}

void KQCashOINoticeViewController::INresetButtonAction() {
    // Chosen before initialIn, which empties the rows it comes from. The default form and ZVQ take
    // the first stored account instead of the first listed one.
    std::shared_ptr<KQBankAccount> noted = m_inRows.empty() ? nullptr : m_inRows.front();
    if (m_form == Form::Standard || m_form == Form::ZVQ) {
        const auto stored = storedBankList();
        noted = stored.empty() ? nullptr : stored.front();
    }
    initialIn();
    // KJQ is left out because its reset requests a new list, which replaces the box's contents
    // when it arrives.
    if (noted && m_session.link(m_session.currTradeOrg()) && m_form != Form::KJQ) {
        m_inAccountRow = noted;
        // ZVQ keeps its fixed banks and gets the account added after them; the other forms show
        // the account alone.
        if (m_form != Form::ZVQ) {
            m_inBank->clear();
            m_inRows.clear();
        }
        addBankItem(m_inBank, m_inRows, bankTitle(*noted, false), noted);
        m_inBank->setCurrentIndex(m_inBank->count() - 1);
    }
}

void KQCashOINoticeViewController::OutResetButtonAction() {
    initialOut();
}

void KQCashOINoticeViewController::clean() {
    // The default, ZVQ and KJQ forms keep their pages when the trading session ends; the QJV and WJX forms
    // empty theirs so that the next account starts afresh.
    if (m_form != Form::QJV && m_form != Form::WJX) {
        // Returning here leaves entries, lists and marks untouched for those forms.
        return;
    }
    for (QLineEdit* field : {m_inAccount, m_inRemark, m_inAmount, m_inCheque, m_balance, m_outAccount,
                             m_outAmount, m_outRemark}) {
        field->clear();
    }
    // The empty deposit box is also the signal viewWillAppear looks for, so the next showing with
    // the deposit page selected asks for the new account's banks.
    m_inBank->clear();
    m_inRows.clear();
    m_outBank->clear();
    m_outRows.clear();
    // The required fields have just been emptied, so their marks go back to unsatisfied.
    FundsWidgets::setMarkSatisfied(m_star1, false);
    FundsWidgets::setMarkSatisfied(m_star3, false);
    FundsWidgets::setMarkSatisfied(m_outStar, false);
}

void KQCashOINoticeViewController::openWebInfo() {
    const std::string url = VoucherFtpSettings::bankInfoUrl();
    // With no address configured, the click does nothing.
    if (!url.empty()) {
        ChildPrograms::openUrl(QUrl(QString::fromStdString(url)));
    }
}

}  // namespace kq
