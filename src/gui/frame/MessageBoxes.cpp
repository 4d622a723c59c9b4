/*
 * Implements the core's message port with Qt message boxes. message sends the status-text kind to
 * the callback given at construction, or drops it when there is none, and hands every other kind
 * to show. show picks the icon and buttons from the kind and parents the box to the active window
 * when no owner is given. It relabels the standard buttons in German and maps the button pressed
 * back to the port's Button value.
 */
#include "gui/frame/MessageBoxes.h"

#include "core/base/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace rh {
namespace {

QString caption()
{
    // The caption is read from the string table each time a box is built.
    return QString::fromStdString(std::string(loadString(313)));
}

// Any result other than these four standard buttons maps to None.
Button buttonOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return Button::Ok;
    case QMessageBox::Yes: return Button::Yes;
    case QMessageBox::No: return Button::No;
    case QMessageBox::Cancel: return Button::Cancel;
    default: return Button::None;
    }
}

} // namespace

MessageBoxes::MessageBoxes(std::function<void(const std::string&)> statusText)
    : m_statusText(std::move(statusText))
{
}

Button MessageBoxes::message(MessageKind kind, const std::string& text)
{
    if (kind == MessageKind::StatusText) {
        if (m_statusText)
            m_statusText(text);
        return Button::None;
    }
    // A null owner makes show fall back to the active window.
    return show(nullptr, kind, text);
}

Button MessageBoxes::show(QWidget* owner, MessageKind kind, const std::string& text)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::YesNo:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MessageKind::YesNoCancel:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    // StatusText and unknown kinds show no box.
    default: return Button::None;
    }
    // activeWindow may itself be null; the box is then a top-level window.
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(icon, caption(), QString::fromStdString(text), buttons, owner);
    box.setObjectName(QStringLiteral("Klangkartei"));
    // The program speaks German whatever the desktop's language is.
    const std::pair<QMessageBox::StandardButton, const char*> germanTexts[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, nullptr}};
    for (const auto& [b, label] : germanTexts) {
        // button() returns null for buttons this box lacks, so those are skipped; Cancel, with no
        // label in the table, takes its text from the string table.
        if (QAbstractButton* button = box.button(b))
            button->setText(label ? QString::fromUtf8(label) : QString::fromStdString(std::string(loadString(450))));
    }
    // Escape answers Cancel, or No when there is no Cancel; the other kinds keep Qt's default.
    if (kind == MessageKind::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (kind == MessageKind::YesNo)
        box.setEscapeButton(QMessageBox::No);
    // For standard buttons, exec returns the StandardButton value that was pressed.
    return buttonOf(static_cast<QMessageBox::StandardButton>(box.exec()));
}

} // namespace rh
