/*
 * Creates a test collection with one folder per audio type by encoding one sine sweep with each
 * type's command-line encoder, copying that file many times and giving each copy its own title,
 * artist and album through TagLib. External commands run through std::system via run;
 * encodeCommand picks the encoder for each type. An existing target folder is returned as it is,
 * without checking it.
 */
#include "MixedCorpus.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rhbench {
namespace {

namespace fs = std::filesystem;

bool run(const std::string& command)
{
    if (std::system(command.c_str()) == 0)
        return true;
    // Reports the failed command on stderr so the caller can simply return an empty list.
    std::fprintf(stderr, "fehlgeschlagen: %s\n", command.c_str());
    return false;
}

// The encoder's command for one type, from the source WAV to the output path.
std::string encodeCommand(const std::string& type, const std::string& wav, const std::string& out)
{
    if (type == "mp3")
        return "lame --quiet -b 192 '" + wav + "' '" + out + "'";
    if (type == "flac")
        return "flac --silent -f -o '" + out + "' '" + wav + "'";
    if (type == "ogg")
        return "oggenc -Q -o '" + out + "' '" + wav + "'";
    if (type == "opus")
        return "opusenc --quiet '" + wav + "' '" + out + "'";
    // Any type not matched above, here m4a, is encoded to AAC with ffmpeg.
    return "ffmpeg -v error -y -i '" + wav + "' -c:a aac -b:a 192k '" + out + "'";
}

} // namespace

std::vector<std::string> writeMixedCorpus(const std::string& folder, int perType)
{
    const std::vector<std::string> types = {"mp3", "flac", "ogg", "opus", "m4a"};
    std::vector<std::string> folders;
    for (const std::string& t : types)
        folders.push_back(folder + "/" + t);
    // The folder list is built before this check, so an existing collection is returned as is and
    // nothing in it is checked.
    if (fs::exists(folder))
        return folders;
    fs::create_directories(folder);
    const std::string wav = folder + "/source.wav";
    // An empty result means failure; mixedScan treats it as such.
    if (!run("sox -n -r 44100 -b 16 -c 2 '" + wav + "' synth 4 sine 300-3000"))
        return {};
    for (const std::string& t : types) {
        const std::string dir = folder + "/" + t;
        fs::create_directories(dir);
        const std::string first = folder + "/first." + t;
        if (!run(encodeCommand(t, wav, first)))
            return {};
        for (int i = 0; i < perType; ++i) {
            const std::string path = dir + "/" + std::to_string(i) + "." + t;
            fs::copy_file(first, path);
            // Opened without reading audio properties; a copy TagLib cannot open keeps the
            // encoder's tags and is still counted as a file.
            TagLib::FileRef ref(path.c_str(), false);
            if (ref.isNull() || !ref.tag())
                continue;
            ref.tag()->setTitle(TagLib::String("Titel Nummer " + std::to_string(i) + " – Grüße", TagLib::String::UTF8));
            // Separate moduli, 97 artists and 211 albums, spread files over distinct, unequal
            // groups.
            ref.tag()->setArtist(TagLib::String("Interpret " + std::to_string(i % 97), TagLib::String::UTF8));
            ref.tag()->setAlbum(TagLib::String("Album " + std::to_string(i % 211), TagLib::String::UTF8));
            ref.save();
        }
        fs::remove(first);
    }
    fs::remove(wav);
    return folders;
}

} // namespace rhbench
