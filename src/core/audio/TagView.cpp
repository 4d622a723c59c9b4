#include "core/audio/TagView.h"

#include "core/audio/Id3File.h"
#include "core/audio/Id3Tables.h"
#include "core/audio/Id3v1.h"
#include "core/audio/TagTextRepair.h"
#include "core/base/TextHelpers.h"

namespace rh {
namespace {

// Fills what the ID3v2 tag (or id3lib's reading of a lone ID3v1 tag) left empty from the
// ID3v1 tag, as linking both tags would.
void mergeId3v1(std::string_view fileBytes, bool hasId3v2, TagView& view)
{
    const auto v1 = readId3v1(fileBytes);
    if (!v1)
        return;
    AudioFields& t = view.texts;
    if (t.titel.empty()) t.titel = v1->title;
    if (t.interpret.empty()) t.interpret = v1->artist;
    if (t.album.empty()) t.album = v1->album;
    if (t.kommentar.empty()) t.kommentar = v1->comment;
    if (t.jahr == -1 && !v1->year.empty()) t.jahr = leadingNumber(v1->year);
    if (t.track == -1 && v1->track > 0) t.track = v1->track;
    // Byte 255 means "no genre"; a lone ID3v1 tag still shows it as "(255)", but it must not
    // put a genre on a file whose ID3v2 tag has none (taggers write 255 into the v1 copy).
    if (!view.hasTcon && (v1->genre != 255 || !hasId3v2)) {
        t.genre = "(" + std::to_string(v1->genre) + ")";
        view.hasTcon = true;
    }
}

} // namespace

void collectTag(Id3File& file, TagView& view, bool withPictureData)
{
    view = TagView();
    if (file.readsWithTagLib())
        collectWithTagLib(file.bytes(), file.id3v2Size(), view, withPictureData);
    else
        collectWithId3lib(file, view, withPictureData);
    if (file.rawTag()) {
        repairMisreadTexts(*file.rawTag(), view.texts);
        view.hasTcon = view.hasTcon || !view.texts.genre.empty();
    }
    if (file.hasId3v1())
        mergeId3v1(file.bytes(), file.hasId3v2(), view);
    // The genre: an ID3v2 text stays as it is, an ID3v1 "(n)" becomes the genre's name.
    view.texts.genre = genreText(view.texts.genre, file.hasId3v2());
    view.texts.hasId3v1 = file.hasId3v1();
    view.texts.hasId3v2 = file.hasId3v2();
}

} // namespace rh
