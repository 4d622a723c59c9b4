/*
 * Reads a picture file to embed and checks it before any tag write uses it. loadPictureFile
 * refuses, with a German message in PictureLoad::problem, anything that is not a regular,
 * non-empty file of at most kMostPictureBytes whose first bytes pictureMimeOf recognises.
 * Otherwise it returns the bytes with their MIME type and the given description.
 */
#include "core/tagwrite/PictureAttachment.h"

#include "core/base/Format.h"
#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

namespace rh {

std::string pictureMimeOf(std::string_view b)
{
    if (b.substr(0, 3) == "\xFF\xD8\xFF")
        return "image/jpeg";
    if (b.substr(0, 8) == "\x89PNG\r\n\x1A\n")
        return "image/png";
    if (b.substr(0, 4) == "GIF8")
        return "image/gif";
    // A BMP must be longer than 14 bytes, so a file that merely begins with these two letters is
    // not taken for one.
    if (b.substr(0, 2) == "BM" && b.size() > 14)
        return "image/bmp";
    if (b.substr(0, 4) == std::string_view("II*\0", 4) || b.substr(0, 4) == std::string_view("MM\0*", 4))
        return "image/tif";
    return {};
}

PictureLoad loadPictureFile(const std::string& nativePath, const std::string& description)
{
    PictureLoad out;
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0) {
        out.problem = format("Die Bilddatei \"%s\" kann nicht gelesen werden: %s", nativePath.c_str(),
                             fileErrorText(errno).c_str());
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.problem = format("\"%s\" ist keine Bilddatei.", nativePath.c_str());
        return out;
    }
    if (st.st_size == 0) {
        out.problem = format("Die Bilddatei \"%s\" ist leer.", nativePath.c_str());
        return out;
    }
    if (static_cast<uint64_t>(st.st_size) > kMostPictureBytes) {
        out.problem = format("Die Bilddatei \"%s\" ist größer als 16 MByte.", nativePath.c_str());
        return out;
    }
    std::ifstream in(nativePath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that stops at the end of the file sets eof, which is no error here; only a failure
    // before the end refuses the file.
    if (!in.good() && !in.eof()) {
        out.problem = format("Die Bilddatei \"%s\" kann nicht gelesen werden.", nativePath.c_str());
        return out;
    }
    // The size is checked again on the bytes actually read, since the file may have changed after
    // stat.
    if (bytes.empty() || bytes.size() > kMostPictureBytes) {
        out.problem = format("Die Bilddatei \"%s\" ist leer oder zu groß.", nativePath.c_str());
        return out;
    }
    std::string mime = pictureMimeOf(bytes);
    if (mime.empty()) {
        out.problem = format("Die Datei \"%s\" ist kein Bild (JPG, PNG, BMP, GIF, TIF).", nativePath.c_str());
        return out;
    }
    out.picture = PictureData {std::move(mime), description, std::move(bytes)};
    return out;
}

} // namespace rh
