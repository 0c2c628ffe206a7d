#pragma once
// An engine session: its settings, its open tables and the code of the last error.
#include "outside/pldatabase/Codes4.h"

#include <list>
#include <memory>

class Data4;
struct DATA4;

class Code4 {
public:
    explicit Code4(int initialise = 1);
    Code4(const Code4&) = delete;
    Code4& operator=(const Code4&) = delete;
    ~Code4();

    int init();
    // Closes every table of the session.
    int initUndo() { return closeAll(); }
    int closeAll();

    // The open table with this alias (case ignored), or an invalid one.
    Data4 data(const char* alias);

    // Records an error; with its message setting on, it is also written to standard error.
    int error(int code, const char* what);
    int errorSet(int code = 0) {
        int old = errorCode;
        errorCode = code;
        return old;
    }

    int errorCode = 0;
    // Settings: messages on failed opens, creates and missing field names; open the production
    // index with its table; refuse to create over an existing file; the kind of table created.
    int errOpen = 1;
    int errCreate = 1;
    int errFieldName = 1;
    int autoOpen = 1;
    int safety = 1;
    int compatibility = code4foxpro30;

    // For the engine's own use.
    DATA4* adopt(std::unique_ptr<DATA4> table);
    void release(DATA4* table);
    bool isOpen(const char* hostPath) const;

private:
    std::list<std::unique_ptr<DATA4>> tables_;
};
