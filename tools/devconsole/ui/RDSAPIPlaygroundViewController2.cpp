#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "devconsole/client/VEZAdminRequests.h"
#include "devconsole/ui/ReplyText.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSBROKERSLISTRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/VEZItemBaseInfoRequest.h"
#include "marketdata/messages/quote/VEZQueryItemDataRequest.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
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

std::shared_ptr<VEZSearchItemRequest> searchFor(const std::string& code, int64_t searchType) {
    auto request = std::make_shared<VEZSearchItemRequest>();
    request->setItemCode(code);
    request->setMaxRet(10);
    request->setSearchType(searchType);
    return request;
}

// The broker queue's numbers, one a line; the number that marks an empty place is written "***".
constexpr int32_t kNoBroker = 32767;
std::string brokerLines(const VEZItemBrokersListResponse::Queue& queue) {
    std::string lines;
    for (const auto number : queue)
        lines +=
            (static_cast<int16_t>(number) == kNoBroker ? std::string("***") : std::to_string(number)) + "\n";
    return lines;
}

// The entries that are listed for their numbers but send nothing.
const char* const kSilentTitles[] = {"5.登出协议 无响应",
                                     "6.用户点击报价查询结余协议",
                                     "19.修改密码拓展",
                                     "27.市场数据请求协议",
                                     "28.市场通道请求",
                                     "41.当天市场数据导出请求协议",
                                     "42.当天市场数据导入请求协议",
                                     "61.1分钟数据查询",
                                     "66.新版A+H页面信息查询",
                                     "67.市场统计信息查询协议",
                                     "68.经济搜索请求协议",
                                     "60、分价表数据查询协议",
                                     "59、交易明细数据查询协议",
                                     "板块请求",
                                     "拷贝图表数据",
                                     "通行证下载自选股"};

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
        {"查询证券信息",
         [this](const std::string& code) {
             if (code.empty()) return;
             auto request = std::make_shared<VEZQueryItemDataRequest>();
             request->setItemCode(code);
             request->setDataType(4);
             if (pending("查询证券信息", request->responseType())) return;
             m_requests.requestItemData(request, replyBlock("查询证券信息"), failureBlock("查询证券信息"));
         }},
        {"查询个股明细",
         [this](const std::string& code) {
             if (code.empty()) return;
             auto request = searchFor(code, VEZSearchItemRequest::kSearchTicks);
             if (pending("查询个股明细", request->responseType())) return;
             m_requests.requestItemTicks(request, replyBlock("查询个股明细"), failureBlock("查询个股明细"));
         }},
        {"股票搜索",
         [this](const std::string& code) {
             if (code.empty()) return;
             auto request = searchFor(code, VEZSearchItemRequest::kSearchBaseInfo);
             if (pending("股票搜索", request->responseType())) return;
             m_requests.requestSearchItem(request, replyBlock("股票搜索"), failureBlock("股票搜索"));
         }},
        {"31.个股历史数据请求",
         [this](const std::string& code) {
             auto request = std::make_shared<VEZItemHistoryDataRequest>();
             request->setItemCode(code);
             if (pending("31.个股历史数据请求", request->responseType())) return;
             m_requests.requestItemHistoryData(request, replyBlock("31.个股历史数据请求"),
                                               failureBlock("31.个股历史数据请求"));
         }},
        {"47. 日线数据请求",
         [this](const std::string& code) {
             if (code.empty()) return;
             auto request = carrierFor<VEZItemHisDataDayRequest>(code);
             if (pending("47. 日线数据请求", request->responseType())) return;
             m_requests.requestItemHisDataDay(request, replyBlock("47. 日线数据请求"),
                                              failureBlock("47. 日线数据请求"));
         }},
        {"46. 分钟数据请求",
         [this](const std::string& code) {
             if (code.empty()) return;
             auto request = carrierFor<VEZItemHisDataMinuteRequest>(code);
             if (pending("46. 分钟数据请求", request->responseType())) return;
             m_requests.requestItemHisDataMinute(request, replyBlock("46. 分钟数据请求"),
                                                 failureBlock("46. 分钟数据请求"));
         }},
        {"63. 个股基本信息查询协议",
         [this](const std::string& code) {
             auto request = carrierFor<VEZItemBaseInfoRequest>(code);
             if (pending("63. 个股基本信息查询协议", request->responseType())) return;
             m_requests.requestItemBaseInfo(request, replyBlock("63. 个股基本信息查询协议"),
                                            failureBlock("63. 个股基本信息查询协议"));
         }},
        {"个股属性",
         [this](const std::string& code) {
             auto request = carrierFor<VEZ_ITEM_PROPS_Request>(code);
             if (pending("个股属性", request->responseType())) return;
             m_requests.requestItemProps(request, replyBlock("个股属性"), failureBlock("个股属性"));
         }},
        {"经纪队列",
         [this](const std::string& code) {
             auto request = carrierFor<VEZItemBrokersListRequest>(code);
             if (pending("经纪队列", request->responseType())) return;
             std::weak_ptr<int> alive = m_alive;
             m_requests.requestItemBrokersList(
                 request,
                 [this, alive](std::shared_ptr<VEZBaseResponse> reply) {
                     const auto brokers = std::dynamic_pointer_cast<VEZItemBrokersListResponse>(reply);
                     if (alive.expired() || !brokers) return;
                     if (brokers->bid()) printReplyLines({"经纪队列 bid:", brokerLines(*brokers->bid())});
                     if (brokers->ask()) printReplyLines({"经纪队列 ask:", brokerLines(*brokers->ask())});
                 },
                 failureBlock("经纪队列"));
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
    for (const char* title : kSilentTitles)
        m_entries.push_back({title, [](const std::string&) {}});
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
