#include "shared-library/computation/CBlowFish.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxKey = 56;

SBlock load(const unsigned char* b) {
    auto word = [](const unsigned char* p) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    };
    return SBlock{word(b), word(b + 4)};
}

void store(const SBlock& block, unsigned char* b) {
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<unsigned char>(block.left >> (24 - 8 * i));
        b[4 + i] = static_cast<unsigned char>(block.right >> (24 - 8 * i));
    }
}

SBlock operator^(const SBlock& a, const SBlock& b) {
    return SBlock{a.left ^ b.left, a.right ^ b.right};
}

} // namespace

CBlowFish::CBlowFish(const unsigned char* key, std::size_t keyLength, const SBlock& chain)
    : initialChain_(chain), chain_(chain) {
    std::memcpy(p_, scm_auiInitP, sizeof p_);
    std::memcpy(s_, scm_auiInitS, sizeof s_);
    keyLength = key ? std::min(keyLength, kMaxKey) : 0;
    if (keyLength > 0) {
        std::size_t k = 0;
        for (auto& p : p_) {
            std::uint32_t word = 0;
            for (int i = 0; i < 4; ++i, k = (k + 1) % keyLength)
                word = (word << 8) | key[k];
            p ^= word;
        }
    }
    SBlock block;
    for (int i = 0; i < 18; i += 2) {
        Encrypt(block);
        p_[i] = block.left;
        p_[i + 1] = block.right;
    }
    for (auto& box : s_)
        for (int i = 0; i < 256; i += 2) {
            Encrypt(block);
            box[i] = block.left;
            box[i + 1] = block.right;
        }
}

std::uint32_t CBlowFish::F(std::uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void CBlowFish::Encrypt(SBlock& block) const {
    std::uint32_t l = block.left, r = block.right;
    for (int i = 0; i < 8; ++i) {
        l ^= p_[2 * i];
        r ^= F(l) ^ p_[2 * i + 1];
        l ^= F(r);
    }
    block = SBlock{r ^ p_[17], l ^ p_[16]};
}

void CBlowFish::Decrypt(SBlock& block) const {
    std::uint32_t l = block.left, r = block.right;
    for (int i = 8; i > 0; --i) {
        l ^= p_[2 * i + 1];
        r ^= F(l) ^ p_[2 * i];
        l ^= F(r);
    }
    block = SBlock{r ^ p_[0], l ^ p_[1]};
}

void CBlowFish::Encrypt(unsigned char* buffer, std::size_t length, int mode) {
    Encrypt(buffer, buffer, length, mode);
}

void CBlowFish::Decrypt(unsigned char* buffer, std::size_t length, int mode) {
    Decrypt(buffer, buffer, length, mode);
}

void CBlowFish::Encrypt(const unsigned char* in, unsigned char* out, std::size_t length, int mode) {
    if (in != out) std::memmove(out, in, length);
    SBlock chain = chain_;
    for (std::size_t at = 0; at + 8 <= length; at += 8) {
        SBlock block = load(out + at);
        if (mode == CBC) {
            block = block ^ chain;
            Encrypt(block);
            chain = block;
        } else if (mode == CFB) {
            Encrypt(chain);
            block = block ^ chain;
            chain = block;
        } else {
            Encrypt(block);
        }
        store(block, out + at);
    }
}

void CBlowFish::Decrypt(const unsigned char* in, unsigned char* out, std::size_t length, int mode) {
    if (in != out) std::memmove(out, in, length);
    SBlock chain = chain_;
    for (std::size_t at = 0; at + 8 <= length; at += 8) {
        SBlock cipher = load(out + at);
        SBlock block = cipher;
        if (mode == CBC) {
            Decrypt(block);
            block = block ^ chain;
            chain = cipher;
        } else if (mode == CFB) {
            Encrypt(chain);
            block = cipher ^ chain;
            chain = cipher;
        } else {
            Decrypt(block);
        }
        store(block, out + at);
    }
}

int CBlowFish::Pad(std::string& text) {
    std::size_t count = (8 - text.size() % 8) % 8;
    text.append(count, '~');
    return int(text.size());
}

int CBlowFish::PadRemove(unsigned char* buffer, int length) {
    while (length > 0 && buffer[length - 1] == '~')
        buffer[--length] = 0;
    return length;
}

std::wstring CBlowFish::Convert1(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text)
        out += wchar_t(static_cast<unsigned char>(c));
    return out;
}

std::string CBlowFish::Convert2(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out += char(static_cast<unsigned char>(c & 0xFF));
    return out;
}
