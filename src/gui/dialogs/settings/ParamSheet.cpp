/*
 * Implements a page's modified flag and the sheet that hosts the pages as tabs. Each control
 * change calls markModified, which sets the flag and emits modified; addPage connects that signal
 * so it enables "Übernehmen". apply runs in two passes: first every modified page is checked and
 * the first range error stops everything, then every modified page is written and its flag
 * cleared. accept closes the dialog only when apply returns true, so "OK" with a range error keeps
 * the sheet open.
 */
#include "gui/dialogs/settings/ParamSheet.h"

#include "gui/dialogs/settings/ParamPage.h"
#include "gui/frame/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rh {

void ParamPage::markModified()
{
    // The flag is set before the signal, so a slot handling modified already sees isModified() as
    // true.
    m_modified = true;
    emit modified();
}

ParamSheet::ParamSheet(const QString& caption, QWidget* parent)
    : CBasisDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    m_apply = buttons->addButton(QStringLiteral("Ü&bernehmen"), QDialogButtonBox::ApplyRole);
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &ParamSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ParamSheet::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    // Runs each time a tab becomes current; qobject_cast skips any tab widget that is not a
    // ParamPage.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* page = qobject_cast<ParamPage*>(m_tabs->widget(index)))
            page->activated();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

void ParamSheet::addPage(ParamPage* page, const QString& title)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, title);
    // Any change on any page enables "Übernehmen"; only apply disables it again.
    connect(page, &ParamPage::modified, this, [this] { m_apply->setEnabled(true); });
    // The first page added is the shown one, so it is activated here.
    if (m_tabs->count() == 1)
        page->activated();
}

bool ParamSheet::apply()
{
    // The first pass only checks. With a range error on the third page, the first two stay
    // unwritten as well.
    for (ParamPage* page : m_pages) {
        if (!page->isModified())
            continue;
        QWidget* field = nullptr;
        const QString error = page->check(&field);
        if (error.isEmpty())
            continue;
        // Brings the failing page to the front before the message, so the field that gets the
        // focus is visible.
        m_tabs->setCurrentWidget(page);
        MessageBoxes::show(this, MessageKind::Warning, error.toStdString());
        if (field)
            field->setFocus();
        return false;
    }
    // any stays false when no page was modified, so m_afterWrite does not run for an apply that
    // wrote nothing.
    bool any = false;
    for (ParamPage* page : m_pages) {
        if (!page->isModified())
            continue;
        page->write();
        page->written();
        any = true;
    }
    m_apply->setEnabled(false);
    if (any && m_afterWrite)
        m_afterWrite();
    return true;
}

void ParamSheet::accept()
{
    if (apply())
        CBasisDialog::accept();
}

} // namespace rh
