#pragma once
// "Gruppentexte": one box per editable field over the marked rows; the collection of the
// values (interruptible with ESC) and the writing of the boxes' texts into every row.
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/editing/GroupTextBox.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rh {

enum class GroupField : uint8_t {
    Titel, Interpret, CoInterpret, Album, Albumzusatz, Kommentar, Suchbegriff, Jahr, Track,
    Genre, Tempo, Bewertung, Projektdatei, User1, User2, User3,
};
inline constexpr size_t kGroupFieldCount = 16;

struct GroupFieldInfo {
    GroupField field;
    const char* label;     // the dialog's label ("Jahr (JJJJ)"; user fields take theirs from the settings)
    const char* cliOption; // "--titel"
    bool number;           // Jahr and Track: always replaced, never appended
    bool appends;          // follows "Hinzufügen": not Genre, Tempo, Bewertung (the label says so)
};
std::span<const GroupFieldInfo> groupFields();
const GroupFieldInfo& groupFieldInfo(GroupField field);

// The texts the boxes hold when OK is pressed.
struct GroupEdit {
    std::array<std::string, kGroupFieldCount> texts; // per field, in GroupField order
    bool append = false;                             // "Hinzufügen" instead of "Ersetzen"

    // Every box at "< beibehalten >".
    static GroupEdit keepingAll();
    std::string& text(GroupField f) { return texts[static_cast<size_t>(f)]; }
    const std::string& text(GroupField f) const { return texts[static_cast<size_t>(f)]; }
};

// A number box whose text is no number.
struct GroupEditError {
    GroupField field;
    std::string text;
};
std::optional<GroupEditError> checkGroupEdit(const GroupEdit& edit);
// "Im Feld „Jahr“ ist „19x9“ keine Zahl. Es wurde nichts geändert."
std::string groupEditErrorText(const GroupEditError& error);

class GroupTexts {
public:
    // Collects every field of `rows` in order under progress (string 410) and the cancel
    // test once per `interval`; ESC ends the walk early (see GroupTextBox::finish).
    void collect(std::span<CListData* const> rows, ProgressPort& progress,
                 std::chrono::milliseconds interval = std::chrono::milliseconds(1000));

    const GroupTextBox& box(GroupField f) const { return m_boxes[static_cast<size_t>(f)]; }
    bool cancelled() const { return m_cancelled; }
    int rowCount() const { return m_rowCount; }
    // "Gruppentexte für alle %d markierten Einträge", with " - (Einlesen wurde abgebrochen)".
    std::string caption() const;
    // The starting texts of all boxes, as an edit that would change nothing collected.
    GroupEdit startingEdit() const;

private:
    std::array<GroupTextBox, kGroupFieldCount> m_boxes;
    bool m_cancelled = false;
    int m_rowCount = 0;
};

// Writes a checked edit into every row; the list date of each changed record is set to now.
// Returns how many records changed.
int applyGroupEdit(std::span<CListData* const> rows, const GroupEdit& edit);

} // namespace rh
