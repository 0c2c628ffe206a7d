#pragma once
// The root of a project's LandXML model: the four top-level collections, the root element's
// attributes, the file name, the last load error and the switches of what the writer includes.
// It decides whether the model below it is metric. The project document derives from it and
// writes the root element and reads the file.
#include "shared-library/model/Object.h"

class ApplicationCollection;
class CgPoint;
class ProjectCollection;
class RoadwaysCollection;
class UnitsCollection;

class LXDoc : public Object {
public:
    enum { kIncludeSwitchCount = 16 };

    LXDoc();
    LXDoc(const LXDoc&) = delete;
    LXDoc& operator=(const LXDoc&) = delete;
    // Deletes the collections the derived document has not deleted already.
    ~LXDoc() override;

    // One units record decides; none or several count as metric.
    int IsMetric(int* decided) const override;

    // Deletes the four collections and empties the file name; the load error stays.
    virtual void DeleteInternals();
    // The project point a point reference names; none here.
    virtual CgPoint* ResolvePntRef(const CString& name) { return nullptr; }
    // The collections are made empty on first use when lowInit has not run.
    virtual ProjectCollection& project() const;
    virtual ApplicationCollection& application() const;
    virtual RoadwaysCollection& roadways() const;
    UnitsCollection* units() const;

    virtual CString getDate() const { return date_; }
    virtual void setDate(CString v) {
        date_ = std::move(v);
        hasDate_ = true;
    }
    virtual bool hasValue_Date() const { return hasDate_; }
    virtual void resetValue_Date() { hasDate_ = false; }
    virtual CString getTime() const { return time_; }
    virtual void setTime(CString v) {
        time_ = std::move(v);
        hasTime_ = true;
    }
    virtual bool hasValue_Time() const { return hasTime_; }
    virtual void resetValue_Time() { hasTime_ = false; }
    virtual CString getVersion() const { return version_; }
    virtual void setVersion(CString v) {
        version_ = std::move(v);
        hasVersion_ = true;
    }
    virtual bool hasValue_Version() const { return hasVersion_; }
    virtual void resetValue_Version() { hasVersion_ = false; }
    virtual CString getLanguage() const { return language_; }
    virtual void setLanguage(CString v) {
        language_ = std::move(v);
        hasLanguage_ = true;
    }
    virtual bool hasValue_Language() const { return hasLanguage_; }
    virtual void resetValue_Language() { hasLanguage_ = false; }
    virtual bool getReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool v) {
        readOnly_ = v;
        hasReadOnly_ = true;
    }
    virtual bool hasValue_ReadOnly() const { return hasReadOnly_; }
    virtual void resetValue_ReadOnly() { hasReadOnly_ = false; }
    virtual int getLandXMLId() const { return landXMLId_; }
    virtual void setLandXMLId(int v) {
        landXMLId_ = v;
        hasLandXMLId_ = true;
    }
    virtual bool hasValue_LandXMLId() const { return hasLandXMLId_; }
    virtual void resetValue_LandXMLId() { hasLandXMLId_ = false; }
    virtual int getCrc() const { return crc_; }
    virtual void setCrc(int v) {
        crc_ = v;
        hasCrc_ = true;
    }
    virtual bool hasValue_Crc() const { return hasCrc_; }
    virtual void resetValue_Crc() { hasCrc_ = false; }

    void SetLoadErrorStr(const CString& text) { loadError_ = text; }
    // 0 when no load error is stored; else 1 and the text in *text (when given).
    int GetLoadErrorStr(CString* text) const;
    void SetLXDocFileName(const CString& name) { fileName_ = name; }
    CString GetLXDocFileName() const { return fileName_; }
    void setIncCgPoints(int include) { m_include[5] = include; }

protected:
    // Replaces the four collections with new empty ones under the document.
    virtual void lowInit();

    // What the document writer puts out: 1st units, 3rd project, 4th application, 6th survey
    // points; the others select collections of the derived document.
    int m_include[kIncludeSwitchCount] = {1, 0, 1, 1, 1, 0};

private:
    void deleteCollections();
    // The parent of collections made on first use.
    LXDoc* self() const { return const_cast<LXDoc*>(this); }

    // Made on first use even by a const document, so they are mutable.
    mutable UnitsCollection* units_ = nullptr;
    mutable RoadwaysCollection* roadways_ = nullptr;
    mutable ProjectCollection* project_ = nullptr;
    mutable ApplicationCollection* application_ = nullptr;
    CString date_;
    bool hasDate_ = false;
    CString time_;
    bool hasTime_ = false;
    CString version_ = L"1.0";
    bool hasVersion_ = true;
    CString language_ = L"English";
    bool hasLanguage_ = false;
    bool readOnly_ = false;
    bool hasReadOnly_ = false;
    int landXMLId_ = 0;
    bool hasLandXMLId_ = false;
    int crc_ = 0;
    bool hasCrc_ = false;
    CString loadError_;
    CString fileName_;
};
