#include "program/settings/CSettingsCollection.h"

#include "program/settings/CSettingsXML.h"

int CSettingsCollection::SaveSettingsFile(const CString& path) {
    return m_pOwner ? m_pOwner->Save(path) : 0;
}
