#pragma once

#include "ui/KQBaseViewController.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSMyPopUpButton.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQBrokerSearchTableContainerView_buy_sell_Controller;
class MarketDataPort;

// The broker search page of the specialty screen: a seat typed or a broker picked lists the broker's seats
// on the left and, on the right, where the chosen seat stands in the queues now, with the counts in the
// titles. It opens on seat 8127. Main thread only.
class KQBrokerSearchTableContainerViewController : public KQBaseViewController, private QuoteTableDataSource {
public:
    static constexpr const char* kFirstSeat = "8127";
    static constexpr int kSeatListWidth = 80;
    static constexpr int kTitleHeight = 24;

    explicit KQBrokerSearchTableContainerViewController(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerSearchTableContainerViewController() override;

    // A seat from outside (the broker queue) or at start.
    void searchWithBrokerSeatNo(const std::string& seat);
    // The seat field's text after an edit.
    void controlTextDidChange(const std::string& text);
    void popUpButtonAction();

    void setOpenStock(std::function<void(const std::string& code)> open);
    const std::vector<std::string>& seats() const { return m_dataSource; }
    QuoteTableView* tableView() const { return m_tableView; }
    NSBackgroundTextField* codeNameTextField() const { return m_seatField; }
    NSMyPopUpButton* popUPButton() const { return m_popUp; }
    QLabel* actionLabel_yanshi() const { return m_delayed; }
    QLabel* buyTitle() const { return m_titles[1]; }
    QLabel* sellTitle() const { return m_titles[2]; }
    KQBrokerSearchTableContainerView_buy_sell_Controller* positions() const { return m_positions; }

protected:
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    int64_t numberOfRows() const override { return static_cast<int64_t>(m_dataSource.size()); }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

    void showLeftTableViewDataWith(const std::string& seat);
    void showViewDataBrokerSeatNo(const std::string& seat);
    void fillSeats(const std::string& broker);
    void selectSeat(const std::string& seat);
    void relayout();

    std::shared_ptr<MarketDataPort> m_port;
    KQBrokerSearchTableContainerView_buy_sell_Controller* m_positions = nullptr;
    std::vector<std::string> m_dataSource;
    QPointer<QLabel> m_codeNameLabel;
    QPointer<NSBackgroundTextField> m_seatField;
    QPointer<QLabel> m_brokerNameLabel;
    QPointer<NSMyPopUpButton> m_popUp;
    QPointer<QLabel> m_delayed;
    QPointer<QLabel> m_titles[3];
    QPointer<QuoteTableView> m_tableView;
    bool m_selecting = false;
};

}  // namespace kq
