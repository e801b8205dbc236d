#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "devconsole/client/VEZAdminRequests.h"
#include "devconsole/ui/ReplyText.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSBROKERSLISTRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq::devconsole {

namespace {

template <class T>
std::shared_ptr<T> carrierFor(const std::string& code) {
    auto request = std::make_shared<T>();
    request->setItemCode(code);
    return request;
}

}  // namespace

RDSAPIPlaygroundViewController2::RDSAPIPlaygroundViewController2(VEZService& service,
                                                                 VEZServiceRequests& requests,
                                                                 DevConsoleSettings settings, QWidget* parent)
    : QWidget(parent), m_service(service), m_requests(requests), m_settings(std::move(settings)) {
    setObjectName("devConsole2");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_itemCodeTextField = new QLineEdit(this);
    m_itemCodeTextField->setPlaceholderText("E00700");
    if (!m_settings.sampleCodes.empty()) {
        m_itemCodeTextField->setText(QString::fromStdString(m_settings.sampleCodes.front()));
    }
    m_popUpButton = new QComboBox(this);
    m_send = new QPushButton("发送", this);
    buildEntries();
    for (const Entry& entry : m_entries)
        m_popUpButton->addItem(QString::fromStdString(entry.title));
    connect(m_send, &QPushButton::clicked, this, [this] { testAction(m_popUpButton->currentIndex()); });

    m_replies = new QPlainTextEdit(this);
    m_replies->setReadOnly(true);
    m_replies->setObjectName("tickDataTextView");
    m_pushes = new QPlainTextEdit(this);
    m_pushes->setReadOnly(true);
    m_pushes->setObjectName("reportBaseTextView");
    for (QPlainTextEdit* view : {m_replies, m_pushes})
        view->setMaximumBlockCount(20000);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_itemCodeTextField, 1);
    controls->addWidget(m_popUpButton, 3);
    controls->addWidget(m_send);
    auto* views = new QHBoxLayout;
    views->addWidget(m_replies, 1);
    views->addWidget(m_pushes, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(views, 1);
}

std::vector<std::string> RDSAPIPlaygroundViewController2::defaultTitle1() const {
    std::vector<std::string> titles;
    for (const Entry& entry : m_entries)
        titles.push_back(entry.title);
    return titles;
}

void RDSAPIPlaygroundViewController2::setItemCode(const std::string& code) {
    m_itemCodeTextField->setText(QString::fromStdString(code));
}

void RDSAPIPlaygroundViewController2::buildEntries() {
    m_entries = {
        {"账号信息查询",
         [this](const std::string&) {
             auto request = std::make_shared<VEZAccountInfoRequest>();
             request->setSessionID(m_settings.sessionID);
             request->setUserPassport(m_settings.userName);
             if (pending("账号信息查询", request->responseType())) return;
             m_requests.requestAccountInfo(request, replyBlock("账号信息查询"), failureBlock("账号信息查询"));
         }},
        {"31.个股历史数据请求",
         [this](const std::string& code) {
             auto request = std::make_shared<VEZItemHistoryDataRequest>();
             request->setItemCode(code);
             if (pending("31.个股历史数据请求", request->responseType())) return;
             m_requests.requestItemHistoryData(request, replyBlock("31.个股历史数据请求"),
                                               failureBlock("31.个股历史数据请求"));
         }},
        {"测速",
         [this](const std::string&) {
             if (pending("测速", 19001)) return;
             m_requests.testSpeed(replyBlock("测速"), failureBlock("测速"));
         }},
        {"打开通道",
         [this](const std::string& code) {
             m_requests.requestRSSL1(carrierFor<RDSrequestRSSL1Request>(code), replyBlock("push"),
                                     failureBlock("push"));
             printReplyLines({"打开通道: " + code});
         }},
        {"关闭通道",
         [this](const std::string& code) {
             m_requests.requestUNRSSL1(carrierFor<RDSrequestRSSL1Request>(code), nullptr, nullptr);
             m_service.removePushHandleWithStockCode(code);
             printReplyLines({"关闭通道: " + code});
         }},
        {"38.打开经纪席位通道",
         [this](const std::string& code) {
             m_requests.requestRSSBROKERSLIST(carrierFor<RDSrequestRSSBROKERSLISTRequest>(code),
                                              replyBlock("push"), failureBlock("push"));
             printReplyLines({"38.打开经纪席位通道: " + code});
         }},
        {"39.关闭经纪席位通道",
         [this](const std::string& code) {
             m_requests.requestUNRSSBROKERSLIST(carrierFor<RDSrequestRSSBROKERSLISTRequest>(code));
             printReplyLines({"39.关闭经纪席位通道: " + code});
         }},
        {"40.模块启动，停止请求协议",
         [this](const std::string&) {
             auto request = std::make_shared<VEZEnableModuleRequest>();
             request->start = true;
             m_requests.requestEnableModule(request);
             printReplyLines({"40.模块启动，停止请求协议: sent"});
         }},
    };
}

void RDSAPIPlaygroundViewController2::testAction(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    const std::string code = m_itemCodeTextField->text().trimmed().toStdString();
    m_entries[static_cast<size_t>(index)].run(code);
}

bool RDSAPIPlaygroundViewController2::pending(const std::string& title, int64_t key) {
    if (!m_service.isPending(key)) return false;
    // The earlier call keeps the key; this one's blocks could never be called.
    printReplyLines({title + ": pending"});
    return true;
}

VEZService::Block RDSAPIPlaygroundViewController2::replyBlock(const std::string& title) {
    std::weak_ptr<int> alive = m_alive;
    return [this, alive, title](std::shared_ptr<VEZBaseResponse> reply) {
        if (!alive.expired()) printReply(title, reply);
    };
}

VEZService::Block RDSAPIPlaygroundViewController2::failureBlock(const std::string& title) {
    std::weak_ptr<int> alive = m_alive;
    return [this, alive, title](std::shared_ptr<VEZBaseResponse> reply) {
        if (!alive.expired()) printNoAnswer(title, reply);
    };
}

void RDSAPIPlaygroundViewController2::printReply(const std::string& title,
                                                 const std::shared_ptr<VEZBaseResponse>& reply) {
    QPlainTextEdit* view = title == "push" ? m_pushes : m_replies;
    view->appendPlainText(QString::fromStdString(title + ": " + replyText(reply)));
}

void RDSAPIPlaygroundViewController2::printNoAnswer(const std::string& title,
                                                    const std::shared_ptr<VEZBaseResponse>& reply) {
    m_replies->appendPlainText(QString::fromStdString(title + ": no answer, " + replyText(reply)));
}

void RDSAPIPlaygroundViewController2::printReplyLines(const std::vector<std::string>& lines) {
    QString block;
    for (const std::string& line : lines) {
        if (!block.isEmpty()) block += '\n';
        block += QString::fromStdString(line);
    }
    m_replies->appendPlainText(block);
}

}  // namespace kq::devconsole
