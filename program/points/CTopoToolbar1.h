#pragma once
// The measuring bar of UI mode 3: the id the next stored point gets, its code, the figure the
// measured points are linked into with the three line commands, and buttons for the program menu,
// a key-map action and the bar's second page. The code shows as text 22088 when there is none,
// but a point stored without a code gets an empty code, whatever the language.
#include "platform/framework/CStatic.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"

class FeatureControl;
class FigInfo;
class SegmentPnt;

class CTopoToolbar1 : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2029;
    // Controls.
    static constexpr UINT kMenu = 49;
    static constexpr UINT kLineArc = 2895;
    static constexpr UINT kLineStraight = 2878;
    static constexpr UINT kLineSmooth = 2894;
    static constexpr UINT kFigure = 2934;
    static constexpr UINT kCode = 2780;
    static constexpr UINT kPage = 26;
    static constexpr UINT kAction = 1151;
    static constexpr UINT kPointId = 1282;
    static constexpr UINT kLabel = 949;
    // Line commands.
    static constexpr int kStraight = 2332;
    static constexpr int kSmooth = 2333;
    static constexpr int kArc = 2334;
    // Texts.
    static constexpr UINT kTextNoCode = 22088;
    static constexpr UINT kTextNoFigure = 24394;
    static constexpr UINT kTextNewFigure = 24405;
    static constexpr int kKeyMapAction = 3;
    static constexpr int kMaxWidth = 400;

    CTopoToolbar1();
    ~CTopoToolbar1() override;

    void Init();
    // The bar is set up as soon as its window exists.
    BOOL OnInitDialog() override {
        CXGToolbar::OnInitDialog();
        Init();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    const CString& GetCode() const { return code_; }
    // The code a point is stored with: empty when the bar shows no code.
    void GetStoreCode(CString& code) const;
    void SetCode(const CString* code);
    void SetCode(const CString& code) { SetCode(&code); }
    FeatureControl* GetFeatureControl() const;
    bool IsLineCode() const;
    const CString& GetPointId() const { return pointId_; }
    void SetPointId(const CString& id, int send);
    void RefreshPointId();
    bool IsPointIdFocused() const;
    void SetCurrentFigure(SegmentPnt* vertex);
    void SelectFigure(FigInfo* figure);
    SegmentPnt* SelectFigureOfVertex(SegmentPnt* vertex);
    void FollowActiveFigure();
    void UpdateFigureState();
    void UpdateLineCommand();
    void RequestLayout();
    const CString& GetFigureText() const { return figureText_; }
    SegmentPnt* GetCurrentVertex() const { return currentVertex_; }

    CBtn& GetButton(UINT id);

protected:
    void ApplyScaling() override;

private:
    void mapMessages();
    void setUpControls();
    void layout();
    void writeControls() { UpdateData(FALSE); }
    void toggleLine(int command);
    void checkLineButtons();
    bool arcAllowed() const;
    void onCodeButton();
    void onFigureButton();
    void onPointIdKillFocus();

    CBtn menu_, lineArc_, lineStraight_, lineSmooth_, figure_, codeButton_, page_, action_;
    CEditEx pointIdField_;
    CStatic label_;
    CString pointId_;
    CString code_;
    CString figureText_;
    SegmentPnt* currentVertex_ = nullptr;
};
