/*
 * Tests the cache that keeps one string per file path together with a ProjectFileStamp of that
 * file. A saved cache reloads from its path, and a lookup misses for an unknown path or once the
 * file has changed since its stamp was taken. A cache file that is garbage or cut short loads as
 * an almost empty cache rather than failing.
 */
#include "core/duplicates/FileStampCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rh;
using rhtest::TempDir;

namespace {

TEST(FileStampCache, KeepsValuesForTheFileAsItWas)
{
    TempDir dir;
    const std::string file = dir.write("a.mp3", "eins");
    const std::string cachePath = dir.file("cache/werte.bin");
    {
        FileStampCache cache = FileStampCache::atPath(cachePath);
        // The value holds an embedded zero byte (13 characters in all), so values must be stored
        // with their length, not as C strings.
        cache.store(file, ProjectFileStamp::of(file), std::string("wert\0mit Null", 13));
        ASSERT_TRUE(cache.save());
    }
    FileStampCache again = FileStampCache::atPath(cachePath);
    EXPECT_EQ(again.lookup(file, ProjectFileStamp::of(file)), std::string("wert\0mit Null", 13));
    EXPECT_EQ(again.lookup(dir.file("b.mp3"), ProjectFileStamp::of(file)), std::nullopt);
    dir.write("a.mp3", "anders");
    // Rewriting a.mp3 gives it a new stamp, so the value stored for the old stamp is no longer
    // returned.
    EXPECT_EQ(again.lookup(file, ProjectFileStamp::of(file)), std::nullopt);
}

TEST(FileStampCache, ADamagedCacheFileIsAnEmptyCache)
{
    TempDir dir;
    const std::string file = dir.write("a.mp3", "eins");
    const std::string cachePath = dir.file("werte.bin");
    {
        FileStampCache cache = FileStampCache::atPath(cachePath);
        cache.store(file, ProjectFileStamp::of(file), "wert");
        cache.store(dir.write("b.mp3", "zwei"), ProjectFileStamp::of(dir.file("b.mp3")), "zweiter");
        ASSERT_TRUE(cache.save());
    }
    std::string bytes = rhtest::readFile(cachePath);
    // Two kinds of damage: text that is not a cache at all, and the saved file cut by three bytes.
    // The bound of 1 allows the cut file to keep its first, intact entry.
    for (const std::string& damaged : {std::string("Unsinn"), bytes.substr(0, bytes.size() - 3)}) {
        std::ofstream(cachePath, std::ios::binary | std::ios::trunc) << damaged;
        FileStampCache cache = FileStampCache::atPath(cachePath);
        cache.load();
        EXPECT_LE(cache.size(), 1u);
    }
}

} // namespace
