#pragma once

#include "features/notices/ui/KQNoticShowView.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/KQTabView.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace kq {

// The notice centre: today's grey-market notices, the recently listed stocks and the pushed messages of this
// run, in three tabs, opened on the tab last chosen. A click on a notice does its action and closes the
// centre. The shell gives the stock screen, the stock names and the listed-stocks list.
class KQNoticeCenterViewController : public KQBaseViewController {
public:
    static constexpr int64_t kTagToday = 101;
    static constexpr int64_t kTagHistory = 102;
    static constexpr int64_t kTagNews = 103;

    struct Hooks {
        std::function<void(const std::string& code)> showStock;
        // "name(code)" of a security, "--" for what is unknown.
        std::function<std::string(const std::string& code)> stockTitle;
        // The list of recently listed stocks; an empty page when not given.
        std::function<std::unique_ptr<ViewController>()> makeListedStocks;
        std::function<void(const std::string& title, const std::string& text)> showNoticeText;
        // Closes the window holding the centre.
        std::function<void()> close;
    };

    explicit KQNoticeCenterViewController(Hooks hooks);
    ~KQNoticeCenterViewController() override;

    KQTabView* tabView() const { return m_tabView; }
    KQNoticShowView* todayList() const { return m_today; }
    KQNoticShowView* newsList() const { return m_news; }
    // The page of recently listed stocks, made with the view.
    ViewController* listedStocks() {
        view();
        return m_historyPage.get();
    }

    void tabViewAction();
    void tableViewSlectAction(KQNoticShowView* list, int row);
    // A listed stock chosen: the stock screen shows it; a double click also closes the centre.
    void selectStockCode(const std::string& code, bool doubleClick);

protected:
    void addSubViews() override;
    void initialize() override;

private:
    Hooks m_hooks;
    QPointer<KQTabView> m_tabView;
    QPointer<KQNoticShowView> m_today;
    QPointer<KQNoticShowView> m_news;
    std::unique_ptr<ViewController> m_todayPage;
    std::unique_ptr<ViewController> m_historyPage;
    std::unique_ptr<ViewController> m_newsPage;
};

}  // namespace kq
