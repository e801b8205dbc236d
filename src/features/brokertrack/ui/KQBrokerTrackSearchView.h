#pragma once

#include "features/brokertrack/core/BrokerTrackSearch.h"
#include "marketdata/reference/CBnFile.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSMyPopUpButton.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class ReferencePort;

// The tracking tab's search bar: a Hong Kong stock, and a broker from the pop-up or by seat number,
// initials or part of a name; "查询" or Return hands (code, simplified broker, all-brokers flag) to the page.
// A user with delayed Hong Kong quotes sees the delayed-quote label instead of a search. Main thread only.
class KQBrokerTrackSearchView : public QWidget {
public:
    // Over the security master and the broker-number table of `reference` (required).
    explicit KQBrokerTrackSearchView(std::shared_ptr<const ReferencePort> reference,
                                     QWidget* parent = nullptr);
    ~KQBrokerTrackSearchView() override;

    std::function<void(const BrokerTrackQuery& query)> onSearch;

    // Fills the bar from outside and runs the query.
    void searchWithBroker(const std::optional<std::string>& broker, const std::optional<std::string>& seat,
                          const std::optional<std::string>& stockCode);
    void searchAction();
    // The room from the bar's left edge to the end of its search button.
    int searchButtonRight() const;
    // The least room the bar needs: to its search button, and on to the delayed-quote label's whole text
    // while that shows.
    int neededWidth() const;
    // The delayed-quote label was shown or hidden, so the bar may need other room.
    std::function<void()> onNeededWidthChanged;
    // A stock chosen in the stock field: the field shows its code, the bar keeps the full one.
    void chooseStock(const std::string& fullCode);

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    QLineEdit* stockCodeTextField() const;
    QLineEdit* codeNameTextField() const;
    NSMyPopUpButton* popUPButton() const { return m_popUp; }
    QLabel* actionLabel_yanshi() const { return m_delayed; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initializePopUpButton();
    // The broker-number file arrives after log-in, often after the bar was made: the pop-up lists the
    // brokers of the tables loaded last, keeping what it shows.
    void refillIfBrokersReloaded();
    void seatFieldEdited(const QString& text);
    void stockFieldReturn();
    void relayout();

    const std::shared_ptr<const ReferencePort> m_reference;
    std::optional<std::string> m_stockCode;
    QPointer<QLabel> m_stockCodeLabel;
    QPointer<NSBackgroundTextField> m_stockField;
    QPointer<QLabel> m_codeNameLabel;
    QPointer<NSBackgroundTextField> m_seatField;
    QPointer<QLabel> m_brokerNameLabel;
    QPointer<NSMyPopUpButton> m_popUp;
    QPointer<XQButton> m_searchButton;
    QPointer<QLabel> m_delayed;
    std::shared_ptr<const CBnFile::Tables> m_brokerTables;  // the pop-up's list was filled from these
};

}  // namespace kq
