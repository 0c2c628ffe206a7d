// The document, template, frame, view and docked bars, and the application's idle update pass.
#include "platform/framework/CDialogBar.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace {

// Callbacks of Doc and View in the order they ran. It is global and outlasts a test, so SetUp
// empties it.
std::vector<std::string> journal;

class Doc : public CDocument {
public:
    BOOL OnNewDocument() override {
        journal.push_back("new");
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(LPCTSTR path) override {
        journal.push_back("open " + CString(path).utf8());
        // Refused before the base class is called, to play a file that cannot be opened.
        if (CString(path) == L"\\bad.qvp") return FALSE;
        return CDocument::OnOpenDocument(path);
    }
    void DeleteContents() override { journal.push_back("delete"); }
};

class View : public CView {
public:
    void OnDraw(CDC*) override { ++draws; }
    void OnInitialUpdate() override {
        journal.push_back("initial update");
        CView::OnInitialUpdate();
    }
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
        // Only activation is recorded; deactivation goes to the base class without an entry.
        if (activate) journal.push_back("activate");
        CView::OnActivateView(activate, activated, deactivated);
    }
    int draws = 0;
};

// Handles command 1282 by counting it. 1283 gets just an update handler, which copies tracking
// into the check mark whenever an update pass asks.
class Frame : public CFrameWnd {
public:
    Frame() {
        MapCommand(1282, [this] { ++stores; });
        MapUpdateCommandUI(1283, [this](CCmdUI* ui) { ui->SetCheck(tracking); });
    }
    int stores = 0;
    int tracking = 1;
};

class App : public CWinApp {
public:
    App() : CWinApp(L"Test") {}
};

class AppModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the test body, which needs these
        // resources.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(PL_TEST_DATA "/framework"));
        journal.clear();
    }
    TestHarness harness;
};

TEST_F(AppModelTest, SingleDocumentLivesThroughNewOpenAndClose) {
    App app;
    app.AddDocTemplate(CSingleDocTemplate::Make<Doc, Frame, View>(1));
    app.OnFileNew();
    CSingleDocTemplate* t = app.GetDocTemplate();
    CDocument* doc = t->GetDocument();
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<Frame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<View*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    // The base OnNewDocument empties the document, hence "delete" after "new". The view is made
    // active before its first update.
    EXPECT_EQ(journal, std::vector<std::string>({"new", "delete", "activate", "initial update"}));
    TestHarness::PumpUntilIdle();
    EXPECT_GT(view->draws, 0);

    journal.clear();
    doc->SetModifiedFlag();
    EXPECT_EQ(app.OpenDocumentFile(L"\\Jobs\\site.qvp"), doc); // the same document, emptied and filled
    // No "activate" this time: the frame and view stay, and the view is only told to update again.
    EXPECT_EQ(journal, std::vector<std::string>({"open \\Jobs\\site.qvp", "delete", "initial update"}));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), L"site.qvp");
    EXPECT_EQ(app.OpenDocumentFile(L"\\bad.qvp"), nullptr);
    EXPECT_EQ(t->GetDocument(), doc); // a refused open keeps the document

    journal.clear();
    // Posted rather than sent, so the message waits in the queue until Run() takes it out and
    // closes the frame.
    frame->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0); // ends with the main window
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(t->GetFrame(), nullptr);
    EXPECT_EQ(journal.front(), "delete");
}

// A FALSE from OnNewDocument must leave neither a document in the template nor a main window
// behind.
TEST_F(AppModelTest, NewDocumentThatRefusesIsNotKept) {
    class Refusing : public CDocument {
        BOOL OnNewDocument() override { return FALSE; }
    };
    App app;
    app.AddDocTemplate(CSingleDocTemplate::Make<Refusing, Frame, View>(1));
    app.OnFileNew();
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

class Bar : public CControlBar {
public:
    bool Make(CFrameWnd* frame, DWORD side, int cx, int cy) {
        // The side and the default size are stored before dock() adds the bar to the frame's
        // layout.
        m_dwStyle = side;
        m_sizeDefault = CSize(cx, cy);
        if (!CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, frame->m_hWnd, nullptr))
            return false;
        dock(frame);
        return true;
    }
};

// Gives a window's rectangle in its parent's client coordinates, so the expected values do not
// depend on where the frame is on the screen.
CRect windowIn(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    w.GetParent()->ScreenToClient(&r);
    return r;
}

TEST_F(AppModelTest, DockedBarsTakeTheirSidesAndTheViewTheRest) {
    Frame frame;
    // There is no document or template here; the frame gets its view from this factory.
    CCreateContext context{nullptr, [] { return new View; }};
    ASSERT_TRUE(
        frame.Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320), nullptr, &context));
    Bar top, bottom, left;
    ASSERT_TRUE(top.Make(&frame, CBRS_TOP, 240, 30));
    ASSERT_TRUE(bottom.Make(&frame, CBRS_BOTTOM, 240, 40));
    ASSERT_TRUE(left.Make(&frame, CBRS_LEFT, 20, 100));
    CWnd* view = frame.GetDlgItem(int(AFX_IDW_PANE_FIRST));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(windowIn(top), CRect(0, 0, 240, 30));
    EXPECT_EQ(windowIn(bottom), CRect(0, 280, 240, 320));
    // The left bar keeps its width of 20, but its height is what the top and bottom bars leave, 30
    // to 280, not the 100 it asked for.
    EXPECT_EQ(windowIn(left), CRect(0, 30, 20, 280));
    EXPECT_EQ(windowIn(*view), CRect(20, 30, 240, 280));

    // Without the delay flag the layout is redone within the call: the left bar and the view grow
    // down to 320 before any message is pumped.
    frame.ShowControlBar(&bottom, FALSE, FALSE);
    EXPECT_EQ(windowIn(left), CRect(0, 30, 20, 320));
    EXPECT_EQ(windowIn(*view), CRect(20, 30, 240, 320));
    frame.ShowControlBar(&bottom, TRUE, TRUE); // delayed: placed once the queue runs
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(windowIn(*view), CRect(20, 30, 240, 280));
    frame.MoveWindow(0, 0, 240, 200);
    // The bar keeps its height of 40 and follows the new bottom edge: 200 - 40 = 160.
    EXPECT_EQ(windowIn(bottom), CRect(0, 160, 240, 200));
    left.DestroyWindow(); // a destroyed bar leaves the layout
    EXPECT_EQ(windowIn(*view), CRect(0, 30, 240, 160));
}

TEST_F(AppModelTest, DialogBarCommandsReachTheFrameAndIdleUpdatesItsControls) {
    App app;
    auto* frame = new Frame;
    // The frame is on the heap and deletes itself once its window is destroyed, so the pointer
    // must not be used after DestroyWindow().
    frame->m_bAutoDelete = true;
    ASSERT_TRUE(frame->Create(nullptr, L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320)));
    // Set by hand because no template makes the frame in this test.
    app.m_pMainWnd = frame;
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, 910, CBRS_BOTTOM | WS_VISIBLE, 910));
    EXPECT_EQ(frame->GetControlBar(910), &bar);
    // The height of 30 is in dialog units, so it is converted to pixels before being taken from
    // the frame's 320.
    EXPECT_EQ(windowIn(bar).top, 320 - DialogUnitsToPixels(30));

    // The bar has no handler for 1282, so the command goes on to the frame.
    TestHarness::Tap(&bar, 1282);
    EXPECT_EQ(frame->stores, 1);
    // FALSE tells the message loop that no idle work is left. The same pass has run the update
    // handlers, which is why 1283 is checked next.
    EXPECT_TRUE(app.OnIdle(0) == FALSE);
    EXPECT_EQ(bar.SendDlgItemMessage(1283, BM_GETCHECK), 1);
    // Changing the field alone does not touch the button; the next idle pass carries it over.
    frame->tracking = 0;
    app.OnIdle(0);
    EXPECT_EQ(bar.SendDlgItemMessage(1283, BM_GETCHECK), 0);
    // The bar is a local object, so its window goes with the frame while the object itself is
    // still alive.
    frame->DestroyWindow();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

// A bar that takes its own close command, as the tool bars do.
class ClosingBar : public CDialogBar {
public:
    ClosingBar() {
        MapCommand(1284, [this] { ++closes; });
    }
    int closes = 0;
};

TEST_F(AppModelTest, TheIdlePassLeavesAButtonWhoseCommandHasAHandlerAndGreysOneWithout) {
    App app;
    auto* frame = new Frame;
    frame->m_bAutoDelete = true;
    ASSERT_TRUE(frame->Create(nullptr, L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320)));
    app.m_pMainWnd = frame;
    ClosingBar bar;
    ASSERT_TRUE(bar.Create(frame, 910, CBRS_BOTTOM | WS_VISIBLE, 910));
    // No update handler is mapped for 1282, 1284 or 1285, so the pass decides by whether a command
    // handler exists, in the bar or in the frame.
    app.OnIdle(0);
    EXPECT_TRUE(bar.GetDlgItem(1282)->IsWindowEnabled()) << "the frame's command";
    EXPECT_TRUE(bar.GetDlgItem(1284)->IsWindowEnabled()) << "the bar's own command";
    EXPECT_FALSE(bar.GetDlgItem(1285)->IsWindowEnabled()) << "no handler anywhere";
    TestHarness::Tap(&bar, 1284);
    // The bar's own handler takes the command, so a bar can act on its buttons without the frame's
    // help.
    EXPECT_EQ(bar.closes, 1);
    EXPECT_EQ(frame->stores, 0);
    frame->DestroyWindow();
}

} // namespace
