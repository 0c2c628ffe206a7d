#pragma once
// The feature-code library of the open project, loaded from its automap file: the definitions
// in file order behind the no-code definition, each owned by its entry of the project's automap
// collection, which the library reads the file into. Deleting a code takes its definition out of
// the library before it is freed.
#include "shared-library/model/CEdFcfDocBase.h"

class AutomapCollectionQV;
class AutomapObjectQV;
class CTextFile;

class CEdFcfDoc : public CEdFcfDocBase {
public:
    // The collection outlives the library, which lets go of its definitions when it goes.
    explicit CEdFcfDoc(AutomapCollectionQV& automap);
    ~CEdFcfDoc() override;

    // 1 loaded, 0 not a CSV name (nothing changes), -1 the file cannot be opened (after the
    // message; nothing changes).
    int LoadAutomapFile(const CString& fileName);
    // The header and every further line of the open file; the number of definitions made.
    int ReadAutomapLines(CTextFile& file);

    AutomapCollectionQV& GetAutomap() { return automap_; }
    // The code gets an automap entry filled from its feature, and the automap file is saved: 1
    // with the entry, 0 when none could be made.
    int AddCode(const CString& code);
    // Takes the entry out of the collection and its definition out of the library, then frees
    // both.
    void DeleteCode(AutomapObjectQV* entry);

private:
    void makeNoCode();
    void forgetAll();

    AutomapCollectionQV& automap_;
};
