/*
 * Re-reads a row from its file while keeping the catalogue-only fields, builds a comparison key of
 * what a file reads as, and points a row at a moved file.
 */
#include "core/sync/CatalogueFields.h"

#include "core/catalogue/ListData.h"

namespace rh {

void takeFileData(CListData& row, const CListData& fresh)
{
    // The kept texts and the project file are read before copyFrom, which would overwrite them,
    // and written back after it.
    std::array<std::string, kCatalogueOnlyTexts.size()> kept;
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i] = row.text(kCatalogueOnlyTexts[i]);
    const std::string project(row.projektdatei());
    row.copyFrom(fresh);
    for (size_t i = 0; i < kept.size(); ++i)
        row.setText(kCatalogueOnlyTexts[i], kept[i]);
    row.setProjektdatei(project);
}

std::string fileContentKey(const CListData& r)
{
    std::string key;
    const auto add = [&key](std::string_view part) {
        key += part;
        // A 0x1f separator after every part keeps the parts "ab","c" and "a","bc" distinct.
        key += '\x1f';
    };
    for (ListText f : {ListText::Version, ListText::Layer, ListText::Kanal, ListText::Interpret, ListText::Titel,
                       ListText::Album, ListText::Genre, ListText::Kommentar, ListText::Komponist, ListText::KodiertVon,
                       ListText::OrigInterpret, ListText::Url, ListText::Rechtevermerk})
        add(r.text(f));
    for (int32_t n : {r.m_nBitRate, r.m_bVBR, r.m_nSampleRate, r.m_nLaenge, r.m_nTrack, r.m_nJahr})
        add(std::to_string(n));
    return key;
}

void followFile(CListData& row, const std::string& path)
{
    row.setDateiname(path);
    row.touchListDate();
}

} // namespace rh
