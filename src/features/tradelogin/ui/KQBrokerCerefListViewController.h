#pragma once

#include "features/tradelogin/ui/KQBrokerCerefListRecordViewController.h"
#include "ui/ViewController.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace kq {

class AppSetting;
class KQBrokerDifferencePresenter;

class KQWindowFrameView;
class Panel;
class XQButton;

// The modal chooser in which the user picks a brokerage by its CE number or name: the common (supported)
// brokers, the history of picks and all CE numbers in three tabs, and a results pane over them while the
// search field holds text. A pick of a supported brokerage records it in the history, ends the panel and
// hands the record to the completion; an unsupported one only says so. Main thread only.
class KQBrokerCerefListViewController : public ViewController,
                                        public KQBrokerCerefListRecordViewControllerDelegate {
public:
    QTabBar* tabs() const { return m_tabs; }
    using Completion = std::function<void(const KQBrokerCerefRecord&)>;
    using Records = KQBrokerCerefListReader::Records;

    static constexpr int kTabSupport = 0;
    static constexpr int kTabHistory = 1;
    static constexpr int kTabRecord = 2;
    static constexpr int kThrottleMs = 300;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 470;

    // Shows the chooser modally, its help link opening in `browser`'s; `completion` runs after a pick, never
    // after a close.
    static void runChooser(std::shared_ptr<KQBrokerDifferencePresenter> browser, const AppSetting& setting,
                           Completion completion);

    // The lists name the brokers in the language of `setting`, which outlives the chooser.
    explicit KQBrokerCerefListViewController(
        const AppSetting& setting, KQBrokerCerefListReader& directory = KQBrokerCerefListReader::reader());
    ~KQBrokerCerefListViewController() override;

    void setCompletionHandle(Completion completion) { m_completion = std::move(completion); }
    void setPanel(Panel* panel) { m_panel = panel; }

    void listViewController(KQBrokerCerefListRecordViewController* pane, int64_t row) override;
    void listViewControllerRemoveAtRow(KQBrokerCerefListRecordViewController* pane, int64_t row) override;
    void explainButtonAction();
    void readFile();
    void addSearchRecordView();
    void removeSearchRecordView();
    // A change of the search field's text, as the user's typing makes it.
    void searchTextChanged(const QString& text);

    KQBrokerCerefListRecordViewController* supportVC() const { return m_support; }
    KQBrokerCerefListRecordViewController* historyVC() const { return m_history; }
    KQBrokerCerefListRecordViewController* recordVC() const { return m_record; }
    KQBrokerCerefListRecordViewController* searchRecordVC() const { return m_search; }
    bool isSearchShown() const;
    int selectedTab() const;
    void selectTab(int index);
    QLineEdit* searchField() const { return m_searchField; }
    int searchesStarted() const { return m_searches; }
    // The last text typed still waits for the field's quiet time.
    bool isSearchTextPending() const { return m_throttle.isActive(); }
    // The browser of the help link; the headless one until given.
    void setPresenter(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
        m_presenter = std::move(presenter);
    }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void passSearchText();
    // Searches the directory for the last text passed; its results replace the shown ones.
    void startSearch();
    void layoutControls();

    const AppSetting& m_setting;
    KQBrokerCerefListReader& m_directory;
    Completion m_completion;
    Panel* m_panel = nullptr;
    KQWindowFrameView* m_frame = nullptr;
    XQButton* m_explain = nullptr;
    QLineEdit* m_searchField = nullptr;
    QWidget* m_line = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    KQBrokerCerefListRecordViewController* m_support = nullptr;
    KQBrokerCerefListRecordViewController* m_history = nullptr;
    KQBrokerCerefListRecordViewController* m_record = nullptr;
    KQBrokerCerefListRecordViewController* m_search = nullptr;
    QTimer m_throttle;
    QString m_lastText;
    QString m_pendingText;
    int m_searches = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
