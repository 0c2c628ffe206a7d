#pragma once
// The imports' check of a point id before it is stored: an id the point table cannot hold as it
// is would be stored changed (cut, or with '?' for its characters) and be found under it no more.
#include "platform/framework/CString.h"

class ImportedId {
public:
    // The question about the line, which names the id and why the table cannot hold it; empty
    // when the table holds the id.
    static CString LineQuestion(int lineNumber, const CString& id);
};
