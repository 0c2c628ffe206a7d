#pragma once
// The button bar across the top of the map: camera tools (zoom, zoom box, pan), the standard and
// the previous view, grey display, the 3D bar, the program menu, the observation read-out, the
// map settings and help, on two pages of buttons. It holds the map's camera mode and colour mode,
// which the main frame, the point selection bar and the 3D bar read and change.
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"

#include <array>

class CViewControlDlg : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2065;
    enum Button : UINT {
        kPage = 1739,
        kMenu = 35652,
        kObservation = 1156,
        kStandardView = 2816,
        kZoom = 2817,
        kZoomBox = 2818,
        kPan = 2819,
        kPreviousView = 1188,
        kGrey = 1186,
        k3D = 2820,
        kSettings = 3025,
        kHelp = 23,
    };
    // Camera modes.
    static constexpr int kCameraNone = 0;
    static constexpr int kCameraZoom = 1;
    static constexpr int kCameraZoomBox = 2;
    static constexpr int kCameraPan = 6;
    static constexpr int kCameraOrbit = 12;
    // Colour modes.
    static constexpr int kColourGrey = 0;
    static constexpr int kColourNormal = 1;
    // Help menu entries.
    static constexpr UINT kHelpBar = 26275;
    static constexpr UINT kHelpMeasuring = 26276;
    static constexpr UINT kHelpMode = 26277;
    static constexpr UINT kHelpClose = 26278;

    CViewControlDlg();
    ~CViewControlDlg() override;

    // The main frame's view control bar, null when there is none.
    static CViewControlDlg* OfFrame();

    // Attaches and dresses the buttons once the frame has made all bars.
    void Setup();
    // 1 normal colours, 0 grey; applied to the map view when it changes (no redraw).
    void SetColorMode(int mode);
    int GetColorMode() const { return colourMode_; }
    int GetCameraMode() const { return cameraMode_; }
    void SetCameraMode(int mode) { cameraMode_ = mode; }
    int GetOrbitFlag() const { return orbit_; }
    void SetOrbitFlag(int on) { orbit_ = on; }
    int GetPage() const { return page_; }

    BOOL PreTranslateMessage(MSG* msg) override;
    // The bar sets itself up as soon as its controls exist.
    BOOL OnInitDialog() override;

protected:
    void Layout(const CRect& client) override;

private:
    struct ButtonSpec {
        UINT id;
        UINT icon;
        UINT tooltip;
        int page; // -1 both pages
        int toggle;
        int position;
    };
    static const std::array<ButtonSpec, 12> kButtons;

    void mapMessages();
    void refreshVisibility();
    void cameraTool(int mode);
    void standardView();
    void greyDisplay();
    void toggle3D();
    void helpMenu();
    void pageSwitch();
    void updateObservation(CCmdUI* ui);
    bool handleKey(UINT key);
    CBtn& button(UINT id);

    std::array<CBtn, 12> buttons_;
    int page_ = 0;
    int cameraMode_ = kCameraNone;
    int orbit_ = 0;
    int colourMode_ = kColourNormal;
    int refreshPending_ = 1;
    UINT observationIcon_ = 0;
};
