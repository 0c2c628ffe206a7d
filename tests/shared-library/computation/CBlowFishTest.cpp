/*
 * Checks the Blowfish cipher, which works in place on a byte buffer, against known ECB results,
 * then its key limit, chaining modes and text helpers. The last test follows the full path of a
 * record: Convert2 to bytes, Pad to whole blocks, Encrypt, Decrypt, PadRemove, and Convert1 back
 * to wide text.
 */
#include "shared-library/computation/CBlowFish.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// The width in %2x limits each read to two digits, so "4EF9..." gives 0x4E, then 0xF9. The text
// must hold sixteen digits, because the loop doesn't look for its end.
std::array<unsigned char, 8> hex8(const char* hex) {
    std::array<unsigned char, 8> b{};
    for (int i = 0; i < 8; ++i) {
        unsigned v = 0;
        std::sscanf(hex + 2 * i, "%2x", &v);
        b[size_t(i)] = static_cast<unsigned char>(v);
    }
    return b;
}

} // namespace

TEST(CBlowFishTest, PublishedEcbVectors) {
    struct Vector {
        const char* key;
        const char* clear;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    };
    for (const auto& v : vectors) {
        auto key = hex8(v.key);
        auto block = hex8(v.clear);
        CBlowFish fish(key.data(), key.size());
        fish.Encrypt(block.data(), block.size(), CBlowFish::ECB);
        EXPECT_EQ(block, hex8(v.cipher)) << v.key;
        fish.Decrypt(block.data(), block.size(), CBlowFish::ECB);
        EXPECT_EQ(block, hex8(v.clear)) << v.key;
    }
}

TEST(CBlowFishTest, KeysAreCutAt56Bytes) {
    std::array<unsigned char, 60> key{};
    // The values wrap at 256: index 56 gives 393 - 256 = 137. The four bytes past the limit are
    // therefore not zero, and a key setup that used them would make a and b differ.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i * 7 + 1);
    auto a = hex8("0123456789ABCDEF");
    auto b = a;
    CBlowFish(key.data(), 60).Encrypt(a.data(), 8);
    CBlowFish(key.data(), 56).Encrypt(b.data(), 8);
    EXPECT_EQ(a, b);
}

TEST(CBlowFishTest, ChainedModesRoundTripAndStartFromTheChainEachCall) {
    const unsigned char key[] = "survey key";
    const std::string plain = "The quick brown fox!!";
    for (int mode : {CBlowFish::ECB, CBlowFish::CBC, CBlowFish::CFB}) {
        // The - 1 keeps the terminating zero of the literal out of the key. The SBlock is the
        // starting value of the chain.
        CBlowFish fish(key, sizeof key - 1, SBlock{0x01234567, 0x89ABCDEF});
        std::string a = plain.substr(0, 13), b = a;
        fish.Encrypt(reinterpret_cast<unsigned char*>(a.data()), a.size(), mode);
        // The same object encrypts the same text again. A chain carried over from the first call
        // would give another result in CBC and CFB.
        fish.Encrypt(reinterpret_cast<unsigned char*>(b.data()), b.size(), mode);
        EXPECT_EQ(a, b) << mode;
        EXPECT_NE(a.substr(0, 8), plain.substr(0, 8)) << mode;
        // Thirteen bytes are one block of eight and five left over, and only the whole block is
        // enciphered.
        EXPECT_EQ(a.substr(8), plain.substr(8, 5)) << "the remainder stays as it was";
        fish.Decrypt(reinterpret_cast<unsigned char*>(a.data()), a.size(), mode);
        EXPECT_EQ(a, plain.substr(0, 13)) << mode;
    }
}

TEST(CBlowFishTest, PaddingAndConversion) {
    std::string t(13, 'a');
    // Pad returns the new length: 13 grows to 16 by three tildes. A length that is already a
    // multiple of eight, zero included, stays.
    EXPECT_EQ(CBlowFish::Pad(t), 16);
    EXPECT_EQ(t, std::string(13, 'a') + "~~~");
    std::string full(16, 'b'), empty;
    EXPECT_EQ(CBlowFish::Pad(full), 16);
    EXPECT_EQ(CBlowFish::Pad(empty), 0);

    unsigned char buf[] = "abc~~~";
    // PadRemove returns the length without trailing tildes and ends the text there with a zero
    // byte. A buffer of nothing but tildes shrinks to 0.
    EXPECT_EQ(CBlowFish::PadRemove(buf, 6), 3);
    EXPECT_EQ(buf[3], 0);
    unsigned char tildes[] = "~~~~";
    EXPECT_EQ(CBlowFish::PadRemove(tildes, 4), 0);

    EXPECT_EQ(CBlowFish::Convert1("\xe9"), L"\u00e9");
    EXPECT_EQ(CBlowFish::Convert2(L"\u00e9"), "\xe9");
}

TEST(CBlowFishTest, RawRecordRoundTrip) {
    const unsigned char key[] = {0x10, 0x20, 0x30, 0x40, 0x50};
    CBlowFish fish(key, sizeof key);
    const std::wstring record = L"SP,PN100,N 5000.0,E 1000.0,EL100.0,--caf\u00e9";
    std::string bytes = CBlowFish::Convert2(record);
    // The record has 41 characters, one byte each, so seven tildes bring n to 48.
    int n = CBlowFish::Pad(bytes);
    fish.Encrypt(reinterpret_cast<unsigned char*>(bytes.data()), size_t(n));
    fish.Decrypt(reinterpret_cast<unsigned char*>(bytes.data()), size_t(n));
    n = CBlowFish::PadRemove(reinterpret_cast<unsigned char*>(bytes.data()), n);
    // PadRemove can't shorten the string object, so the text is cut to n here.
    EXPECT_EQ(CBlowFish::Convert1(std::string_view(bytes).substr(0, size_t(n))), record);
}
