// rillenhof-cli tags DATEI: every frame and field of an MP3 file's tag, as the window
// "Alle MP3 Tags" shows it (read in a reader worker).
#include "cli/Command.h"
#include "core/audio/ReaderPool.h"
#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"

#include <cstdio>

namespace {

int runTags(const rhcli::Args& args)
{
    if (args.empty())
        return rhcli::fail("Aufruf: rillenhof-cli tags DATEI ...");
    int rc = 0;
    for (const std::string& path : args) {
        const auto answer = rh::sharedReaderPool().call({rh::ReaderOp::TagDump, path});
        if (!answer) {
            rc = rhcli::fail("Die Datei \"" + path + "\" konnte nicht gelesen werden.");
            continue;
        }
        const rh::TagDump& d = answer->dump;
        std::printf("Dateiname\t%s\nDateigröße (Byte)\t%s\nTag-Größe (Byte)\t%s\nPrependedBytes\t%s\n"
                    "AppendedBytes\t%s\nAnzahl Frames\t%s\n",
                    path.c_str(), rh::numberText(d.fileSize).c_str(), rh::numberText(d.tagSize).c_str(),
                    rh::numberText(d.prependedBytes).c_str(), rh::numberText(d.appendedBytes).c_str(),
                    rh::numberText(d.frameCount).c_str());
        for (int id = 256; id <= 270; ++id)
            std::printf("%s%s", std::string(rh::loadString(id)).c_str(), id < 270 ? "\t" : "\n");
        for (const auto& row : rh::tagDumpRows(d)) {
            for (size_t i = 0; i < row.size(); ++i) {
                std::string cell = row[i];
                for (char& c : cell)
                    if (c == '\t' || c == '\n' || c == '\r')
                        c = ' ';
                std::printf("%s%s", cell.c_str(), i + 1 < row.size() ? "\t" : "\n");
            }
        }
    }
    return rc;
}

const rhcli::Registration reg {"tags", "tags DATEI ...",
                               "alle Frames und Felder des MP3-Tags (FLAC, Ogg, Opus: alle Kommentare und Bilder)",
                               &runTags};

} // namespace
