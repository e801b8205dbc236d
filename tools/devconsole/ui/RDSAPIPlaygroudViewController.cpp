/*
 * Fills a one-column table with prepared request objects and sends the one whose row is clicked.
 * Table row and m_array index are the same number, so the two are rebuilt together in
 * initTableview(). A click passes the request's selStr() to the operation table as the name of the
 * operation, along with a success and a failure block that write to the log. The log-in button
 * takes a separate path: it builds a new request from the fields at the moment of the click.
 */
#include "devconsole/ui/RDSAPIPlaygroudViewController.h"

#include "devconsole/ui/ReplyText.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSBROKERSLISTRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL5Request.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QPointer>

namespace kq::devconsole {

namespace {

constexpr const char* kLoginUserType = "NDSHFP";

// One line of the table below: dataType goes to the request's constructor, code becomes its single
// item code, and title is the text shown. {10, "A002776", ...} thus makes a request of data type
// 10 whose itemcodes() holds just "A002776".
struct ItemsRow {
    int32_t dataType;
    const char* code;
    const char* title;
};

// Rows 3 to 14: the items-data request of one data type for one code.
constexpr ItemsRow kItemsRows[] = {
    {4, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_BROKERS_LIST_BID"},
    {5, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_BROKERS_LIST_ASK"},
    {8, "E00070", "152个股即时数据请求 Request_ITEMSDATATYPE_MESSAGE_IN_TELETXT"},
    {9, "E00070", "152个股即时数据请求 Request_ITEMSDATATYPE_EXTDATA_IN_TELETXT"},
    {10, "A002776", "152个股即时数据请求 Request_ITEMSDATATYPE_HISMONEYFLOW"},
    {11, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_REPORTSNAPSHOT_L10"},
    {15, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_NIGHTTRADEDATA"},
    {17, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_ZQXX"},
    {18, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_CAS"},
    {19, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_VCM"},
    {30, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_POS"},
    {20, "E00001", "152个股即时数据请求 Request_ITEMSDATATYPE_IEPV"},
};

// Makes a request for one code. A subscription and its cancellation use the same T and differ in
// selStr, so the selector alone decides which of the two is performed.
template <class T>
std::shared_ptr<VEZBaseRequest> carrier(const char* code, const char* selStr, const char* title) {
    auto request = std::make_shared<T>();
    request->setItemCode(code);
    request->setSelStr(selStr);
    request->setTitle(title);
    return request;
}

}  // namespace

RDSAPIPlaygroudViewController::RDSAPIPlaygroudViewController(VEZService& service,
                                                             VEZOperationTable& operations, QWidget* parent)
    : QWidget(parent), m_service(service), m_operations(operations) {
    setObjectName("devConsole1");
    // Without this a child widget does not paint its palette's Window colour, and the background
    // set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_username = new QLineEdit(this);
    m_username->setPlaceholderText("用户名");
    m_passwrod = new QLineEdit(this);
    m_passwrod->setPlaceholderText("密码");
    m_passwrod->setEchoMode(QLineEdit::Password);
    m_connect = new QPushButton("连接", this);
    auto* disconnect = new QPushButton("断开", this);
    m_login = new QPushButton("登录", this);
    auto* test = new QPushButton("测试", this);
    auto* stopTest = new QPushButton("停止测试", this);
    connect(m_connect, &QPushButton::clicked, this, [this] { doConnectVEZServer(); });
    connect(disconnect, &QPushButton::clicked, this, [this] { doDisConnectVEZServer(); });
    connect(m_login, &QPushButton::clicked, this, [this] { doLogin(); });

    auto* fields = new QHBoxLayout;
    fields->addWidget(m_username);
    fields->addWidget(m_passwrod);
    for (QPushButton* button : {m_connect, disconnect, m_login, test, stopTest})
        fields->addWidget(button);

    m_tableview = new QTableWidget(this);
    m_tableview->setColumnCount(1);
    m_tableview->horizontalHeader()->hide();
    m_tableview->horizontalHeader()->setStretchLastSection(true);
    m_tableview->verticalHeader()->hide();
    m_tableview->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableview->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column is dropped: with a single column, the row says everything.
    connect(m_tableview, &QTableWidget::cellClicked, this, [this](int row, int) { doAction(row); });

    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    // Past 5000 lines the oldest are dropped, so a long session cannot grow the log without limit.
    m_log->setMaximumBlockCount(5000);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_tableview, 3);
    layout->addWidget(m_log, 2);
    // Comes last because it reads both log-in fields and writes to the table, which must exist by
    // then.
    initTableview();
}

void RDSAPIPlaygroudViewController::setAccount(const std::string& userName, const std::string& password) {
    m_username->setText(QString::fromStdString(userName));
    m_passwrod->setText(QString::fromStdString(password));
    // The log-in row carries the fields of the moment the rows are made.
    initTableview();
}

// The same text fills the table cell and starts the log lines of that row. The log-in row reads
// "登录--login:successBlock:failedBlock:", and its line after a click is that text followed by ":
// sent".
std::string RDSAPIPlaygroudViewController::cellText(const VEZBaseRequest& request) {
    return request.title() + "--" + request.selStr();
}

// Rebuilds every request from scratch, so it can be called again whenever the account changes. The
// order of the push_back calls is the order of the rows; a request added in the middle shifts the
// index that doAction() takes for all later ones.
void RDSAPIPlaygroudViewController::initTableview() {
    m_array.clear();
    auto login = std::make_shared<VEZLoginRequest>();
    login->setUserType(kLoginUserType);
    login->setUserName(m_username->text().toStdString());
    login->setUserPassword(m_passwrod->text().toStdString());
    login->setSelStr("login:successBlock:failedBlock:");
    login->setTitle("登录");
    m_array.push_back(login);

    auto moneyFlow = std::make_shared<RDSMF_QueryItem_His3DayRequest>();
    moneyFlow->setSortID(-1);
    moneyFlow->setCSort(49);
    moneyFlow->setSTotal(1);
    moneyFlow->setPageFirst(0);
    moneyFlow->setPageCount(10);
    moneyFlow->setSelStr("requestMF_QueryItem_His3Day:successBlock:failedBlock:");
    moneyFlow->setTitle("3天资金流向排名查询协议");
    m_array.push_back(moneyFlow);

    for (const ItemsRow& row : kItemsRows) {
        auto items = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(row.dataType);
        items->itemcodes().push_back(row.code);
        items->setSelStr("requestRequestItemsData:successBlock:failedBlock:");
        items->setTitle(row.title);
        m_array.push_back(items);
    }
    m_array.push_back(
        carrier<RDSrequestRSSL1Request>("E00001", "requestRSSL1:successBlock:failedBlock:", "153 订阅L1\t"));
    m_array.push_back(carrier<RDSrequestRSSL1Request>(
        "E00001", "requestUNRSSL1:successBlock:failedBlock:", " 153 取消订阅L1  "));
    m_array.push_back(carrier<RDSrequestRSSL5Request>(
        "B601519", "requestRSSL10:successBlock:failedBlock:", "153 订阅L10\t"));
    m_array.push_back(carrier<RDSrequestRSSL5Request>("B601519", "requestUNRSSL10:", "153 取消订阅L10"));
    m_array.push_back(carrier<RDSrequestRSSBROKERSLISTRequest>(
        "E00001", "requestRSSBROKERSLIST:successBlock:failedBlock:", "153 订阅 经纪队列信息"));
    m_array.push_back(carrier<RDSrequestRSSBROKERSLISTRequest>(
        "E00001", "requestUNRSSBROKERSLIST:", "153 取消 订阅 经纪队列信息"));

    // One log-in, one money-flow, twelve items-data and six subscription requests give 20 rows,
    // indexes 0 to 19. On a second call setItem() deletes the item it replaces, so refilling leaks
    // nothing.
    m_tableview->setRowCount(static_cast<int>(m_array.size()));
    for (size_t row = 0; row < m_array.size(); ++row) {
        m_tableview->setItem(static_cast<int>(row), 0,
                             new QTableWidgetItem(QString::fromStdString(cellText(*m_array[row]))));
    }
}

void RDSAPIPlaygroudViewController::doConnectVEZServer() {
    m_service.connectSocket();
}

void RDSAPIPlaygroudViewController::doDisConnectVEZServer() {
    m_service.disconnectSocket();
}

// Uses what is in the fields now, including edits made since the rows were filled; the table's
// log-in row still holds the older values.
void RDSAPIPlaygroudViewController::doLogin() {
    auto request = std::make_shared<VEZLoginRequest>();
    request->setUserType(kLoginUserType);
    request->setUserName(m_username->text().toStdString());
    request->setUserPassword(m_passwrod->text().toStdString());
    // The reply can come after this widget is gone. QPointer turns null when the widget is
    // destroyed, so the blocks test it before they touch anything.
    QPointer<RDSAPIPlaygroudViewController> self(this);
    VEZServiceRequests(m_service).login(
        request,
        [self](std::shared_ptr<VEZBaseResponse> reply) {
            if (self) self->print("登录: " + replyText(reply));
        },
        [self](std::shared_ptr<VEZBaseResponse> reply) {
            if (!self) return;
            self->print("登录: no answer, " + replyText(reply));
            self->showLoginFailure(reply);
        });
}

// Shows the failure in a box as well as in the log. A null reply has no message to quote, so the
// box then says there is no connection to the server.
void RDSAPIPlaygroudViewController::showLoginFailure(const std::shared_ptr<VEZBaseResponse>& reply) {
    // While the console is hidden, for instance behind console 2 in the stack, the log line
    // printed by the caller is the only notice.
    if (!isVisible()) return;
    // At most one box is kept. The old one is deleted from the event loop rather than here, and
    // m_alert already points to the new one by then.
    if (m_alert) m_alert->deleteLater();
    m_alert = new QMessageBox(QMessageBox::Warning, QString(), "警告", QMessageBox::Ok, this);
    m_alert->setInformativeText(reply ? QString::fromStdString(reply->msg()) : QString("未连接服务器"));
    m_alert->setWindowModality(Qt::WindowModal);
    // open() returns at once, unlike exec(), so the service's callback is not held up until the
    // user answers.
    m_alert->open();
}

// Also callable from code with any number; a row outside the table is ignored without a log line.
void RDSAPIPlaygroudViewController::doAction(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_array.size()) return;
    // Copies the shared_ptr, so the request outlives a refill of m_array during the call.
    const auto request = m_array[static_cast<size_t>(row)];
    // The label is copied into the blocks too, because they may run long after this function has
    // returned.
    const std::string label = cellText(*request);
    // Replies find their caller by type: a call on a key that is already pending can never end. The
    // subscriptions wait for nothing.
    const bool subscription =
        request->selStr().starts_with("requestRSS") || request->selStr().starts_with("requestUNRSS");
    if (!subscription && m_service.isPending(int64_t{request->responseType()})) {
        print(label + ": pending");
    }
    QPointer<RDSAPIPlaygroudViewController> self(this);
    VEZService::Block success = [self, label](std::shared_ptr<VEZBaseResponse> reply) {
        if (self) self->print(label + ": " + replyText(reply));
    };
    VEZService::Block failure = [self, label](std::shared_ptr<VEZBaseResponse> reply) {
        if (self) self->print(label + ": no answer, " + replyText(reply));
    };
    std::string error;
    // False means the operation was not performed, and error says why; the early return keeps
    // "sent" out of the log. The same three arguments are passed whatever the selector, even for
    // "requestUNRSSL10:", which names just one.
    if (!m_operations.performSelector(request->selStr(), {request, success, failure}, &error)) {
        print(label + ": no answer, " + error);
        return;
    }
    // Printed after the call returns, so a block run during the call itself would log its line
    // ahead of this one.
    print(label + ": sent");
}

void RDSAPIPlaygroudViewController::print(const std::string& line) {
    m_log->appendPlainText(QString::fromStdString(line));
}

}  // namespace kq::devconsole
