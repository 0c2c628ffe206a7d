#pragma once
// What the computations need of the running application: the open project's settings (the survey
// utility that holds its scale factor, units and precisions), user-interface texts by number and a
// few program settings. The application base installs its own host; until then the default
// answers as if no application were running: no settings, so a scale factor of 1, and the message
// that the texts are not loaded in place of a text.
#include "platform/framework/CString.h"

class CSurveyUtilityBase;

class ComputationHost {
public:
    virtual ~ComputationHost() = default;
    // The open project's settings; null outside a running application.
    virtual CSurveyUtilityBase* SurveyUtility() const { return nullptr; }
    // The user-interface text of that number, never blank.
    virtual CString LoadText(unsigned id) const;
    // The text files' encoding: 2 UTF-8, 3 UTF-16LE, anything else the locale's.
    virtual unsigned Encoding() const { return 2; }
    // Whether a new project's raw file is encrypted (1) or not (0).
    virtual unsigned DefaultRawEncrypt() const { return 0; }
    // The default automatic map file's name with its folder (fullPath 1) or without, and the folder.
    virtual CString DefaultAutomap(int fullPath) const { return CString(); }
    virtual CString DefaultAutomapPath() const { return CString(); }
    // The platform type the program runs on; 0 when unknown.
    virtual unsigned PlatformType() const { return 0; }
    // Whether point names count alphanumerically.
    virtual bool AlphaNumericIds() const { return false; }

    // The installed host, or the do-nothing default. Install(nullptr) restores the default.
    static const ComputationHost& Current();
    static void Install(const ComputationHost* host);
};
