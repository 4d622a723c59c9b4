/*
 * Tests RecordMatcher and checkSearchCriteria. Each test builds a SearchCriteria, constructs a
 * matcher from it and asks matches about records made by song. The tests cover when OR applies,
 * inclusive year bounds, validation of the year texts, a file-type filter and a scope that
 * inversion does not touch, terms taken as a whole, and an empty criteria set that matches
 * everything.
 */
#include "core/search/RecordMatcher.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using rh::RecordMatcher;
using rh::SearchCriteria;

// song builds a record from a title, a year (-1 for none) and a file type.
CListData song(const char* titel, int jahr = -1, int32_t typ = DATEITYP_MP3)
{
    CListData r(CListData::ForLoading {});
    r.setTitel(titel);
    r.m_nJahr = jahr;
    r.m_nDateityp = typ;
    return r;
}

// With only one criterion, oder has no effect and linksWithOr stays false. Adding the performer
// makes two criteria, and then "ABBA" matching alone is enough. With oder off, the record fails
// because the title does not match.
TEST(RecordMatcher, OrWithOneCriterionBehavesAsAnd)
{
    SearchCriteria c;
    c.titel = "love";
    c.oder = true;
    const RecordMatcher m(c);
    EXPECT_FALSE(m.linksWithOr());
    EXPECT_TRUE(m.matches(song("Love")));
    EXPECT_FALSE(m.matches(song("Hate")));

    c.interpret = "abba";
    const RecordMatcher two(c);
    EXPECT_TRUE(two.linksWithOr());
    CListData abba = song("Waterloo");
    abba.setInterpret("ABBA");
    EXPECT_TRUE(two.matches(abba));
    EXPECT_FALSE(RecordMatcher([&] { auto a = c; a.oder = false; return a; }()).matches(abba));
}

// Both year bounds are inclusive: 1990 passes a "bis" bound of 1990 and 1991 fails it. A record
// with no year passes a "bis" bound and fails a "von" bound.
TEST(RecordMatcher, YearBounds)
{
    SearchCriteria bis;
    bis.jahrBis = "1990";
    EXPECT_TRUE(RecordMatcher(bis).matches(song("x")));   // no year passes "bis"
    EXPECT_TRUE(RecordMatcher(bis).matches(song("x", 1990)));
    EXPECT_FALSE(RecordMatcher(bis).matches(song("x", 1991)));
    SearchCriteria von;
    von.jahrVon = "1990";
    EXPECT_FALSE(RecordMatcher(von).matches(song("x"))); // no year fails "von"
    EXPECT_TRUE(RecordMatcher(von).matches(song("x", 2000)));
}

// checkSearchCriteria returns nothing when the criteria are valid. Otherwise it gives a message id
// and the field at fault: 308 for a malformed year such as "199" or "20x0", and 309, charged to
// JahrBis, when "von" is later than "bis".
TEST(RecordMatcher, YearFieldsAreChecked)
{
    using Field = rh::SearchCriteriaError::Field;
    SearchCriteria c;
    EXPECT_FALSE(rh::checkSearchCriteria(c));
    c.jahrVon = "199";
    auto e = rh::checkSearchCriteria(c);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messageId, 308);
    EXPECT_EQ(e->field, Field::JahrVon);
    c.jahrVon = "2000";
    c.jahrBis = "1999";
    e = rh::checkSearchCriteria(c);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messageId, 309);
    EXPECT_EQ(e->field, Field::JahrBis);
    c.jahrBis = "2000";
    EXPECT_FALSE(rh::checkSearchCriteria(c)); // equal years are fine
    c.jahrBis = "20x0";
    EXPECT_EQ(rh::checkSearchCriteria(c)->messageId, 308);
}

// The type filter applies whatever umdrehen says: an MP3 is always rejected, while WAV and unknown
// types pass. Only the title test is inverted, so a WAV whose title matches is rejected.
TEST(RecordMatcher, TypeFilterHoldsEvenWhenInverted)
{
    SearchCriteria c;
    c.fileTypes.mp3 = false;
    c.titel = "nothing like this";
    c.umdrehen = true;
    const RecordMatcher m(c);
    EXPECT_FALSE(m.matches(song("a", -1, DATEITYP_MP3)));
    EXPECT_TRUE(m.matches(song("a", -1, DATEITYP_WAV)));
    EXPECT_TRUE(m.matches(song("a", -1, DATEITYP_UNBEKANNT)));
    EXPECT_FALSE(m.matches(song("nothing like this", -1, DATEITYP_WAV))); // inverted
}

// The scope reads only the bookkeeping flags: Displayed needs LD_SICHTBAR, Marked needs
// LD_MARKIERT, and Project takes a record with neither. Records inside the scope pass although
// umdrehen is set and the title does not match.
TEST(RecordMatcher, ScopeUsesTheBookkeepingBits)
{
    CListData shown = song("a");
    shown.m_wFlags = LD_SICHTBAR;
    CListData marked = song("a");
    marked.m_wFlags = LD_MARKIERT;
    CListData neither = song("a");
    neither.m_wFlags = 0;
    SearchCriteria c;
    c.umdrehen = true; // the scope is not inverted either
    c.titel = "zzz";
    c.scope = rh::SearchScope::Displayed;
    EXPECT_TRUE(RecordMatcher(c).matches(shown));
    EXPECT_FALSE(RecordMatcher(c).matches(marked));
    c.scope = rh::SearchScope::Marked;
    EXPECT_TRUE(RecordMatcher(c).matches(marked));
    EXPECT_FALSE(RecordMatcher(c).matches(neither));
    c.scope = rh::SearchScope::Project;
    EXPECT_TRUE(RecordMatcher(c).matches(neither));
}

// A genre term matches part of the text without case, so "rock" finds "Hard Rock". A semicolon
// inside the term is not a separator. Dateiname is matched against the whole path, and the
// compound term still counts as one criterion.
TEST(RecordMatcher, DropDownIsOneTermAndDateinameIsTheWholePath)
{
    CListData r = song("x");
    r.setGenre("Hard Rock");
    r.setDateiname("C:\\Musik\\Rock;Pop\\a.mp3");
    SearchCriteria c;
    c.genre = "rock";
    EXPECT_TRUE(RecordMatcher(c).matches(r));
    c.genre = "Rock;Jazz"; // not split: the whole text is the term
    EXPECT_FALSE(RecordMatcher(c).matches(r));
    c.genre.clear();
    c.dateiname = "<musik>+a.mp3";
    EXPECT_TRUE(RecordMatcher(c).matches(r));
    EXPECT_EQ(RecordMatcher(c).criteriaCount(), 1);
}

// With no criteria the count is 0 and any record in the scope matches, even one with an empty
// title.
TEST(RecordMatcher, NoCriteriaMatchesEveryRecordOfTheScope)
{
    const RecordMatcher m {SearchCriteria {}};
    EXPECT_EQ(m.criteriaCount(), 0);
    EXPECT_TRUE(m.matches(song("")));
}

} // namespace
