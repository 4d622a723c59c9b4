/*
 * Tests the table that links each CommentField to a Vorbis comment key and an MP4 atom, in both
 * directions. Lookups that reach a field through a secondary key are flagged as fallback. Also
 * tests the own comment, which packs eight text entries into one string behind a leading "1" line
 * and unpacks them again.
 */
#include "core/audio/CommentKeys.h"

#include <gtest/gtest.h>

namespace {

using rh::CommentField;

// Every field a writer can name goes back to that field, as the written (not fallback) row.
TEST(CommentKeys, WrittenNamesLeadBackToTheirField)
{
    const CommentField fields[] = {CommentField::Titel, CommentField::Interpret, CommentField::Album,
                                   CommentField::Jahr, CommentField::Genre, CommentField::Track,
                                   CommentField::Kommentar, CommentField::Komponist, CommentField::KodiertVon,
                                   CommentField::OrigInterpret, CommentField::Url, CommentField::Rechtevermerk,
                                   CommentField::Lyrics, CommentField::Own};
    for (const CommentField f : fields) {
        // The written key must lead back to the same field as a non-fallback entry and must head
        // the list of keys read for that field.
        const std::string_view key = rh::vorbisKeyOf(f);
        ASSERT_FALSE(key.empty());
        const auto byKey = rh::commentKeyOfVorbis(key);
        ASSERT_TRUE(byKey) << key;
        EXPECT_EQ(byKey->field, f) << key;
        EXPECT_FALSE(byKey->fallback) << key;
        EXPECT_EQ(rh::vorbisReadKeysOf(f).front(), key);

        const std::string_view atom = rh::mp4AtomOf(f);
        ASSERT_FALSE(atom.empty()) << key;
        const auto byAtom = rh::commentKeyOfMp4(atom);
        ASSERT_TRUE(byAtom) << atom;
        EXPECT_EQ(byAtom->field, f) << atom;
        EXPECT_FALSE(byAtom->fallback) << atom;
    }
}

TEST(CommentKeys, LookupsAsTheFilesSpellThem)
{
    struct Case {
        std::string_view vorbis;
        CommentField field;
        bool fallback;
    };
    // Lookups ignore case. Secondary spellings such as YEAR, albumartist, performer and
    // unsyncedlyrics reach their field but are marked fallback.
    const Case cases[] = {
        {"title", CommentField::Titel, false},       {"Date", CommentField::Jahr, false},
        {"YEAR", CommentField::Jahr, true},          {"albumartist", CommentField::Interpret, true},
        {"performer", CommentField::Interpret, true}, {"encoded-by", CommentField::KodiertVon, false},
        {"rillenhof", CommentField::Own, false},      {"unsyncedlyrics", CommentField::Lyrics, true},
    };
    for (const Case& c : cases) {
        const auto k = rh::commentKeyOfVorbis(c.vorbis);
        ASSERT_TRUE(k) << c.vorbis;
        EXPECT_EQ(k->field, c.field) << c.vorbis;
        EXPECT_EQ(k->fallback, c.fallback) << c.vorbis;
    }
    // A key that merely begins with a known one finds nothing, and neither does the empty key.
    EXPECT_FALSE(rh::commentKeyOfVorbis("TITLEX"));
    EXPECT_FALSE(rh::commentKeyOfVorbis(""));
    EXPECT_FALSE(rh::commentKeyOfVorbis("ENCODER")); // the encoder's name, not the person who encoded

    // The table gives atoms as UTF-8 text; mp4AtomBytes turns the title atom into the byte form
    // whose first byte is 0xA9, while plain ASCII atoms pass unchanged.
    EXPECT_EQ(rh::mp4AtomBytes(rh::mp4AtomOf(CommentField::Titel)), "\xA9nam");
    EXPECT_EQ(rh::mp4AtomBytes("trkn"), "trkn");
    EXPECT_EQ(rh::commentKeyOfMp4("aART")->field, CommentField::Interpret);
    EXPECT_FALSE(rh::commentKeyOfMp4("\xA9nam")); // the table speaks UTF-8
}

TEST(CommentKeys, OwnCommentKeepsEveryEntry)
{
    // The entries include newlines, CRLF, a literal backslash-n, an empty entry, non-ASCII text
    // and a lone backslash, and the round trip must return each of them exactly.
    const std::array<std::string, 8> entries = {"Suche", "*****", "120", "Zeile 1\nZeile 2\r\n", "a\\nb", "",
                                                "Zusatz äöü 東京", "\\"};
    const std::string text = rh::buildOwnComment(entries);
    EXPECT_EQ(text.substr(0, 2), "1\n");
    std::array<std::string, 8> back;
    ASSERT_TRUE(rh::parseOwnComment(text, back));
    EXPECT_EQ(back, entries);

    // Written by an older or shorter hand: what is missing reads empty.
    std::array<std::string, 8> few;
    few.fill("alt");
    // The array is first filled with "alt" to show that parsing clears every entry the text lacks,
    // not only those it names.
    ASSERT_TRUE(rh::parseOwnComment("1\nSuche\n*", few));
    EXPECT_EQ(few[0], "Suche");
    EXPECT_EQ(few[1], "*");
    EXPECT_EQ(few[2], "");

    std::array<std::string, 8> untouched;
    untouched.fill("x");
    // A text of another version, or an empty text, is refused and leaves the array as it was.
    EXPECT_FALSE(rh::parseOwnComment("2\nSuche\n", untouched));
    EXPECT_FALSE(rh::parseOwnComment("", untouched));
    EXPECT_EQ(untouched[0], "x");
}

} // namespace
