#pragma once
// The Blowfish block cipher (64-bit blocks, keys up to 448 bits) with CBC, CFB and ECB buffer
// modes and the '~' padding of the enciphered raw data file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SBlock {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

class CBlowFish {
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    // An empty key leaves the initial tables as they are before the schedule's enciphering.
    CBlowFish(const unsigned char* key, std::size_t keyLength, const SBlock& chain = SBlock());

    void ResetChain() { chain_ = initialChain_; }

    // Whole 8-byte blocks of the length are processed; a shorter remainder stays unchanged.
    void Encrypt(unsigned char* buffer, std::size_t length, int mode = ECB);
    void Encrypt(const unsigned char* in, unsigned char* out, std::size_t length, int mode = ECB);
    void Decrypt(unsigned char* buffer, std::size_t length, int mode = ECB);
    void Decrypt(const unsigned char* in, unsigned char* out, std::size_t length, int mode = ECB);

    // Appends '~' until the length is a multiple of 8; returns the new length.
    static int Pad(std::string& text);
    // Turns trailing '~' into zero bytes; returns the length without them.
    static int PadRemove(unsigned char* buffer, int length);
    // Each byte becomes the character of the same code, and back by the low byte.
    static std::wstring Convert1(std::string_view text);
    static std::string Convert2(std::wstring_view text);

    static const std::uint32_t scm_auiInitP[18];
    static const std::uint32_t scm_auiInitS[4 * 256];

private:
    void Encrypt(SBlock& block) const;
    void Decrypt(SBlock& block) const;
    std::uint32_t F(std::uint32_t x) const;

    SBlock initialChain_;
    SBlock chain_;
    std::uint32_t p_[18];
    std::uint32_t s_[4][256];
};
