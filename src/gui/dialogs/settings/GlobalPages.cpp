/*
 * Builds the settings pages Allgemein, UserFelder, Spalten, MP3 and Play. Each page reads its
 * values when it is constructed and marks itself modified on every edit. It writes back to the
 * Profile, or for Spalten to the ColumnLayout, when write() is called. Allgemein and UserFelder
 * keep a value object that follows the controls, while MP3 and Play read their controls again in
 * write. UserFelder and MP3 offer check(), which returns an empty string when all is well and
 * otherwise the message, pointing the caller at the field concerned. Controls are named "ctl" plus
 * their numeric id.
 */
#include "gui/dialogs/settings/GlobalPages.h"

#include "core/base/StringTable.h"
#include "core/catalogue/Profile.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/MyStaticTitel.h"
#include "player/PlayerEngine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rh {
namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives every page title the same minimum height of 46 pixels.
CMyStaticTitel* title(const QString& text, QWidget* parent)
{
    auto* t = new CMyStaticTitel(parent);
    t->setText(text);
    t->setMinimumHeight(46);
    return t;
}

template <class W>
W* named(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    return widget;
}

// A range-checked number field: the text as a number, or a value outside every range.
int numberOf(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// --- Allgemein

namespace {
// One check box of the Allgemein page: its control id, its label, and the GeneralPage member it
// reads and writes. The member pointer lets one loop fill, read and store every box.
struct GeneralBox {
    int id;
    const char* text;
    bool GeneralPage::*value;
};
// The first ten are the file types (and the shell switch among them).
constexpr size_t kTypeBoxes = 10;
// The order matters: m_boxes uses the same indices, and the first kTypeBoxes entries go into the
// file-type group.
const GeneralBox kGeneralBoxes[] = {
    {1101, "*.WAV", &GeneralPage::wav},
    {1102, "*.MP3", &GeneralPage::mp3},
    {1153, "MP3-Tags mit Shell auslesen (Umlautkorrektur)", &GeneralPage::shell},
    {1103, "*.MIDI", &GeneralPage::midi},
    {1104, "*.WMA", &GeneralPage::wma},
    {1105, "*.M4A", &GeneralPage::m4a},
    {2101, "*.FLAC", &GeneralPage::flac},
    {2102, "*.OGG", &GeneralPage::ogg},
    {2103, "*.OPUS", &GeneralPage::opus},
    {2104, "*.AIFF", &GeneralPage::aiff},
    {1219, "Bildanzeige im Hauptfenster", &GeneralPage::pictures},
    {1308, "Schnelles Löschen (wird nicht empfohlen)", &GeneralPage::quickDelete},
    {1327, "Speichern von Teilprojekten", &GeneralPage::saveSubProjects},
    {1220, "Liedtextanzeige im Hauptfenster", &GeneralPage::lyrics},
};
} // namespace

CPageParamAllg::CPageParamAllg(Profile& settings, QWidget* parent)
    : ParamPage(parent), m_settings(settings), m_values(GeneralPage::read(settings))
{
    auto* types = new QGroupBox(QStringLiteral("Auswahl der Audiodateien"), this);
    auto* typeLayout = new QVBoxLayout(types);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(types);
    for (size_t i = 0; i < std::size(kGeneralBoxes); ++i) {
        const GeneralBox& b = kGeneralBoxes[i];
        auto* box = named(new QCheckBox(QString::fromUtf8(b.text)), b.id);
        box->setChecked(m_values.*b.value);
        if (i < kTypeBoxes) {
            typeLayout->addWidget(box);
            // The shell switch is indented by 20 pixels so it sits under its MP3 box.
            if (b.id == 1153)
                box->setContentsMargins(20, 0, 0, 0);
        } else {
            layout->addWidget(box);
        }
        m_boxes[i] = box;
        // Every click takes all the boxes, so the shell switch is enabled or disabled as soon as
        // the MP3 box changes.
        connect(box, &QCheckBox::clicked, this, [this] {
            take();
            markModified();
        });
    }
    layout->addStretch(1);
    // Sets the shell switch's starting state from the stored values; later, take() updates it.
    box(1153)->setEnabled(m_values.shellEnabled());
}

// Linear lookup of a box by control id; an id not in the table gives null.
QCheckBox* CPageParamAllg::box(int id) const
{
    for (size_t i = 0; i < std::size(kGeneralBoxes); ++i)
        if (kGeneralBoxes[i].id == id)
            return m_boxes[i];
    return nullptr;
}

void CPageParamAllg::take()
{
    for (size_t i = 0; i < std::size(kGeneralBoxes); ++i)
        m_values.*kGeneralBoxes[i].value = m_boxes[i]->isChecked();
    // Without MP3 files the shell switch means nothing, but it keeps its value.
    box(1153)->setEnabled(m_values.shellEnabled());
}

void CPageParamAllg::write()
{
    // Reads the boxes once more before writing, so the stored values match the screen.
    take();
    m_values.write(m_settings);
}

// --- UserFelder

CPageParamUser::CPageParamUser(Profile& settings, QWidget* parent)
    : ParamPage(parent), m_settings(settings), m_values(UserFieldsPage::read(settings))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title(QStringLiteral("Hier können eigene Felder definiert werden.\n"
                                           "Änderungen gelten sofort in Liste und Formular."), this));
    // Entry i of each array holds the control ids of field i + 1.
    const int useIds[3] = {1351, 1353, 1355}, textIds[3] = {1349, 1350, 1352}, widthIds[3] = {1357, 1359, 1360};
    for (size_t i = 0; i < 3; ++i) {
        auto* group = new QGroupBox(QStringLiteral("Feld %1").arg(i + 1), this);
        auto* grid = new QGridLayout(group);
        m_use[i] = named(new QCheckBox(QStringLiteral("Verwenden"), group), useIds[i]);
        m_text[i] = named(new QLineEdit(QString::fromStdString(m_values.text[i]), group), textIds[i]);
        m_width[i] = named(new CIntEdit(group), widthIds[i]);
        m_use[i]->setChecked(m_values.use[i]);
        m_width[i]->setText(QString::number(m_values.width[i]));
        m_width[i]->setMaximumWidth(60);
        grid->addWidget(m_use[i], 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Text"), group), 0, 1);
        grid->addWidget(m_text[i], 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("Breite der ComboBox"), group), 0, 3);
        grid->addWidget(m_width[i], 0, 4);
        grid->setColumnStretch(2, 1);
        layout->addWidget(group);
        connect(m_use[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_values.use[i] = on;
            markModified();
        });
        connect(m_text[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            m_values.text[i] = text.toStdString();
            markModified();
        });
        connect(m_width[i], &QLineEdit::textEdited, this, [this, i] {
            // A width that is not a number becomes -1 and is kept, leaving it to check to judge.
            m_values.width[i] = numberOf(m_width[i]);
            markModified();
        });
    }
    layout->addStretch(1);
}

QString CPageParamUser::check(QWidget** field)
{
    // An error's field index selects which width edit the caller should focus.
    const auto error = m_values.check();
    if (!error)
        return {};
    if (field)
        *field = m_width[static_cast<size_t>(error->field)];
    return QString::fromStdString(error->message);
}

void CPageParamUser::write()
{
    m_values.write(m_settings);
}

// --- Spalten

CPageParamCol::CPageParamCol(ColumnLayout& layout, Profile& settings, std::function<std::array<bool, 3>()> users,
                             QWidget* parent)
    : ParamPage(parent), m_layout(layout), m_settings(settings), m_users(std::move(users)),
      m_list(named(new QListWidget(this), 1185))
{
    // The ticks start from the layout's visibility and are kept apart from it until write.
    for (int c = 0; c < ColumnLayout::kColumns; ++c)
        m_ticks[static_cast<size_t>(c)] = m_layout[c].bVisible != 0;
    auto* box = new QVBoxLayout(this);
    box->addWidget(title(QStringLiteral("Hier können die anzuzeigenden Spalten ausgewählt werden.\n"
                                        "Änderungen gelten sofort in der Liste."), this));
    box->addWidget(m_list, 1);
    // A tick (by mouse or space bar) is a change, not only a new selection.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // activated raises itemChanged and currentRowChanged while it rebuilds the list, so these
        // signals are ignored while it runs.
        if (m_filling)
            return;
        // The column index is read from the item's data, not from its row, because the rows follow
        // columnEntries' order.
        m_ticks[static_cast<size_t>(item->data(Qt::UserRole).toInt())] = item->checkState() == Qt::Checked;
        markModified();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            markModified();
    });
}

// Rebuilds the list from a copy of the layout carrying the current ticks and the user fields that
// m_users() reports now. Ticks made earlier therefore survive leaving and re-entering the page,
// while the layout itself stays unchanged until write.
void CPageParamCol::activated()
{
    m_filling = true;
    m_list->clear();
    ColumnLayout ticked = m_layout;
    for (int c = 0; c < ColumnLayout::kColumns; ++c)
        ticked[c].bVisible = m_ticks[static_cast<size_t>(c)] ? 1 : 0;
    for (const ColumnEntry& e : columnEntries(ticked, m_settings, m_users())) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(e.shown ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, e.column);
    }
    m_list->setCurrentRow(0);
    m_filling = false;
}

// Passes the columns in their current row order with the remembered ticks; the text stays empty.
void CPageParamCol::write()
{
    std::vector<ColumnEntry> entries;
    for (int row = 0; row < m_list->count(); ++row) {
        const int column = m_list->item(row)->data(Qt::UserRole).toInt();
        entries.push_back({column, {}, m_ticks[static_cast<size_t>(column)]});
    }
    applyColumnEntries(m_layout, entries);
}

// --- MP3

CPageParamMP3::CPageParamMP3(Profile& settings, QWidget* parent)
    : ParamPage(parent), m_settings(settings), m_frames(named(new CIntEdit(this), 1411))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title(QStringLiteral("Parameter für MP3 Audios"), this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Warnung bei gleich oder mehr als"), this));
    m_frames->setText(QString::number(Mp3Page::read(settings).warnFrameCount));
    m_frames->setMaximumWidth(50);
    row->addWidget(m_frames);
    row->addWidget(new QLabel(QStringLiteral("MP3-Frames"), this));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_frames, &QLineEdit::textEdited, this, &ParamPage::markModified);
}

QString CPageParamMP3::check(QWidget** field)
{
    // A field that is not a number is checked as -1.
    const auto error = Mp3Page {numberOf(m_frames)}.check();
    if (!error)
        return {};
    if (field)
        *field = m_frames;
    return QString::fromStdString(error->message);
}

void CPageParamMP3::write()
{
    // Writes the field's number again as numberOf reads it.
    Mp3Page {numberOf(m_frames)}.write(m_settings);
}

// --- Play

CPageParamPlay::CPageParamPlay(Profile& settings, const VlcFacts& vlc, std::function<void(int)> chosen, QWidget* parent)
    : ParamPage(parent), m_settings(settings), m_chosen(std::move(chosen)),
      m_system(named(new QRadioButton(qs(engineDisplayName(EngineKind::System))), 1504)),
      m_vlc(named(new QRadioButton(QStringLiteral("VLC-Player")), 1505))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title(QStringLiteral("Abspielprogramme:\nDie Wiedergabe des Systems oder ein installierter VLC-Player "
                                           "(empfohlen)\nACHTUNG: Vor dem Ändern der Abspielprogramme eine eventuelle "
                                           "Wiedergabe beenden !!"),
                            this));
    auto* engines = new QGroupBox(QStringLiteral("Abspielprogramme"), this);
    auto* engineLayout = new QVBoxLayout(engines);
    engineLayout->addWidget(m_system);
    engineLayout->addWidget(m_vlc);
    engineLayout->addWidget(new QLabel(QStringLiteral("Wenn der VLC-Player nicht installiert ist,\nso wird automatisch "
                                                      "die Wiedergabe des Systems verwendet."),
                                       engines));
    layout->addWidget(engines);

    auto* info = new QGroupBox(QStringLiteral("VLCPlayer - Info"), this);
    auto* grid = new QGridLayout(info);
    // If the VLC player is not bound, all three info fields stay empty.
    const std::pair<int, std::pair<const char*, QString>> facts[] = {
        {1411, {"Verzeichnis", vlc.bound ? vlc.folder : QString()}},
        {1002, {"Version", vlc.bound ? vlc.version : QString()}},
        {1413, {"Compiler", vlc.bound ? vlc.compiler : QString()}},
    };
    int row = 0;
    for (const auto& [id, fact] : facts) {
        auto* edit = named(new QLineEdit(fact.second, info), id);
        edit->setReadOnly(true);
        // Puts the cursor at the start, so a long folder path shows its beginning.
        edit->setCursorPosition(0);
        grid->addWidget(new QLabel(QString::fromUtf8(fact.first), info), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    layout->addWidget(info);
    layout->addStretch(1);

    (PlayPage::read(settings).engine == 0 ? m_system : m_vlc)->setChecked(true);
    connect(m_system, &QRadioButton::clicked, this, &ParamPage::markModified);
    connect(m_vlc, &QRadioButton::clicked, this, &ParamPage::markModified);
}

void CPageParamPlay::write()
{
    // 1 stands for the VLC player and 0 for the system playback, as in the constructor's reading.
    const PlayPage page {m_vlc->isChecked() ? 1 : 0};
    page.write(m_settings);
    // The callback, if any, learns the chosen engine only after it has been written.
    if (m_chosen)
        m_chosen(page.engine);
}

} // namespace rh
