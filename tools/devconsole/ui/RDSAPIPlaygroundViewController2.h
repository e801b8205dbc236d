#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kq::devconsole {

// Console 2: a security code, a launcher list of requests sent through the test client, and text views for
// the replies and for the pushes of the subscribed code. A subscription's pushes are printed for its own
// code only; a request on a key already pending prints "pending".
class RDSAPIPlaygroundViewController2 : public QWidget {
    Q_OBJECT

public:
    RDSAPIPlaygroundViewController2(VEZService& service, VEZServiceRequests& requests,
                                    DevConsoleSettings settings, QWidget* parent = nullptr);

    // The launcher's titles, in list order.
    std::vector<std::string> defaultTitle1() const;
    // Runs the launcher entry at `index` with the code in the code field.
    void testAction(int index);
    void setItemCode(const std::string& code);

    // Lines appended to the reply view in one go: a long reply is printed as one block.
    void printReplyLines(const std::vector<std::string>& lines);

    // --- for tests ---
    QComboBox* popUpButton() const { return m_popUpButton; }
    QPlainTextEdit* replyTextView() const { return m_replies; }
    QPlainTextEdit* pushTextView() const { return m_pushes; }

private:
    struct Entry {
        std::string title;
        std::function<void(const std::string& code)> run;
    };
    void buildEntries();
    void printReply(const std::string& title, const std::shared_ptr<VEZBaseResponse>& reply);
    void printNoAnswer(const std::string& title, const std::shared_ptr<VEZBaseResponse>& reply);
    VEZService::Block replyBlock(const std::string& title);
    VEZService::Block failureBlock(const std::string& title);
    bool pending(const std::string& title, int64_t key);

    VEZService& m_service;
    VEZServiceRequests& m_requests;
    DevConsoleSettings m_settings;
    std::vector<Entry> m_entries;
    QLineEdit* m_itemCodeTextField = nullptr;
    QComboBox* m_popUpButton = nullptr;
    QPushButton* m_send = nullptr;
    QPlainTextEdit* m_replies = nullptr;
    QPlainTextEdit* m_pushes = nullptr;
    // Guards the blocks handed to the test client, which outlives this console.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq::devconsole
