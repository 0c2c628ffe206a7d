// The two stored forms of the code groups: the "GroupCodeDefaults" element of "Settings.xml" and
// the project INI file's "CODEGROUPS" groups. Neither read fails as a whole: a refused group is
// left out with its codes, a refused code or figure link is left out.
#include "program/points/CGroupCodeEngine.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "shared-library/computation/IniStore.h"

#include <cwchar>
#include <tinyxml2.h>

namespace {

constexpr const wchar_t* kElement = L"GroupCodeDefaults";
constexpr const wchar_t* kGroupsSection = L"CODEGROUPS";
// Bounds for counts read from a file, far above what a surveyor keeps.
constexpr int kMaxGroups = 999;
constexpr int kMaxItems = 999;
// ReadIni turns a figure number outside 0 to this bound into 0, so the code stays and only its
// link is dropped.
constexpr int kMaxFigure = 32766;

// %02d sets a least width, not a limit: with "Item%02d", 3 gives "Item03" and 100 gives "Item100",
// so the names stay distinct past 99.
CString numbered(const wchar_t* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// Text without leading digits gives 0 and anything after the digits is ignored, so an empty field
// reads as no line or no figure.
int toInt(const CString& text) {
    return int(std::wcstol(text.GetString(), nullptr, 10));
}

// The value's fields at its commas; missing ones are empty.
void splitItem(const CString& value, CString& code, int& toggle, int& figure) {
    // "TREE,1,12" has its commas at 4 and 6: Left(4) is the code, Mid(5, 1) the toggle and Mid(7)
    // the figure. "TREE" alone gives toggle 0 and figure 0. The first comma always ends the code,
    // because SetCode refuses a code that contains one.
    const int first = value.Find(L',');
    const int second = first < 0 ? -1 : value.Find(L',', first + 1);
    code = first < 0 ? value : value.Left(first);
    toggle =
        first < 0 ? 0 : toInt(second < 0 ? value.Mid(first + 1) : value.Mid(first + 1, second - first - 1));
    figure = second < 0 ? 0 : toInt(value.Mid(second + 1));
}

} // namespace

// This form holds templates: names, patterns, panel flags, codes and toggles. Figure links and
// current indexes belong to a project and are written by WriteIni alone.
int CGroupCodeEngine::Save(tinyxml2::XMLElement* parent) {
    tinyxml2::XMLElement* element = CFileXML::AddElement(kElement, parent);
    // The result is 1 here as well, so a caller can't tell from it that nothing was written.
    if (!element) return 1;
    for (int g = 0; g < groups_.GetCount(); ++g) {
        CGroupCodeGroup* group = groups_.GetAt(g);
        tinyxml2::XMLElement* groupElement = CFileXML::AddElement(L"Group", element);
        CSettingsXML::SetAttribute(groupElement, L"Name", group->GetName());
        CSettingsXML::AddIntElement(groupElement, L"CodePattern", group->GetPattern());
        CSettingsXML::AddBoolElement(groupElement, L"ShowPanel", group->GetShowPanel());
        tinyxml2::XMLElement* items = CFileXML::AddElement(L"CodeItems", groupElement);
        for (int i = 0; i < group->GetCount(); ++i) {
            tinyxml2::XMLElement* item = CFileXML::AddElement(L"CodeItem", items);
            CSettingsXML::SetAttribute(item, L"Name", group->GetAt(i)->GetCode());
            if (item) item->SetAttribute("LineToggle", group->GetAt(i)->GetLineToggle());
        }
    }
    return 1;
}

// The groups are emptied before the element is checked, so a null element leaves the engine
// without groups. The active flag and the pending figure are not touched.
int CGroupCodeEngine::Load(tinyxml2::XMLElement* element, double) {
    groups_.RemoveAll();
    if (!element) return 1;
    // Missing values keep what the element before gave.
    int pattern = 0;
    int showPanel = 0;
    // Declared outside both loops, so the carry-over also crosses groups: after a code with toggle
    // 3, the next code without "LineToggle" gets 3 too, even as the first of another group.
    int toggle = 0;
    for (tinyxml2::XMLElement* g = element->FirstChildElement("Group"); g;
         g = g->NextSiblingElement("Group")) {
        CString name;
        CSettingsXML::GetAttribute(g, L"Name", &name);
        // Read before the group is added, so the values of a refused group still carry over to the
        // one after it.
        CSettingsXML::GetIntElement(g, L"CodePattern", pattern);
        CSettingsXML::GetBoolElement(g, L"ShowPanel", showPanel);
        CGroupCodeGroup* group = nullptr;
        if (!groups_.AddGroup(name, &group)) continue;
        group->SetPattern(pattern);
        group->SetShowPanel(showPanel);
        tinyxml2::XMLElement* items = CSettingsXML::FindChild(L"CodeItems", g);
        for (tinyxml2::XMLElement* i = items ? items->FirstChildElement("CodeItem") : nullptr; i;
             i = i->NextSiblingElement("CodeItem")) {
            CString code;
            CSettingsXML::GetAttribute(i, L"Name", &code);
            // QueryIntAttribute leaves its target alone when the attribute is missing or not a
            // number; the carry-over depends on that.
            i->QueryIntAttribute("LineToggle", &toggle);
            // AddItem sets the current index to 0 each time, so a loaded group starts at its first
            // code.
            group->AddItem(code, toggle);
        }
    }
    return 1;
}

// Section and item names count from 1, while "ActiveGroup" and "CurrentItem" hold indexes from 0.
// The two counts tell ReadIni how far to read, so they must match the entries written.
void CGroupCodeEngine::WriteIni() const {
    config_setItemIntValue(kGroupsSection, L"GroupCount", groups_.GetCount());
    config_setItemIntValue(kGroupsSection, L"ActiveGroup", groups_.GetCurrentIndex());
    for (int m = 1; m <= groups_.GetCount(); ++m) {
        CGroupCodeGroup* group = groups_.GetAt(m - 1);
        const CString section = numbered(L"CODEGROUP%02d", m);
        const wchar_t* s = section.GetString();
        config_setItemValue(s, L"Name", group->GetName().GetString());
        config_setItemIntValue(s, L"Pattern", group->GetPattern());
        config_setItemBoolValue(s, L"ShowPanel", group->GetShowPanel());
        // GetCurrentIndex first turns an unset index into 0 when the group has codes; -1 is
        // written only for an empty group.
        config_setItemIntValue(s, L"CurrentItem", group->GetCurrentIndex());
        config_setItemIntValue(s, L"ItemCount", group->GetCount());
        for (int i = 1; i <= group->GetCount(); ++i) {
            const CGroupCodeItem* item = group->GetAt(i - 1);
            CString value;
            // The field order must match splitItem: code, toggle, figure, as in "TREE,1,12".
            value.Format(L"%s,%d,%d", item->GetCode().GetString(), item->GetLineToggle(), item->GetFigure());
            config_setItemValue(s, numbered(L"Item%02d", i).GetString(), value.GetString());
        }
    }
}

void CGroupCodeEngine::ReadIni() {
    Clear();
    int found = 0;
    const int count = config_getItemIntValue(kGroupsSection, L"GroupCount", &found);
    // A missing or empty "GroupCount" means that no groups were stored yet, and the built-in ones
    // are created. A stored "0" passes this test, reads no group and doesn't bring the built-in
    // ones back.
    if (!found || config_getItemValue(kGroupsSection, L"GroupCount").IsEmpty()) {
        CreateDefaultGroups();
        return;
    }
    for (int m = 1; m <= count && m <= kMaxGroups; ++m) {
        const CString section = numbered(L"CODEGROUP%02d", m);
        const wchar_t* s = section.GetString();
        CGroupCodeGroup* group = nullptr;
        if (!groups_.AddGroup(config_getItemValue(s, L"Name"), &group)) continue;
        group->SetPattern(config_getItemIntValue(s, L"Pattern", nullptr));
        const int panel = config_getItemBoolValue(s, L"ShowPanel");
        // Any result but 1 counts as hidden; SetShowPanel itself would ignore values other than 0
        // and 1.
        group->SetShowPanel(panel == 1 ? 1 : 0);
        const int items = config_getItemIntValue(s, L"ItemCount", nullptr);
        for (int i = 1; i <= items && i <= kMaxItems; ++i) {
            CString code;
            int toggle = 0;
            int figure = 0;
            splitItem(config_getItemValue(s, numbered(L"Item%02d", i).GetString()), code, toggle, figure);
            if (figure < 0 || figure > kMaxFigure) figure = 0;
            CGroupCodeItem* item = nullptr;
            // The code is already in the group when its figure is checked against the others. If
            // two codes store figure 7, the first keeps it and the second stays unlinked. Figure 0
            // changes nothing on a new item, so a stored toggle survives, while a real figure with
            // toggle 0 turns the code straight.
            if (group->AddItem(code, toggle, &item)) item->SetFigure(group, figure, nullptr);
        }
        // Must follow the codes: SetCurrentIndex accepts only an index within the present count,
        // and each AddItem would set it back to 0.
        group->SetCurrentIndex(config_getItemIntValue(s, L"CurrentItem", nullptr));
    }
    // Comes after the loop because the index refers to the groups added there.
    groups_.SetCurrentIndex(config_getItemIntValue(kGroupsSection, L"ActiveGroup", nullptr));
}
