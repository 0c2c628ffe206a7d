/*
 * Creates the project document's parts on first request and gives the application its shortcuts to
 * them. The attribute table is owned here; the other parts come from hooks that must set the
 * matching member.
 */
#include "shared-library/appbase/CQVBaseDoc.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CEPDManager.h"

// Defined here, where CEPDManager is complete, because the unique_ptr member needs the full type.
CQVBaseDoc::CQVBaseDoc() = default;

CQVBaseDoc::~CQVBaseDoc() {
    CQVBaseDoc::DeleteContents();
}

void CQVBaseDoc::DeleteContents() {
    epdManager_.reset();
}

CEPDManager* CQVBaseDoc::GetEPDManager() {
    if (!epdManager_) epdManager_ = std::make_unique<CEPDManager>();
    return epdManager_.get();
}

CEdFcfDocBase* CQVBaseDoc::GetFeatDocBase() {
    // Only the pointer is tested, so whoever deletes the object must also null the member before
    // the hook can make a new one.
    if (!m_pEdFcfDoc) InstantiateEdFcfDoc();
    return m_pEdFcfDoc;
}

CFiguresBase* CQVBaseDoc::GetFiguresBase() {
    if (!m_pFigures) InstantiateFigures();
    return m_pFigures;
}

CSvPnts_QVBase* CQVBaseDoc::GetPntsBase() {
    if (!m_pSvPnts) InstantiateSvPnts();
    return m_pSvPnts;
}

LXDoc* CQVBaseDoc::GetLXDocBase() {
    if (!m_pLXDoc) InstantiateLXDoc();
    return m_pLXDoc;
}

// The application's ways into the project document live with the document.
CSvPnts_QVBase* CQVBaseApp::GetPointsBase() const {
    CQVBaseDoc* doc = GetProjDoc_Base();
    return doc ? doc->GetPntsBase() : nullptr;
}

CEdFcfDocBase* CQVBaseApp::GetFeatDoc_Base() const {
    CQVBaseDoc* doc = GetProjDoc_Base();
    return doc ? doc->GetFeatDocBase() : nullptr;
}

LXDoc* CQVBaseApp::GetLXDocBase() const {
    CQVBaseDoc* doc = GetProjDoc_Base();
    return doc ? doc->GetLXDocBase() : nullptr;
}
