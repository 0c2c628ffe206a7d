#include "TestApp.h"
#include "outside/pldatabase/Code4.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/ModalResponders.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/computation/AppAlerts.h"
#include "shared-library/model/PointAttributeTexts.h"

#include "Version.h"

#include <gtest/gtest.h>
#include <regex>

TEST(CQVBaseApp, CurrentFollowsTheObject) {
    EXPECT_EQ(CQVBaseApp::Current(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(CQVBaseApp::Current(), &app);
    }
    EXPECT_EQ(CQVBaseApp::Current(), nullptr);
}

TEST(CQVBaseApp, LazyPartsAreMadeOnce) {
    TestApp app;
    EXPECT_NE(app.GetStakeManagerBase(), nullptr);
    app.GetStakeManagerBase();
    EXPECT_EQ(app.instantiateCalls, 1);
    // The base's hooks make nothing; each call asks again and answers null.
    EXPECT_EQ(app.UtilBase(), nullptr);
    EXPECT_EQ(app.GetTraverseCtrlBase(), nullptr);
    EXPECT_EQ(app.GetProjDoc_Base(), nullptr);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

TEST(CQVBaseApp, EngineSessionIsMadeOnFirstUseOnly) {
    TestApp app;
    Code4* session = app.GetCodebase();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(app.GetCodebase(), session);
    EXPECT_EQ(session->errorCode, 0);
    EXPECT_EQ(session->autoOpen, 1) << "the engine's defaults, no option changed";
}

TEST(CQVBaseApp, HookDefaults) {
    TestApp app;
    EXPECT_EQ(app.GetShowToolTips(), 1);
    EXPECT_EQ(app.GetFontLarge(), 0);
    EXPECT_TRUE(app.Calculator(L"12", 1).IsEmpty());
    EXPECT_EQ(app.GetXGDialogPosition().x, 0);
    EXPECT_EQ(app.IsHD_UseLegacyBitmap(), 1);
    EXPECT_EQ(app.IsHD(), 0);
    EXPECT_EQ(app.GetEncoding(), 2u);
    EXPECT_EQ(app.GetDefaultRawEncrypt(), 0u);
}

TEST(CQVBaseApp, SettingsRefuseValuesOutsideTheirSets) {
    TestApp app;
    app.SetMemoryStatusCheck(2);
    app.SetMemoryStatusCheck(7);
    EXPECT_EQ(app.GetMemoryStatusCheck(), 0u);
    app.SetEncoding(3);
    app.SetEncoding(4);
    EXPECT_EQ(app.GetEncoding(), 3u);
    app.SetDefaultRawEncrypt(2);
    app.SetDefaultRawEncrypt(0);
    app.SetDefaultRawEncrypt(4);
    EXPECT_EQ(app.GetDefaultRawEncrypt(), 2u);
}

TEST(CQVBaseApp, CompareFileVersions) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int same;
    } cases[] = {{L"10.4.1234", L"9.7.1234", 1},
                 {L"10.4.1234", L"10.4.1235", 0},
                 {L"1.2", L"3.2", 0},
                 {L"1.2", L"1.2", 1},
                 {L"1.2.3.4", L"5.6.3.4", 1}};
    for (const Case& c : cases) {
        const CString a(c.a), b(c.b);
        EXPECT_EQ(CQVBaseApp::CompareFileVersions(&a, &b), c.same) << a.utf8() << " " << b.utf8();
    }
}

TEST(CQVBaseApp, DllListByProduct) {
    TestApp app;
    struct Case {
        UINT product;
        size_t count;
    } cases[] = {{0, 1}, {1, 8}, {6, 8}, {7, 1}, {19, 1}, {20, 8}, {21, 8}, {22, 1}};
    for (const Case& c : cases) {
        app.product = c.product;
        std::vector<CString> list{L"kept"};
        EXPECT_EQ(app.GetDllList(&list), 1);
        ASSERT_EQ(list.size(), c.count + 1) << c.product;
        EXPECT_EQ(list.back(), L"plresources.dll");
        EXPECT_EQ(list.front(), L"kept");
    }
}

TEST(CQVBaseApp, VersionsAreCompiledIn) {
    TestApp app;
    CString version = L"old";
    EXPECT_EQ(app.GetDllVersion(L"\\Program Files\\pltools.dll", &version), 1);
    EXPECT_EQ(version, CString(PL_VERSION_PLTOOLS));
    EXPECT_EQ(app.GetDllVersion(L"libpltools.so", &version), 1);
    version = L"old";
    EXPECT_EQ(app.GetDllVersion(L"unknown.dll", &version), 0);
    EXPECT_EQ(version, L"old");
    EXPECT_EQ(app.GetExeVersion(&version), 1);
    // The start-up check: all libraries of the list come from one build.
    app.product = 5;
    std::vector<CString> list;
    app.GetDllList(&list);
    for (const CString& dll : list) {
        CString v;
        ASSERT_EQ(app.GetDllVersion(dll, &v), 1) << dll.utf8();
        EXPECT_EQ(CQVBaseApp::CompareFileVersions(&v, &version), 1);
    }
}

TEST(CQVBaseApp, MemoryReportByMode) {
    TestApp app;
    EXPECT_TRUE(app.GetMemoryStatusStr().IsEmpty());
    const std::pair<UINT, const char*> modes[] = {
        {1, R"(\d+\.\dCR)"}, {2, R"(\d+\.\dC \d+\.\dR)"}, {3, R"(\d+\.\dF)"}};
    for (const auto& [mode, pattern] : modes) {
        app.SetMemoryStatusCheck(mode);
        EXPECT_TRUE(std::regex_match(app.GetMemoryStatusStr().utf8(), std::regex(pattern))) << mode;
    }
}

TEST(CQVBaseApp, ButtonFontsAreScaled) {
    TestApp app;
    EXPECT_EQ(app.GetButtonFontLarge(), nullptr);
    app.GetHiDpi()->InitScaling(192, 192);
    app.InitButtonFonts();
    ASSERT_NE(app.GetButtonFontLarge(), nullptr);
    EXPECT_EQ(app.GetButtonFontLarge()->height, 30);
    EXPECT_EQ(app.GetButtonFontLarge()->weight, 700);
    EXPECT_EQ(app.GetButtonFontSmall()->height, 26);
    EXPECT_EQ(app.GetButtonFontSmall()->face, L"Tahoma");
}

TEST(CQVBaseApp, PointCodeTexts) {
    TestApp app;
    MapModule texts({{22030, L"none"}, {22041, L"ground"}, {22058, L"stored staked"}, {22045, L"monument"}});
    CResourceModule* previous = CResourceModule::SetCurrent(&texts);
    EXPECT_EQ(PointRoleText(0), L"none");
    EXPECT_EQ(PointRoleText(8), L"stored staked");
    EXPECT_TRUE(PointRoleText(9).IsEmpty());
    EXPECT_EQ(PointDtmText(12), L"ground");
    for (UINT code = 3; code <= 11; ++code)
        EXPECT_TRUE(PointDtmText(code).IsEmpty());
    EXPECT_EQ(PointSurveyTypeText(1), L"monument");
    EXPECT_TRUE(PointGeometryText(3).IsEmpty());
    CResourceModule::SetCurrent(previous);
}

namespace {

class ProjectDoc : public CQVBaseDoc {};
class MainFrame : public CQVBaseMainFrame {};

} // namespace

TEST(CQVBaseApp, IsTheFrameworkApplicationAndFindsItsDocumentAndFrame) {
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.GetProjDoc_Base(), nullptr);
    auto* docTemplate = new CSingleDocTemplate(
        1, [] { return new ProjectDoc; }, nullptr, nullptr);
    app.AddDocTemplate(docTemplate);
    app.OnFileNew();
    ASSERT_NE(docTemplate->GetDocument(), nullptr);
    EXPECT_EQ(app.GetProjDoc_Base(), dynamic_cast<CQVBaseDoc*>(docTemplate->GetDocument()));

    MainFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    EXPECT_EQ(app.GetMainFrame(), &frame);
    frame.DestroyWindow();
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

TEST(CQVBaseApp, InitInstanceRoutesBoxesAndBeepsUntilExit) {
    int boxes = 0;
    auto before = SetAppMessageBoxHandler([&](const CString&, UINT) { return ++boxes, 7; });
    {
        TestApp app;
        app.InitInstance();
        ModalResponders::SetEndUnanswered(true);
        AppMessageBox(L"stop", MB_OK | MB_ICONSTOP); // the framework's box, ended unanswered
        EXPECT_EQ(boxes, 0);
        ModalResponders::SetEndUnanswered(false);
        app.ExitInstance();
        EXPECT_EQ(AppMessageBox(L"again", MB_OK), 7); // the earlier handler is back
    }
    EXPECT_EQ(boxes, 1);
    SetAppMessageBoxHandler(before);
}
