#pragma once
// The folders a project was read from ("Audiodateien einlesen", scan, "Abgleichen"), kept in
// the settings under the project's path and offered when the project is brought up to date.
#include <string>
#include <vector>

namespace rh {

class Profile;

// The folders remembered for the project file (an absolute path), in the order first used.
std::vector<std::string> rememberedFolders(const Profile& settings, const std::string& projectPath);

// Adds the folders (absolute native paths) to those remembered for the project; a folder
// remembered already keeps its place. Nothing is written when nothing is new.
void rememberFolders(Profile& settings, const std::string& projectPath, const std::vector<std::string>& folders);

} // namespace rh
