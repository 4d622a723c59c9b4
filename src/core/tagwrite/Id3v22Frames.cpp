/*
 * Converts ID3v2.2 frames to their ID3v2.3 form. v23FrameOf first handles PIC, whose data
 * apicOfPic rebuilds, and otherwise looks the identifier up in kSameData and copies the data
 * unchanged. convertedToV23 runs it over each frame of a copied tag and leaves any frame without a
 * match as it was.
 */
#include "core/tagwrite/Id3v22Frames.h"

#include <string_view>

namespace rh {
namespace {

// One identifier pair: a frame found under v22 is carried over under v23 with its data copied byte
// for byte.
struct IdPair {
    std::string_view v22, v23;
};

// Frames whose data is laid out alike in both versions.
constexpr IdPair kSameData[] = {
    {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"},
    {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"},
    {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"},
    {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"},
    {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"}, {"TSS", "TSSE"},
    {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"}, {"TYE", "TYER"},
    {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"},
    {"WXX", "WXXX"}, {"COM", "COMM"}, {"ULT", "USLT"}, {"UFI", "UFID"}, {"CNT", "PCNT"}, {"POP", "POPM"},
    {"RVA", "RVAD"}, {"EQU", "EQUA"}, {"MCI", "MCDI"}, {"ETC", "ETCO"}, {"MLL", "MLLT"}, {"STC", "SYTC"},
    {"SLT", "SYLT"}, {"REV", "RVRB"}, {"GEO", "GEOB"}, {"BUF", "RBUF"}, {"CRA", "AENC"},
    // iTunes' frames (compilation, sort orders), which it writes in both versions
    {"TCP", "TCMP"}, {"TST", "TSOT"}, {"TSA", "TSOA"}, {"TSP", "TSOP"}, {"TS2", "TSO2"}, {"TSC", "TSOC"},
};

struct PictureFormat {
    std::string_view format, mime;
};

// The three letters are upper-cased before they are compared, so "jpg" and "JPG" both map to
// image/jpeg; a format not listed here leaves the PIC frame unconverted.
constexpr PictureFormat kPictureFormats[] = {
    {"JPG", "image/jpeg"}, {"PNG", "image/png"}, {"GIF", "image/gif"}, {"BMP", "image/bmp"}, {"TIF", "image/tiff"},
};

// PIC: encoding, three-letter image format, type, description, data.
std::optional<std::string> apicOfPic(std::string_view pic)
{
    // The frame needs at least the encoding byte, the three format letters and the picture type
    // byte.
    if (pic.size() < 5)
        return std::nullopt;
    std::string format(pic.substr(1, 3));
    for (char& c : format)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const PictureFormat& f : kPictureFormats) {
        if (format != f.format)
            continue;
        // APIC keeps the encoding byte, puts the MIME type and a NUL where the three letters were,
        // and copies the type, description and data as they are; encoding 0, "PNG", type 3 becomes
        // encoding 0, "image/png", NUL, type 3.
        std::string out(1, pic[0]);
        out += f.mime;
        out.push_back('\0');
        out += pic.substr(4);
        return out;
    }
    return std::nullopt;
}

} // namespace

std::optional<RawFrame> v23FrameOf(const RawFrame& v22)
{
    RawFrame out;
    // Both kinds of frame keep the source frame's origin.
    out.origin = v22.origin;
    if (v22.id == "PIC") {
        auto data = apicOfPic(v22.data);
        if (!data)
            return std::nullopt;
        out.id = "APIC";
        out.data = std::move(*data);
        return out;
    }
    for (const IdPair& p : kSameData) {
        if (v22.id == p.v22) {
            out.id = std::string(p.v23);
            out.data = v22.data;
            return out;
        }
    }
    // Neither PIC nor a listed identifier, so nothing is returned, and convertedToV23 then keeps
    // the v2.2 frame.
    return std::nullopt;
}

RawTag convertedToV23(const RawTag& v22)
{
    RawTag out = v22;
    out.major = 3;
    out.revision = 0;
    // The header becomes version 3.0 with every header flag cleared; the frames are then converted
    // in place, keeping their order.
    out.flags = 0;
    for (RawFrame& f : out.frames)
        if (auto converted = v23FrameOf(f))
            f = std::move(*converted);
    return out;
}

} // namespace rh
