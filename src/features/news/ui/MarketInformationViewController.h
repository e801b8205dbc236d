#pragma once

#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kq {

class NewsViewController;
class ReferencePort;

// The information tab of the stock information pane: the security's news on the left, its announcements on
// the right, each a list window over its own loader.
class MarketInformationViewController : public ViewController {
public:
    static constexpr int kSeparatorTop = 22;

    // `reference` (required): the tables the lists name their security from.
    explicit MarketInformationViewController(std::shared_ptr<const ReferencePort> reference);
    ~MarketInformationViewController() override;

    // An empty code touches neither list; the same code again reloads both.
    void changeStockItem(const std::string& stockCode, const std::string& stockName);
    void clean();

    NewsViewController* newsViewController() const { return m_news; }
    NewsViewController* noticeViewController() const { return m_notices; }

protected:
    void viewDidLoad() override;

private:
    NewsViewController* m_news = nullptr;     // child controller
    NewsViewController* m_notices = nullptr;  // child controller
};

}  // namespace kq
