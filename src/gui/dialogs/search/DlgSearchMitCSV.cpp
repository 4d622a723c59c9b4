/*
 * Builds and runs the "Suchen mit CSV-Datei" tool window. readFile loads the want list into
 * m_entries and the list control. entrySelected copies the chosen line's full artist and title
 * into m_fullArtist and m_fullTitle and shows only their first characters. search hands the two
 * edit texts to the document and then reports the change through the editing context. The two
 * CRegler objects set how many characters are cut, and moving either one cuts its text again from
 * the remembered full value. The file path, both character counts and the auto-search switch are
 * read from the settings in the constructor and written back by every search.
 */
#include "gui/dialogs/search/DlgSearchMitCSV.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/document/RillenhofDoc.h"
#include "gui/dialogs/exporting/SaveFileChooser.h"
#include "gui/frame/MessageBoxes.h"
#include "gui/frame/WaitCursor.h"
#include "gui/widgets/MyStaticTitel.h"
#include "gui/widgets/NeuListCtrl.h"
#include "gui/widgets/Regler.h"
#include "gui/widgets/Skala.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The range of character counts offered by both sliders and their scale, 3 to 10 inclusive;
// buildControls makes the eight scale labels "3" to "10" from it.
constexpr int kFewestCharacters = 3;
constexpr int kMostCharacters = 10;

// Uses the view's explicit size, so the text need not be null-terminated.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CDlgSearchMitCSV::CDlgSearchMitCSV(rh::EditingContext context, QWidget* parent)
    : CModelessMain(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("CDlgSearchMitCSV"));
    setWindowTitle(QStringLiteral("Suchen mit CSV-Datei"));
    // Must run before the settings are applied, because it creates m_file, both CRegler objects
    // and m_autoSearch.
    buildControls();
    const rh::Profile& s = rh::settings();
    m_file->setText(qs(s.get(rh::key::kSearchCsvDatei)));
    // The stored count is handed to setRange together with the 3..10 bounds.
    m_artistChars->setRange(kFewestCharacters, kMostCharacters, s.get(rh::key::kSearchCsvLenInterpret), 1, 1);
    m_titleChars->setRange(kFewestCharacters, kMostCharacters, s.get(rh::key::kSearchCsvLenTitel), 1, 1);
    m_autoSearch->setChecked(s.get(rh::key::kSearchCsvAutoSearch) != 0);
}

CDlgSearchMitCSV::~CDlgSearchMitCSV() = default;

void CDlgSearchMitCSV::buildControls()
{
    auto* title = new CMyStaticTitel(this);
    // The title is four consecutive string-table entries joined without separators.
    title->setText(qs(rh::loadString(1500)) + qs(rh::loadString(1501)) + qs(rh::loadString(1502)) + qs(rh::loadString(1503)));

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("CSV-Datei"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    // Leaves 24 pixels of padding around the "..." text so the button stays narrow.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(browse, &QPushButton::clicked, this, &CDlgSearchMitCSV::chooseFile);
    auto* read = new QPushButton(QStringLiteral("CSV-Datei einlesen"), this);
    read->setAutoDefault(false);
    connect(read, &QPushButton::clicked, this, &CDlgSearchMitCSV::readFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("CSV-Datei"), this));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(read);

    m_list = new CNeuListCtrl(this);
    // With single selection, entrySelected only ever has one row to read.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumns({QStringLiteral("Lfn. Nr."), QStringLiteral("Interpret"), QStringLiteral("Titel")});
    m_list->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 100);
    m_list->setColumnWidth(2, 100);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDlgSearchMitCSV::entrySelected);

    QStringList numbers;
    for (int n = kFewestCharacters; n <= kMostCharacters; ++n)
        numbers << QString::number(n);
    auto* fields = new QGridLayout;
    // Builds one search field across two grid rows: the edit, its slider with a count box bound to
    // it by a CRegler, and a scale under the slider in the next row. This is why the fields start
    // at rows 0 and 2. The members are passed by reference, so the lambda fills m_artist,
    // m_artistSlider and m_artistChars directly.
    const auto addField = [&](int row, const QString& label, QLineEdit*& edit, QSlider*& slider, CRegler*& regler) {
        edit = new QLineEdit(this);
        edit->setObjectName(label);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(label + QStringLiteral(" Zeichenanzahl"));
        auto* count = new QLineEdit(this);
        count->setFixedWidth(40);
        count->setAlignment(Qt::AlignRight);
        regler = new CRegler(slider, count, this);
        // cutSearchTexts tells the two reglers apart by sender(), so both can share this slot.
        connect(regler, &CRegler::changed, this, &CDlgSearchMitCSV::cutSearchTexts);
        auto* scale = new CSkala(this);
        scale->setLabels(numbers);
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(edit, row, 1);
        fields->addWidget(new QLabel(QStringLiteral("Zeichenanzahl"), this), row, 2);
        fields->addWidget(slider, row, 3);
        fields->addWidget(count, row, 4);
        fields->addWidget(scale, row + 1, 3);
    };
    addField(0, QStringLiteral("Interpret"), m_artist, m_artistSlider, m_artistChars);
    addField(2, QStringLiteral("Titel"), m_title, m_titleSlider, m_titleChars);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);

    m_autoSearch = new QCheckBox(QStringLiteral("Automatisches Suchen bei Zeilenwechsel"), this);
    auto* find = new QPushButton(QStringLiteral("Suchen"), this);
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &CDlgSearchMitCSV::search);
    auto* close = new QPushButton(QStringLiteral("Abbrechen"), this);
    close->setAutoDefault(false);
    // Closing does not call storeSettings; changed settings are written by search.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_autoSearch);
    buttons->addStretch(1);
    buttons->addWidget(find);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(content());
    layout->addWidget(title);
    layout->addLayout(fileRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumSize(600, 520);
    // Reserves the title's wrapped height at 580 pixels wide, so the four joined texts are not
    // clipped at the 600-pixel minimum window width.
    title->setMinimumHeight(title->heightForWidth(580));
}

void CDlgSearchMitCSV::chooseFile()
{
    const QString chosen = rh::chooseOpenFile(this, m_file->text(), QStringLiteral("CSV Dateien (*.csv);;AlleDateien (*)"),
                                              QStringLiteral("csv"));
    // An empty result means the chooser was cancelled, and the field keeps its old path.
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

// Reads the file named in the field and replaces the list with its entries. If the file is
// missing, only error 1372 is shown and nothing changes. Otherwise the rows are rebuilt even when
// the read reports an error, and that error is shown after the rows.
void CDlgSearchMitCSV::readFile()
{
    const std::string path = m_file->text().toStdString();
    const rh::WantListRead read = rh::readWantList(path);
    if (read.missing) {
        rh::MessageBoxes::show(this, rh::MessageKind::Error, rh::tr(1372, path));
        return; // the list keeps its lines
    }
    // The blocker lasts to the end of the method, so clearing, adding rows and setting the current
    // item raise no itemSelectionChanged. entrySelected is therefore called directly for the first
    // row, and with auto-search on, this already searches for it.
    const QSignalBlocker block(m_list);
    m_list->clear();
    // m_entries and the list rows must stay index for index in step, because entrySelected maps a
    // row straight to an entry.
    m_entries = read.entries;
    for (const rh::WantEntry& e : m_entries) {
        m_list->addRow({qs(e.number), qs(e.artist), qs(e.title)});
        m_list->topLevelItem(m_list->topLevelItemCount() - 1)->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!read.ok)
        rh::MessageBoxes::show(this, rh::MessageKind::Error, rh::format("%s:\n%s", path, read.error));
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        entrySelected();
    }
}

// Loads the selected line into the search fields. The row is checked against m_entries before
// indexing, so an empty selection or a row without an entry leaves the fields as they are. The
// edits get the first characters at each slider's position: with the artist slider at 4, only four
// characters of the full artist are shown.
void CDlgSearchMitCSV::entrySelected()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.constFirst());
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    m_fullArtist = m_entries[static_cast<size_t>(row)].artist;
    m_fullTitle = m_entries[static_cast<size_t>(row)].title;
    m_artist->setText(qs(rh::firstCharacters(m_fullArtist, m_artistChars->position())));
    m_title->setText(qs(rh::firstCharacters(m_fullTitle, m_titleChars->position())));
    if (m_autoSearch->isChecked())
        search();
}

// Replaces the edit's content, including anything typed by hand, with the remembered full text cut
// to the new count. Any sender other than m_artistChars is treated as the title regler.
void CDlgSearchMitCSV::cutSearchTexts()
{
    // Either slider cuts its remembered text anew.
    if (sender() == m_artistChars)
        m_artist->setText(qs(rh::firstCharacters(m_fullArtist, m_artistChars->position())));
    else
        m_title->setText(qs(rh::firstCharacters(m_fullTitle, m_titleChars->position())));
}

void CDlgSearchMitCSV::storeSettings()
{
    rh::Profile& s = rh::settings();
    s.set(rh::key::kSearchCsvDatei, m_file->text().toStdString());
    s.set(rh::key::kSearchCsvLenInterpret, m_artistChars->position());
    s.set(rh::key::kSearchCsvLenTitel, m_titleChars->position());
    s.set(rh::key::kSearchCsvAutoSearch, m_autoSearch->isChecked() ? 1 : 0);
}

// Stores the settings first, then lets the document show the matches for the current edit texts,
// which may have been typed by hand. The wait cursor lives in its own block, so it is gone before
// m_context.changed() runs.
void CDlgSearchMitCSV::search()
{
    storeSettings();
    {
        CMyWaitCursor wait;
        m_context.doc.showWantListMatches(m_artist->text().toStdString(), m_title->text().toStdString());
    }
    m_context.changed();
}
