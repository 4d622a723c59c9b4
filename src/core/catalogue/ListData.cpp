/*
 * Builds new records with a fresh GUID and list date, copies a record while keeping the target
 * row's own identity, and finds the file type from a path's extension without allocating.
 */
#include "core/catalogue/ListData.h"

#include "core/base/Guid.h"
#include "core/base/PathText.h"

#include <utility>

namespace {

// Folds only a-z, so other bytes such as UTF-8 umlauts must match exactly; ".Mp3" equals ".MP3",
// and different lengths fail at once.
bool sameNoCaseAZ(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The extension with its dot, as the path splitter finds it (no per-record allocation:
// this runs for every record loaded).
std::string_view extensionOf(std::string_view path)
{
    // Cutting at the last separator first keeps a dot in a directory name from counting: in
    // "a/b.c/song" the name "song" has no dot, so the view is empty and the type unknown.
    const size_t sep = path.find_last_of(rh::separatorsOf(path));
    const std::string_view file = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file.substr(dot);
}

} // namespace

CListData::CListData() : m_dtListe(rh::DateTime::now())
{
    setGuid(rh::newGuidText());
}

CListData::CListData(std::string_view dateiname) : m_dtListe(rh::DateTime::now())
{
    rh::RecordTexts::Builder texts;
    const std::string guid = rh::newGuidText();
    texts.own(ListText::Dateiname, dateiname);
    texts.own(ListText::Guid, guid);
    m_texts = texts.build();
}

// The GUID is copied into a std::string first because guid() is a view into m_texts, which the
// assignment replaces. The displayed-rows bit also stays, because its assignment copies nothing.
void CListData::copyFrom(const CListData& other)
{
    if (this == &other)
        return;
    const int32_t sortNr = m_nSortNr;
    const std::string guid(this->guid());
    const uint16_t flags = m_wFlags;
    *this = other;
    m_nSortNr = sortNr;
    setGuid(guid);
    m_wFlags = flags;
}

void CListData::touchListDate()
{
    m_dtListe = rh::DateTime::now();
}

int32_t CListData::dateitypOf(std::string_view path)
{
    const std::string_view ext = extensionOf(path);
    if (sameNoCaseAZ(ext, ".MP3"))
        return DATEITYP_MP3;
    if (sameNoCaseAZ(ext, ".WAV"))
        return DATEITYP_WAV;
    if (sameNoCaseAZ(ext, ".MIDI") || sameNoCaseAZ(ext, ".MID"))
        return DATEITYP_MIDI;
    if (sameNoCaseAZ(ext, ".WMA"))
        return DATEITYP_WMA;
    if (sameNoCaseAZ(ext, ".M4A"))
        return DATEITYP_M4A;
    if (sameNoCaseAZ(ext, ".FLAC"))
        return DATEITYP_FLAC;
    if (sameNoCaseAZ(ext, ".OGG") || sameNoCaseAZ(ext, ".OGA"))
        return DATEITYP_OGG;
    if (sameNoCaseAZ(ext, ".OPUS"))
        return DATEITYP_OPUS;
    if (sameNoCaseAZ(ext, ".AIF") || sameNoCaseAZ(ext, ".AIFF"))
        return DATEITYP_AIFF;
    return DATEITYP_UNBEKANNT;
}

// Gives nine pictures numbered 0 to 8, with MIDI/MID, OGG/OGA and AIF/AIFF each sharing one; an
// unknown type gives -1.
int CListData::iconIndexOf(std::string_view path)
{
    switch (dateitypOf(path)) {
    case DATEITYP_MP3: return 0;
    case DATEITYP_WAV: return 1;
    case DATEITYP_MIDI: return 2;
    case DATEITYP_WMA: return 3;
    case DATEITYP_M4A: return 4;
    case DATEITYP_FLAC: return 5;
    case DATEITYP_OGG: return 6;
    case DATEITYP_OPUS: return 7;
    case DATEITYP_AIFF: return 8;
    default: return -1;
    }
}
