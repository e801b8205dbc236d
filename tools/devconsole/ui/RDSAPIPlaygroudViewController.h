#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"

class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kq::devconsole {

// Console 1: log-in fields, connect and disconnect, and a table of ready-made requests, each sent through
// the test client by its operation's name. Every click prints what became of it: the reply, "no answer"
// with the reason, or "pending" when an earlier call holds the request's key and this one can never end.
class RDSAPIPlaygroudViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 40;

    RDSAPIPlaygroudViewController(VEZService& service, VEZOperationTable& operations,
                                  QWidget* parent = nullptr);

    void setAccount(const std::string& userName, const std::string& password);

    // --- actions ---
    void doConnectVEZServer();
    void doDisConnectVEZServer();
    void doLogin();
    void doAction(int row);

    // --- for tests ---
    QTableWidget* tableview() const { return m_tableview; }
    QPlainTextEdit* logView() const { return m_log; }
    QMessageBox* alert() const { return m_alert; }
    QPushButton* connectButton() const { return m_connect; }
    QPushButton* loginButton() const { return m_login; }
    const std::vector<std::shared_ptr<VEZBaseRequest>>& array() const { return m_array; }
    static std::string cellText(const VEZBaseRequest& request);

private:
    void initTableview();
    void print(const std::string& line);
    void showLoginFailure(const std::shared_ptr<VEZBaseResponse>& reply);

    VEZService& m_service;
    VEZOperationTable& m_operations;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_passwrod = nullptr;
    QTableWidget* m_tableview = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_login = nullptr;
    QMessageBox* m_alert = nullptr;
    std::vector<std::shared_ptr<VEZBaseRequest>> m_array;
};

}  // namespace kq::devconsole
