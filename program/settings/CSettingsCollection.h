#pragma once
// A collection kept in "Settings.xml": it writes itself as one child element and reads itself
// back from that element.
#include "platform/framework/CString.h"

class CSettingsXML;
namespace tinyxml2 {
class XMLElement;
}

class CSettingsCollection {
public:
    explicit CSettingsCollection(CSettingsXML* owner) : m_pOwner(owner) {}
    virtual ~CSettingsCollection() = default;
    // 1 when written.
    virtual int Save(tinyxml2::XMLElement* parent) = 0;
    virtual int Load(tinyxml2::XMLElement* element, double version) = 0;

    int SaveSettingsFile(const CString& path);
    CSettingsXML* GetOwner() const { return m_pOwner; }

protected:
    CSettingsXML* m_pOwner;
};
