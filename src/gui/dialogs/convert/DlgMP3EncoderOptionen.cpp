/*
 * Lets the user choose, for each tag field in kRows order, where its value comes from, using one
 * editable combo box per field filled from the stored sources. Each combo box always holds the two
 * fixed choices at items 0 and 1, plus at most one typed text at item 2. An event filter takes
 * typed text into that item when the edit field loses focus. sources() parses the shown texts
 * again, and accept stores them in the settings. The reset button refills every combo box with the
 * kind chosen by its radio buttons.
 */
#include "gui/dialogs/convert/DlgMP3EncoderOptionen.h"

#include "core/app/UserFieldRows.h"
#include "core/catalogue/SettingsFile.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using rh::TagField;

// One row of the table; the label also serves as the combo box's object name.
struct FieldRow {
    TagField field;
    const char* label;
};

// In the dialog's order.
constexpr FieldRow kRows[] = {
    {TagField::Titel, "Titel"}, {TagField::Interpret, "Interpret"}, {TagField::Album, "Album"},
    {TagField::Jahr, "Jahr"}, {TagField::Kommentar, "Kommentar"}, {TagField::Track, "Track"},
    {TagField::Genre, "Genre"}, {TagField::InterpretZusatz, "CO - Interpret"}, {TagField::AlbumZusatz, "Albumzusatz"},
    {TagField::Tempo, "Tempo"}, {TagField::Suchbegriff, "Suchbegriff"}, {TagField::Bewertung, "Bewertung"},
    {TagField::User1, "User 1"}, {TagField::User2, "User 2"}, {TagField::User3, "User 3"},
};

// Short helper for turning std::string into QString.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CDlgMP3EncoderOptionen::CDlgMP3EncoderOptionen(QWidget* parent) : CBasisDialog(parent)
{
    setObjectName(QStringLiteral("CDlgMP3EncoderOptionen"));
    setWindowTitle(QStringLiteral("MP3 Tag Optionen"));
    // The stored sources and the user field settings are read once, when the dialog is built.
    const rh::TagSources stored = rh::loadTagSources(rh::settings());
    const auto users = rh::userFieldSettings(rh::settings());

    auto* grid = new QGridLayout;
    int row = 0;
    for (const FieldRow& r : kRows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), this);
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        // With NoInsert, pressing Enter does not add typed text as a new item; takeTypedText alone
        // manages item 2.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setObjectName(QString::fromUtf8(r.label));
        combo->setMinimumWidth(320);
        // The filter sits on the line edit because its focus-out is the moment when typed text is
        // taken.
        combo->lineEdit()->installEventFilter(this);
        // Combo boxes are stored at the field's integer value, not at their row in the grid.
        m_combos[static_cast<size_t>(r.field)] = combo;
        fill(combo, stored[static_cast<size_t>(r.field)]);
        // Maps User1, User2 and User3 to the indexes 0 to 2 of the user field settings; every
        // other field gets -1.
        const int user = r.field == TagField::User1 ? 0 : r.field == TagField::User2 ? 1 : r.field == TagField::User3 ? 2 : -1;
        if (user >= 0) {
            const auto& u = users[static_cast<size_t>(user)];
            // An empty configured label keeps the default text from kRows.
            if (!u.label.empty())
                label->setText(qs(u.label));
            // A switched-off user field is hidden but stays in m_combos, so its source is still
            // read and stored.
            label->setVisible(u.on);
            combo->setVisible(u.on);
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
    }

    auto* reset = new QGroupBox(this);
    // The default-constructed source's label is the preselected reset choice.
    m_resetEmpty = new QRadioButton(qs(rh::tagSourceLabel({})), reset);
    m_resetRecord = new QRadioButton(qs(rh::tagSourceLabel({rh::TagSourceKind::Record, {}})), reset);
    m_resetEmpty->setChecked(true);
    auto* resetButton = new QPushButton(QStringLiteral("Zurücksetzen"), reset);
    // Without auto-default, this button does not take over Enter when it has the focus.
    resetButton->setAutoDefault(false);
    connect(resetButton, &QPushButton::clicked, this, &CDlgMP3EncoderOptionen::resetAll);
    auto* resetLayout = new QHBoxLayout(reset);
    resetLayout->addWidget(m_resetEmpty);
    resetLayout->addWidget(m_resetRecord);
    resetLayout->addStretch(1);
    resetLayout->addWidget(resetButton);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CDlgMP3EncoderOptionen::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgMP3EncoderOptionen::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(reset);
    layout->addLayout(buttons);
}

void CDlgMP3EncoderOptionen::fill(QComboBox* combo, const rh::TagSource& source)
{
    // Clearing also drops any earlier typed text.
    combo->clear();
    combo->addItem(qs(rh::tagSourceLabel({rh::TagSourceKind::Empty, {}})));
    combo->addItem(qs(rh::tagSourceLabel({rh::TagSourceKind::Record, {}})));
    if (source.kind == rh::TagSourceKind::Text)
        combo->addItem(qs(source.text));
    // Relies on each kind's value being one above its item index: Empty at 0, Record at 1 and Text
    // at 2.
    combo->setCurrentIndex(static_cast<int>(source.kind) - 1);
}

void CDlgMP3EncoderOptionen::takeTypedText(QComboBox* combo)
{
    const rh::TagSource typed = rh::typedTagSource(combo->currentText().toStdString());
    // When the typed text parses to a non-text kind, the matching fixed item is selected instead
    // of storing the text.
    if (typed.kind != rh::TagSourceKind::Text) {
        combo->setCurrentIndex(static_cast<int>(typed.kind) - 1);
        return;
    }
    // Each combo box keeps only one typed text, so an existing item 2 is overwritten.
    if (combo->count() > 2)
        combo->setItemText(2, qs(typed.text)); // the one fixed text is replaced
    else
        combo->addItem(qs(typed.text));
    combo->setCurrentIndex(2);
}

bool CDlgMP3EncoderOptionen::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on focus-out only and never consumes the event.
    if (event->type() == QEvent::FocusOut)
        for (QComboBox* combo : m_combos)
            if (combo && combo->lineEdit() == watched)
                takeTypedText(combo);
    return CBasisDialog::eventFilter(watched, event);
}

rh::TagSources CDlgMP3EncoderOptionen::sources() const
{
    rh::TagSources s;
    // Parses each combo box's shown text directly, so text that has been typed but not yet taken
    // on focus-out still counts.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = rh::typedTagSource(m_combos[i]->currentText().toStdString());
    return s;
}

void CDlgMP3EncoderOptionen::resetAll()
{
    // Every field gets the chosen kind with an empty text.
    const rh::TagSource source {m_resetRecord->isChecked() ? rh::TagSourceKind::Record : rh::TagSourceKind::Empty, {}};
    for (QComboBox* combo : m_combos)
        fill(combo, source);
}

void CDlgMP3EncoderOptionen::accept()
{
    // Stores before closing; reject is inherited and stores nothing.
    rh::storeTagSources(rh::settings(), sources());
    CBasisDialog::accept();
}
