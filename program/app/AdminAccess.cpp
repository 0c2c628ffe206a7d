#include "program/app/AdminAccess.h"

#include "platform/system/LateLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cwctype>
#include <string>
#include <vector>

namespace AdminAccess {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// libcrypto's functions, opened the first time the access word is checked or set: the program's
// start does not load the library.
struct Crypto {
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2;
    decltype(&EVP_sha256) sha256;
    decltype(&CRYPTO_memcmp) memcmp;
    decltype(&RAND_bytes) randomBytes;
};

const Crypto* crypto() {
    static pl::sys::LateLibrary library(PL_CRYPTO_LIBRARY);
    static const Crypto functions{library.Find<decltype(PKCS5_PBKDF2_HMAC)>("PKCS5_PBKDF2_HMAC"),
                                  library.Find<decltype(EVP_sha256)>("EVP_sha256"),
                                  library.Find<decltype(CRYPTO_memcmp)>("CRYPTO_memcmp"),
                                  library.Find<decltype(RAND_bytes)>("RAND_bytes")};
    const bool complete = functions.pbkdf2 && functions.sha256 && functions.memcmp && functions.randomBytes;
    return complete ? &functions : nullptr;
}

std::vector<unsigned char> fromHex(const CString& hex) {
    std::vector<unsigned char> bytes;
    if (hex.GetLength() % 2 != 0) return bytes;
    for (int i = 0; i + 1 < hex.GetLength(); i += 2) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const wchar_t c = hex[i + k];
            if (!std::iswxdigit(c)) return {};
            value = value * 16 + (std::iswdigit(c) ? c - L'0' : std::towlower(c) - L'a' + 10);
        }
        bytes.push_back((unsigned char)value);
    }
    return bytes;
}

CString toHex(const std::vector<unsigned char>& bytes) {
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    CString hex;
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

bool hash(const CString& word, const std::vector<unsigned char>& salt, std::vector<unsigned char>& out) {
    CString folded = word;
    folded.MakeLower();
    const std::string text = folded.utf8();
    out.assign(kHashBytes, 0);
    const Crypto* c = crypto();
    return c && c->pbkdf2(text.data(), int(text.size()), salt.data(), int(salt.size()), kIterations,
                          c->sha256(), kHashBytes, out.data()) == 1;
}

} // namespace

bool Matches(const CString& word, const CString& saltHex, const CString& hashHex) {
    const std::vector<unsigned char> salt = fromHex(saltHex);
    const std::vector<unsigned char> stored = fromHex(hashHex);
    if (salt.empty() || stored.size() != size_t(kHashBytes)) return false;
    std::vector<unsigned char> typed;
    if (!hash(word, salt, typed)) return false;
    return crypto()->memcmp(typed.data(), stored.data(), kHashBytes) == 0;
}

bool MakeHash(const CString& word, CString* saltHex, CString* hashHex) {
    std::vector<unsigned char> salt(kSaltBytes);
    const Crypto* c = crypto();
    if (!c || c->randomBytes(salt.data(), kSaltBytes) != 1) return false;
    std::vector<unsigned char> out;
    if (!hash(word, salt, out)) return false;
    if (saltHex) *saltHex = toHex(salt);
    if (hashHex) *hashHex = toHex(out);
    return true;
}

} // namespace AdminAccess
