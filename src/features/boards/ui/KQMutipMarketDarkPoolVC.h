#pragma once

#include "features/boards/core/DarkPoolVenueFeed.h"
#include "ui/KQBaseViewController.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace kq {

class DarkPoolValueView;
class QuotesPort;

// One grey-market venue on the stock page, 25 points high: the venue's name on the left, its last price,
// change and change in percent on the right in the colour of the change, flashing when the price moves. A
// click makes the venue's code the page's stock. Main thread.
class KQMutipMarketDarkPoolVC : public KQBaseViewController {
public:
    static constexpr int kMargin = 13;

    using ShowCode = std::function<void(const std::string& code)>;
    // Throws std::invalid_argument without a port.
    KQMutipMarketDarkPoolVC(std::shared_ptr<QuotesPort> port, ShowCode showCode);
    ~KQMutipMarketDarkPoolVC() override;

    const std::string& stockCode() const { return m_feed->stockCode(); }
    void onItemChangeWithStockCode(const std::string& code) { m_feed->onItemChangeWithStockCode(code); }
    void setBrokerName(const std::string& name);
    QLabel* nameTextField();
    QLabel* valueTextField();
    DarkPoolValueView* valueView();
    DarkPoolVenueFeed& feed() { return *m_feed; }

    void appear() { m_feed->appear(); }
    void disappear() { m_feed->disappear(); }
    void viewClicked();

    // The base's hooks for a lost link, a re-login and the daily reset.
    void onUpdateCmd() override { m_feed->refresh(); }
    void closeChannel() override { m_feed->closeChannel(); }
    void clean() override { m_feed->clean(); }

protected:
    void viewDidLoad() override;
    void addSubViews() override;
    void setBackgroundColor() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDisplay(const DarkPoolVenueFeed::Display& display);

    ShowCode m_showCode;
    std::shared_ptr<DarkPoolVenueFeed> m_feed;
    QLabel* m_name = nullptr;   // a child of the view
    DarkPoolValueView* m_value = nullptr;  // a child of the view
};

}  // namespace kq
