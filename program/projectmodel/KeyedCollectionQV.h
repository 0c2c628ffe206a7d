#pragma once
// A design-tree node that owns its members by name (letter case counts) and writes them in the
// order they were added. A second member under a name already present is refused: the first one
// stays, so no object ever sits under two keys.
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/ObjectMap.h"

template <class T> class KeyedCollectionQV : public ObjectMap<T> {
public:
    explicit KeyedCollectionQV(Object* parent = nullptr, LandXMLElemType type = kNoElemType)
        : ObjectMap<T>(parent) {
        this->setType(type);
    }
    // The member under the name, or null.
    T* Find(const CString& name) const {
        T* found = nullptr;
        return this->Lookup(name, found) ? found : nullptr;
    }
    // Takes the member over under the name: 1. A name already present keeps its member; the new
    // one is deleted, the document told once, and 0 returned.
    int Adopt(const CString& name, T* member) {
        if (!member) return 0;
        if (this->SetAt(name, member)) return 1;
        delete member;
        if (LXDoc* doc = this->GetLXDocParent()) {
            CString text;
            doc->GetLoadErrorStr(&text);
            if (!text.IsEmpty()) text += L"\r\n";
            doc->SetLoadErrorStr(text + L"Duplicate name ignored: " + name);
        }
        return 0;
    }
    // Gives the member a new name: the old key goes first.
    int Rekey(const CString& oldName, const CString& newName) {
        if (oldName == newName) return Find(oldName) ? 1 : 0;
        if (Find(newName)) return 0;
        T* member = this->RemoveKey(oldName);
        return member ? this->SetAt(newName, member) : 0;
    }
};
