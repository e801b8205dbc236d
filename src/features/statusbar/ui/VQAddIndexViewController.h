#pragma once

#include "features/statusbar/core/IndexPickerSelection.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

namespace kq {

// The index picker: the twelve indices as tick boxes, one to three of them ticked in ticking order, US ones
// only with US real-time rights. A refused click shows its message in a sheet over the picker until OK is
// pressed; the confirm button hands the ticked codes to the completion. Main thread only.
class VQAddIndexViewController : public ViewController {
public:
    static constexpr QSize kPanelSize{338, 228};
    static constexpr QSize kSheetSize{190, 84};
    static constexpr QSize kWideSheetSize{370, 84};
    // The English text of the US message, which needs the wide sheet.
    static constexpr std::string_view kWideMessage =
        "Current US stock market account US stocks are not optional";

    // `incoming`: the opener's choice; `hasUSRights`: asked on every click of a US index.
    VQAddIndexViewController(const std::vector<std::string>& incoming, std::function<bool()> hasUSRights);

    void setCompletion(std::function<void(const std::vector<std::string>&)> completion) {
        m_completion = std::move(completion);
    }
    const std::vector<std::string>& selectedIndexs() const { return m_selection.selectedIndexs(); }

    // The tick box of a catalogue type, or null.
    QAbstractButton* buttonOfIndexType(int64_t type);
    void selectedButtonClicked(int64_t type);
    void confirmButtonAction();
    QPushButton* confirmButton() const { return m_confirmButton; }

    // The error sheet shown now, or null; its message.
    QWidget* errorSheet() const { return m_sheet; }
    QString errorMessage() const;
    void showErrorViewWithErrorMsg(const std::optional<QString>& message);
    void OKButtonClicked();

    // Runs the picker as a modal panel centred on `over`; the ticked codes when confirmed with at least one,
    // none when closed or confirmed empty.
    static std::optional<std::vector<std::string>> runPicker(QWidget* over,
                                                             const std::vector<std::string>& incoming,
                                                             std::function<bool()> hasUSRights);

protected:
    void viewDidLoad() override;

private:
    void syncTicks();

    IndexPickerSelection m_selection;
    std::function<bool()> m_hasUSRights;
    std::function<void(const std::vector<std::string>&)> m_completion;
    std::map<int64_t, QPointer<QAbstractButton>> m_buttons;
    QPointer<QPushButton> m_confirmButton;
    QPointer<QWidget> m_sheet;
    QPointer<QLabel> m_sheetLabel;
};

}  // namespace kq
