/*
 * Builds the modal error list: a word-wrapped title, a list of paths with an optional reason
 * column, the marking check box, and an OK button. The caller reads markRows() after exec() to
 * decide whether to mark the rows.
 */
#include "gui/frame/ErrorListDialog.h"

#include "core/base/StringTable.h"
#include "gui/widgets/NeuListCtrl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rh {

ErrorListDialog::ErrorListDialog(const std::string& title, const std::vector<std::string>& paths, bool hideMarking,
                                 QWidget* parent, const std::vector<std::string>& reasons)
    : CBasisDialog(parent),
      m_title(new QLabel(QString::fromStdString(title), this)),
      m_list(new CNeuListCtrl(this)),
      m_mark(new QCheckBox(QStringLiteral("Alle in der Liste stehenden Dateien im Projektfenster markieren"), this))
{
    setObjectName(QStringLiteral("ErrorListDialog"));
    setWindowTitle(QStringLiteral("Fehler"));
    m_title->setWordWrap(true);
    // Plain text, so a title that contains markup characters is shown exactly as written.
    m_title->setTextFormat(Qt::PlainText);
    // The header of the path column comes from the string table.
    const QString pathHeader = QString::fromStdString(std::string(loadString(330)));
    // Any non-empty reasons vector switches on the second column, even if it is shorter than
    // paths.
    const bool withReasons = !reasons.empty();
    m_list->setColumns(withReasons ? QStringList {pathHeader, QStringLiteral("Grund")} : QStringList {pathHeader});
    for (size_t i = 0; i < paths.size(); ++i) {
        QStringList row {QString::fromStdString(paths[i])};
        if (withReasons)
            row << QString::fromStdString(i < reasons.size() ? reasons[i] : std::string());
        m_list->addRow(row);
    }
    m_mark->setChecked(!hideMarking);
    // When marking is not allowed the box is both unticked and hidden, so markRows() is false in
    // either way.
    m_mark->setVisible(!hideMarking);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The only button is OK, so closing the window or pressing Escape rejects the dialog, and then
    // the box is never read.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    // The stretch factor of 1 gives the list all the extra height when the dialog is resized.
    layout->addWidget(m_list, 1);
    layout->addWidget(m_mark);
    layout->addWidget(buttons);
    resize(560, 360);
}

bool ErrorListDialog::markRows() const
{
    // isHidden reports the explicit hide from the constructor, so the result does not depend on
    // whether the dialog is still on screen.
    return !m_mark->isHidden() && m_mark->isChecked();
}

} // namespace rh
