#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace kq {

class KQSuggestionWindow;
class KQlistViewController;
class NSTrackingButton;

// The trade-site picker of the JQW form: a link "站点选择 > " that opens the site names under it. It reports
// to its target that a site was picked, or that it was clicked while it had no sites (failureAction()).
class JQWServerPickUpView : public QWidget {
public:
    explicit JQWServerPickUpView(QWidget* parent = nullptr);
    ~JQWServerPickUpView() override;

    void addItems(const QStringList& items);
    const QStringList& items() const { return m_items; }
    void selectAtIndex(int64_t index);
    // Shown unchanged (no " > "); none keeps the title.
    void setTitle(const std::optional<QString>& title);
    QString title() const;
    int64_t selectedIndex() const;
    bool failureAction() const { return m_failureAction; }
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void addTarget(std::function<void(JQWServerPickUpView*)> action) { m_action = std::move(action); }

    NSTrackingButton* changeSiteAction() const { return m_link; }
    KQSuggestionWindow* serverWindow();
    KQlistViewController* listController() const { return m_list; }
    void changeSiteActionClicked();
    void didSelectItem();
    // Its link's width at its title.
    int preferredWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sendAction();
    void fitTitle();

    NSTrackingButton* m_link = nullptr;
    std::unique_ptr<KQSuggestionWindow> m_window;
    KQlistViewController* m_list = nullptr;  // owned by the window
    QStringList m_items;
    bool m_failureAction = false;
    std::function<void(JQWServerPickUpView*)> m_action;
};

}  // namespace kq
