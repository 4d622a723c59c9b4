#pragma once
// "Bild als Bilddatei speichern ...": the first embedded picture of the one marked row's file,
// written as an image file the user names (the dialog proposes the audio file's name with the
// picture's extension, beside it, and asks before it overwrites a file).
#include <string>

class QWidget;

namespace rh {

// Whether the file (native path) holds an embedded picture: the state the command needs.
bool fileHasEmbeddedPicture(const std::string& audioNativePath);

// Runs the command for the file; false when nothing was written (no picture, cancelled, failed).
bool savePictureOf(QWidget* owner, const std::string& audioNativePath);

} // namespace rh
