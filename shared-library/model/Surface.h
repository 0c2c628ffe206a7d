#pragma once
// A LandXML surface. At the end of its element it is handed by its safe name to the surface
// library, which builds the triangulated surface the program draws and queries; when it is
// destroyed the library forgets it. The main program's subclass writes and draws it.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class Definition;

class Surface : public Object {
public:
    // The 8-bit library name with its terminating zero.
    static constexpr int kNameBufferSize = 260;
    // Texts of the load error for a surface the library refuses.
    enum : unsigned { kTextNotLoaded = 16168, kTextNotLoadedHint = 16169 };

    explicit Surface(Object* parent = nullptr);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Removes the surface from the library, then deletes the definition.
    ~Surface() override;

    // Passes the unload on to the definition.
    void CacheUnload() override;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    virtual Definition* getDefinition() const { return definition_; }
    // Takes the definition over; one held before is deleted.
    virtual void setDefinition(Definition* definition);
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(OID, CString, const CString&, oid_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    // Reads "name", "desc" and "state"; the OID is not read.
    virtual void OnStartElement(const wchar_t* const* attrs);
    // Shows the segment and hands the surface to the library, once.
    virtual void OnEndElement();

    // The library name: the name's safe characters, made unique among live surfaces. Once the
    // surface is in the library the name stays, so the library entry is never lost to a rename.
    // A name without safe characters gives the empty text, which the library refuses.
    CString getNameSafe();
    // The library name as 8-bit text, valid until the next call or the surface's end.
    const char* getNameChar();
    // Registers a surface the program builds itself.
    void AddUserSurface();

    int initTZ() const { return registerTZ_; }
    int getSourceType() const { return sourceType_; }
    void setSourceType(int type) { sourceType_ = type; }
    bool getSurfaceLoaded() const { return loaded_; }
    void setSurfaceLoaded(bool loaded) { loaded_ = loaded; }
    long getTINKey() const { return tinKey_; }
    void setTINKey(long key) { tinKey_ = key; }
    long getContourKey() const { return contourKey_; }
    void setContourKey(long key) { contourKey_ = key; }

protected:
    // Only a surface with this set is handed to the library at the end of its element.
    int registerTZ_ = 1;

private:
    void reportRefusal(const CString& safeName, unsigned errId) const;
    void releaseName();

    FlaggedAttribute<CString> name_, desc_, oid_;
    FlaggedAttribute<int> state_;
    FeatureCollection features_;
    Definition* definition_ = nullptr;
    bool registered_ = false;
    bool inLibrary_ = false;
    int sourceType_ = 0;
    bool loaded_ = false;
    long tinKey_ = 0;
    long contourKey_ = 0;
    char nameChar_[kNameBufferSize] = {};
    CString safeName_;
    CString safeBase_;
};
