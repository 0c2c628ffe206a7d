#include "platform/framework/TextBuffer.h"

#include <algorithm>
#include <cwchar>

int CopyTextToBuffer(const CString& text, LPTSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const int n = std::min(text.GetLength(), size - 1);
    std::wmemcpy(buffer, text.GetString(), size_t(n));
    buffer[n] = L'\0';
    return n;
}
