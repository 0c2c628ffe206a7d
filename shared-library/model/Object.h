#pragma once
// Base of every element of the in-memory LandXML model and of the model's element collections:
// owner, state flags, element kind and the key of the element's graphics segment.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"
#include "shared-library/model/LandXMLElemType.h"

class FStream;
class LXDoc;

class Object {
public:
    enum Flag : DWORD {
        kLoadNDC = 0x1,
        kLoadDB = 0x2,
        kCached = 0x4,
        kLoadedNDC = 0x8,
        kLoadedDB = 0x10,
        kLoadScan = 0x80,
        kEdgesVisible = 0x200,
        kSelected = 0x400,
        kVisible = 0x800,
        kFacesVisible = 0x1000,
        kLinesVisible = 0x2000,
        kMarkersVisible = 0x4000,
        kTextVisible = 0x8000,
    };
    static constexpr DWORD kNewFlags = kVisible | kCached | kLoadNDC;

    explicit Object(Object* parent = nullptr);
    Object(const Object& other) = default;
    Object& operator=(const Object& other) = default;
    bool operator==(const Object& other) const;
    virtual ~Object() = default;

    virtual int IsValid() const { return 1; }
    virtual void toXml(FStream& stream) const = 0;
    // Notification hook for subclasses.
    virtual void InputCallback(int code, void* data, long value, unsigned int extra) {}
    // Adds the element's heads-up display text; the base asks the parent.
    virtual void getHUDInfo(CString& text) const;
    // Builds the element's segment under its parent's; the base ignores the name.
    virtual void CreateNDCSegment(const CString& name);
    virtual void CacheLoad() { flags_ |= kLoadNDC | kCached; }
    virtual void CacheUnload() { resetCache(); }
    // Whether lengths are metric; *decided (may be null) tells whether something decided it.
    virtual int IsMetric(int* decided) const;

    Object* getParent() const { return parent_; }
    void setParent(Object* parent) { parent_ = parent; }
    LandXMLElemType getType() const { return type_; }
    void setType(LandXMLElemType type) { type_ = type; }
    long getNDCkey() const { return key_; }
    void setNDCkey(long key) { key_ = key; }

    DWORD loadAny() const { return flags_; }
    void setLoadFlag(int flags) { flags_ = DWORD(flags); }
    DWORD loadNDC() const { return flags_ & kLoadNDC; }
    DWORD loadDB() const { return flags_ & kLoadDB; }
    DWORD isLoadedNDC() const { return flags_ & kLoadedNDC; }
    void setNDC() { flags_ |= kLoadedNDC; }
    void resetNDC() { flags_ &= ~DWORD(kLoadedNDC); }
    DWORD isLoadedDB() const { return flags_ & kLoadedDB; }
    DWORD loadScan() const { return flags_ & kLoadScan; }
    DWORD isSelected() const { return flags_ & kSelected; }
    void setSelected() { flags_ |= kSelected; }
    void resetSelected() { flags_ &= ~DWORD(kSelected); }

    int edgesVisible() const { return bit(kEdgesVisible); }
    void setEdgesVisible() { flags_ |= kEdgesVisible; }
    void resetEdgesVisible() { flags_ &= ~DWORD(kEdgesVisible); }
    int isVisible() const { return bit(kVisible); }
    void setVisible();
    void resetVisible();
    int facesVisible() const { return bit(kFacesVisible); }
    void setFacesVisible() { flags_ |= kFacesVisible; }
    void resetFacesVisible() { flags_ &= ~DWORD(kFacesVisible); }
    int linesVisible() const { return bit(kLinesVisible); }
    void setLinesVisible() { flags_ |= kLinesVisible; }
    void resetLinesVisible() { flags_ &= ~DWORD(kLinesVisible); }
    int markersVisible() const { return bit(kMarkersVisible); }
    void setMarkersVisible() { flags_ |= kMarkersVisible; }
    void resetMarkersVisible() { flags_ &= ~DWORD(kMarkersVisible); }
    int textVisible() const { return bit(kTextVisible); }
    void setTextVisible() { flags_ |= kTextVisible; }
    void resetTextVisible() { flags_ &= ~DWORD(kTextVisible); }

    // The element cache is switched off: everything always loads.
    int loadCache() const { return 1; }
    int isLoadedCache() const { return 0; }
    void setCache() {}
    void resetCache() {}

    // The document root above the element (the element itself is not looked at), or null.
    LXDoc* GetLXDocParent() const;
    // 1e-6 for metric lengths, 1e-4 otherwise.
    double GetLinearTol() const;
    // The running application's length-unit test: 0 only when the open project is not metric.
    static int IsMetricProject(int* decided);
    // Finds an attribute of a start tag (name, value pairs ending in null), names without regard
    // to case. 1 and the value in out, or 0 with out unchanged.
    static int xmlGetAttr(CString& out, const wchar_t* name, const wchar_t* const* attrs);
    // The value of the same attribute without a copy, or null.
    static const wchar_t* xmlFindAttr(const wchar_t* name, const wchar_t* const* attrs);
    // Whether an attribute's name is the one given, without regard to case.
    static bool xmlNameIs(const wchar_t* name, const wchar_t* known);
    // Applies the visibility bits to the element's graphics segment.
    void UpdateVisibility();

private:
    int bit(DWORD mask) const { return (flags_ & mask) ? 1 : 0; }

    Object* parent_;
    DWORD flags_ = kNewFlags;
    LandXMLElemType type_ = kNoElemType;
    long key_ = 0;
};
