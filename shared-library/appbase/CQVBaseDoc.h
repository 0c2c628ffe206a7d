#pragma once
// The project document base: owns the point attribute table and hands out the project's
// feature-code library, figures, point store and LandXML document, which the main program
// creates through the instantiation hooks.
#include "platform/framework/CDocument.h"

#include <memory>

class CEdFcfDocBase;
class CEPDManager;
class CFiguresBase;
class CgPoints;
class CSvPnts_QVBase;
class LXDoc;

// The framework has no document class yet; the command target is the document's own base.
class CQVBaseDoc : public CDocument {
public:
    CQVBaseDoc();
    CQVBaseDoc(const CQVBaseDoc&) = delete;
    CQVBaseDoc& operator=(const CQVBaseDoc&) = delete;
    ~CQVBaseDoc() override;

    // Deletes the attribute table; the main program's override deletes its own objects first.
    virtual void DeleteContents();

    // The attribute table, made with its default record on first use after each clearing.
    CEPDManager* GetEPDManager();
    CEdFcfDocBase* GetFeatDocBase();
    CFiguresBase* GetFiguresBase();
    CSvPnts_QVBase* GetPntsBase();
    LXDoc* GetLXDocBase();

    // The project's point group: the points of the point table.
    virtual CgPoints* DBFPointsBase() { return nullptr; }

protected:
    virtual void InstantiateEdFcfDoc() {}
    virtual void InstantiateFigures() {}
    virtual void InstantiateSvPnts() {}
    virtual void InstantiateLXDoc() {}

    // Set and deleted by the main program's document.
    CEdFcfDocBase* m_pEdFcfDoc = nullptr;
    CFiguresBase* m_pFigures = nullptr;
    CSvPnts_QVBase* m_pSvPnts = nullptr;
    LXDoc* m_pLXDoc = nullptr;

private:
    std::unique_ptr<CEPDManager> epdManager_;
};
