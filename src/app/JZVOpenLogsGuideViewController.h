#pragma once

#include "ui/KQBaseViewController.h"

#include <string>

class QLabel;

namespace kq {

// Three steps that tell the user how to open the folder of the terminal's log files, naming that folder in
// the second. Main thread only.
class JZVOpenLogsGuideViewController : public KQBaseViewController {
public:
    static constexpr int kDocumentWidth = 480;
    static constexpr int kDocumentHeight = 879;
    static constexpr int kPanelHeight = 550;

    const std::string& strPath() const { return m_strPath; }
    // Also rewrites the second step once the view is loaded.
    void setStrPath(std::string path);

    QLabel* firstStepLabel() const { return m_firstStepLabel; }
    QLabel* secondStepLabel() const { return m_secondStepLabel; }
    QLabel* thirdStepLabel() const { return m_thirdStepLabel; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void addSubViews() override;
    void initialize() override;

private:
    std::string m_strPath;
    QLabel* m_firstStepLabel = nullptr;
    QLabel* m_secondStepLabel = nullptr;
    QLabel* m_thirdStepLabel = nullptr;
};

}  // namespace kq
