/*
 * Builds a synthetic MP3/WAV collection by encoding one short sweep with sox and lame, then
 * writing many copies of that stream, each behind ID3 tags assembled byte by byte in memory. The
 * frame helpers below feed id3v2, which prefixes the finished frame string to the audio; id3v1
 * optionally appends a trailing tag. writeCorpus drives the loop, lays files into an artist/album
 * tree and deletes the two source files when done.
 */
#include "CorpusWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rhbench {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Appends the four bytes of v most significant first, e.g. 300 gives 00 00 01 2C.
void be32(std::string& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Frame layout: the 4-character id, the body length as a plain big-endian 32-bit number, two zero
// flag bytes, then the body.
std::string frame(const char* id, const std::string& body)
{
    std::string f(id, 4);
    be32(f, static_cast<uint32_t>(body.size()));
    f.append(2, '\0');
    return f + body;
}

// A text frame: Latin-1 when `unicode` is false, else UTF-16 with BOM (the text is ASCII
// plus the few non-ASCII characters written as UTF-16 code units below).
std::string textFrame(const char* id, const std::u16string& text, bool unicode)
{
    std::string body;
    if (!unicode) {
        body.push_back('\0');
        for (char16_t c : text)
            body.push_back(static_cast<char>(c));
    } else {
        // Encoding byte 1 followed by the byte-order mark; each code unit below is then written
        // low byte first to match it.
        body.push_back('\1');
        body += "\xFF\xFE";
        for (char16_t c : text) {
            body.push_back(static_cast<char>(c & 0xFF));
            body.push_back(static_cast<char>(c >> 8));
        }
    }
    return frame(id, body);
}

// Widens each char on its own, so only ASCII input gives the intended UTF-16 text.
std::u16string u16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::string id3v2(const std::string& frames)
{
    std::string tag = "ID3";
    tag.push_back(3);
    tag.push_back(0);
    tag.push_back(0);
    // The declared size covers the frames plus the 256 zero bytes appended at the end.
    const uint32_t size = static_cast<uint32_t>(frames.size() + 256); // with some padding
    // Synchsafe size: seven bits per byte, top bit always clear; e.g. 1000 becomes 0, 0, 7, 104.
    for (int i = 3; i >= 0; --i)
        tag.push_back(static_cast<char>((size >> (7 * i)) & 0x7F));
    return tag + frames + std::string(256, '\0');
}

std::string id3v1(const std::string& title, const std::string& artist, int genre)
{
    // Fixed 128-byte tag: 3 + 30 + 30 + 30 + 4 + 30 + 1 genre byte.
    std::string t = "TAG";
    // Truncates s to n bytes or pads it with NUL bytes up to n, so every field keeps its fixed
    // width.
    auto field = [&](const std::string& s, size_t n) { t += s.substr(0, n) + std::string(n - std::min(n, s.size()), '\0'); };
    field(title, 30);
    field(artist, 30);
    field("Album", 30);
    field("1999", 4);
    field("", 30);
    t.push_back(static_cast<char>(genre));
    return t;
}

} // namespace

int writeCorpus(const CorpusSpec& spec)
{
    const fs::path root(spec.folder);
    fs::create_directories(root);
    const fs::path wav = root / "quelle.wav";
    const fs::path mp3 = root / "quelle.mp3";
    // An MP3 left from an earlier run is reused without re-encoding; if sox or lame fails, nothing
    // is written and 0 is returned.
    if (!fs::exists(mp3)) {
        const std::string cmd = "sox -n -r 44100 -b 16 -c 2 '" + wav.string() + "' synth 2 sine 300-3000 && lame --quiet -V 4 '"
                              + wav.string() + "' '" + mp3.string() + "'";
        if (std::system(cmd.c_str()) != 0)
            return 0;
    }
    const std::string audio = readAll(mp3);
    const std::string wavBytes = readAll(wav);
    const std::string picture = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(20000, 'p');

    int written = 0;
    for (int i = 0; i < spec.mp3Files; ++i) {
        // Ten files per album and ten albums per artist; e.g. i = 1234 lands in Interpret 12/Album
        // 123.
        const int artist = i / 100;
        const int album = i / 10;
        // Every third file, starting with file 0, gets a UTF-16 title with non-ASCII text; all
        // other frames stay Latin-1.
        const bool unicode = i % 3 == 0;
        const fs::path folder = root / ("Interpret " + std::to_string(artist)) / ("Album " + std::to_string(album));
        fs::create_directories(folder);
        std::u16string title = u16("Titel " + std::to_string(i));
        if (unicode)
            title += u"  Grüße \u6771\u4eac"; // umlauts and two CJK characters
        std::string frames = textFrame("TIT2", title, unicode)
                           + textFrame("TPE1", u16("Interpret " + std::to_string(artist)), false)
                           + textFrame("TALB", u16("Album " + std::to_string(album)), false)
                           + textFrame("TRCK", u16(std::to_string(i % 10 + 1) + "/10"), false)
                           + textFrame("TYER", u16(std::to_string(1960 + i % 60)), false)
                           + textFrame("TCON", u16("Rock"), false);
        if (spec.pictureEvery > 0 && i % spec.pictureEvery == 0)
            frames += frame("APIC", std::string("\0image/jpeg\0" "\x03" "Cover\0", 19) + picture);
        std::string bytes = id3v2(frames) + audio;
        // Every seventh file also carries an ID3v1 tag after the audio, so file 0 gets a picture,
        // an ID3v1 tag and a WAV.
        if (i % 7 == 0)
            bytes += id3v1("Titel " + std::to_string(i), "Interpret", 17);
        std::ofstream(folder / ("Lied " + std::to_string(i) + ".mp3"), std::ios::binary) << bytes;
        ++written;
        if (spec.wavEvery > 0 && i % spec.wavEvery == 0) {
            std::ofstream(folder / ("Aufnahme " + std::to_string(i) + ".wav"), std::ios::binary) << wavBytes;
            ++written;
        }
    }
    // The source WAV and MP3 are deleted, so the next call encodes them again.
    fs::remove(wav);
    fs::remove(mp3);
    return written;
}

} // namespace rhbench
