#pragma once
// A read-only text row of the option tree, optionally drawn as a push button.
#include "program/ui/COptionTreeItem.h"

class COptionTreeItemStatic : public COptionTreeItem {
public:
    COptionTreeItemStatic() { setType(kStatic); }

    void SetStaticText(const CString& text) { text_ = text; }
    CString GetStaticText() const { return text_; }
    // 0 (nothing stored) while the row is not in a tree.
    int SetStaticData(void* data);
    void* GetStaticData() const { return data_; }
    void DrawAttribute(CDC* dc, const CRect& value) override;

    int m_buttonLook = 0;

private:
    CString text_;
    void* data_ = nullptr;
};
