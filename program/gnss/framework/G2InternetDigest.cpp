// HTTP Digest authorization values (RFC 2617 section 3.2.2) over MD5.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/framework/MD5Context.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// Computes the hash texts of an HTTP Digest login. DigestHA1 hashes the credentials, and its hex
// text goes into DigestResponse, which hashes the request into a second text and joins both with
// the nonce into the final value. Input is added piece by piece through feed, which skips a null
// text while the colons around it still count.
void feed(MD5Context& context, const char* text) {
    if (text) MD5Update(context, text, std::strlen(text));
}

} // namespace

std::string G2Internet::HexDigest(const std::uint8_t digest[16]) {
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The high half of a byte comes first: 0xa7 at i = 1 puts 'a' at index 2 and '7' at index
        // 3.
        text[std::size_t(2 * i)] = digits[digest[i] >> 4];
        text[std::size_t(2 * i + 1)] = digits[digest[i] & 15];
    }
    return text;
}

std::string G2Internet::DigestHA1(const char* algorithm, const char* user, const char* realm,
                                  const char* password, const char* nonce, const char* clientNonce) {
    MD5Context context;
    MD5Init(context);
    feed(context, user);
    feed(context, ":");
    feed(context, realm);
    feed(context, ":");
    feed(context, password);
    std::uint8_t digest[16];
    MD5Final(digest, context);
    if (algorithm && strcasecmp(algorithm, "md5-sess") == 0) {
        // The session form hashes the 16 raw bytes of the first digest, not their hex text. The
        // context is started anew because MD5Final ended the earlier hash.
        MD5Init(context);
        MD5Update(context, digest, 16);
        feed(context, ":");
        feed(context, nonce);
        feed(context, ":");
        feed(context, clientNonce);
        MD5Final(digest, context);
    }
    return HexDigest(digest);
}

std::string G2Internet::DigestResponse(const std::string& ha1, const char* nonce, const char* nonceCount,
                                       const char* clientNonce, const char* qop, const char* method,
                                       const char* uri, const std::string& entityHash) {
    MD5Context context;
    MD5Init(context);
    feed(context, method);
    feed(context, ":");
    feed(context, uri);
    if (qop && strcasecmp(qop, "auth-int") == 0) {
        feed(context, ":");
        // At most 32 characters count, the length of an MD5 in hex; a shorter text goes in as it
        // is.
        MD5Update(context, entityHash.data(), std::min<std::size_t>(32, entityHash.size()));
    }
    std::uint8_t digest[16];
    MD5Final(digest, context);
    const std::string ha2 = HexDigest(digest);
    MD5Init(context);
    MD5Update(context, ha1.data(), std::min<std::size_t>(32, ha1.size()));
    feed(context, ":");
    feed(context, nonce);
    feed(context, ":");
    // A null or empty qop leaves out the count, the client nonce and qop itself, so the hash
    // covers just HA1:nonce:HA2.
    if (qop && *qop) {
        feed(context, nonceCount);
        feed(context, ":");
        feed(context, clientNonce);
        feed(context, ":");
        feed(context, qop);
        feed(context, ":");
    }
    MD5Update(context, ha2.data(), 32);
    MD5Final(digest, context);
    return HexDigest(digest);
}
