#pragma once
// The administrator's access word is not in the program: a setting holds a random salt and the
// PBKDF2-HMAC-SHA256 hash of the word folded to lower case, both in hexadecimal. A typed word is
// hashed the same way and compared in constant time; without a stored hash no word matches.
#include "platform/framework/CString.h"

namespace AdminAccess {

inline constexpr int kIterations = 20000;

bool Matches(const CString& word, const CString& saltHex, const CString& hashHex);
// A new random salt and the hash of the word, for the setting; false when no random bytes could
// be had.
bool MakeHash(const CString& word, CString* saltHex, CString* hashHex);

} // namespace AdminAccess
