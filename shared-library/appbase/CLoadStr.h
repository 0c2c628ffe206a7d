#pragma once
// A user-interface text by number: from the current resource library, falling back to the
// English library; a missing text shows as a message, never as a blank.
#include "platform/framework/CString.h"

class CLoadStr : public CString {
public:
    explicit CLoadStr(UINT id);
    // In English the fallback text given by the code wins over the table.
    CLoadStr(UINT id, const CString& fallback);

private:
    int LoadFromEnglishDll(UINT id);
};
