#pragma once
// A frame: the top window that holds a view and the control bars docked along its sides. The
// view fills what the bars leave.
#include "platform/framework/CWnd.h"

#include <functional>
#include <vector>

class CControlBar;
class CDocument;
class CView;

// What a frame needs to make its view.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    std::function<CView*()> m_pNewViewClass;
};

// The id of a frame's main view.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = RECT{}, CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // A frame with the resource id's title, full screen when rect is empty.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    // Makes the frame's view (or views) from the context; false stops the frame's creation.
    virtual BOOL OnCreateClient(CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // Shows the frame and gives its views their first update.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);

    CView* GetActiveView() const { return activeView_; }
    // Activates view (none with null), telling the old and new views.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;

    // Bars docked on this frame, in the order they were made (the first is outermost).
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    const std::vector<CControlBar*>& GetControlBars() const { return bars_; }
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // Places the visible bars along their sides and the view in the rest of the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);

    // Commands go to the active view (and its document), then the frame, then the application.
    bool OnCmdMsg(UINT id, int code, void* extra) override;
    virtual void OnClose();
    void PostNcDestroy() override;

    // The template made this frame and deletes it when its window goes.
    bool m_bAutoDelete = false;

private:
    std::vector<CControlBar*> bars_;
    CView* activeView_ = nullptr;
    bool inLayout_ = false;
};
