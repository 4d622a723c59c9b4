/*
 * Describes every field of the record form in one static table and maps control ids to record
 * fields through it. Reading and storing both look the control up there. A text field goes through
 * the record's text accessors, and every other field goes through a pointer to its int32 member,
 * formatted by kind.
 */
#include "core/app/FormFields.h"

#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"
#include "core/catalogue/SettingsKeys.h"

#include <array>

namespace rh {
namespace {

using K = FormFieldKind;
using L = CListData;

// Text fields have no choice section and no number member, so readers go through the record's text
// accessor.
FormField textField(int id, int label, bool editable, ListText member)
{
    return {id, label, K::Text, editable, {}, member, nullptr};
}

// The empty `text` is what makes formFieldText and storeFormField use `member` instead.
FormField numberField(int id, int label, K kind, bool editable, int32_t L::*member)
{
    return {id, label, kind, editable, {}, std::nullopt, member};
}

// Drop-down fields always take edits and store their text in the record's text field.
FormField choiceField(int id, int label, std::string_view section, ListText member)
{
    return {id, label, K::Choice, true, section, member, nullptr};
}

// Built once, in the form's order. The array size must equal the number of entries.
const std::array<FormField, 26> kFields = [] {
    using namespace form;
    return std::array<FormField, 26> {
        textField(kDateiname, 208, false, ListText::Dateiname),
        numberField(kDateigroesse, 209, K::FileSize, false, &L::m_nDateigroesse),
        textField(kVersion, 210, false, ListText::Version),
        textField(kLayer, 211, false, ListText::Layer),
        numberField(kBitRate, 212, K::Number, false, &L::m_nBitRate),
        numberField(kVbr, 0, K::Flag, false, &L::m_bVBR),
        numberField(kSampleRate, 213, K::Number, false, &L::m_nSampleRate),
        textField(kKanal, 214, false, ListText::Kanal),
        numberField(kLaenge, 218, K::Length, false, &L::m_nLaenge),
        numberField(kTrack, 204, K::Number, true, &L::m_nTrack),
        numberField(kJahr, 205, K::Number, true, &L::m_nJahr),
        numberField(kSortNr, 219, K::Number, true, &L::m_nSortNr),
        textField(kTitel, 200, true, ListText::Titel),
        textField(kInterpret, 201, true, ListText::Interpret),
        textField(kCoInterpret, 0, true, ListText::CoInterpret),
        textField(kAlbum, 202, true, ListText::Album),
        textField(kAlbumzusatz, 230, true, ListText::Albumzusatz),
        choiceField(kGenre, 203, kCbGenre, ListText::Genre),
        choiceField(kTempo, 220, kCbTempo, ListText::Tempo),
        choiceField(kBewertung, 216, kCbBewertung, ListText::Bewertung),
        textField(kSuchbegriff, 207, true, ListText::Suchbegriff),
        textField(kProjektdatei, 229, true, ListText::Projektdatei),
        textField(kKommentar, 206, true, ListText::Kommentar),
        // The user fields' labels are the user's own texts (settings TextUser1 … 3).
        choiceField(kUser1, 0, kCbUser1, ListText::User1),
        choiceField(kUser2, 0, kCbUser2, ListText::User2),
        choiceField(kUser3, 0, kCbUser3, ListText::User3),
    };
}();

std::string plainNumber(int32_t value)
{
    // -1 marks an unknown value and shows as an empty text.
    return value == -1 ? std::string() : std::to_string(value);
}

} // namespace

std::span<const FormField> formFields()
{
    return kFields;
}

const FormField* formField(int controlId)
{
    // Linear search over the table; the first field with the id wins.
    for (const FormField& f : formFields())
        if (f.controlId == controlId)
            return &f;
    return nullptr;
}

std::string formFieldText(const CListData& record, int controlId)
{
    const FormField* f = formField(controlId);
    if (!f)
        return {};
    if (f->text)
        return std::string(record.text(*f->text));
    // Every entry without `text` is built by numberField with a member pointer, so this
    // dereference has a target.
    const int32_t value = record.*(f->number);
    switch (f->kind) {
    case K::FileSize:
        return value == -1 ? std::string() : numberText(value);
    case K::Length:
        return value == -1 ? std::string() : timeText(value);
    case K::Flag:
        // Any nonzero value shows a ticked box.
        return value ? "1" : "0";
    default:
        return plainNumber(value);
    }
}

bool storeFormField(CListData& record, int controlId, std::string_view text)
{
    const FormField* f = formField(controlId);
    if (!f || !f->editable)
        return false;
    if (f->text) {
        // An unchanged text reports false, so a re-shown field does not mark the record changed.
        if (record.text(*f->text) == text)
            return false;
        record.setText(*f->text, text);
        return true;
    }
    // Clearing a number control stores -1, which formFieldText shows as empty again.
    const int32_t value = text.empty() ? -1 : leadingNumber(text);
    int32_t& field = record.*(f->number);
    if (field == value)
        return false;
    field = value;
    return true;
}

bool frameCountWarns(std::string_view frameCountText, int warnFrameCount)
{
    // The threshold is inclusive: with a warning limit of 1000, a text "1000" warns.
    return leadingNumber(frameCountText) >= warnFrameCount;
}

std::string frameCountText(std::optional<int> frameCount)
{
    // A missing or negative count gives an empty text.
    return frameCount && *frameCount >= 0 ? std::to_string(*frameCount) : std::string();
}

std::string lengthTooltip(const CListData& record)
{
    // A negative length is treated as unknown; otherwise string 402 is filled with the length in
    // seconds.
    return record.m_nLaenge < 0 ? std::string() : tr(402, record.m_nLaenge);
}

} // namespace rh
