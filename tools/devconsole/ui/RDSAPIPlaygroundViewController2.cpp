/*
 * Turns a choice in a numbered list into a call on one of several clients and shows the outcome in
 * text views. Four entries only load a second list, whose own choice goes to secondAction(); the
 * others are offered to the test client, the data manager and the legacy manager in turn, until
 * one takes the entry. Blocks handed to the test client are guarded by m_alive, because a reply
 * may arrive after the console is gone. The constructor settles managers and title lists before
 * buildLayout(), which reads the titles.
 */
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "devconsole/ui/Console2Link.h"
#include "devconsole/ui/Console2Titles.h"
#include "devconsole/ui/ReplyText.h"
#include "features/news/ui/NewsViewController.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/STCommunicator.h"
#include "marketdata/transport/VEZParser.h"
#include "marketdata/transport/VEZProxy.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/KQRunloopView.h"
#include "ui/controls/KQSuggestionWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kq::devconsole {

namespace {

// Each view is read-only and keeps its last 20000 lines; the object name makes it findable with
// findChild().
QPlainTextEdit* makeTextView(QWidget* parent, const char* name) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setMaximumBlockCount(20000);
    return view;
}

}  // namespace

RDSAPIPlaygroundViewController2::RDSAPIPlaygroundViewController2(VEZService& service,
                                                                 VEZServiceRequests& requests,
                                                                 DevConsoleSettings settings, QWidget* parent,
                                                                 Console2Managers managers)
    : QWidget(parent),
      m_service(service),
      m_requests(requests),
      m_settings(std::move(settings)),
      m_managers(std::move(managers)),
      m_link(Console2Link::create()),
      m_comm(std::make_unique<STCommunicator>()) {
    // A data manager parses by the tables these fill when it is made: the process-wide one, made here
    // before the Screens menu's log-in, would never parse a quote or history reply otherwise.
    registerQuoteMessages();
    registerHistoryMessages();
    // Each manager is defaulted on its own, so a caller may supply just some of them. The proxy
    // comes last: given a legacyManager but no legacyProxy, the console uses that manager's own
    // proxy, not the one of the process-wide manager.
    if (!m_managers.dataManager) m_managers.dataManager = KQRDSDataManager::defaultManager();
    if (!m_managers.legacyManager) m_managers.legacyManager = VEZDataManager::defaultManager();
    if (!m_managers.legacyProxy) m_managers.legacyProxy = m_managers.legacyManager->proxy();
    m_titles2 = defaultTitle2();
    m_titles3 = console2HistoryKindTitles();
    m_titles4 = console2BarPeriodTitles();
    m_titles5 = defaultTitle5();
    buildLayout();
}

// Destroying the members releases m_alive, which expires the weak pointers in blocks still waiting
// for a reply; from then on they do nothing.
RDSAPIPlaygroundViewController2::~RDSAPIPlaygroundViewController2() = default;

// Runs once per editing session, on the first typed change. The window it opens holds a plain red
// panel; no code is looked up.
void RDSAPIPlaygroundViewController2::controlTextDidBeginEditing() {
    auto* content = new QWidget;
    content->setObjectName("suggestionContent");
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::red);
    content->setPalette(palette);
    // The last window goes with its replacement: nothing else holds it.
    m_suggestionWindow = KQSuggestionWindow::windowWithSize(QSize(0, 200));
    m_suggestionWindow->setContentView(content);
    m_suggestionWindow->showForParentTextFiled(m_itemCodeTextField);
}

// Presents every notification, whatever it holds.
bool RDSAPIPlaygroundViewController2::userNotificationCenterShouldPresentNotification(
    const UserNotification& /*notification*/) const {
    return true;
}

// Only counts activations; which notification or action was used makes no difference.
void RDSAPIPlaygroundViewController2::userNotificationCenterDidActivateNotification(
    const UserNotification& /*notification*/, const std::optional<std::string>& /*actionIdentifier*/) {
    ++m_activatedNotifications;
}

// Made on first use and then kept, so later calls return the same controller. The console owns it,
// and callers must not delete the pointer. The data manager is already settled by the constructor,
// so the controller gets the default one if none was passed.
NewsViewController* RDSAPIPlaygroundViewController2::mNewsViewController() {
    if (!m_newsViewController)
        m_newsViewController = std::make_unique<NewsViewController>(m_managers.dataManager);
    return m_newsViewController.get();
}

void RDSAPIPlaygroundViewController2::buildLayout() {
    setObjectName("devConsole2");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);

    m_itemCodeTextField = new QLineEdit(this);
    m_itemCodeTextField->setObjectName("itemCodeTextField");
    m_itemCodeTextField->setPlaceholderText("E00700");
    // Set before the signals are connected, so the sample code triggers no handler. With no sample
    // codes the field shows only its placeholder, which is not text: code() then returns an empty
    // string, not "E00700".
    if (!m_settings.sampleCodes.empty()) {
        m_itemCodeTextField->setText(QString::fromStdString(m_settings.sampleCodes.front()));
    }
    m_argumentsTextField = new QLineEdit(this);
    m_argumentsTextField->setObjectName("argumentsTextField");
    m_popUpButton = new QComboBox(this);
    m_popUpButton->setObjectName("popUpButton");
    for (const std::string& title : defaultTitle1())
        m_popUpButton->addItem(QString::fromStdString(title));
    m_secondParamChoose = new QComboBox(this);
    m_secondParamChoose->setObjectName("secondParamChoose");
    for (const std::string& title : m_titles2)
        m_secondParamChoose->addItem(QString::fromStdString(title));
    m_progressIndicator = new QProgressBar(this);
    m_progressIndicator->setRange(0, 100);
    m_progressIndicator->setValue(0);
    m_progressIndicator->hide();
    // activated is sent for a user's choice, even of the entry already selected, so the same
    // request can be repeated. It is not sent by setCurrentIndex() or by refilling a list, which
    // lets the code change both boxes without starting a request.
    connect(m_popUpButton, &QComboBox::activated, this, [this](int index) { testAction(index); });
    connect(m_secondParamChoose, &QComboBox::activated, this, [this](int index) { secondAction(index); });
    // textEdited reports typing but not setText(). The flag lets only the first change through:
    // typing six characters opens one suggestion window, not six. editingFinished, sent on Return
    // or when focus leaves, clears the flag for the next session.
    connect(m_itemCodeTextField, &QLineEdit::textEdited, this, [this] {
        if (m_editingCode) return;
        m_editingCode = true;
        controlTextDidBeginEditing();
    });
    connect(m_itemCodeTextField, &QLineEdit::editingFinished, this, [this] { m_editingCode = false; });
    // An emptied code clears what was shown of the last one.
    connect(m_itemCodeTextField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged also follows setText(), so setItemCode("") clears the views too. They are
        // created further down, which works because the members are read when the signal fires,
        // not when it is connected.
        if (!text.isEmpty()) return;
        for (QPlainTextEdit* view : {m_L10TextView, m_tickDataTextView, m_reportBaseTextView})
            view->clear();
    });

    m_reportBaseTextView = makeTextView(this, "reportBaseTextView");
    m_L10TextView = makeTextView(this, "L10TextView");
    m_tickDataTextView = makeTextView(this, "tickDataTextView");
    m_minuteTextView = makeTextView(this, "minuteTextView");
    m_bidTextView = makeTextView(this, "bidTextView");
    m_askTextView = makeTextView(this, "askTextView");
    m_replies = makeTextView(this, "replyTextView");
    m_pushes = makeTextView(this, "pushTextView");

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_itemCodeTextField, 1);
    controls->addWidget(m_argumentsTextField, 1);
    controls->addWidget(m_popUpButton, 3);
    controls->addWidget(m_secondParamChoose, 2);
    controls->addWidget(m_progressIndicator, 1);
    // The small test actions, one button each.
    auto* actions = new QHBoxLayout;
    // Label and handler pairs; a new button needs one more row here and a member function that
    // takes no arguments and returns nothing.
    const std::pair<const char*, void (RDSAPIPlaygroundViewController2::*)()> buttons[] = {
        {"添加自选", &RDSAPIPlaygroundViewController2::addPortfolio},
        {"删除自选", &RDSAPIPlaygroundViewController2::removePortfolio},
        {"连接", &RDSAPIPlaygroundViewController2::showToast},
        {"读取账号", &RDSAPIPlaygroundViewController2::showLoadingToast},
        {"修改账号", &RDSAPIPlaygroundViewController2::updateLoadingToast},
        {"删除账号", &RDSAPIPlaygroundViewController2::didCompeletLoadingToast},
        {"图片", &RDSAPIPlaygroundViewController2::crazyTest},
        {"提示", &RDSAPIPlaygroundViewController2::cleanAction},
        {"字体", &RDSAPIPlaygroundViewController2::fontButtonClicked},
        {"分享", &RDSAPIPlaygroundViewController2::shareAction}};
    for (const auto& [title, action] : buttons) {
        auto* button = new QPushButton(title, this);
        connect(button, &QPushButton::clicked, this, action);
        actions->addWidget(button);
    }
    // The themed pop-up, a plain one above it as its anchor, and the notice marquee along the bottom.
    m_testPopUpButton = new QComboBox(this);
    m_testPopUpButton->setObjectName("testPopUpButton");
    actions->addWidget(m_testPopUpButton);
    // This call creates the themed button; its parent is the console, and the layout then places
    // it.
    actions->addWidget(myPopUpButton());
    m_runloopView = new KQRunloopView(this);
    m_runloopView->setFixedHeight(20);
    m_imageView = new QLabel(this);
    m_imageView->setObjectName("imageView");
    m_imageView->setFixedSize(150, 56);
    actions->addWidget(m_imageView);
    actions->addStretch(1);
    auto* views = new QGridLayout;
    const std::pair<const char*, QPlainTextEdit*> cells[] = {
        {"report", m_reportBaseTextView}, {"L10", m_L10TextView}, {"ticks", m_tickDataTextView},
        {"minute", m_minuteTextView},     {"bid", m_bidTextView}, {"ask", m_askTextView},
        {"replies", m_replies},           {"pushes", m_pushes}};
    // Counts the views to fill a grid four wide: cell / 4 is the row and cell % 4 the column.
    // "ask" is cell 5, so it lands in row 1, column 1, below "L10". The order of the array is
    // therefore the order on screen.
    int cell = 0;
    for (const auto& [label, view] : cells) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(label, this));
        box->addWidget(view, 1);
        views->addLayout(box, cell / 4, cell % 4);
        ++cell;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(actions);
    // Stretch 1 gives the spare height to the text views.
    layout->addLayout(views, 1);
    layout->addWidget(m_runloopView);
    // The reconnecting indicator floats over the views; it leaves on a click.
    m_reconnecting = new ReConnectServerShowView(QRect(QPoint(), kReconnectingFrameFromBottom.size()), this);
    m_reconnecting->setObjectName("reConnectServerShowView");
    placeReconnecting();
    m_reconnecting->raise();
    m_reconnecting->show();
}

// Converts a distance from the bottom edge into Qt's y, which runs down from the top. In a console
// 700 high, a frame with y 10 and height 30 would go to 700 - 10 - 30 = 660.
void RDSAPIPlaygroundViewController2::placeReconnecting() {
    // With no indicator, as for a resize before it is made, there is nothing to move.
    if (!m_reconnecting) return;
    const QRect frame = kReconnectingFrameFromBottom;
    m_reconnecting->move(frame.x(), height() - frame.y() - frame.height());
}

void RDSAPIPlaygroundViewController2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt keeps a child's distance from the top when its parent is resized, so the distance from
    // the bottom has to be restored each time.
    placeReconnecting();
}

// Creates the button on the first call and returns that same one afterwards, so its three items
// are added once.
KQMyPopUpButton* RDSAPIPlaygroundViewController2::myPopUpButton() {
    if (m_myPopUpButton) return m_myPopUpButton;
    m_myPopUpButton = new KQMyPopUpButton(this);
    m_myPopUpButton->setTitleColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1));
    m_myPopUpButton->setBackgroundColor(Qt::white);
    m_myPopUpButton->setHighlightColor(QColor(205, 205, 205));
    m_myPopUpButton->setDrawBoard(true);
    m_myPopUpButton->setCornerRadius(0);
    m_myPopUpButton->setBoardColor(QColor(169, 169, 169));
    m_myPopUpButton->setImage(ImageUtils::imageWithName("jiantou_highlight"));
    m_myPopUpButton->addItemsWithTitles({"item1", "item2", "item3"});
    m_myPopUpButton->setFixedHeight(22);
    return m_myPopUpButton;
}

std::vector<std::string> RDSAPIPlaygroundViewController2::defaultTitle1() const {
    return console2LauncherTitles();
}

std::vector<std::string> RDSAPIPlaygroundViewController2::defaultTitle2() const {
    return console2MoneyFlowTitles();
}

std::vector<std::string> RDSAPIPlaygroundViewController2::defaultTitle5() const {
    return console2SnapshotTitles();
}

const std::shared_ptr<KQSmartCommunicator>& RDSAPIPlaygroundViewController2::smartComm() const {
    return m_link->smartComm();
}

const std::shared_ptr<KQGroupManager>& RDSAPIPlaygroundViewController2::groupManager() const {
    return m_link->groupManager();
}

void RDSAPIPlaygroundViewController2::setItemCode(const std::string& code) {
    m_itemCodeTextField->setText(QString::fromStdString(code));
}

void RDSAPIPlaygroundViewController2::setArgument(const std::string& argument) {
    m_argumentsTextField->setText(QString::fromStdString(argument));
}

std::string RDSAPIPlaygroundViewController2::code() const {
    // As typed: a code of spaces is sent as it is.
    return m_itemCodeTextField->text().toStdString();
}

// Entry point for a user's choice and for code that passes an index directly; an index outside 0
// to kLauncherEntries - 1 is ignored.
void RDSAPIPlaygroundViewController2::testAction(int index) {
    if (index < 0 || index >= kLauncherEntries) return;
    // Brings the box in line when the index came from code. setCurrentIndex() does not send
    // activated, so this function is not entered again.
    if (m_popUpButton->currentIndex() != index) m_popUpButton->setCurrentIndex(index);
    // Must come before runEntry(): the snapshot and bar-period entries are disabled here too, and
    // fillSecondList() then enables the box again. For entries without a second list it stays
    // disabled.
    if (index != kHistoryEntry && index != kMoneyFlowEntry) m_secondParamChoose->setEnabled(false);
    runEntry(index, code());
}

// The four list entries send nothing themselves and return early. Any other goes down the chain
// below, where true means the entry was taken and ends the search, so an index claimed by two
// steps runs only in the earlier one.
void RDSAPIPlaygroundViewController2::runEntry(int index, const std::string& code) {
    switch (index) {
    case kHistoryEntry:
        fillSecondList(m_titles3);
        return;
    case kMoneyFlowEntry:
        fillSecondList(m_titles2);
        return;
    case kSnapshotEntry:
        fillSecondList(m_titles5);
        return;
    case kBarPeriodEntry:
        fillSecondList(m_titles4);
        return;
    default:
        break;
    }
    if (runTestClientEntry(index, code)) return;
    if (runDataManagerEntry(index, code)) return;
    if (runLegacyEntry(index, code)) return;
    // The last step gets no code and returns nothing: it receives whatever the three before it
    // declined.
    runSecondaryEntry(index);
}

// Replaces the second list and waits for the user: the first title becomes current, but
// secondAction() runs only once one is picked. The box is enabled before it is given focus, since
// a disabled widget cannot take it.
void RDSAPIPlaygroundViewController2::fillSecondList(const std::vector<std::string>& titles) {
    m_secondParamChoose->clear();
    for (const std::string& title : titles)
        m_secondParamChoose->addItem(QString::fromStdString(title));
    m_secondParamChoose->setEnabled(true);
    m_secondParamChoose->setFocus();
}

// Overwrites the view, so it shows only the latest text, whereas the reply view is appended to.
void RDSAPIPlaygroundViewController2::replaceText(QPlainTextEdit* view, const std::string& text) {
    view->setPlainText(QString::fromStdString(text));
}

// To be asked before a call is made with this key. On true the line "<title>: pending" is already
// in the reply view, and the caller should send nothing.
bool RDSAPIPlaygroundViewController2::pending(const std::string& title, int64_t key) {
    if (!m_service.isPending(key)) return false;
    // The earlier call keeps the key; this one's blocks could never be called.
    printReplyLines({title + ": pending"});
    return true;
}

VEZService::Block RDSAPIPlaygroundViewController2::replyBlock(const std::string& title) {
    // Holding m_alive weakly does not prolong its life, so it expires with the console. The raw
    // this is used only after that test, which is enough as long as the block runs on the thread
    // that destroys the console.
    std::weak_ptr<int> alive = m_alive;
    return [this, alive, title](std::shared_ptr<VEZBaseResponse> reply) {
        if (!alive.expired()) printReply(title, reply);
    };
}

// The counterpart of replyBlock(), with the same guard; "no answer" in the line tells a failure
// from a reply under the same title.
VEZService::Block RDSAPIPlaygroundViewController2::failureBlock(const std::string& title) {
    std::weak_ptr<int> alive = m_alive;
    return [this, alive, title](std::shared_ptr<VEZBaseResponse> reply) {
        if (!alive.expired()) printReplyLines({title + ": no answer, " + replyText(reply)});
    };
}

void RDSAPIPlaygroundViewController2::printReply(const std::string& title,
                                                 const std::shared_ptr<VEZBaseResponse>& reply) {
    m_replies->appendPlainText(QString::fromStdString(title + ": " + replyText(reply)));
}

// Joins the lines into one append. An empty string at the start adds no line, since the break is
// written only once there is text: {"", "a"} gives "a", while {"a", "", "b"} keeps its blank line.
// An empty list still appends an empty line.
void RDSAPIPlaygroundViewController2::printReplyLines(const std::vector<std::string>& lines) {
    QString block;
    for (const std::string& line : lines) {
        if (!block.isEmpty()) block += '\n';
        block += QString::fromStdString(line);
    }
    m_replies->appendPlainText(block);
}

}  // namespace kq::devconsole
