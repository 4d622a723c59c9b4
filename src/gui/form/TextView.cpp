/*
 * Builds the record form's controls once and files each under its control id in m_controls, with
 * the object name "ctl<id>"; after that the form runs on two paths. showRecord copies a record's
 * values into the controls through fillFields while m_loading is set, so the change signals fired
 * by that filling do not write back. Each user edit goes through the per-control lambda from
 * connectCommits to commit, which turns the control's state into text for rh::storeFormField; only
 * when that returns true is the list date stamped and recordChanged emitted. Tag reading, lyrics
 * and tooltips get the file through resolvedPath, which uses the resolver when one is set.
 */
#include "gui/form/TextView.h"

#include "core/app/FormFields.h"
#include "core/app/UserFieldRows.h"
#include "core/audio/TagQueries.h"
#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/form/FixedCheckBox.h"
#include "gui/form/FrameCountEdit.h"
#include "gui/form/MyBildControl.h"
#include "gui/form/PictureSlots.h"
#include "gui/form/UserFieldRows.h"
#include "gui/tools/LyricsClipboard.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/MyComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace rh::form;

constexpr int kLyricsImage = 247;
// Left edge of every row, the same as the user-field rows keep.
constexpr int kRowIndent = rh::kUserRowsLeft;

// Built from the view's data pointer and size, so the view does not need a terminating zero.
QString qText(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The label text comes from the field's labelId through the string table; an unknown id or a
// labelId of 0 gives an empty string.
QString labelText(int controlId)
{
    const rh::FormField* f = rh::formField(controlId);
    return f && f->labelId ? qText(rh::loadString(f->labelId)) : QString();
}

// Wide enough for `sample` in the widget's font, with room for the frame.
void fitTo(QWidget* w, const QString& sample)
{
    // The 14 px added to the sample's advance leave room for the frame; an empty sample leaves the
    // minimum width unchanged.
    if (!sample.isEmpty())
        w->setMinimumWidth(w->fontMetrics().horizontalAdvance(sample) + 14);
}

} // namespace

// The order matters: every control must exist before connectCommits and setTooltips look it up by
// id, and showRecord(nullptr) at the end puts the form into its empty, read-only state.
CTextView::CTextView(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("CTextView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(buildContent());
    connectCommits();
    setTooltips();
    showRecord(nullptr);
}

void CTextView::setPathResolver(std::function<std::string(const std::string&)> resolve)
{
    m_resolve = std::move(resolve);
    // The same function goes to the picture slots, so they and resolvedPath turn stored paths into
    // native paths the same way.
    m_pictures->setPathResolver(m_resolve);
}

void CTextView::applyUserFieldSettings()
{
    // Rows may change width or vanish, so the content widget is resized before the record is shown
    // again in the new labels and lists.
    m_userRows->applySettings();
    if (QWidget* content = widget())
        content->adjustSize();
    showRecord(m_record);
}

int CTextView::extraSplitterHeight() const
{
    return m_userRows->extraHeight();
}

// Every control passes through here: it gets the object name "ctl<id>" and enters m_controls,
// where control(), connectCommits, fillFields and setTooltips look it up. Adding the same id a
// second time replaces the earlier entry in the hash.
template <class W>
W* CTextView::add(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    m_controls.insert(id, widget);
    return widget;
}

// The text comes from the field table unless `text` is given. The buddy is set only if the control
// with that id is already added, so each call here follows the add for the same id.
QLabel* CTextView::labelFor(int id, const QString& text)
{
    auto* label = new QLabel(text.isEmpty() ? labelText(id) : text);
    label->setObjectName(QStringLiteral("label%1").arg(id));
    if (QWidget* buddy = control(id))
        label->setBuddy(buddy);
    return label;
}

QLineEdit* CTextView::addEdit(int id, bool digitsOnly, const QString& widest)
{
    // A digits-only field gets a CIntEdit in place of a plain QLineEdit; it is still reached
    // through QLineEdit, so fillFields and commit treat both kinds alike.
    QLineEdit* edit = digitsOnly ? new CIntEdit : new QLineEdit;
    add(edit, id);
    fitTo(edit, widest);
    return edit;
}

CMyComboBox* CTextView::addList(int id)
{
    auto* list = add(new CMyComboBox, id);
    // The list's entries come from the field table's choiceSection for this id, so the id must be
    // in the field table.
    list->setSection(std::string(rh::formField(id)->choiceSection));
    list->setMinimumWidth(150);
    return list;
}

// The fields form a stretching column on the left, and the picture slots sit on the right, pinned
// to the top. CUserFieldRows and CPictureSlots create their own widgets; add only registers them
// under the form's ids, so control() finds them like every other control.
QWidget* CTextView::buildContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("FormContent"));

    auto* fields = new QVBoxLayout;
    fields->setSpacing(3);
    fields->addLayout(buildFileRow());
    fields->addLayout(buildTechnicalRow());
    fields->addLayout(buildTagRows());
    m_userRows = new CUserFieldRows(content);
    const int userLists[3] = {kUser1, kUser2, kUser3};
    for (int i = 0; i < 3; ++i) {
        add(m_userRows->label(i), kUserLabels[i]);
        add(m_userRows->list(i), userLists[i]);
    }
    fields->addWidget(m_userRows);
    fields->addStretch(1);

    m_pictures = new CPictureSlots(content);
    for (int i = 0; i < CPictureSlots::kSlots; ++i) {
        add(m_pictures->pictureSlot(i), kPictureSlots[i]);
        add(m_pictures->sizeText(i), kPictureSizeTexts[i]);
    }
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 2, 6, 2);
    layout->setSpacing(12);
    layout->addLayout(fields, 1);
    layout->addWidget(m_pictures, 0, Qt::AlignTop);
    return content;
}

QLayout* CTextView::buildFileRow()
{
    auto* row = new QHBoxLayout;
    // The left margin kRowIndent lines this row up with the user-field rows below.
    row->setContentsMargins(kRowIndent, 0, 0, 0);
    QLineEdit* file = addEdit(kDateiname, false);
    file->setMinimumWidth(300);
    m_lyrics = add(new CBildButton, kLyricsButton);
    m_lyrics->setImages(kLyricsImage, kLyricsImage);
    // The button is fixed at its size hint and never takes focus, so tabbing through the fields
    // skips it.
    m_lyrics->setFixedSize(m_lyrics->sizeHint());
    m_lyrics->setFocusPolicy(Qt::NoFocus);
    // Showing and hiding the button must not move the file name.
    QSizePolicy keep = m_lyrics->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_lyrics->setSizePolicy(keep);
    connect(m_lyrics, &QPushButton::clicked, this, &CTextView::copyLyrics);
    row->addWidget(labelFor(kDateiname));
    row->addWidget(file, 1);
    row->addWidget(m_lyrics);
    return row;
}

QLayout* CTextView::buildTechnicalRow()
{
    // Labels above their fields: eleven values side by side on one row.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(kRowIndent, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    int column = 0;
    // Labels go in row 0 and controls in row 1 of the same column, and the column advances once
    // per control; a null label leaves row 0 empty, as for the check boxes.
    const auto field = [&](QWidget* w, QLabel* label) {
        if (label)
            grid->addWidget(label, 0, column);
        grid->addWidget(w, 1, column++);
    };
    const auto edit = [&](int id, bool digits, const QString& widest) {
        QLineEdit* e = addEdit(id, digits, widest);
        field(e, labelFor(id));
    };
    edit(kDateigroesse, true, QStringLiteral("4.294.967.295"));
    edit(kVersion, false, QStringLiteral("MPEG 2.5"));
    edit(kLayer, false, QStringLiteral("Layer III"));
    edit(kBitRate, true, QStringLiteral("3200"));
    field(add(new QCheckBox(QStringLiteral("VBR")), kVbr), nullptr);
    edit(kSampleRate, true, QStringLiteral("192000"));
    edit(kKanal, false, QStringLiteral("Single Channel"));
    edit(kLaenge, true, QStringLiteral("00:00:00"));
    m_frames = add(new CFrameCountEdit, kFrames);
    fitTo(m_frames, QStringLiteral("9999"));
    field(m_frames, labelFor(kFrames, QStringLiteral("Frames")));
    m_mcdi = add(new CFixedCheckBox(QStringLiteral("MCDI")), kMcdi);
    field(m_mcdi, nullptr);
    m_ufid = add(new CFixedCheckBox(QStringLiteral("UFID")), kUfid);
    field(m_ufid, nullptr);
    // The VBR box only shows the record's value; while it is disabled the user cannot toggle it.
    control(kVbr)->setEnabled(false);
    // After eleven controls `column` is 11, so this empty column takes all the spare width and the
    // fields keep their own widths.
    grid->setColumnStretch(column, 1);
    return grid;
}

QLayout* CTextView::buildTagRows()
{
    // Three groups of label and field: the tag texts, the numbers and lists, the own texts.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(kRowIndent, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Group A uses columns 0 to 2, group B columns 4 and 5, and group C columns 7 and 8. Columns 3
    // and 6 hold nothing and get a minimum width of 6 below, which makes them the gaps between the
    // groups.
    enum { LabelA, FieldA, FieldA2, LabelB = 4, FieldB, LabelC = 7, FieldC };
    // Each row puts the label in labelColumn and the control in fieldColumn, spanning `span`
    // columns; a span of 2 lets Titel, Album and Albumzusatz cover both FieldA and FieldA2.
    const auto row = [&](int r, int labelColumn, int fieldColumn, QWidget* w, int id, int span = 1) {
        grid->addWidget(labelFor(id), r, labelColumn);
        grid->addWidget(w, r, fieldColumn, 1, span);
    };

    row(0, LabelA, FieldA, addEdit(kTitel, false), kTitel, 2);
    row(1, LabelA, FieldA, addEdit(kInterpret, false), kInterpret);
    // Co-Interpret has no label of its own: it fills FieldA2 beside Interpret on row 1.
    grid->addWidget(addEdit(kCoInterpret, false), 1, FieldA2);
    row(2, LabelA, FieldA, addEdit(kAlbum, false), kAlbum, 2);
    row(3, LabelA, FieldA, addEdit(kAlbumzusatz, false), kAlbumzusatz, 2);

    // Track, Jahr and SortNr with its "..." share the first line of the middle group.
    QLineEdit* track = addEdit(kTrack, true, QStringLiteral("0000"));
    QLineEdit* year = addEdit(kJahr, true, QStringLiteral("00000"));
    QLineEdit* sortNr = addEdit(kSortNr, true, QStringLiteral("000000"));
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(6);
    numbers->addWidget(track);
    numbers->addSpacing(6);
    numbers->addWidget(labelFor(kJahr));
    numbers->addWidget(year);
    numbers->addSpacing(6);
    numbers->addWidget(labelFor(kSortNr));
    numbers->addWidget(sortNr);
    m_sortNrButton = add(new QPushButton(QStringLiteral("...")), kSortNrButton);
    m_sortNrButton->setFixedWidth(m_sortNrButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // The button only emits sortNumberRequested; the dialog itself belongs to whoever receives the
    // signal.
    connect(m_sortNrButton, &QPushButton::clicked, this, &CTextView::sortNumberRequested);
    numbers->addWidget(m_sortNrButton);
    // Track's label sits in LabelB, while the whole numbers line, holding Jahr and SortNr with
    // their own labels, fills FieldB.
    grid->addWidget(labelFor(kTrack), 0, LabelB);
    grid->addLayout(numbers, 0, FieldB);
    row(1, LabelB, FieldB, addList(kGenre), kGenre);
    row(2, LabelB, FieldB, addList(kTempo), kTempo);
    row(3, LabelB, FieldB, addList(kBewertung), kBewertung);

    row(0, LabelC, FieldC, addEdit(kSuchbegriff, false), kSuchbegriff);
    row(1, LabelC, FieldC, addEdit(kProjektdatei, false), kProjektdatei);
    row(2, LabelC, FieldC, addEdit(kKommentar, false), kKommentar);

    grid->setColumnMinimumWidth(FieldA, 150);
    grid->setColumnMinimumWidth(FieldA2, 100);
    // LabelB - 1 is column 3 and LabelC - 1 is column 6, the two empty gap columns.
    grid->setColumnMinimumWidth(LabelB - 1, 6);
    grid->setColumnMinimumWidth(LabelC - 1, 6);
    grid->setColumnMinimumWidth(FieldC, 170);
    // Spare width is shared 3:2:2 among the Titel column, the Co-Interpret column and the own-text
    // column.
    grid->setColumnStretch(FieldA, 3);
    grid->setColumnStretch(FieldA2, 2);
    grid->setColumnStretch(FieldC, 2);
    return grid;
}

void CTextView::connectCommits()
{
    // Each field in the table is connected according to its widget type. A control of another
    // type, or an id with no control (control() returns nullptr, and qobject_cast then yields
    // nullptr), gets no connection. Each lambda captures its id, so commit knows which field
    // changed.
    for (const rh::FormField& f : rh::formFields()) {
        const int id = f.controlId;
        QWidget* w = control(id);
        const auto commitThis = [this, id] { commit(id); };
        if (auto* list = qobject_cast<CMyComboBox*>(w)) {
            connect(list, &QComboBox::currentIndexChanged, this, commitThis);
            // After "Einträge verwalten" the record takes the entry chosen there.
            connect(list, &CMyComboBox::listModified, this, commitThis);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            connect(edit, &QLineEdit::textChanged, this, commitThis);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            connect(box, &QCheckBox::toggled, this, commitThis);
        }
    }
}

void CTextView::setTooltips()
{
    // Every registered control whose id has an entry in the string table takes the tooltip part of
    // that entry; the frame count, MCDI and UFID controls then get their tooltips from fixed
    // entries, replacing whatever the loop set.
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it)
        if (rh::hasString(it.key()))
            it.value()->setToolTip(qText(rh::tooltipPart(rh::loadString(it.key()))));
    m_frames->setToolTip(qText(rh::loadString(461)));
    m_mcdi->setToolTip(qText(rh::loadString(462)));
    m_ufid->setToolTip(qText(rh::loadString(463)));
}

// m_loading stays true until just before recordShown, so every signal fired by setText, setChecked
// or the list calls reaches commit and returns there. m_record is set first because resolvedPath
// and showTagFacts read it. Without a record, a CListData built for loading fills the fields with
// its empty values, and all of them are read-only.
void CTextView::showRecord(CListData* record)
{
    m_loading = true;
    m_record = record;
    if (record) {
        fillFields(*record, true);
    } else {
        const CListData empty {CListData::ForLoading {}};
        fillFields(empty, false);
    }
    m_sortNrButton->setEnabled(record != nullptr);
    control(kDateiname)->setToolTip(record ? QString::fromStdString(resolvedPath()) : QString());
    control(kLaenge)->setToolTip(record ? QString::fromStdString(rh::lengthTooltip(*record)) : QString());
    showTagFacts();
    m_pictures->showRecord(record);
    m_loading = false;
    emit recordShown(record);
}

void CTextView::fillFields(const CListData& record, bool editable)
{
    for (const rh::FormField& f : rh::formFields()) {
        QWidget* w = control(f.controlId);
        const std::string text = rh::formFieldText(record, f.controlId);
        // The text for each field comes from rh::formFieldText. A check box is checked only for
        // exactly "1", which matches the "1" or "0" that commit writes back.
        if (auto* list = qobject_cast<CMyComboBox*>(w)) {
            // Values met in records enter the list; without a record the list shows nothing.
            if (editable)
                list->showValue(text);
            else
                list->selectValue(std::string());
            list->setEnabled(editable);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(text == "1");
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(QString::fromStdString(text));
            edit->setCursorPosition(0);
            // An edit is writable only when a record is shown and the field table marks the field
            // editable; the cursor at 0 keeps the start of a long text in view.
            edit->setReadOnly(!(editable && f.editable));
        }
    }
}

void CTextView::showTagFacts()
{
    std::optional<rh::TagSummary> summary;
    // The tag is read only for a current record whose file type is MP3. Otherwise the summary
    // stays empty: the frame text is made from nullopt, MCDI and UFID are unchecked, and the
    // lyrics button is hidden.
    if (m_record && CListData::dateitypOf(m_record->dateiname()) == DATEITYP_MP3)
        summary = rh::readTagSummary(resolvedPath());
    m_frames->setText(QString::fromStdString(rh::frameCountText(summary ? std::optional(summary->frameCount) : std::nullopt)));
    m_frames->update();
    m_mcdi->setChecked(summary && summary->hasMcdi);
    m_ufid->setChecked(summary && summary->hasUfid);
    const bool lyricsShown = rh::settings().get(rh::key::kAllgemeinLiedtextanzeige) != 0;
    // The lyrics button shows only when the tag has lyrics and the lyrics-display setting is
    // non-zero; its space is kept either way, as set in buildFileRow.
    m_lyrics->setVisible(summary && summary->hasLyrics && lyricsShown);
}

void CTextView::commit(int id)
{
    // Nothing is written while showRecord is filling the fields, or while no record is shown.
    if (m_loading || !m_record)
        return;
    QWidget* w = control(id);
    std::string text;
    if (auto* list = qobject_cast<CMyComboBox*>(w)) {
        if (list->currentIndex() < 0)
            return; // no entry selected: nothing to take
        text = list->value();
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        // For example, a checked box gives "1", and a line edit holding "1999" gives "1999"; a
        // widget of none of these three types leaves the text empty.
        text = box->isChecked() ? "1" : "0";
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        text = edit->text().toStdString();
    }
    // When storeFormField returns false, the list date is not stamped and no signal is emitted.
    if (!rh::storeFormField(*m_record, id, text))
        return;
    m_record->touchListDate();
    emit recordChanged(m_record);
}

void CTextView::copyLyrics()
{
    // Nothing happens without a record, or when readLyricsText finds no text, since it then
    // returns an empty optional.
    if (!m_record)
        return;
    if (const auto text = rh::readLyricsText(resolvedPath()))
        rh::copyLyrics(*text);
}

std::string CTextView::resolvedPath() const
{
    if (!m_record)
        return {};
    // The path is empty without a record. Otherwise the resolver turns the stored name into a
    // path; with no resolver set, rh::nativePath only makes the stored name native.
    return m_resolve ? m_resolve(std::string(m_record->dateiname())) : rh::nativePath(m_record->dateiname());
}
