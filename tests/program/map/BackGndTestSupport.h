#pragma once
// The background layer manager on the map test's application, with a project of its own under a
// device root: a fake of the manager's services, files written into the project folder, and the
// boxes the manager shows recorded and answered.
#include "DxfTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

class FakeBackGnd : public CBackGndServices {
public:
    CString GetProjectFolder() override { return folder; }
    CString GetProjectName() override { return L"Job"; }
    CString GetDataFolder() override { return dataFolder; }
    int SaveProjectIni() override { return ++iniWrites, 1; }
    DXFCollectionQV& GetDxfCollection() override { return *collection; }
    plg::Key GetPointGroupSegment() override { return pointSegment; }
    LXDocQV* GetProjectDocument() override { return project; }
    CBackgroundManager* GetBackgroundManager() override { return &documents; }
    AlignmentQV* GetCurrentAlignment() override { return current; }
    void ClearCurrentAlignment() override { current = nullptr; }
    int GetLengthUnit() override { return unit; }
    double GetFreeMemoryBytes() override { return freeBytes; }
    CString GetNextPointId() override {
        CString id;
        id.Format(L"%d", nextId);
        return id;
    }
    void SetNextPointId(const CString& storedId, int) override {
        if (!storedId.IsEmpty()) nextId = std::wcstol(storedId.GetString(), nullptr, 10) + 1;
    }
    int StoreNewPoint(Pnt& point) override {
        if (int(stored.size()) == failAfter) return 0;
        stored.push_back(point);
        return 1;
    }

    CString folder = L"\\Proj\\";
    CString dataFolder = L"\\Card\\";
    DXFCollectionQV* collection = nullptr;
    plg::Key pointSegment = 0;
    LXDocQV* project = nullptr;
    AlignmentQV* current = nullptr;
    CBackgroundManager documents;
    int unit = 1;
    double freeBytes = 1e12;
    int nextId = 1000;
    int failAfter = -1;
    int iniWrites = 0;
    std::vector<Pnt> stored;
};

// Stored points drawn by the map model in the styles of the project's feature library, which knows
// the codes FENCE and TREE; the library's document stands in as the project's.
class CodedPoints {
public:
    CodedPoints(CQVBaseApp& app, NDCModel& model) : app_(app), model_(model) {
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc_));
        plg::OpenSegmentByKey(model.GetModelKey());
        collections_[0].setNDCkey(plg::OpenSegment("points"));
        collections_[1].setNDCkey(plg::OpenSegment("more points"));
        plg::CloseSegment();
        plg::CloseSegment();
    }
    ~CodedPoints() {
        for (auto& p : points_)
            p->setNDCkey(0);
        app_.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
    }
    // Into the first point collection unless told otherwise.
    void Add(const wchar_t* code, double e, double n, int collection = 0) {
        auto& p = *points_.emplace_back(std::make_unique<CgPoint>(&collections_[collection]));
        p.setCode(code);
        p.setEasting(e), p.setNorthing(n), p.setElevation(0);
        EXPECT_EQ(model_.DrawStoredPoint(&p), 1);
    }
    // As after the project's segments were rebuilt.
    void Redraw() {
        for (auto& p : points_)
            p->setNDCkey(0), model_.DrawStoredPoint(p.get());
    }

private:
    class FeatureDoc : public CQVBaseDoc {
    public:
        FeatureDoc() {
            for (const wchar_t* code : {L"FENCE", L"TREE"})
                library_.InsertFeature(definitions_.emplace_back(library_.AddFeature(code)).get());
            m_pEdFcfDoc = &library_;
        }
        ~FeatureDoc() override { m_pEdFcfDoc = nullptr; }

    private:
        // The library only lists its definitions; the project's automap entries own them.
        std::vector<std::unique_ptr<FeatureControl>> definitions_;
        CEdFcfDocBase library_;
    };

    CQVBaseApp& app_;
    NDCModel& model_;
    FeatureDoc doc_;
    CgPoint collections_[2];
    std::vector<std::unique_ptr<CgPoint>> points_;
};

class BackGndTest : public DxfTest {
public:
    using DxfTest::DxfTest;
    void SetUp() override {
        DxfTest::SetUp();
        std::filesystem::create_directories(root / "Proj");
        services.collection = collection.get();
        CBackGndServices::Install(&services);
        manager = std::make_unique<CBackGndMgrDlg>();
        manager->EnsureWindow();
    }
    void TearDown() override {
        manager.reset();
        services.documents.RemoveAll();
        CBackGndServices::Install(nullptr);
        ModalResponders::Clear();
        DxfTest::TearDown();
    }

    // A file of the project folder, by its device path.
    CString PutFile(const std::string& name, const std::string& text) {
        std::ofstream(root / "Proj" / name, std::ios::binary) << text;
        return services.folder + CString(std::wstring(name.begin(), name.end()));
    }
    std::filesystem::path HostPath(const std::string& name) const { return root / "Proj" / name; }

    // The next box is answered with the result and its text kept.
    void AnswerPrompt(int result) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, result](CDialog& d) {
            prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(result);
        });
    }
    bool Prompted(UINT text) const {
        for (const CString& shown : prompts)
            if (shown == CString(CLoadStr(text))) return true;
        return false;
    }

    RecTree* Node(int kind, const wchar_t* label) const {
        for (const auto& node : manager->Nodes())
            if (node->kind == kind && node->label == label) return node.get();
        return nullptr;
    }

    FakeBackGnd services;
    std::unique_ptr<CBackGndMgrDlg> manager;
    std::vector<CString> prompts;
};
