/*
 * Finds the document whose parcels are to be shown, fills the parcels list from it, and creates
 * and starts the parcel and section view bars in their frame slots. The list is a modeless dialog
 * that the application owns and reuses, so each showing has to replace its selection and groups. A
 * parcel picked on the map goes through the frame, which activates the parcel tool.
 */
#include "program/app/AppParcels.h"

#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppPickServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/cogo/CNDCSectionViewbar.h"
#include "program/cogo/CParcelTool.h"
#include "program/cogo/CParcelsDlg.h"
#include "program/map/CLayerObjects.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/ui/CMainFrame.h"

namespace parcelbars {

namespace {

template <class Bar> Bar* frameBar(MainFrameBar slot) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<Bar*>(frame->GetBar(slot)) : nullptr;
}

// A null document counts as one without parcels, so the result of a failed cast can be passed
// straight in.
bool hasParcels(const LXDocQV* document) {
    return document && document->GetParcels().GetCount() > 0;
}

// The project's design document, or the first background layer with parcels when the project
// has none: the parcels of a project usually come in a LandXML layer.
LXDocQV* parcelDocument() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    auto* project = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr;
    if (hasParcels(project)) return project;
    CBackgroundLayerServices& layers = CBackgroundLayerServices::Current();
    for (int i = 0; i < layers.GetLayerCount(); ++i)
        if (LXDocQV* layer = layers.GetLayer(i); hasParcels(layer)) return layer;
    // Reached when no document has parcels. The project is returned all the same, so the list
    // opens empty; null comes back only if there is no project document. With an empty project and
    // layers of 0, 12 and 5 parcels, the second layer would have been taken in the loop.
    return project;
}

} // namespace

std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    if (slot == MainFrameBar::Parcel) return std::make_unique<CParcelTool>();
    if (slot == MainFrameBar::SectionView) return std::make_unique<CNDCSectionViewbar>();
    return nullptr;
}

// For its two slots it reports 1 and true even when the bar is missing. For any other slot *result
// is not written.
bool Start(MainFrameBar slot, const ToolStart& start, int* result) {
    if (slot == MainFrameBar::Parcel) {
        auto* object = static_cast<Object*>(const_cast<void*>(start.item));
        // An object that is not a parcel becomes null in the cast, and the bar is activated
        // without one.
        if (auto* bar = frameBar<CParcelTool>(slot)) bar->Activate(dynamic_cast<ParcelQV*>(object));
        *result = 1;
        return true;
    }
    if (slot == MainFrameBar::SectionView) {
        if (auto* bar = frameBar<CNDCSectionViewbar>(slot)) bar->Activate();
        *result = 1;
        return true;
    }
    return false;
}

// The bar alone is not enough: its preview must also have a window, so null is returned until that
// exists.
CNDCControl* SectionPreview() {
    auto* bar = frameBar<CNDCSectionViewbar>(MainFrameBar::SectionView);
    return bar && bar->GetPreview().GetSafeHwnd() ? &bar->GetPreview() : nullptr;
}

long SectionViewKey() {
    CNDCControl* preview = SectionPreview();
    return preview ? preview->GetWindowKey() : 0;
}

} // namespace parcelbars

// Made on first use and kept, so later calls return the same dialog. The application owns it;
// callers must not delete it.
CParcelsDlg* CQuovaleApp::GetParcelsDlg() {
    if (!parcelsDlg_) parcelsDlg_ = std::make_unique<CParcelsDlg>();
    return parcelsDlg_.get();
}

void AppFrameNeighbours::ShowParcels() {
    LXDocQV* document = parcelbars::parcelDocument();
    if (!document) return;
    CParcelsDlg* dialog = app_.GetParcelsDlg();
    // The old selection may belong to another document, so it is dropped before the groups change.
    // The groups are an address inside the document, which must outlive their use by the dialog.
    // The buttons come last so that they follow the filled list.
    dialog->SetSelected(nullptr);
    dialog->SetGroups(&document->GetParcels());
    dialog->ShowModeless(1);
    dialog->FillList();
    dialog->UpdateButtons();
}

long AppFrameNeighbours::GetSectionViewKey() {
    return parcelbars::SectionViewKey();
}

void AppPickServices::ActivateParcelTool(Object* parcel) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateParcelTool(1, parcel);
}
