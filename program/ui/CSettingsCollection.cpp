#include "program/ui/CSettingsCollection.h"

#include "program/ui/CSettingsXML.h"

int CSettingsCollection::SaveSettingsFile(const CString& path) {
    return m_pOwner ? m_pOwner->Save(path) : 0;
}
