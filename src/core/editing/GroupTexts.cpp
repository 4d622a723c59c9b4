/*
 * Holds the field table for the group text dialog and runs its two passes. collect walks the
 * marked rows once, feeds each field's value into that field's GroupTextBox, and then finishes
 * every box. applyGroupEdit writes an edited set of box texts back into the records. kFields is
 * indexed by the GroupField value, and textOf and numberOf map a field to the record's text slot
 * or number member. checkGroupEdit is meant to run before applyGroupEdit, because applyNumber
 * expects number boxes that were already checked.
 */
#include "core/editing/GroupTexts.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"

namespace rh {
namespace {

// Rows must stay in GroupField order, because groupFieldInfo and the box array index this table by
// the enum value. The two flags are number (Jahr and Track) and appends.
constexpr GroupFieldInfo kFields[] = {
    {GroupField::Titel, "Titel", "--titel", false, true},
    {GroupField::Interpret, "Interpret", "--interpret", false, true},
    {GroupField::CoInterpret, "Interpretzusatz", "--cointerpret", false, true},
    {GroupField::Album, "Album", "--album", false, true},
    {GroupField::Albumzusatz, "Albumzusatz", "--albumzusatz", false, true},
    {GroupField::Kommentar, "Kommentar", "--kommentar", false, true},
    {GroupField::Suchbegriff, "Suchbegriff", "--suchbegriff", false, true},
    {GroupField::Jahr, "Jahr (JJJJ)", "--jahr", true, false},
    {GroupField::Track, "Track", "--track", true, false},
    {GroupField::Genre, "Genre", "--genre", false, false},
    {GroupField::Tempo, "Tempo", "--tempo", false, false},
    {GroupField::Bewertung, "Bewertung", "--bewertung", false, false},
    {GroupField::Projektdatei, "Projektdatei", "--projektdatei", false, true},
    {GroupField::User1, "User1", "--user1", false, true},
    {GroupField::User2, "User2", "--user2", false, true},
    {GroupField::User3, "User3", "--user3", false, true},
};
// Catches a field added to the enum without a table row; the order of the rows is not checked.
static_assert(std::size(kFields) == kGroupFieldCount);

ListText textOf(GroupField f)
{
    switch (f) {
    case GroupField::Titel: return ListText::Titel;
    case GroupField::Interpret: return ListText::Interpret;
    case GroupField::CoInterpret: return ListText::CoInterpret;
    case GroupField::Album: return ListText::Album;
    case GroupField::Albumzusatz: return ListText::Albumzusatz;
    case GroupField::Kommentar: return ListText::Kommentar;
    case GroupField::Suchbegriff: return ListText::Suchbegriff;
    case GroupField::Genre: return ListText::Genre;
    case GroupField::Tempo: return ListText::Tempo;
    case GroupField::Bewertung: return ListText::Bewertung;
    case GroupField::Projektdatei: return ListText::Projektdatei;
    case GroupField::User1: return ListText::User1;
    case GroupField::User2: return ListText::User2;
    case GroupField::User3: return ListText::User3;
    case GroupField::Jahr:
    case GroupField::Track: break;
    }
    return ListText::Titel; // number fields never ask
}

// Any field other than Jahr yields the track number, so only the two number fields may be passed.
int32_t& numberOf(CListData& record, GroupField f) { return f == GroupField::Jahr ? record.m_nJahr : record.m_nTrack; }

} // namespace

std::span<const GroupFieldInfo> groupFields() { return kFields; }

// There is no bounds check: the enum value is the index, which stays valid while the table matches
// the enum.
const GroupFieldInfo& groupFieldInfo(GroupField field) { return kFields[static_cast<size_t>(field)]; }

GroupEdit GroupEdit::keepingAll()
{
    GroupEdit edit;
    // Every field is set to the keep text, so applyGroupEdit would skip all of them.
    edit.texts.fill(std::string(groupKeepText()));
    return edit;
}

std::optional<GroupEditError> checkGroupEdit(const GroupEdit& edit)
{
    // Only number fields are checked, and the first bad one in table order is reported. With both
    // Jahr and Track wrong, the error names Jahr.
    for (const GroupFieldInfo& info : kFields)
        if (info.number && !GroupTextBox::isNumberText(edit.text(info.field)))
            return GroupEditError {info.field, edit.text(info.field)};
    return std::nullopt;
}

std::string groupEditErrorText(const GroupEditError& error)
{
    return format("Im Feld „%s“ ist „%s“ keine Zahl. Es wurde nichts geändert.", groupFieldInfo(error.field).label, error.text);
}

void GroupTexts::collect(std::span<CListData* const> rows, ProgressPort& progress, std::chrono::milliseconds interval)
{
    // Clears everything from an earlier collection so that no box keeps values of other rows.
    m_boxes = {};
    m_cancelled = false;
    m_rowCount = static_cast<int>(rows.size());
    progress.clearCancel();
    progress.start(m_rowCount, 410);
    Ticker ticker(interval);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The progress position and the cancel test run only when the ticker reports a due tick,
        // so a cancel is seen only at those moments.
        if (ticker.due()) {
            progress.position(static_cast<int>(i));
            if (progress.cancelRequested()) {
                // Rows from i on are never collected; finish(false) below then sets every box to
                // keep, so those rows stay as they are.
                m_cancelled = true;
                break;
            }
        }
        CListData& record = *rows[i];
        for (const GroupFieldInfo& info : kFields) {
            GroupTextBox& box = m_boxes[static_cast<size_t>(info.field)];
            if (info.number)
                box.collectNumber(numberOf(record, info.field));
            else
                box.collect(record.text(textOf(info.field)));
        }
    }
    progress.end();
    // finish must follow the walk, because each starting text depends on all values seen and on
    // whether the walk was cut short.
    for (GroupTextBox& box : m_boxes)
        box.finish(!m_cancelled);
}

std::string GroupTexts::caption() const
{
    // m_rowCount is the number of marked rows, even when a cancel stopped the walk earlier.
    std::string text = format(loadString(311), m_rowCount);
    if (m_cancelled)
        text += loadString(411);
    return text;
}

GroupEdit GroupTexts::startingEdit() const
{
    GroupEdit edit;
    for (size_t i = 0; i < kGroupFieldCount; ++i)
        edit.texts[i] = m_boxes[i].startText();
    return edit;
}

int applyGroupEdit(std::span<CListData* const> rows, const GroupEdit& edit)
{
    // A field whose text equals the keep text exactly is skipped for every row. Any other text,
    // the empty text included, goes through textResult or applyNumber.
    const std::string_view keep = groupKeepText();
    int changedRows = 0;
    for (CListData* record : rows) {
        bool changed = false;
        for (const GroupFieldInfo& info : kFields) {
            const std::string& text = edit.text(info.field);
            if (text == keep)
                continue;
            if (info.number) {
                // applyNumber reports whether the number changed. An empty text keeps the number.
                changed |= GroupTextBox::applyNumber(numberOf(*record, info.field), text);
                continue;
            }
            const ListText field = textOf(info.field);
            // Append applies only to fields that allow it, so Genre, Tempo and Bewertung always
            // replace. textResult returns nothing when the field would stay as it is, so such a
            // field is not written.
            if (auto value = GroupTextBox::textResult(record->text(field), text, edit.append && info.appends)) {
                record->setText(field, *value);
                changed = true;
            }
        }
        // The list date moves once for each record that changed at least one field, and only those
        // records are counted.
        if (changed) {
            record->touchListDate();
            ++changedRows;
        }
    }
    return changedRows;
}

} // namespace rh
