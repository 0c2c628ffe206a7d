// LandXML documents in the layer list: the project's own and the background documents, each with
// its four collection nodes.
#include "program/map/CBackGndMgrDlg.h"

#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/CHexPoint.h"
#include "program/projectmodel/CHexPointCollection.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

namespace {
constexpr UINT kTextNotLoaded = 15009;
} // namespace
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/FiguresCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"

// Goes through each surface of each group and clears its face, edge and line flags; a group that
// is not a SurfacesQV is passed over. The result is 0 only for a null document.
int CBackGndMgrDlg::HideSurfaceFaces(LXDocQV* document) {
    if (!document) return 0;
    document->GetSurfaces().ForEach([](const CString&, Surfaces* surfaces) {
        auto* group = dynamic_cast<SurfacesQV*>(surfaces);
        if (!group) return;
        group->GetSurfaces().ForEach([](const CString&, Surface* surface) {
            surface->resetFacesVisible();
            surface->resetEdgesVisible();
            surface->resetLinesVisible();
        });
    });
    return 1;
}

void CBackGndMgrDlg::RegisterProjectLandXML(const CString& path) {
    // The LandXML root must exist first, since AddLandXMLLayer adds no node without it.
    EnsureWindow();
    // The writer has just saved this document: it is taken as it is in memory, not read again,
    // so nothing in it is doubled.
    AddLandXMLLayer(path, CString(), 1, 0);
    // Saved last, so that the list already holds the document when it is written.
    CBackGndServices::Current().SaveProjectIni();
}

CString CBackGndMgrDlg::projectLandXmlName() {
    return CBackGndServices::Current().GetProjectName() + L"_User.xml";
}

void CBackGndMgrDlg::AddLandXMLLayer(const CString& path, const CString& configuration, int alreadyLoaded,
                                     int import) {
    CBackGndServices& services = CBackGndServices::Current();
    if (!services.CheckFreeMemory(kRequiredKB)) return;
    // The file name alone decides, whatever the folder or letter case: in a project "Site1" the
    // own document is "Site1_User.xml".
    const bool own = FileNameOf(path).CompareNoCase(projectLandXmlName()) == 0;
    LXDocQV* document = nullptr;
    CBackgroundManager* manager = services.GetBackgroundManager();
    if (own) {
        document = services.GetProjectDocument();
        // The project's document object exists already, so the file is read into it, or not read
        // at all when it is already loaded. For a background document the manager hands back the
        // object through the pointer instead.
        if (!document || (!alreadyLoaded && (!manager || !manager->LoadLandXML(path, document)))) return;
    } else if (!manager || !manager->AddLandXML(path, &document)) {
        return;
    }
    HideSurfaceFaces(document);
    if (!ImportHexPoints(&document->GetHexPoints(), import)) {
        message(CLoadStr(kTextNotLoaded));
        return;
    }
    RecTree* root = FindNode(RecTree::kLandXMLRoot);
    if (!root) return;
    auto node = std::make_unique<RecTree>(RecTree::kLandXMLNode, FileNameOf(path), path);
    node->document = document;
    // The last argument puts the project's own document first under its root. That concerns the
    // tree alone: in nodes_, and so in the saved order, it is appended like the others.
    RecTree& added = addNode(std::move(node), root, own);
    if (root->item && tree_.GetSafeHwnd()) tree_.Expand(root->item, TVE_EXPAND);
    Object* collections[4] = {&document->GetPointGroups(), &document->GetFiguresCollection(),
                              &document->GetAlignments(), &document->GetParcels()};
    // Label i belongs to collection i. GetLayerConfig also writes these words for hidden parts and
    // applyHiddenNames compares them on loading, so a changed word would no longer match a setting
    // saved before.
    const wchar_t* labels[4] = {L"Points", L"Chains", L"Alignments", L"Parcels"};
    for (int i = 0; i < 4; ++i) {
        // Each part carries the document's path as its key, which is how refreshParts and
        // GetLayerConfig match parts to their document.
        auto part = std::make_unique<RecTree>(RecTree::kCollectionNode, labels[i], path);
        part->collection = collections[i];
        addNode(std::move(part), &added);
    }
    // Has to follow the loop, because only existing nodes can be marked, and precede the refresh,
    // which carries the marks over to the graphics.
    if (!configuration.IsEmpty())
        applyHiddenNames(RecTree::kCollectionNode, path, ConfigNames(configuration, 0));
    RefreshVisibility();
    repaint();
}

// Stores the records as new project points and stops at the first that cannot be stored, returning
// 0; those before it stay stored. Without an import request or a collection the result is 1, so
// the caller goes on.
int CBackGndMgrDlg::ImportHexPoints(CHexPointCollection* points, int import) {
    if (!import || !points) return 1;
    CBackGndServices& services = CBackGndServices::Current();
    services.SetImmediateFlush(0);
    int stored = 1;
    for (int i = 0; i < points->GetCount() && stored; ++i) {
        const CHexPoint* record = points->GetAt(i);
        if (!record) continue;
        Pnt point(CSurveyUtility::LeadingNumber(record->e), CSurveyUtility::LeadingNumber(record->n),
                  CSurveyUtility::LeadingNumber(record->hghthO));
        point.SetDesc(record->code, nullptr);
        // Imported points never keep their own names.
        const CString id = services.GetNextPointId();
        point.SetIdTxt(id, nullptr);
        stored = services.StoreNewPoint(point);
        if (stored) services.SetNextPointId(id, 0);
    }
    // A failed store ends the loop through its condition, not by a return, so these two calls run
    // after a failure as well and immediate flushing is switched on again.
    services.SetNextPointId(CString(), 1);
    services.SetImmediateFlush(1);
    return stored;
}
