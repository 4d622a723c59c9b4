// Every system error reaches the user in German: no text of strerror's English comes through.
#include "core/catalogue/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

TEST(FileErrorText, NoErrorNumberShowsTheSystemsEnglishText)
{
    // Checks error numbers 1 to 133: each one needs a text, and none may contain the system's own
    // strerror text or a bracket.
    for (int error = 1; error < 134; ++error) {
        const std::string text = rh::fileErrorText(error);
        const std::string english = std::strerror(error);
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find(english), std::string::npos) << error << ": " << text;
        EXPECT_EQ(text.find('('), std::string::npos) << error << ": " << text;
    }
}

TEST(FileErrorText, CommonErrorsHaveWordsAndTheRestTheirNumber)
{
    EXPECT_EQ(rh::fileErrorText(EFAULT), "Ungültige Speicheradresse");
    EXPECT_EQ(rh::fileErrorText(EXDEV), "Die Verknüpfung über Dateisystemgrenzen hinweg ist nicht möglich");
    EXPECT_EQ(rh::fileErrorText(ENOENT), "Die Datei oder das Verzeichnis ist nicht vorhanden");
    // EHWPOISON has no German wording, so it and an unknown number like 4711 fall back to
    // "Systemfehler Nr." with the number.
    EXPECT_EQ(rh::fileErrorText(EHWPOISON), "Systemfehler Nr. " + std::to_string(EHWPOISON));
    EXPECT_EQ(rh::fileErrorText(4711), "Systemfehler Nr. 4711");
}
