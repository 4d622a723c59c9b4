// rillenhof-cli write-lyrics P.rhof (--datei T.txt | --entfernen) [--probelauf] [-o AUS.rhof]
// [Bereich]: writes the text file as the lyrics of the rows' audio files, or removes their lyrics,
// as "Liedtexte schreiben oder entfernen ..." does.
#include "cli/TagWriteCommand.h"
#include "core/base/StringTable.h"
#include "core/tagwrite/LyricsFile.h"

#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli write-lyrics P.rhof (--datei T.txt | --entfernen) [--probelauf] ") +
                           rhcli::SaveTarget::kUsage + " [Bereich]";

int runWriteLyrics(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--datei"}, {"--entfernen", "--probelauf"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    const std::string* file = a.value("--datei");
    if ((file != nullptr) == a.has("--entfernen"))
        return rhcli::fail(kUsage);
    rh::TagWriteRequest request;
    if (file) {
        const rh::LyricsLoad load = rh::loadLyricsFile(*file);
        if (load.messageId != 0)
            return rhcli::fail(std::string(rh::loadString(load.messageId)));
        if (load.text.empty())
            return rhcli::fail(std::string(rh::loadString(351)));
        request.lyrics = load.text;
    } else {
        request.removeLyrics = true;
    }
    if (!run.open())
        return 1;
    return rhcli::writeRowsAndFinish(run, [&](const CListData&) { return request; }, a.has("--probelauf"));
}

const rhcli::Registration reg {"write-lyrics", "write-lyrics P.rhof (--datei T.txt | --entfernen) [--probelauf] [Bereich]",
                               "Liedtexte in die Audiodateien der Zeilen (MP3, FLAC, Ogg, Opus, M4A) schreiben oder daraus entfernen",
                               &runWriteLyrics};

} // namespace
