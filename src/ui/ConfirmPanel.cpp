/*
 * Builds a fixed-size modal dialog from two labels and one or two buttons, and turns the way it
 * was closed into 1 or 0. The static runner makes the panel on the stack and blocks in exec()
 * until a click reaches accept or reject. The constructor fills a layout that has no widget yet;
 * the labels and buttons get their parent when that layout is installed at the end.
 */
#include "ui/ConfirmPanel.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kq {

namespace {

constexpr double kTitleFontSize = 14;
constexpr double kContentFontSize = 13;
constexpr int kMargin = 16;

// Works on a copy of the widget's palette and replaces only the role a label draws its text with.
void setTextColor(QWidget* widget, std::string_view key) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(key));
    widget->setPalette(palette);
}

}  // namespace

int ConfirmPanel::runAlertWithTitle(const QString& title, const QString& content,
                                    const std::optional<QString>& cancelButton,
                                    const std::optional<QString>& okButton) {
    // Without an active window the parent is null and the panel stands on its own.
    ConfirmPanel panel(title, content, cancelButton, okButton, QApplication::activeWindow());
    return panel.exec() == QDialog::Accepted ? 1 : 0;
}

ConfirmPanel::ConfirmPanel(const QString& title, const QString& content,
                           const std::optional<QString>& cancelButton, const std::optional<QString>& okButton,
                           QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setModal(true);
    // Only the length counts, nothing is measured: 19 units give 300 by 140, 20 give 300 by 180.
    setFixedSize(kWidth, content.size() < kShortContentLength ? kShortHeight : kTallHeight);
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName(ThemeColor::kBackground1));

    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

    auto titleLabel = std::make_unique<QLabel>(title);
    titleLabel->setFont(Fonts::boldSystemFontOfSize(kTitleFontSize));
    setTextColor(titleLabel.get(), ThemeColor::kAppColor);
    m_title = titleLabel.get();
    layout->addWidget(titleLabel.release());

    auto contentLabel = std::make_unique<QLabel>(content);
    contentLabel->setFont(Fonts::systemFontOfSize(kContentFontSize));
    contentLabel->setWordWrap(true);
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(contentLabel.get(), ThemeColor::kAppColor);
    m_content = contentLabel.get();
    // The stretch gives the message the spare height and keeps the buttons at the bottom.
    layout->addWidget(contentLabel.release(), 1);

    auto buttons = std::make_unique<QHBoxLayout>();
    buttons->addStretch(1);
    if (cancelButton) {
        auto cancel = std::make_unique<QPushButton>(*cancelButton);
        // Inside a dialog a push button is auto-default, so a focused cancel button would take
        // Return; without that, Return stays with OK.
        cancel->setAutoDefault(false);
        connect(cancel.get(), &QPushButton::clicked, this, &QDialog::reject);
        m_cancel = cancel.get();
        buttons->addWidget(cancel.release());
    }
    // Only an absent caption falls back; an empty one is used as given.
    auto ok = std::make_unique<QPushButton>(
        okButton.value_or(QString::fromStdString(Bundle::localizedString(kOkKey))));
    ok->setDefault(true);
    connect(ok.get(), &QPushButton::clicked, this, &QDialog::accept);
    m_ok = ok.get();
    buttons->addWidget(ok.release());
    layout->addLayout(buttons.release());
    // The layout hands every widget above to this panel.
    setLayout(layout.release());
    setWindowTitle(title);
}

}  // namespace kq
