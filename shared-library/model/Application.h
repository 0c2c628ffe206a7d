/*
 * Keeps the optional texts of the element in one array indexed by the Attribute enum, each with a
 * flag that tells an absent attribute from an empty one. The accessors of an attribute all work on
 * its one slot: setting stores the text and raises the flag, resetting lowers the flag, and the
 * getter does not look at it. OnStartElement fills the slots from a tag and toXml writes those
 * that are present.
 */
#pragma once
// The LandXML Application element: the program that wrote the document.
#include "shared-library/model/Object.h"

class Application : public Object {
public:
    Application() : Object(nullptr) {}
    Application(const Application& other) = default;
    Application& operator=(const Application& other) = default;

    void toXml(FStream& stream) const override;
    // Reads the start tag: every attribute is reset, then each one the tag carries is set.
    void OnStartElement(const wchar_t* const* attrs);

    // Returns the stored text whether or not it is present; hasValue_Name tells which.
    virtual CString getName() const { return texts_[kName].value; }
    virtual void setName(CString v) { texts_[kName].set(std::move(v)); }
    virtual bool hasValue_Name() const { return texts_[kName].present; }
    // Leaves the text in place: after setName(L"A") and this call, hasValue_Name is false but
    // getName still returns "A".
    virtual void resetValue_Name() { texts_[kName].present = false; }
    virtual CString getDesc() const { return texts_[kDesc].value; }
    virtual void setDesc(CString v) { texts_[kDesc].set(std::move(v)); }
    virtual bool hasValue_Desc() const { return texts_[kDesc].present; }
    virtual void resetValue_Desc() { texts_[kDesc].present = false; }
    virtual CString getManufacturer() const { return texts_[kManufacturer].value; }
    virtual void setManufacturer(CString v) { texts_[kManufacturer].set(std::move(v)); }
    virtual bool hasValue_Manufacturer() const { return texts_[kManufacturer].present; }
    virtual void resetValue_Manufacturer() { texts_[kManufacturer].present = false; }
    virtual CString getVersion() const { return texts_[kVersion].value; }
    virtual void setVersion(CString v) { texts_[kVersion].set(std::move(v)); }
    virtual bool hasValue_Version() const { return texts_[kVersion].present; }
    virtual void resetValue_Version() { texts_[kVersion].present = false; }
    virtual CString getManufacturerURL() const { return texts_[kManufacturerURL].value; }
    virtual void setManufacturerURL(CString v) { texts_[kManufacturerURL].set(std::move(v)); }
    virtual bool hasValue_ManufacturerURL() const { return texts_[kManufacturerURL].present; }
    virtual void resetValue_ManufacturerURL() { texts_[kManufacturerURL].present = false; }
    virtual CString getTimeStamp() const { return texts_[kTimeStamp].value; }
    virtual void setTimeStamp(CString v) { texts_[kTimeStamp].set(std::move(v)); }
    virtual bool hasValue_TimeStamp() const { return texts_[kTimeStamp].present; }
    virtual void resetValue_TimeStamp() { texts_[kTimeStamp].present = false; }

private:
    // In the order they are written.
    enum Attribute { kName, kDesc, kManufacturer, kVersion, kManufacturerURL, kTimeStamp, kCount };
    struct Text {
        CString value;
        bool present = false;
        // An empty text also counts as present.
        void set(CString v) {
            value = std::move(v);
            present = true;
        }
    };
    // Indexed by Attribute: a new enumerator before kCount needs its name at the same position, or
    // the texts are read and written under the wrong names.
    static const wchar_t* const kNames[kCount];
    Text texts_[kCount];
};
