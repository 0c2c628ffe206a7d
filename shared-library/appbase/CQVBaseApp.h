#pragma once
// The application base: library code reaches the main program only through this object's
// accessors and hooks. Every hook has a harmless default so the library runs on its own.
#include "platform/framework/CString.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/GdiTypes.h"
#include "platform/system/Types.h"
#include "shared-library/appbase/CHiDpi.h"

#include <functional>
#include <memory>
#include <vector>

class CgPoint;
class Code4;
class CHoopsAccessBase;
class CKeyMapDlg;
class CMenu;
class CQVBaseDoc;
class CQVBaseMainFrame;
class CEdFcfDocBase;
class CSvPnts_QVBase;
class LXDoc;
class CResourceModule;
class CSingleDocTemplate;
class CSurveyUtilityBase;
class CWnd;
class NDCView;
class Pnt;
class StkManagerBase;
class T2;
class TraverseCtrlBase;
class TscStat;
struct structAppColours;

// A button font as the framework creates it (height in pixels, weight, Swiss family, face).
struct ButtonFont {
    int height = 0;
    int weight = 400;
    BYTE pitchAndFamily = 32;
    CString face;
};

class CQVBaseApp : public CWinApp {
public:
    virtual ~CQVBaseApp();
    CQVBaseApp(const CQVBaseApp&) = delete;
    CQVBaseApp& operator=(const CQVBaseApp&) = delete;

    // The running application, or null outside one.
    static CQVBaseApp* Current();
    // Whether the running application's screen is wider than tall; false before one runs.
    static bool RunsLandscape();

    // Routes library message boxes and beeps to the framework; a program's override calls it first.
    BOOL InitInstance() override;
    // Gives the message boxes and beeps back to their earlier handlers.
    int ExitInstance() override;

    // The frame set here, else the main window when it is a main frame.
    CQVBaseMainFrame* GetMainFrame() const;
    void SetMainFrame(CQVBaseMainFrame* frame) { mainFrame_ = frame; }
    // The template set here, else the application's first one.
    CSingleDocTemplate* GetProjectDocTemplate() const {
        return docTemplate_ ? docTemplate_ : GetDocTemplate();
    }
    void SetProjectDocTemplate(CSingleDocTemplate* docTemplate) { docTemplate_ = docTemplate; }
    // The template's first document is found through this lookup; by default it is the template's
    // document when that is a project document.
    using FirstDocumentLookup = CQVBaseDoc* (*)(CSingleDocTemplate*);
    static void SetFirstDocumentLookup(FirstDocumentLookup lookup);
    CQVBaseDoc* GetProjDoc_Base() const;
    // The project document's parts; null while there is no project document.
    CSvPnts_QVBase* GetPointsBase() const;
    CEdFcfDocBase* GetFeatDoc_Base() const;
    LXDoc* GetLXDocBase() const;

    StkManagerBase* GetStakeManagerBase();
    TraverseCtrlBase* GetTraverseCtrlBase();
    CSurveyUtilityBase* UtilBase();
    CHoopsAccessBase* GetHoopsAccess() const { return hoopsAccess_; }
    void SetHoopsAccess(CHoopsAccessBase* access) { hoopsAccess_ = access; }
    CHiDpi* GetHiDpi() const { return hiDpi_.get(); }
    int IsHD() const { return hiDpi_->IsHD(); }
    int IsHD_UseLegacyBitmap() const { return 1; }
    int GetXMLPrefixCode() const { return xmlPrefixCode_; }
    void SetXMLPrefixCode(int code) { xmlPrefixCode_ = code; }
    UINT GetMapColour() const { return mapColour_; }
    void SetMapColour(UINT colour) { mapColour_ = colour; }
    // The application's one xBase engine session, made on first use and deleted with the
    // application; the main program closes its tables at shut-down.
    Code4* GetCodebase();

    // Services.
    int GetExeVersion(CString* version) const;
    int GetDllVersion(const CString& file, CString* version) const;
    static int CompareFileVersions(const CString* first, const CString* second);
    int GetDllList(std::vector<CString>* list);
    UINT GetMemoryStatusCheck() const { return memoryCheck_; }
    void SetMemoryStatusCheck(UINT mode) { memoryCheck_ = mode > 3 ? 0 : mode; }
    CString GetMemoryStatusStr();
    const ButtonFont* GetButtonFontLarge() const { return fontLarge_.get(); }
    const ButtonFont* GetButtonFontSmall() const { return fontSmall_.get(); }
    void InitButtonFonts();
    UINT GetEncoding() const { return encoding_; }
    void SetEncoding(UINT value) {
        if (value < 4) encoding_ = value;
    }
    UINT GetDefaultRawEncrypt() const { return defaultRawEncrypt_; }
    void SetDefaultRawEncrypt(UINT value) {
        if (value >= 1 && value <= 3) defaultRawEncrypt_ = value;
    }

    // Hooks, in slot order.
protected:
    virtual void InstantiateStakeManager() {}
    virtual void InstantiateTraverseCtrl() {}
    virtual void InstantiateSurveyUtility() {}

public:
    virtual int GetFontLarge() { return 0; }
    virtual int IsLandscape() { return 0; }
    virtual int GetScreenWidth() { return 0; }
    virtual int GetScreenHeight() { return 0; }
    virtual POINT GetXGDialogPosition() { return POINT{0, 0}; }
    virtual CString Calculator(CString text, int flag) { return CString(); }
    virtual UINT GetSIPType() { return 0; }
    virtual void KeyPad(CWnd* field, int numeric, int password, int limit) {}
    virtual CKeyMapDlg* GetKeyMap() { return nullptr; }
    virtual int GetFullScreen() { return 0; }
    virtual UINT GetExtendedEditEnable() { return 0; }
    virtual UINT GetInstType() { return 0; }
    virtual T2* GetT2() { return nullptr; }
    virtual void playSound(int type) {}
    virtual structAppColours* GetAppColoursPtr() { return nullptr; }
    virtual CString GetProgramPath() { return CString(); }
    // The language library when one is loaded, else the main resource library.
    virtual CResourceModule* GetResourceHandle() { return nullptr; }
    // The main resource library with the images and the English texts.
    virtual CResourceModule* GetResourceHandleImage() { return nullptr; }
    virtual NDCView* GetNDCView() { return nullptr; }
    virtual int GetLayoutMode() { return 0; }
    virtual TscStat* GetState() { return nullptr; }
    virtual int IsLanguageEnglish() const { return 0; }
    virtual int IsDesktop() { return 0; }
    virtual double GetDisplayScale() const { return 1.0; }
    virtual int GetShowToolTips() { return 1; }
    virtual CString GetBuildProd() { return CString(); }
    virtual CString GetBuildVer() { return CString(); }
    virtual int crds_IsPntInUse(const wchar_t* id, long* ref) { return 0; }
    virtual int crds_readPnt(Pnt* pnt) { return 0; }
    virtual CgPoint* LxDoc_ResolvePntRefBase(const wchar_t* name) { return nullptr; }
    virtual int CEditEx_IsValidDisto() { return 0; }
    virtual int CEditEx_GetDistoDist(CString* text) { return 0; }
    virtual void CEditEx_SetDistoPost(CWnd* field) {}
    virtual int CEditEx_OpenDialogBar(CWnd* bar) { return 0; }
    virtual int CEditEx_HideDialogBar(CWnd* bar) { return 0; }
    virtual int CEditEx_PopupEditPntsDlg(CString* text) { return 0; }
    virtual int CEditEx_PopupMeasureDlg(CString* text) { return 0; }
    virtual int CEditEx_GetDistoDeviceStr(CString* text) { return 0; }
    virtual int CEditEx_CreateMenu(UINT modes, CMenu* menu) { return 0; }
    virtual HBITMAP LoadBitmapPL(UINT id) { return nullptr; }
    virtual HICON LoadIconPL(UINT id) { return nullptr; }
    virtual UINT GetPlatformType() { return 0; }
    virtual UINT GetProductType() { return 0; }
    virtual void PrintTrace(CString text) {}
    virtual int GetViewDebug() { return 0; }
    virtual int GetAlphaNumericID() { return 0; }
    virtual void SetAlphaNumericID(int on) {}
    virtual int GetAlphaNumericCaseSens() { return 0; }
    virtual void SetAlphaNumericCaseSens(int on) {}
    virtual CString GetDefaultAutomap(int fullPath) { return CString(); }
    virtual CString GetDefaultAutomapPath() { return CString(); }

protected:
    CQVBaseApp();
    // No process slots here: the memory report reads the process's own figures.
    int GetProcessSlot() const { return -1; }

    StkManagerBase* m_pStakeManager = nullptr;
    TraverseCtrlBase* m_pTraverseCtrl = nullptr;
    CSurveyUtilityBase* m_pSurveyUtility = nullptr;

private:
    CHoopsAccessBase* hoopsAccess_ = nullptr;
    std::unique_ptr<CHiDpi> hiDpi_;
    std::unique_ptr<ButtonFont> fontLarge_;
    std::unique_ptr<ButtonFont> fontSmall_;
    CSingleDocTemplate* docTemplate_ = nullptr;
    CQVBaseMainFrame* mainFrame_ = nullptr;
    UINT memoryCheck_ = 0;
    int processSlot_ = -1;
    int xmlPrefixCode_ = 0;
    UINT mapColour_ = 0;
    std::unique_ptr<Code4> codebase_;
    UINT encoding_ = 2;
    UINT defaultRawEncrypt_ = 0;
    bool alertsInstalled_ = false;
    std::function<int(const CString&, UINT)> previousBox_;
    std::function<void(UINT)> previousBeep_;
};
