#pragma once
// Tells the user that a write to one of the project's files failed. One store or edit writes
// several records: the same message told again before it is shown joins it, so an action whose
// writes fail gives one message of each kind. The message is shown through the project prompts
// on the user-interface thread once the action has returned to the message loop, whichever
// thread wrote.
#include "platform/framework/CString.h"

class CSettingsXML;

class CWriteNotice {
public:
    static void Tell(const CString& title, const CString& message);
    // The settings file written to its own path; 1 when written, else 0 after telling that the
    // previous file is kept.
    static int SaveSettings(CSettingsXML& file);

    // A long action that pumps messages while it works (behind a progress window) holds one:
    // what it fails to write is told once it is done, each kind once.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};
