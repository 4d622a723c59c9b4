/*
 * Builds a group edit dialog for the marked rows. The constructor first collects the current
 * values of those rows under a wait cursor and the caller's progress port. It then lays out one
 * group combo box per entry of groupFields, taking user field labels and widths from the settings
 * and leaving out rows that are switched off. accept copies every box's text into a GroupEdit and
 * validates it. Only then does it apply the edit row by row, counting the rows that changed and
 * stepping the progress bar.
 */
#include "gui/dialogs/editing/DlgGruppenTexte.h"

#include "core/app/UserFieldRows.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/GruppenCombobox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using rh::GroupField;

CDlgGruppenTexte::CDlgGruppenTexte(std::vector<CListData*> rows, rh::ProgressPort& progress, rh::MessagePort& messages,
                                   QWidget* parent)
    : CBasisDialog(parent), m_rows(std::move(rows)), m_messages(messages)
{
    setObjectName(QStringLiteral("CDlgGruppenTexte"));
    rh::GroupTexts texts;
    {
        // The wait cursor lasts only for the collection and ends at the closing brace.
        CMyWaitCursor wait;
        texts.collect(m_rows, progress);
    }
    setWindowTitle(QString::fromStdString(texts.caption()));

    const auto users = rh::userFieldSettings(rh::settings());
    auto* grid = new QGridLayout;
    int row = 0;
    for (const rh::GroupFieldInfo& info : rh::groupFields()) {
        // Assumes the user fields come last in the enum: User1 and the following values map to the
        // settings indexes 0, 1, 2 and so on.
        const int user = info.field >= GroupField::User1 ? static_cast<int>(info.field) - static_cast<int>(GroupField::User1) : -1;
        auto* combo = new CGruppenCombobox(this);
        // The object name skips the first two characters of the option text.
        combo->setObjectName(QString::fromLatin1(info.cliOption + 2));
        combo->setBox(texts.box(info.field));
        m_boxes[static_cast<size_t>(info.field)] = combo;
        auto* label = new QLabel(this);
        label->setBuddy(combo);
        if (user < 0) {
            label->setText(QString::fromUtf8(info.label));
        } else {
            const rh::UserFieldSetting& setting = users[static_cast<size_t>(user)];
            label->setText(QString::fromStdString(setting.label));
            // User field boxes are at least 150 px wide, even when the configured width is
            // smaller.
            combo->setMinimumWidth(std::max(setting.listWidth, 150));
            if (!setting.on) {
                label->hide();
                combo->hide();
                // Skips the grid row and its counter, so the following rows move up; the hidden
                // box still stays in m_boxes and is read by accept.
                continue; // a switched-off row takes no space
            }
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* mode = new QGroupBox(QStringLiteral("Ersetzen / Hinzufügen"), this);
    m_replace = new QRadioButton(QStringLiteral("Ersetzen (Der neu eingegebene Text ersetzt den vorhandenen Text)"), mode);
    m_append = new QRadioButton(QStringLiteral("Hinzufügen (Der neu eingegebene Text wird zu dem bereits vorhandenen Text "
                                               "hinzugefügt; getrennt durch Leerzeichen)\nNICHT bei Jahr, Track, Genre, "
                                               "Tempo und Bewertung !!"),
                                mode);
    m_replace->setObjectName(QStringLiteral("Ersetzen"));
    m_append->setObjectName(QStringLiteral("Hinzufuegen"));
    m_replace->setChecked(true);
    auto* modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(m_replace);
    modeLayout->addWidget(m_append);

    m_progress = new QProgressBar(this);
    m_progress->setRange(0, static_cast<int>(m_rows.size()));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgGruppenTexte::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgGruppenTexte::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(mode);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

void CDlgGruppenTexte::accept()
{
    rh::GroupEdit edit;
    edit.append = m_append->isChecked();
    for (const rh::GroupFieldInfo& info : rh::groupFields())
        edit.text(info.field) = box(info.field)->text();
    // On an error, the message names the problem and the focus goes to the box at fault; the
    // dialog stays open and no row has changed.
    if (const auto error = rh::checkGroupEdit(edit)) {
        m_messages.message(rh::MessageKind::Error, rh::groupEditErrorText(*error));
        box(error->field)->setFocus();
        return;
    }
    CMyWaitCursor wait;
    // Resets the count so that changedRows reflects only this run.
    m_changed = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Applies the edit one row at a time, as a one-element span, and sums the returned counts.
        m_changed += rh::applyGroupEdit(std::span(&m_rows[i], 1), edit);
        // Updates the bar only at rows 0, 1024, 2048 and so on; the line after the loop sets it to
        // full.
        if (i % 1024 == 0)
            m_progress->setValue(static_cast<int>(i));
    }
    m_progress->setValue(static_cast<int>(m_rows.size()));
    CBasisDialog::accept();
}
