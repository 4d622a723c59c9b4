// The archive primitives byte by byte: the writer against hand-made bytes, the reader on
// both its own output and on prefixes a writer never makes.
#include "ArchiveBytes.h"
#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using rh::ArchiveError;
using rh::ArchiveReader;
using rh::ArchiveWriter;
using rhtest::Bytes;

// Runs write on a writer over a MemorySink. The inner scope ends the writer before sink.bytes() is
// taken, so anything done on its destruction is already in the bytes.
std::string written(const std::function<void(ArchiveWriter&)>& write)
{
    rh::MemorySink sink;
    {
        ArchiveWriter ar(sink);
        write(ar);
    }
    return sink.bytes();
}

// The reader gets no source here and reads straight from the string, which must outlive it.
ArchiveReader readerOf(const std::string& bytes)
{
    return ArchiveReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Each byte becomes two upper-case hex digits and a blank, so byte 0x0A gives "0A ".
std::string hex(const std::string& s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
        out.push_back(' ');
    }
    return out;
}

// name labels the test instance, utf8 is the text given to writeString, and bytes is its exact
// expected encoding.
struct StringCase {
    const char* name;
    std::string utf8;
    std::string bytes;
};

class ArchiveString : public ::testing::TestWithParam<StringCase> {};

TEST_P(ArchiveString, WritesTheLayoutAndReadsItBack)
{
    const StringCase& c = GetParam();
    const std::string bytes = written([&](ArchiveWriter& ar) { ar.writeString(c.utf8); });
    // Comparing the first 24 bytes as hex first gives a readable failure for long strings before
    // the full comparison.
    EXPECT_EQ(hex(bytes.substr(0, 24)), hex(c.bytes.substr(0, 24)));
    EXPECT_EQ(bytes, c.bytes);

    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readString(), c.utf8);
    EXPECT_FALSE(ar.failed());
    // Nothing is left over, so the reader used exactly the bytes the writer made.
    EXPECT_EQ(ar.remaining(), 0u);
}

// Builds the wide form: 0xFF, the 16-bit marker 0xFFFE, a one-byte count of UTF-16 units, then
// each unit little-endian. For example, two units give FF FE FF 02 followed by four bytes.
std::string wideBytes(std::initializer_list<char16_t> units)
{
    Bytes b;
    b.u8(0xFF).u16(0xFFFE).u8(static_cast<uint8_t>(units.size()));
    for (char16_t u : units)
        b.u16(u);
    return b.text();
}

// The lambda names each instance after its case, so a failure shows which layout broke.
INSTANTIATE_TEST_SUITE_P(
    Layout, ArchiveString,
    ::testing::Values(
        StringCase {"Empty", "", std::string(1, '\0')},
        StringCase {"Abc", "abc", Bytes().bytes({3, 'a', 'b', 'c'}).text()},
        StringCase {"Len254", std::string(254, 'x'), Bytes().u8(254).raw(std::string(254, 'x')).text()},
        StringCase {"Len255", std::string(255, 'x'), Bytes().u8(0xFF).u16(255).raw(std::string(255, 'x')).text()},
        StringCase {"Len300", std::string(300, 'x'), Bytes().bytes({0xFF, 0x2C, 0x01}).raw(std::string(300, 'x')).text()},
        StringCase {"Len65533", std::string(65533, 'x'),
                    Bytes().u8(0xFF).u16(65533).raw(std::string(65533, 'x')).text()},
        // 0xFFFE would be the wide marker, so the 32-bit prefix starts here.
        StringCase {"Len65534", std::string(65534, 'x'),
                    Bytes().u8(0xFF).u16(0xFFFF).u32(65534).raw(std::string(65534, 'x')).text()},
        StringCase {"Cp1252", "Grüße €", Bytes().bytes({7, 'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x80}).text()},
        StringCase {"WideCzech", "Dvořák", wideBytes({u'D', u'v', u'o', u'\u0159', u'\u00E1', u'k'})},
        StringCase {"WideCjk", "東京", wideBytes({u'\u6771', u'\u4EAC'})},
        StringCase {"WideEmoji", "\xF0\x9F\x8E\xB5", wideBytes({0xD83C, 0xDFB5})},
        // A file name in Latin-1 from another system: the invalid byte travels as a lone surrogate.
        StringCase {"NotUtf8", "C:\\M\xFCsik", wideBytes({u'C', u':', u'\\', u'M', 0xDCFC, u's', u'i', u'k'})}),
    [](const auto& info) { return std::string(info.param.name); });

// These are prefix forms a reader must accept even though they are not the shortest. Byte 0x81,
// which has no Windows-1252 character, is kept as U+0081, and an unpaired surrogate becomes
// U+FFFD.
TEST(ArchiveReader, AcceptsEveryLengthPrefixForm)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"wide 16-bit", Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(2).u16('h').u16('i').text(), "hi"},
        {"wide 32-bit", Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(2).u16('h').u16('i').text(), "hi"},
        {"8-bit 64-bit", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).u64(2).raw("hi").text(), "hi"},
        {"8-bit 32-bit short", Bytes().u8(0xFF).u16(0xFFFF).u32(3).raw("abc").text(), "abc"},
        {"undefined cp1252 byte", Bytes().u8(1).u8(0x81).text(), "\xC2\x81"},
        {"unpaired surrogate", Bytes().u8(0xFF).u16(0xFFFE).u8(1).u16(0xD800).text(), "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        ArchiveReader ar = readerOf(c.bytes);
        EXPECT_EQ(ar.readString(), c.text) << c.name;
        EXPECT_FALSE(ar.failed()) << c.name;
        EXPECT_EQ(ar.remaining(), 0u) << c.name;
    }
}

// Each length claims more bytes than remain. For example, "wide odd bytes" asks for 2 units, which
// need 4 bytes, but only 3 follow.
TEST(ArchiveReader, RefusesLengthsBeyondTheDataWithoutReadingOn)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"8-bit", Bytes().u8(10).raw("abc").text()},
        {"16-bit", Bytes().u8(0xFF).u16(300).raw("abc").text()},
        {"32-bit near 4 GiB", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFE).raw("abc").text()},
        {"64-bit huge", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).u64(0x8000000000000000ull).raw("abc").text()},
        {"wide odd bytes", Bytes().u8(0xFF).u16(0xFFFE).u8(2).u16('a').u8('b').text()},
        {"wide 64-bit", Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).u64(1ull << 62).text()},
        {"prefix cut", Bytes().u8(0xFF).u8(0x01).text()},
    };
    for (const auto& c : cases) {
        ArchiveReader ar = readerOf(c.bytes);
        EXPECT_EQ(ar.readString(), "") << c.name;
        EXPECT_EQ(ar.error(), ArchiveError::Truncated) << c.name;
        // After a failure nothing more is read.
        EXPECT_EQ(ar.readUInt32(), 0u) << c.name;
        EXPECT_EQ(ar.remaining(), 0u) << c.name;
    }
}

TEST(ArchiveReader, KeepsTheFirstFailureAndItsOffset)
{
    // 7 fills the first 4 bytes, and only 2 follow it, so readUInt32 fails at offset 4. The later
    // fail(WrongClass) must not replace that first error.
    const std::string bytes = Bytes().u32(7).u16(1).text();
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readInt32(), 7);
    EXPECT_EQ(ar.readUInt32(), 0u);
    ar.fail(ArchiveError::WrongClass);
    EXPECT_EQ(ar.error(), ArchiveError::Truncated);
    EXPECT_EQ(ar.errorOffset(), 4u);
}

TEST(ArchiveReader, TextLines)
{
    // Lines end at CRLF or a lone LF. A last line without an ending is still returned, and reading
    // past the end gives "" without counting as a failure.
    const std::string bytes = "2\r\n17\nrest";
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readLine(), "2");
    EXPECT_EQ(ar.readLine(), "17");
    EXPECT_EQ(ar.readLine(), "rest");
    EXPECT_EQ(ar.readLine(), "");
    EXPECT_FALSE(ar.failed());
}

// Bytes that come in as the reader asks: at most what it asks for, and perhaps less than
// the size it was told (a file that shrank while it was read).
class TrickleSource final : public rh::ArchiveSource {
public:
    // m_room is what the reader sees, so bytes the reader has not asked for yet hold only filler.
    TrickleSource(std::string bytes, size_t available) : m_bytes(std::move(bytes)), m_available(available)
    {
        m_room.assign(m_bytes.size(), '\xEE'); // what is not filled yet must not be read
    }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_room.data()); }
    // Copies up to min(bytes, m_available) and returns the total filled so far. That can be less
    // than asked once m_available is reached.
    size_t fill(size_t bytes) override
    {
        const size_t upTo = std::min(bytes, m_available);
        for (; m_filled < upTo; ++m_filled)
            m_room[m_filled] = m_bytes[m_filled];
        return m_filled;
    }
    // The source keeps its whole buffer for its lifetime, so there is nothing to release.
    void release(size_t) override {}

private:
    // m_bytes holds the full content, m_available caps how much of it can ever be filled, and
    // m_filled is how far m_room has been copied.
    std::string m_bytes;
    std::string m_room;
    size_t m_available;
    size_t m_filled = 0;
};

TEST(ArchiveReader, ReadsAsTheSourceFillsIn)
{
    const std::string bytes = written([](ArchiveWriter& ar) {
        ar.writeLine("2");
        ar.writeString(std::string(5 << 20, 'a')); // longer than one read-ahead step
        ar.writeString("Grüße");
        ar.writeInt32(7);
        ar.writeLine("ende");
    });
    TrickleSource whole(bytes, bytes.size());
    // The reader is told the full size but sees only filler until it calls fill, so the 5 MiB
    // string makes it ask for more in steps.
    ArchiveReader ar(whole.data(), bytes.size(), &whole);
    EXPECT_EQ(ar.readLine(), "2");
    EXPECT_EQ(ar.readString(), std::string(5 << 20, 'a'));
    EXPECT_EQ(ar.readString(), "Grüße");
    EXPECT_EQ(ar.readInt32(), 7);
    bool ended = false;
    // ended is set once the data is used up by this line.
    EXPECT_EQ(ar.readLine(&ended), "ende");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(ar.failed());

    // The reader is still told the full size, but fill stops 8 bytes short. The reader must report
    // Truncated instead of using the filler bytes.
    TrickleSource shrunk(bytes, bytes.size() - 8); // half the number and the last line are gone
    ArchiveReader cut(shrunk.data(), bytes.size(), &shrunk);
    cut.readLine();
    cut.readString();
    EXPECT_EQ(cut.readString(), "Grüße");
    // A failed number reads as 0.
    EXPECT_EQ(cut.readInt32(), 0);
    EXPECT_TRUE(cut.failed());
    EXPECT_EQ(cut.error(), ArchiveError::Truncated);
}

TEST(ArchiveWriter, NumbersDatesAndLines)
{
    const std::string bytes = written([](ArchiveWriter& ar) {
        ar.writeLine("2");
        ar.writeInt32(-2);
        ar.writeUInt16(0x1234);
        // The date's status goes first as a 32-bit number and then the double, so Invalid is
        // stored as status 1.
        ar.writeDateTime(rh::DateTime(1.5, rh::DateTime::Invalid));
    });
    EXPECT_EQ(bytes, Bytes().line("2").i32(-2).u16(0x1234).dateTime(1, 1.5).text());
    ArchiveReader ar = readerOf(bytes);
    ar.readLine();
    EXPECT_EQ(ar.readInt32(), -2);
    EXPECT_EQ(ar.readUInt16(), 0x1234);
    EXPECT_EQ(ar.readDateTime(), rh::DateTime(1.5, rh::DateTime::Invalid));
}

TEST(ArchiveReader, UnknownDateStatusIsInvalid)
{
    // Status 2 reads as Null, and the unknown status 9 is taken as Invalid.
    const std::string bytes = Bytes().dateTime(2, 3.0).dateTime(9, 3.0).text();
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readDateTime().status(), rh::DateTime::Null);
    EXPECT_EQ(ar.readDateTime().status(), rh::DateTime::Invalid);
}

// Classes and objects take numbers from one counter. The first object of a class writes 0xFFFF,
// the schema and the name, which uses an index for the class and one for the object. A later
// object of a known class writes 0x8000 | class index. Traced: class 1, object 2, class 3, object
// 4, object 5 refers to class 3, and object 6 refers to class 1.
TEST(ArchiveObjects, ClassesAndObjectsShareOneIndex)
{
    const std::string bytes = written([](ArchiveWriter& ar) {
        ar.writeObjectStart("CProjektData", 3); // class 1, object 2
        ar.writeObjectStart("CListData", 13);   // class 3, object 4
        ar.writeObjectStart("CListData", 13);   // object 5
        ar.writeObjectStart("CProjektData", 3);
    });
    EXPECT_EQ(bytes, Bytes()
                         .newClass("CProjektData", 3)
                         .newClass("CListData", 13)
                         .classRef(3)
                         .classRef(1)
                         .text());
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readObjectStart("CProjektData"), 3);
    EXPECT_EQ(ar.readObjectStart("CListData"), 13);
    EXPECT_EQ(ar.readObjectStart("CListData"), 13);
    EXPECT_EQ(ar.readObjectStart("CProjektData"), 3);
    EXPECT_FALSE(ar.failed());
}

TEST(ArchiveObjects, LargeClassIndexUsesTheBigTag)
{
    const std::string bytes = written([](ArchiveWriter& ar) {
        // Class A takes index 1, and its 0x7FFE objects take 2 through 0x7FFF.
        for (int i = 0; i < 0x7FFE; ++i) // indices 1 … 0x7FFF
            ar.writeObjectStart("A", 1);
        ar.writeObjectStart("B", 2); // class 0x8000, object 0x8001
        ar.writeObjectStart("B", 2);
    });
    // Class index 0x8000 does not fit the 15-bit reference, so the writer emits the big tag 0x7FFF
    // and then 0x80000000 | 0x8000 as 32 bits: the last 6 bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), Bytes().u16(0x7FFF).u32(0x80008000u).text());
    ArchiveReader ar = readerOf(bytes);
    for (int i = 0; i < 0x7FFE; ++i)
        ASSERT_EQ(ar.readObjectStart("A"), 1);
    EXPECT_EQ(ar.readObjectStart("B"), 2);
    EXPECT_EQ(ar.readObjectStart("B"), 2);
    EXPECT_FALSE(ar.failed());
}

TEST(ArchiveObjects, RefusesTagsThatCannotStartTheExpectedObject)
{
    // Each case first has one valid CListData object (class 1, object 2) and then a second tag
    // that must not start a CListData object. A plain index, or a big tag without the class bit,
    // refers to an object.
    const Bytes declared = Bytes().newClass("CListData", 13); // class 1, object 2
    const struct {
        const char* name;
        std::string bytes;
        ArchiveError error;
    } cases[] = {
        {"reference to an object", Bytes(declared).u16(0x0002).text(), ArchiveError::ObjectReference},
        {"big object reference", Bytes(declared).u16(0x7FFF).u32(2).text(), ArchiveError::ObjectReference},
        {"unknown class index", Bytes(declared).classRef(9).text(), ArchiveError::BadClassIndex},
        {"class index of an object", Bytes(declared).classRef(2).text(), ArchiveError::BadClassIndex},
        {"big unknown class", Bytes(declared).u16(0x7FFF).u32(0x80000063u).text(), ArchiveError::BadClassIndex},
        {"other class declared", Bytes(declared).newClass("CListDatX", 13).text(), ArchiveError::WrongClass},
        {"class name cut", Bytes(declared).u16(0xFFFF).u16(13).u16(0xFFFF).raw("CList").text(), ArchiveError::Truncated},
        {"schema 0", Bytes(declared).newClass("CListData", 0).text(), ArchiveError::UnknownSchema},
        {"tag cut", Bytes(declared).u8(0x03).text(), ArchiveError::Truncated},
    };
    for (const auto& c : cases) {
        ArchiveReader ar = readerOf(c.bytes);
        // The first read must succeed so that the class table holds index 1 before the bad tag
        // comes.
        ASSERT_EQ(ar.readObjectStart("CListData"), 13) << c.name;
        EXPECT_EQ(ar.readObjectStart("CListData"), -1) << c.name;
        EXPECT_EQ(ar.error(), c.error) << c.name;
    }
}

TEST(ArchiveObjects, ReferenceToAClassOfAnotherNameIsTheWrongClass)
{
    // Index 1 is known but names CProjektData, so asking for CListData through it fails with
    // WrongClass.
    const std::string bytes = Bytes().newClass("CProjektData", 3).classRef(1).text();
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readObjectStart("CProjektData"), 3);
    EXPECT_EQ(ar.readObjectStart("CListData"), -1);
    EXPECT_EQ(ar.error(), ArchiveError::WrongClass);
}

TEST(ArchiveObjects, NullTagIsNoObject)
{
    // Tag 0 gives 0: no object and no failure.
    const std::string bytes = Bytes().u16(0).text();
    ArchiveReader ar = readerOf(bytes);
    EXPECT_EQ(ar.readObjectStart("CListData"), 0);
    EXPECT_FALSE(ar.failed());
}

} // namespace
