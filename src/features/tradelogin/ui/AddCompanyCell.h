#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace kq {

class AppSetting;
class AppUser;
class KQBrokerDifferencePresenter;

class KQBrokerCerefListReader;
class KQLoopView;
class XQButton;

// The cell with which a user of the public edition starts adding a brokerage: what a CE number is, a help
// link, the search prompt in a dashed frame that acts as the button, and a marquee of the brokerages the
// system trades through. Main thread only.
class AddCompanyCell : public QWidget {
public:
    // The marquee is shown to the public edition of `user`, in the language of `setting`, which outlives the
    // cell.
    AddCompanyCell(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    AddCompanyCell(const AppUser& user, const AppSetting& setting, KQBrokerCerefListReader& directory,
                   QWidget* parent);
    ~AddCompanyCell() override;

    // The action of a click on the search prompt.
    void addTarget(std::function<void()> action) { m_action = std::move(action); }
    void explainButtonAction();
    // Builds the marquee line from the directory's supported brokerages.
    void readFile();
    QString marqueeText() const { return m_marquee; }
    // The marquee line for the names of the supported brokerages.
    static QString marqueeLine(const QStringList& names);

    QLabel* titleLable() const { return m_title; }
    QLabel* searchTipsLabel() const { return m_searchTips; }
    KQLoopView* loopView() const { return m_loop; }
    // The browser of the help link; the headless one until given.
    void setPresenter(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
        m_presenter = std::move(presenter);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();

    const AppSetting& m_setting;
    KQBrokerCerefListReader& m_directory;
    std::function<void()> m_action;
    KQLoopView* m_loop = nullptr;
    QLabel* m_title = nullptr;
    XQButton* m_explain = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_searchTips = nullptr;
    QString m_marquee;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<KQBrokerDifferencePresenter> m_presenter;
};

}  // namespace kq
