/*
 * Loads LandXML files into documents of its own and answers index lookups across them. AddLandXML
 * fills a new document through LoadLandXML, which reads the file, puts its length unit to
 * CheckUnits and sets the file name last; only a document that passes all this joins the list.
 * Lookups walk a temporary list of borrowed pointers, with the project's document first when
 * surfaces are asked for. Removing a single layer first clears the current alignment and surface
 * that belong to it.
 */
#include "program/map/CBackgroundManager.h"

#include "program/map/CBackGndMgrDlg.h"
#include "program/map/CBackGndServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/LandXML.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Units.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const wchar_t* kProduct = L"Quovale";
constexpr UINT kTextNotLoaded = 15009;
constexpr UINT kTextUnitQuestion = 15010;
// The two feet differ by about 6.1e-7 metres, less than this, so either one matches the other
// without a question.
constexpr double kUnitTolerance = 1e-6;
constexpr double kInternationalFoot = 0.3048;
constexpr double kSurveyFoot = 0.3048006096012192;

// Metres per project length unit, 0 for a unit that no file unit matches.
double metresPerUnit(int unit) {
    switch (unit) {
    case 1:
        return 1.0;
    case 2:
    case 3:
        return kInternationalFoot;
    case 4:
    case 5:
        return kSurveyFoot;
    default:
        return 0;
    }
}
} // namespace

// Defined here, as the destructor is, because the header only forward-declares LXDocQV and
// unique_ptr needs the complete type to delete it.
CBackgroundManager::CBackgroundManager() = default;

std::vector<LXDocQV*> CBackgroundManager::documents(bool withProject) const {
    std::vector<LXDocQV*> out;
    if (withProject)
        if (LXDocQV* project = CBackGndServices::Current().GetProjectDocument()) out.push_back(project);
    for (const auto& document : documents_)
        out.push_back(document.get());
    return out;
}

int CBackgroundManager::GetSurfacesCount() const {
    int count = 0;
    for (LXDocQV* document : documents(true))
        count += document->GetSurfaces().GetCount();
    return count;
}

Surfaces* CBackgroundManager::GetSurfaces(int index, CString* key) const {
    if (index < 0) return nullptr;
    Surfaces* found = nullptr;
    for (LXDocQV* document : documents(true)) {
        // The index counts down across the documents and the set that meets it at 0 is taken. With
        // 2 sets in the project's document and 3 in the first layer, index 3 falls to 1 over the
        // project's sets and reaches 0 at the layer's second set. After a hit it goes negative, so
        // the rest of the walk matches nothing more.
        document->GetSurfaces().ForEach([&](const CString& name, Surfaces* set) {
            if (index-- != 0) return;
            found = set;
            if (key) *key = name;
        });
        if (found) break;
    }
    return found;
}

int CBackgroundManager::GetPointGroupCount() const {
    int count = 0;
    for (LXDocQV* document : documents(false))
        count += document->GetPointGroups().GetCount();
    return count;
}

CgPointsQV* CBackgroundManager::GetPointGroup(int index) const {
    if (index < 0) return nullptr;
    CgPointsQV* found = nullptr;
    for (LXDocQV* document : documents(false)) {
        document->GetPointGroups().ForEach([&](const CString&, CgPointsQV* group) {
            if (index-- == 0) found = group;
        });
        if (found) break;
    }
    return found;
}

CBackgroundManager::~CBackgroundManager() = default;

int CBackgroundManager::AddLandXML(const CString& path, LXDocQV** document) {
    auto added = std::make_unique<LXDocQV>();
    // The counter moves on even when the load then fails, so a number is not used again.
    added->CreateSegments(segmentCounter_++, 1);
    if (!LoadLandXML(path, added.get())) return 0;
    if (document) *document = added.get();
    documents_.push_back(std::move(added));
    return 1;
}

int CBackgroundManager::LoadLandXML(const CString& path, LXDocQV* document) {
    if (!document) return 0;
    Units units;
    CString error;
    int loaded = 0;
    {
        // The inner block destroys the reader before a prompt can open.
        LandXML reader;
        loaded = reader.LoadDocument(path, document, &units, &error);
    }
    if (loaded == 1) {
        // A refusal here is the user's own answer to the question, so no further message is shown.
        if (!CheckUnits(units)) return 0;
        document->CheckAlignments();
        document->SetLXDocFileName(path);
        return 1;
    }
    CPrompt prompt(kProduct);
    prompt.ShowMessage(error.IsEmpty() ? CString(CLoadStr(kTextNotLoaded)) : error);
    return 0;
}

int CBackgroundManager::CheckUnits(const Units& units) {
    // A file without selected units is accepted as it is. Otherwise a project unit outside 1 to 5
    // has no scale to compare and leads to the question.
    if (!units.getSelectedUnits()) return 1;
    CBackGndServices& services = CBackGndServices::Current();
    const double project = metresPerUnit(services.GetLengthUnit());
    if (project > 0 && std::fabs(units.getLinearScale() - project) <= kUnitTolerance) return 1;
    CString text;
    text.Format(CLoadStr(kTextUnitQuestion).GetString(), units.getLinearLongDesc().GetString(),
                services.GetLengthUnitName().GetString());
    CPrompt prompt(kProduct);
    return prompt.AskYesNo(text) == 1 ? 1 : 0;
}

LXDocQV* CBackgroundManager::GetLayer(int index) const {
    return index >= 0 && index < GetCount() ? documents_[std::size_t(index)].get() : nullptr;
}

CString CBackgroundManager::DocumentFileOf(const AlignmentQV* alignment) {
    const LXDoc* document = alignment ? alignment->GetLXDocParent() : nullptr;
    return document ? document->GetLXDocFileName() : CString();
}

int CBackgroundManager::RemoveLayer(int index) {
    LXDocQV* document = GetLayer(index);
    if (!document) return 0;
    CBackGndServices& services = CBackGndServices::Current();
    // This has to come before the erase, which destroys the document that the current alignment
    // and surface belong to.
    if (AlignmentQV* current = services.GetCurrentAlignment();
        current && current->GetLXDocParent() == document)
        services.ClearCurrentAlignment();
    services.ClearCurrentSurfaceOf(document);
    document->resetVisible();
    documents_.erase(documents_.begin() + index);
    return 1;
}

int CBackgroundManager::RemoveLayer(LXDocQV* document) {
    // Only addresses are compared, so null or a document that is not a layer gives 0 without being
    // read through.
    const auto found = std::find_if(documents_.begin(), documents_.end(),
                                    [document](const auto& kept) { return kept.get() == document; });
    return found == documents_.end() ? 0 : RemoveLayer(int(found - documents_.begin()));
}

void CBackgroundManager::RemoveAll() {
    documents_.clear();
}
