// rillenhof-cli reduce-picture BILD --breite N [--qualitaet Q] -o KLEIN.jpg [--ueberschreiben]: a
// smaller JPEG copy of a picture, as the dialog "Bildgröße reduzieren" makes it. Prints the size
// it got. An existing file of the final name (".jpg" added where missing) is replaced only with
// --ueberschreiben.
#include "cli/Command.h"
#include "cli/CommandArgs.h"
#include "cli/OutputFile.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "picture/PictureReduction.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "Aufruf: rillenhof-cli reduce-picture BILD --breite N [--qualitaet Q] -o KLEIN.jpg [--ueberschreiben]\n"
                               "  N: 1 bis 10000 Pixel, Q: 0 (schlecht) bis 100 (sehr gut), ohne Angabe 80";

int runReducePicture(const rhcli::Args& args)
{
    rhcli::CommandArgs a;
    if (!a.parse(args, {"--breite", "--qualitaet", "-o"}, {"--ueberschreiben"}) || !a.value("--breite") || !a.value("-o"))
        return rhcli::fail(kUsage);
    const auto width = rhcli::integerArgument(*a.value("--breite"));
    const auto quality = a.value("--qualitaet") ? rhcli::integerArgument(*a.value("--qualitaet")) : std::optional<long long>(80);
    if (!width || *width < 1 || *width > 10000 || !quality || *quality < 0 || *quality > 100)
        return rhcli::fail(kUsage);
    const bool replace = a.has("--ueberschreiben");
    if (!rhcli::mayWriteOutputFile(rh::jpgPathFor(*a.value("-o")), replace))
        return 1;
    rh::PictureReduction picture;
    if (!picture.load(a.path))
        return rhcli::fail(std::string(rh::loadString(328)) + ": " + a.path);
    const std::string jpeg = picture.encode(static_cast<int>(*width), static_cast<int>(*quality));
    if (jpeg.empty())
        return rhcli::fail(std::string(rh::loadString(328)) + ": " + a.path);
    const rh::ReducedSave saved = rh::saveReducedPicture(jpeg, *a.value("-o"), a.path, replace);
    if (!saved.ok)
        return rhcli::fail(saved.path + ": " + saved.problem);
    std::printf("%s\t%d*%d\t%s KByte\n", saved.path.c_str(), static_cast<int>(*width),
                rh::reducedHeight(picture.sourceWidth(), picture.sourceHeight(), static_cast<int>(*width)),
                rh::format("%0.2f", static_cast<double>(jpeg.size()) / 1024.0).c_str());
    return 0;
}

const rhcli::Registration reg {"reduce-picture", "reduce-picture BILD --breite N [--qualitaet Q] -o KLEIN.jpg [--ueberschreiben]",
                               "verkleinerte JPG-Kopie eines Bildes anlegen", &runReducePicture};

} // namespace
