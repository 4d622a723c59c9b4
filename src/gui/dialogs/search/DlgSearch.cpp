/*
 * Builds the search-criteria dialog around four binding lists: m_texts, m_choices, m_fileTypes and
 * m_prefill. Each entry pairs a member pointer into SearchCriteria, or into its file-type or
 * prefill part, with the widget showing it. shownCriteria reads every widget into a fresh
 * SearchCriteria, and showCriteria writes one back. "Vorbelegen", "C" and "Rücksetzen" each read
 * the criteria, change them through a core function and show the result. OK checks the criteria,
 * then writes them into the caller's criteria and history and stores the dialog settings; cancel
 * stores the settings as well. Adding a widget to a binding list is what makes it take part in all
 * of these.
 */
#include "gui/dialogs/search/DlgSearch.h"

#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/search/RecordMatcher.h"
#include "core/search/SearchDialogRules.h"
#include "core/search/SearchDialogSettings.h"
#include "core/search/SearchHistory.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/MyComboBox.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Loads entry `id` of the string table as a QString.
QString stringOf(int id)
{
    return qs(std::string(rh::loadString(id)));
}

QCheckBox* checkBox(const QString& text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

CDlgSearch::CDlgSearch(rh::SearchCriteria& criteria, rh::SearchHistory& history,
                       const rh::SearchDialogContext& context, QWidget* parent)
    : CBasisDialog(parent), m_criteria(criteria), m_history(history), m_context(context)
{
    setObjectName(QStringLiteral("CDlgSearch"));
    setWindowTitle(QStringLiteral("Suchkriterien festlegen"));

    auto* help = new CMyStaticTitel(this);
    help->setObjectName(QStringLiteral("Hilfetext"));
    help->setText(qs(rh::searchHelpText()));

    // Widgets are made in reading order, which gives the tab order.
    QWidget* texts = buildCriteria();
    auto* right = new QVBoxLayout;
    right->addWidget(buildYears());
    right->addWidget(buildBitRate());
    right->addWidget(buildFileTypes());
    right->addWidget(buildLink());
    right->addWidget(buildResultSort());
    right->addWidget(buildPrefill());
    right->addStretch(1);
    QWidget* scope = buildScope();

    m_reset = new QPushButton(QStringLiteral("Rücksetzen"), this);
    m_reset->setObjectName(QStringLiteral("Ruecksetzen"));
    m_historyButton = new CSearchHistoryButton(m_history, *this, this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    // Only the cancel text comes from the string table (entry 450); the other button texts are
    // fixed.
    m_cancel = new QPushButton(stringOf(450), this);
    m_cancel->setObjectName(QStringLiteral("Abbrechen"));
    connect(m_reset, &QPushButton::clicked, this, &CDlgSearch::reset);
    connect(m_ok, &QPushButton::clicked, this, &CDlgSearch::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgSearch::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addWidget(m_historyButton);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(help, 0, 0, 1, 2);
    grid->addWidget(texts, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(scope, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setSizeConstraint(QLayout::SetMinimumSize);

    // The drop-downs take the texts of the last OK; file types, prefill switches and result
    // sort what is stored; every opening starts with the whole project.
    rh::SearchCriteria shown = m_criteria;
    rh::applySearchDialogSettings(rh::readSearchDialogSettings(rh::settings()), shown);
    shown.scope = rh::SearchScope::Project;
    showCriteria(shown);
    // The first entry of m_texts is the "Titel" edit, because buildCriteria creates it first.
    m_texts.front().second->setFocus();
}

QWidget* CDlgSearch::buildCriteria()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    using C = rh::SearchCriteria;
    int row = 0;
    addTextRow(grid, row++, 200, &C::titel, "Titel");
    // This row is not advanced with row++. The "C" button shares the Interpret row and advances it
    // on the line that places the button.
    addTextRow(grid, row, 201, &C::interpret, "Interpret");
    m_copy = new QPushButton(QStringLiteral("C"), box);
    m_copy->setObjectName(QStringLiteral("C"));
    m_copy->setAutoDefault(false);
    // The button is four times as wide as the letter C.
    m_copy->setFixedWidth(m_copy->fontMetrics().horizontalAdvance(QStringLiteral("C")) * 4);
    connect(m_copy, &QPushButton::clicked, this, &CDlgSearch::copyInterpret);
    grid->addWidget(m_copy, row++, 2);
    addTextRow(grid, row++, 231, &C::coInterpret, "CoInterpret");
    addTextRow(grid, row++, 202, &C::album, "Album");
    addTextRow(grid, row++, 230, &C::albumzusatz, "Albumzusatz");
    addTextRow(grid, row++, 206, &C::kommentar, "Kommentar");
    addTextRow(grid, row++, 207, &C::suchbegriff, "Suchbegriff");
    addTextRow(grid, row++, 208, &C::dateiname, "Dateiname");
    addChoiceRow(grid, row++, 203, &C::genre, "Genre", rh::kCbGenre);
    addChoiceRow(grid, row++, 220, &C::tempo, "Tempo", rh::kCbTempo);
    addChoiceRow(grid, row++, 216, &C::bewertung, "Bewertung", rh::kCbBewertung);
    addUserFieldRows(grid, row);
    grid->setColumnStretch(1, 1);
    // addUserFieldRows places its rows from `row` on, and its arrays have three entries. Row + 3
    // is the first row below them, and its stretch keeps all rows packed at the top.
    grid->setRowStretch(row + 3, 1);
    return box;
}

QLineEdit* CDlgSearch::addTextRow(QGridLayout* grid, int row, int headerId, std::string rh::SearchCriteria::*field,
                                  const char* name)
{
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(stringOf(headerId), parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Sets a minimum width of about 36 average characters.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 36);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    // Registering the edit binds it to `field`, both for reading it (shownCriteria) and for
    // showing it (showCriteria).
    m_texts.emplace_back(field, edit);
    return edit;
}

CMyComboBox* CDlgSearch::addChoiceRow(QGridLayout* grid, int row, int headerId,
                                      std::string rh::SearchCriteria::*field, const char* name,
                                      std::string_view section)
{
    QWidget* parent = grid->parentWidget();
    auto* label = new QLabel(stringOf(headerId), parent);
    auto* list = new CMyComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setSection(std::string(section));
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    m_choices.emplace_back(field, list);
    return list;
}

void CDlgSearch::addUserFieldRows(QGridLayout* grid, int firstRow)
{
    // Rows of switched-off user fields are hidden; a hidden row takes no room in the grid.
    using C = rh::SearchCriteria;
    static constexpr std::string C::*fields[] = {&C::user1, &C::user2, &C::user3};
    static constexpr const char* names[] = {"User1", "User2", "User3"};
    const auto rows = rh::readSearchUserFields(rh::settings());
    QWidget* parent = grid->parentWidget();
    // fields[i] and names[i] are indexed by the settings row, so readSearchUserFields must give at
    // most three rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(qs(rows[i].label), parent);
        auto* list = new CMyComboBox(parent);
        list->setObjectName(QLatin1String(names[i]));
        list->setSection(rows[i].section);
        list->setFixedWidth(rows[i].listWidth);
        label->setBuddy(list);
        label->setObjectName(QStringLiteral("Label%1").arg(QLatin1String(names[i])));
        label->setVisible(rows[i].shown);
        list->setVisible(rows[i].shown);
        grid->addWidget(label, firstRow + static_cast<int>(i), 0);
        grid->addWidget(list, firstRow + static_cast<int>(i), 1, Qt::AlignLeft);
        // Hidden lists are registered too. shownCriteria then reads them as empty, while
        // showCriteria still sets their values.
        m_choices.emplace_back(fields[i], list);
    }
}

// A short number field with its label, bound to a text field of the criteria.
CIntEdit* CDlgSearch::addNumberEdit(QWidget* group, QHBoxLayout* row, const QString& text, const char* name,
                                    std::string rh::SearchCriteria::*field)
{
    auto* label = new QLabel(text, group);
    auto* edit = new CIntEdit(group);
    edit->setObjectName(QLatin1String(name));
    // The width fits five digits plus 12 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
    // The number fields sit in m_texts like the text rows, so years and bit rates travel as
    // strings in the criteria.
    m_texts.emplace_back(field, edit);
    return edit;
}

QWidget* CDlgSearch::buildYears()
{
    auto* group = new QGroupBox(QStringLiteral("Jahr (JJJJ)"), this);
    auto* row = new QHBoxLayout(group);
    // The year edits are kept so that accept can focus the one a check complains about. The
    // bit-rate edits are not kept.
    m_jahrVon = addNumberEdit(group, row, QStringLiteral("von"), "JahrVon", &rh::SearchCriteria::jahrVon);
    row->addSpacing(12);
    m_jahrBis = addNumberEdit(group, row, QStringLiteral("bis"), "JahrBis", &rh::SearchCriteria::jahrBis);
    row->addStretch(1);
    return group;
}

QWidget* CDlgSearch::buildBitRate()
{
    auto* group = new QGroupBox(QStringLiteral("Bit-Rate (kbit/s)"), this);
    auto* row = new QHBoxLayout(group);
    addNumberEdit(group, row, QStringLiteral("von"), "BitRateVon", &rh::SearchCriteria::bitRateVon);
    addNumberEdit(group, row, QStringLiteral("bis"), "BitRateBis", &rh::SearchCriteria::bitRateBis);
    // Entry i + 1 is AudioCoding i; the empty entry means any coding.
    m_coding = new QComboBox(group);
    m_coding->setObjectName(QStringLiteral("Kodierung"));
    m_coding->addItems({QString(), QStringLiteral("konstant"), QStringLiteral("VBR"), QStringLiteral("verlustfrei")});
    row->addSpacing(12);
    row->addWidget(m_coding);
    row->addStretch(1);
    return group;
}

QWidget* CDlgSearch::buildFileTypes()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Dateitypen"));
    auto* row = new QHBoxLayout(group);
    using T = rh::SearchFileTypes;
    // Each name is used for the object name and for the label; for example, "MP3" becomes the
    // label "*.MP3".
    const std::pair<bool T::*, const char*> types[] = {
        {&T::wav, "WAV"},   {&T::mp3, "MP3"}, {&T::midi, "MIDI"}, {&T::wma, "WMA"},   {&T::m4a, "M4A"},
        {&T::flac, "FLAC"}, {&T::ogg, "OGG"}, {&T::opus, "OPUS"}, {&T::aiff, "AIFF"}};
    for (const auto& [field, name] : types) {
        QCheckBox* box = checkBox(QStringLiteral("*.") + QLatin1String(name), name, group);
        row->addWidget(box);
        m_fileTypes.emplace_back(field, box);
    }
    return group;
}

QWidget* CDlgSearch::buildLink()
{
    auto* group = new QGroupBox(this);
    auto* layout = new QVBoxLayout(group);
    auto* radios = new QHBoxLayout;
    m_und = new QRadioButton(QStringLiteral("UND"), group);
    m_und->setObjectName(QStringLiteral("UND"));
    m_oder = new QRadioButton(QStringLiteral("ODER"), group);
    m_oder->setObjectName(QStringLiteral("ODER"));
    radios->addWidget(m_und);
    radios->addWidget(m_oder);
    radios->addStretch(1);
    m_umdrehen = checkBox(QStringLiteral("Suchergebnis umdrehen"), "Umdrehen", group);
    layout->addLayout(radios);
    layout->addWidget(m_umdrehen);
    return group;
}

QWidget* CDlgSearch::buildResultSort()
{
    auto* group = new QGroupBox(QStringLiteral("Sortieren"), this);
    auto* layout = new QHBoxLayout(group);
    m_sortColumn = new QComboBox(group);
    m_sortColumn->setObjectName(QStringLiteral("Sortierspalte"));
    // The entries come ordered by text; the list only shows them.
    for (const rh::ColumnChoice& c : m_context.sortColumns)
        m_sortColumn->addItem(qs(c.text), c.column);
    if (m_sortColumn->count() == 0)
        m_sortColumn->addItem(stringOf(412), -1);
    m_sortColumn->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_sortAscending = checkBox(QStringLiteral("Aufsteigend"), "Aufsteigend", group);
    layout->addWidget(m_sortColumn, 1);
    layout->addWidget(m_sortAscending);
    return group;
}

QWidget* CDlgSearch::buildPrefill()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Vorbelegung"));
    auto* grid = new QGridLayout(group);
    using P = rh::SearchPrefill;
    // Each entry holds a member of SearchPrefill, the label text and the object name.
    const std::tuple<bool P::*, const char*, const char*> switches[] = {
        {&P::titel, "Titel", "MitTitel"},
        {&P::interpret, "Interpret", "MitInterpret"},
        {&P::album, "Album", "MitAlbum"},
        {&P::albumzusatz, "Albumzusatz", "MitAlbumZusatz"},
        {&P::kommentar, "Kommentar", "MitKommentar"},
        {&P::suchbegriff, "Suchbegriff", "MitSuchbegriff"},
        {&P::verzeichnis, "Verzeichnis (Dateiname)", "MitVerzeichnis"},
    };
    int i = 0;
    for (const auto& [field, text, name] : switches) {
        QCheckBox* box = checkBox(QString::fromUtf8(text), name, group);
        // The last switch has the longest text: it gets a row of its own.
        const bool last = i == static_cast<int>(std::size(switches)) - 1;
        // Places two switches per row: i / 2 is the row and i % 2 the column. With seven switches,
        // i = 0…5 fill rows 0–2, and i = 6 takes row 3 across both columns.
        grid->addWidget(box, i / 2, i % 2, 1, last ? 2 : 1);
        // Each toggle re-checks whether "Vorbelegen" can be used.
        connect(box, &QCheckBox::toggled, this, &CDlgSearch::updatePrefillButton);
        m_prefill.emplace_back(field, box);
        ++i;
    }
    m_vorbelegen = new QPushButton(QStringLiteral("Vorbelegen"), group);
    m_vorbelegen->setObjectName(QStringLiteral("Vorbelegen"));
    m_vorbelegen->setAutoDefault(false);
    connect(m_vorbelegen, &QPushButton::clicked, this, &CDlgSearch::prefill);
    // After the loop i is 7, so (7 + 1) / 2 = 4, the row below the last switch.
    grid->addWidget(m_vorbelegen, (i + 1) / 2, 0, 1, 2, Qt::AlignLeft);
    return group;
}

QWidget* CDlgSearch::buildScope()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("Suchbereich"));
    auto* grid = new QGridLayout(group);
    m_scopeProject = new QRadioButton(QStringLiteral("Nur im aktuellen Projekt"), group);
    m_scopeProject->setObjectName(QStringLiteral("NurProjekt"));
    auto* path = new QLineEdit(qs(m_context.projectPath), group);
    path->setObjectName(QStringLiteral("Projektpfad"));
    path->setReadOnly(true);
    path->setCursorPosition(0);
    // Several projects at once cannot be chosen; the controls are there, switched off.
    auto* several = new QRadioButton(QStringLiteral("Mehrere Projekte verwenden"), group);
    several->setObjectName(QStringLiteral("MehrereProjekte"));
    several->setEnabled(false);
    auto* choose = new QPushButton(QStringLiteral("Auswahl der Projekte ..."), group);
    choose->setObjectName(QStringLiteral("AuswahlProjekte"));
    choose->setEnabled(false);
    choose->setAutoDefault(false);
    m_scopeDisplayed = new QRadioButton(qs(rh::tr(425, m_context.rowCount)), group);
    m_scopeDisplayed->setObjectName(QStringLiteral("AngezeigteZeilen"));
    // This scope can be chosen only after opening and when there are rows. showCriteria falls back
    // to the project scope when the chosen radio is disabled.
    m_scopeDisplayed->setEnabled(!m_context.beforeOpen && m_context.rowCount > 0);
    m_scopeMarked = new QRadioButton(qs(rh::tr(426, m_context.selectedCount)), group);
    m_scopeMarked->setObjectName(QStringLiteral("MarkierteZeilen"));
    m_scopeMarked->setEnabled(!m_context.beforeOpen && m_context.selectedCount > 0);

    grid->addWidget(m_scopeProject, 0, 0);
    grid->addWidget(path, 0, 1);
    grid->addWidget(several, 1, 0);
    grid->addWidget(choose, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_scopeDisplayed, 2, 0, 1, 2);
    grid->addWidget(m_scopeMarked, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

rh::SearchCriteria CDlgSearch::shownCriteria() const
{
    // Starts from a default SearchCriteria. coding is left unset when the empty entry (index 0) is
    // chosen.
    rh::SearchCriteria c;
    for (const auto& [field, edit] : m_texts)
        c.*field = edit->text().toStdString();
    // A hidden user-field row is no criterion, whatever it held when it was last shown.
    for (const auto& [field, list] : m_choices)
        c.*field = list->isHidden() ? std::string() : list->value();
    for (const auto& [field, box] : m_fileTypes)
        c.fileTypes.*field = box->isChecked();
    for (const auto& [field, box] : m_prefill)
        c.prefill.*field = box->isChecked();
    // For example, index 2 ("VBR") becomes AudioCoding 1.
    if (m_coding->currentIndex() > 0)
        c.coding = static_cast<rh::AudioCoding>(m_coding->currentIndex() - 1);
    if (m_scopeDisplayed->isChecked())
        c.scope = rh::SearchScope::Displayed;
    else if (m_scopeMarked->isChecked())
        c.scope = rh::SearchScope::Marked;
    else
        c.scope = rh::SearchScope::Project;
    c.oder = m_oder->isChecked();
    c.umdrehen = m_umdrehen->isChecked();
    // The result is -1 only for an empty list, and buildResultSort always adds at least entry 412.
    c.sortColumn = m_sortColumn->currentIndex() < 0 ? -1 : m_sortColumn->currentData().toInt();
    c.sortAscending = m_sortAscending->isChecked();
    return c;
}

void CDlgSearch::showCriteria(const rh::SearchCriteria& c)
{
    for (const auto& [field, edit] : m_texts)
        edit->setText(qs(c.*field));
    for (const auto& [field, list] : m_choices)
        list->selectValue(c.*field);
    for (const auto& [field, box] : m_fileTypes)
        box->setChecked(c.fileTypes.*field);
    for (const auto& [field, box] : m_prefill)
        box->setChecked(c.prefill.*field);
    // Unset coding shows the empty entry. AudioCoding 2 shows index 3 ("verlustfrei").
    m_coding->setCurrentIndex(c.coding ? static_cast<int>(*c.coding) + 1 : 0);
    QRadioButton* scope = m_scopeProject;
    if (c.scope == rh::SearchScope::Displayed)
        scope = m_scopeDisplayed;
    else if (c.scope == rh::SearchScope::Marked)
        scope = m_scopeMarked;
    (scope->isEnabled() ? scope : m_scopeProject)->setChecked(true);
    (c.oder ? m_oder : m_und)->setChecked(true);
    m_umdrehen->setChecked(c.umdrehen);
    // A column the list does not offer (hidden since) leaves the result unsorted.
    m_sortColumn->setCurrentIndex(std::max(0, m_sortColumn->findData(c.sortColumn)));
    m_sortAscending->setChecked(c.sortAscending);
    // setChecked emits toggled only when the state changes, so the button is brought up to date
    // here explicitly.
    updatePrefillButton();
}

void CDlgSearch::updatePrefillButton()
{
    rh::SearchPrefill switches;
    for (const auto& [field, box] : m_prefill)
        switches.*field = box->isChecked();
    // Whether prefilling is possible depends on the row count and the switches, and canPrefill
    // decides it.
    m_vorbelegen->setEnabled(rh::canPrefill(m_context.rowCount, switches));
}

void CDlgSearch::prefill()
{
    // Without a record to take values from, the click changes nothing.
    if (!m_context.prefillRecord)
        return;
    // The whole shown state is read first, so fields that prefillCriteria leaves alone keep what
    // the user entered.
    rh::SearchCriteria c = shownCriteria();
    rh::prefillCriteria(c, *m_context.prefillRecord);
    showCriteria(c);
}

void CDlgSearch::copyInterpret()
{
    rh::SearchCriteria c = shownCriteria();
    rh::copyInterpretToAll(c);
    showCriteria(c);
}

void CDlgSearch::reset()
{
    rh::SearchCriteria c = shownCriteria();
    // resetCriteria is given the file types from the stored settings rather than the ones
    // currently checked.
    rh::resetCriteria(c, rh::readSearchDialogSettings(rh::settings()).fileTypes);
    showCriteria(c);
}

void CDlgSearch::storeSettings() const
{
    // The settings are taken from the widgets as they are, which is why cancel can store them too.
    rh::writeSearchDialogSettings(rh::settings(), rh::searchDialogSettingsOf(shownCriteria()));
}

void CDlgSearch::accept()
{
    const rh::SearchCriteria c = shownCriteria();
    // A failed check names a message and a field. Field JahrVon focuses the "von" edit, and any
    // other field focuses "bis".
    if (const auto error = rh::checkSearchCriteria(c)) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, std::string(rh::loadString(error->messageId)));
        QLineEdit* field = error->field == rh::SearchCriteriaError::Field::JahrVon ? m_jahrVon : m_jahrBis;
        field->setFocus();
        field->selectAll();
        return;
    }
    // The caller's criteria and history change only after the check has passed.
    m_criteria = c;
    m_history.add(c);
    storeSettings();
    CBasisDialog::accept();
}

void CDlgSearch::reject()
{
    // Cancel leaves the caller's criteria alone but still stores the dialog settings.
    storeSettings();
    CBasisDialog::reject();
}
