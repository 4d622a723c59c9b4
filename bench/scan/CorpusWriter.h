#pragma once
// Builds a synthetic music collection for the scan benchmark: N tagged MP3 files in an
// artist/album tree (ID3v2.3 with Latin-1 or UTF-16 texts, some with a picture, some with an
// ID3v1 tag as well) and a few WAV files. The audio is one short MP3 stream made by lame,
// repeated; the tags are written here, so making 20,000 files takes seconds.
#include <string>

namespace rhbench {

struct CorpusSpec {
    std::string folder;
    int mp3Files = 2000;
    int wavEvery = 50;     // one WAV per this many MP3 files
    int pictureEvery = 10; // a 20 KB picture in every n-th file
};

// Returns the number of files written; the lame stream is made once in the folder.
int writeCorpus(const CorpusSpec& spec);

} // namespace rhbench
