#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/TradeLoginStyle.h"

#include "foundation/AppSetting.h"
#include "http/ResponseServersDomain.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

namespace kq {

void KQBrokerCerefListViewController::runChooser(std::shared_ptr<KQBrokerDifferencePresenter> browser,
                                                 const AppSetting& setting, Completion completion) {
    auto chooser = std::make_unique<KQBrokerCerefListViewController>(setting);
    chooser->setPresenter(std::move(browser));
    auto panel = Panel::customPanelWithStyle(Panel::kControllerPanelStyle);
    chooser->setPanel(panel.get());
    chooser->setCompletionHandle(std::move(completion));
    QWidget* view = chooser->view();
    panel->resize(view->size());
    panel->setContentView(std::unique_ptr<QWidget>(view));
    ModalLoop::run(panel.get());
    chooser->setPanel(nullptr);
}

KQBrokerCerefListViewController::KQBrokerCerefListViewController(const AppSetting& setting,
                                                                 KQBrokerCerefListReader& directory)
    : m_setting(setting), m_directory(directory) {
    m_throttle.setSingleShot(true);
    m_throttle.setInterval(kThrottleMs);
    QObject::connect(&m_throttle, &QTimer::timeout, this, [this] { passSearchText(); });
}

KQBrokerCerefListViewController::~KQBrokerCerefListViewController() {
    *m_alive = false;
}

std::unique_ptr<QWidget> KQBrokerCerefListViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void KQBrokerCerefListViewController::viewDidLoad() {
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    root->setPalette(palette);
    m_frame = adoptByParent(std::make_unique<KQWindowFrameView>(), root);
    m_frame->titleLabel()->setText(localizedText("Search_qszybh"));
    m_explain = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageNamed("wenhao")), root);
    m_explain->setToolTip(localizedText("什么是券商中央编号？"));
    m_explain->addTarget([this] { explainButtonAction(); });
    m_searchField = new QLineEdit(root);
    m_searchField->setFrame(false);
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_searchField->setPlaceholderText(localizedText("Search_nkysszybh"));
    QPalette fieldPalette = m_searchField->palette();
    fieldPalette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    fieldPalette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    m_searchField->setPalette(fieldPalette);
    QObject::connect(m_searchField, &QLineEdit::textChanged, this,
                     [this](const QString& text) { searchTextChanged(text); });
    m_line = new QWidget(root);
    m_line->setAutoFillBackground(true);
    QPalette linePalette = m_line->palette();
    linePalette.setColor(QPalette::Window, ThemeColors::colorWithName("g-seperator"));
    m_line->setPalette(linePalette);
    m_tabs = new QTabBar(root);
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: %1; color: %3; height: 26px; }"
                                         "QTabBar::tab:selected { background: %2; }")
                              .arg(ThemeColors::colorWithName("g-background2").name(),
                                   ThemeColors::colorWithName("main-tabSelection").name(),
                                   ThemeColors::colorWithName("g-appColor").name()));
    for (const char* title : {"常用券商", "Search_lsjl", "Search_qbbh"}) {
        m_tabs->addTab(localizedText(title));
    }
    m_pages = new QStackedWidget(root);
    m_support = new KQBrokerCerefListRecordViewController({false, false, false}, m_setting);
    m_history = new KQBrokerCerefListRecordViewController({false, true, false}, m_setting);
    m_record = new KQBrokerCerefListRecordViewController({true, false, false}, m_setting);
    for (auto* pane : {m_support, m_history, m_record}) {
        pane->setDelegate(this);
        m_pages->addWidget(pane);
    }
    m_search = new KQBrokerCerefListRecordViewController({false, false, true}, m_setting, root);
    m_search->setDelegate(this);
    m_search->hide();
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    root->installEventFilter(this);
    layoutControls();
    readFile();
    m_history->setDataSource(m_directory.historyRecords());
    selectTab(m_directory.historyRecords().empty() ? kTabHistory : kTabSupport);
}

bool KQBrokerCerefListViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize) {
        layoutControls();
    }
    return ViewController::eventFilter(watched, event);
}

void KQBrokerCerefListViewController::layoutControls() {
    const int w = view()->width();
    const int h = view()->height();
    m_frame->setGeometry(0, 0, w, 22);
    m_searchField->setGeometry(13, 27, std::max(0, w - 13 - 31), 22);
    m_explain->setGeometry(w - 8 - 16, 27 + 3, 16, 16);
    m_line->setGeometry(0, 54, w, 1);
    m_tabs->setGeometry(0, 55, w, 26);
    m_pages->setGeometry(0, 81, w, std::max(0, h - 81));
    m_search->setGeometry(0, 54, w, std::max(0, h - 54));
}

int KQBrokerCerefListViewController::selectedTab() const {
    return m_tabs->currentIndex();
}

void KQBrokerCerefListViewController::selectTab(int index) {
    m_tabs->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
}

void KQBrokerCerefListViewController::readFile() {
    if (const auto list = m_directory.cerefList()) {
        m_support->setDataSource(*m_directory.supportCerefList());
        m_record->setDataSource(*list);
        return;
    }
    if (m_support->dataSource().empty()) {
        m_support->startLoading();
    }
    m_directory.downloadFileWithCompletion([this, alive = m_alive] {
        m_directory.readFile();
        if (!*alive) {
            return;
        }
        const auto support = m_directory.supportCerefList();
        const auto list = m_directory.cerefList();
        m_support->setDataSource(support ? *support : Records{});
        m_record->setDataSource(list ? *list : Records{});
        m_support->stopLoading();
        // A text typed while the directory was on its way was searched in no list: search it again.
        if (!m_lastText.isEmpty()) {
            startSearch();
        }
    });
}

void KQBrokerCerefListViewController::searchTextChanged(const QString& text) {
    // The latest text passes once the field has been quiet for the throttle's time.
    m_pendingText = text;
    m_throttle.start();
}

void KQBrokerCerefListViewController::passSearchText() {
    if (m_pendingText == m_lastText) {
        return;
    }
    m_lastText = m_pendingText;
    if (m_lastText.isEmpty()) {
        removeSearchRecordView();
        return;
    }
    addSearchRecordView();
    startSearch();
}

void KQBrokerCerefListViewController::startSearch() {
    ++m_searches;
    const QString query = m_lastText;
    m_directory.searchWithString(query.toStdString(), [this, alive = m_alive, query](Records found) {
        // A slower search for an older text must not replace the newer results.
        if (*alive && query == m_lastText && isSearchShown()) {
            m_search->setDataSource(std::move(found));
        }
    });
}

bool KQBrokerCerefListViewController::isSearchShown() const {
    return m_search && m_search->isVisibleTo(m_search->parentWidget());
}

void KQBrokerCerefListViewController::addSearchRecordView() {
    if (!isSearchShown()) {
        m_search->show();
        m_search->raise();
    }
}

void KQBrokerCerefListViewController::removeSearchRecordView() {
    if (isSearchShown()) {
        m_search->clean();
        m_search->hide();
    }
}

void KQBrokerCerefListViewController::listViewController(KQBrokerCerefListRecordViewController* pane,
                                                         int64_t row) {
    const auto& records = pane->dataSource();
    if (row < 0 || row >= static_cast<int64_t>(records.size())) {
        return;
    }
    const auto record = records[static_cast<size_t>(row)];
    if (!m_directory.supportBrokerWithCeref(record->ceref.value_or(""))) {
        XQPromptView::showError(localizedText("Search_gjgzbzcdljy"));
        return;
    }
    m_directory.saveToHistory(record);
    if (m_panel) {
        ModalLoop::stop(1);
        m_panel->close();
    }
    if (m_completion) {
        m_completion(record);
    }
}

void KQBrokerCerefListViewController::listViewControllerRemoveAtRow(
    KQBrokerCerefListRecordViewController* pane, int64_t row) {
    if (pane == m_history) {
        m_directory.removeHistoryAtIndex(row);
    }
}

void KQBrokerCerefListViewController::explainButtonAction() {
    tradelogin::openCerefHelpPage(m_presenter);
}

}  // namespace kq
