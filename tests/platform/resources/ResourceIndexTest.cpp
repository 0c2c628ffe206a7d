#include "platform/resources/ResourceIndex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const ResourceIndex::Stamp kStamp{120, 1'000, 2'000};

// The index saved and its bytes read back.
std::string SavedBytes(const ResourceIndex& index) {
    const fs::path file = fs::temp_directory_path() / ("resource-index-" + std::to_string(getpid()));
    EXPECT_TRUE(index.Save(file));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

ResourceIndex Sample() {
    ResourceIndex index;
    index.Add("en/strings-a.xml", kStamp, {7, 3, 7, 4000000000u});
    index.Add("dialogs/d.xml", {0, 5, 5}, {});
    index.Add("dialogs/e.xml", {60, 5, 5}, {11, 12}, {{9, 20}, {29, 31}});
    index.Add("dialogs/f.xml", {60, 5, 5}, {11, 12}, {{9, 20}}); // a span short: none kept
    return index;
}

// A file's numbers count while its size and times are those recorded and its content is older
// than the index; read back, the numbers and spans are those added, in their order and with
// repeats.
TEST(ResourceIndex, NumbersHoldWhileTheStampIsAsRecordedAndOlderThanTheIndex) {
    ResourceIndex loaded;
    ASSERT_TRUE(loaded.Load(SavedBytes(Sample()), 5'000));
    const ResourceIndex::Entry* a = loaded.Find("en/strings-a.xml", kStamp);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ids, (std::vector<unsigned>{7, 3, 7, 4000000000u}));
    EXPECT_TRUE(a->spans.empty());
    const ResourceIndex::Entry* d = loaded.Find("dialogs/d.xml", {0, 5, 5});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ids.empty());
    const ResourceIndex::Entry* e = loaded.Find("dialogs/e.xml", {60, 5, 5});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->spans, (std::vector<ResourceIndex::Span>{{9, 20}, {29, 31}}));
    const ResourceIndex::Entry* f = loaded.Find("dialogs/f.xml", {60, 5, 5});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ids.size(), 2u);
    EXPECT_TRUE(f->spans.empty());

    const ResourceIndex::Stamp others[] = {{121, 1'000, 2'000}, {120, 1'001, 2'000}, {120, 1'000, 2'001}};
    for (const ResourceIndex::Stamp& other : others)
        EXPECT_EQ(loaded.Find("en/strings-a.xml", other), nullptr) << other.size << " " << other.modified;
    EXPECT_EQ(loaded.Find("en/strings-b.xml", kStamp), nullptr);
    EXPECT_EQ(loaded.Find("en/strings-a", kStamp), nullptr);

    // Changed in the index's own tick, or after it, a file may have kept its stamp.
    for (const std::int64_t written : {1'000, 999}) {
        ASSERT_TRUE(loaded.Load(SavedBytes(Sample()), written));
        EXPECT_EQ(loaded.Find("en/strings-a.xml", kStamp), nullptr) << written;
    }
}

// Any byte changed, a byte added or the bytes cut short anywhere: the index is refused whole.
TEST(ResourceIndex, DamagedBytesAreRefused) {
    const std::string bytes = SavedBytes(Sample());
    ResourceIndex loaded;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = char(changed[at] ^ 0x10);
        EXPECT_FALSE(loaded.Load(changed, 5'000)) << "byte " << at;
        EXPECT_EQ(loaded.Find("en/strings-a.xml", kStamp), nullptr);
        EXPECT_FALSE(loaded.Load(bytes.substr(0, at), 5'000)) << "cut at " << at;
    }
    EXPECT_FALSE(loaded.Load(bytes + '\0', 5'000));
    EXPECT_FALSE(loaded.Load("not an index at all", 5'000));
    EXPECT_EQ(loaded.Find("en/strings-a.xml", kStamp), nullptr);
}

// Whichever one byte or two bytes change, in whole 8-byte words or in the bytes after them, and
// whichever of their bits: the checksum changes. Among them are the top bits of two words and a
// change in a word's top byte alone.
TEST(ResourceIndex, EveryChangeOfOneOrTwoBytesChangesTheChecksum) {
    std::string bytes(43, '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = char(at * 37 + 11);
    const std::uint64_t unchanged = ResourceIndex::Checksum(bytes);
    const unsigned char masks[] = {0x01, 0x10, 0x80, 0xFF};
    const auto changed = [&](std::size_t at, unsigned char mask) {
        std::string other = bytes;
        other[at] = char(other[at] ^ mask);
        return other;
    };
    for (std::size_t a = 0; a < bytes.size(); ++a)
        for (const unsigned char maskA : masks) {
            const std::string one = changed(a, maskA);
            EXPECT_NE(ResourceIndex::Checksum(one), unchanged) << "byte " << a << " mask " << int(maskA);
            for (std::size_t b = a + 1; b < bytes.size(); ++b)
                for (const unsigned char maskB : masks) {
                    std::string two = one;
                    two[b] = char(two[b] ^ maskB);
                    ASSERT_NE(ResourceIndex::Checksum(two), unchanged)
                        << "bytes " << a << " and " << b << " masks " << int(maskA) << " " << int(maskB);
                }
        }
}

TEST(ResourceIndex, SavingWhereNoFileCanBeIsRefused) {
    EXPECT_FALSE(Sample().Save(fs::temp_directory_path() / "no-such-folder-here" / "ids.index"));
}

} // namespace
