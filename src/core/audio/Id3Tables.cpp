/*
 * Looks up ID3v1 genre names in id3lib's table and picture MIME types in a small fixed table. MIME
 * types and extensions are matched without regard to case.
 */
#include "core/audio/Id3Tables.h"

#include "core/base/Text.h"

#include <id3/globals.h>

#include <cstdlib>

namespace rh {

std::string_view genreName(int index)
{
    // An index outside id3lib's genre table gives an empty name.
    if (index < 0 || index >= ID3_NR_OF_V1_GENRES)
        return {};
    return ID3_v1_genre_description[index];
}

std::string genreText(std::string_view tcon, bool fromId3v2)
{
    if (fromId3v2)
        return std::string(tcon);
    // Only the first 49 characters are examined, and they must be exactly "(n)". "(17)" becomes
    // genre 17's name, while "(17)Rock" or any text longer than 49 characters stays as it is.
    const std::string_view head = tcon.substr(0, 49);
    if (head.size() >= 3 && head.front() == '(') {
        const size_t close = head.find(')');
        const std::string_view digits = head.substr(1, close == std::string_view::npos ? 0 : close - 1);
        // Fewer than ten digits keep atoi within int range. A leading minus passes this check, but
        // a negative number has no name, so the text is kept.
        bool numeric = !digits.empty() && digits.size() < 10;
        for (size_t i = 0; numeric && i < digits.size(); ++i)
            numeric = (digits[i] >= '0' && digits[i] <= '9') || (i == 0 && digits[i] == '-' && digits.size() > 1);
        if (numeric && close == head.size() - 1) {
            const int n = std::atoi(std::string(digits).c_str());
            if (!genreName(n).empty())
                return std::string(genreName(n));
        }
    }
    return std::string(tcon);
}

namespace {

constexpr MimeInfo kMimeTable[] = {
    {"image/jpeg", ".jpg", "JPG Dateien (*.jpg)|*.jpg|"},
    {"image/png", ".png", "PNG Dateien (*.png)|*.png|"},
    {"image/tif", ".tif", "TIF Dateien (*.tif)|*.tif|"},
    {"image/gif", ".gif", "GIF Dateien (*.gif)|*.gif|"},
    {"image/bmp", ".bmp", "BMP Dateien (*.bmp)|*.bmp|"},
};

} // namespace

std::optional<MimeInfo> mimeByType(std::string_view mime)
{
    for (const MimeInfo& m : kMimeTable)
        if (compareNoCaseAZ(m.mime, mime) == 0)
            return m;
    return std::nullopt;
}

std::optional<MimeInfo> mimeByExtension(std::string_view extension)
{
    for (const MimeInfo& m : kMimeTable)
        if (compareNoCaseAZ(m.extension, extension) == 0)
            return m;
    return std::nullopt;
}

} // namespace rh
