#pragma once
// The record form's fields: which record field each control of the form shows, how its value
// is written, and how an edited text goes back into the record. Also the frame-count warning
// and the texts of the tag facts the form shows beside the record.
#include "core/catalogue/ListData.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rh {

// Control ids of the record form.
namespace form {
inline constexpr int kDateiname = 1000;
inline constexpr int kDateigroesse = 1001;
inline constexpr int kVersion = 1002;
inline constexpr int kLayer = 1003;
inline constexpr int kBitRate = 1004;
inline constexpr int kSampleRate = 1005;
inline constexpr int kKanal = 1006;
inline constexpr int kLaenge = 1007;
inline constexpr int kTitel = 1009;
inline constexpr int kInterpret = 1010;
inline constexpr int kAlbum = 1011;
inline constexpr int kGenre = 1012;
inline constexpr int kTrack = 1013;
inline constexpr int kJahr = 1014;
inline constexpr int kKommentar = 1015;
inline constexpr int kSuchbegriff = 1016;
inline constexpr int kBewertung = 1017;
inline constexpr int kVbr = 1018;
inline constexpr int kSortNr = 1019;
inline constexpr int kSortNrButton = 1020;
inline constexpr int kTempo = 1021;
inline constexpr int kProjektdatei = 1022;
inline constexpr int kUser1 = 1023;
inline constexpr int kUser2 = 1024;
inline constexpr int kUser3 = 1025;
inline constexpr int kAlbumzusatz = 1026;
inline constexpr int kCoInterpret = 1027;
inline constexpr int kLyricsButton = 1028;
inline constexpr int kFrames = 1430;
inline constexpr int kMcdi = 1431;
inline constexpr int kUfid = 1432;
// Labels of the user-field rows, and the picture slots with their size texts.
inline constexpr int kUserLabels[3] = {1349, 1350, 1352};
inline constexpr int kPictureSlots[5] = {1152, 1153, 1154, 1155, 1157};
inline constexpr int kPictureSizeTexts[5] = {1221, 1222, 1223, 1224, 1225};
} // namespace form

enum class FormFieldKind {
    Text,     // the text as it is
    Number,   // "%d"; -1 shows empty
    FileSize, // thousands with "."; -1 shows empty
    Length,   // "mm:ss" or "hh:mm:ss"; -1 shows empty
    Flag,     // a check box: "1" when set, else "0"
    Choice,   // a drop-down list of a settings section
};

struct FormField {
    int controlId;
    int labelId; // string id of the label (a column header); 0 when the control has none
    FormFieldKind kind;
    bool editable;
    std::string_view choiceSection; // the list section of a drop-down field
    std::optional<ListText> text;
    int32_t CListData::*number = nullptr;
};

// Every control of the form that shows a record field, in the order of the form.
std::span<const FormField> formFields();
// The field of a control; nullptr for a control without a field (buttons, MCDI, UFID …).
const FormField* formField(int controlId);

// The text the control shows for the record.
std::string formFieldText(const CListData& record, int controlId);

// Stores an edited control's text into its field: a text replaces the field when it differs
// byte for byte; a number is read as decimal (an empty text gives -1). Only editable fields
// take edits. Returns whether the field changed.
bool storeFormField(CListData& record, int controlId, std::string_view text);

// The frame-count field warns while its number (an empty text counts as 0) is at least the
// setting Param_MP3/WarnFrameCount.
bool frameCountWarns(std::string_view frameCountText, int warnFrameCount);

// The frame-count text of a tag's frame count: "%d", empty when the tag could not be read.
std::string frameCountText(std::optional<int> frameCount);

// The tooltip of the length field: "%d Sekunden"; empty while the length is unknown.
std::string lengthTooltip(const CListData& record);

} // namespace rh
