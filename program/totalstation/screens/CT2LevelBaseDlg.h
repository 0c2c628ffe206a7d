#pragma once
// The base of the electronic level dialog: the link to the total-station driver, the bubble logic
// with its copy of the latest tilt reading, the bitmaps of the level picture and the profile
// option that asks for a level check before measuring. The driver posts "T2_Message" to the
// dialog (its listener window) after each tilt reading; the dialog copies the reading then.
// However the dialog closes, the tilt readings end, the measure mode is restored and it stops
// being the driver's listener.
#include "platform/framework/CButton.h"
#include "program/totalstation/screens/CLevelBubbleLogic.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <array>
#include <memory>

class T2;

class CT2LevelBaseDlg : public CXGDialog {
public:
    static constexpr UINT kYReading = 2652, kXReading = 2653, kCheckLevel = 1401;
    static constexpr const wchar_t* kHelpPage = L"check_level.htm";
    // The bitmaps of the picture, in buffer order.
    enum Picture {
        kVials,
        kCircle,
        kCircleOut,
        kLowerTube,
        kLowerTubeOut,
        kRightTube,
        kRightTubeOut,
        kPictures
    };
    static constexpr std::array<UINT, kPictures> kBitmaps{3194, 3191, 3267, 3192, 3268, 3193, 3269};

    // driver may be null: the dialog then shows the empty vials.
    CT2LevelBaseDlg(UINT templateId, T2* driver, CWnd* parent);
    ~CT2LevelBaseDlg() override;

    // Controls to data: 0 when the data exchange failed; else CheckLevel takes 1401's check.
    virtual int SaveControls();
    // Data to controls, 1401 from the profile's CheckLevel.
    virtual void LoadControls();
    // Ends the readings, restores the measure mode and sends the level check when asked.
    void Apply();
    LRESULT OnT2Message();

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    CLevelBubbleLogic& Logic() { return *logic_; }
    const CString& GetYText() const { return yText_; }
    const CString& GetXText() const { return xText_; }
    const CRect& GetBubbleRect() const { return bubbleRect_; }

protected:
    // Ends the tilt readings and the listening; 1 the first time.
    int endReadings();

    CString yText_, xText_;
    bool backgroundCaptured_ = false;
    T2* driver_ = nullptr;
    int levelCheck_ = 0;
    int savedMeasureMode_ = 0;
    bool readingsStarted_ = false;
    CRect bubbleRect_;
    std::unique_ptr<CLevelBubbleLogic> logic_;
    std::array<CSTScreenBuffer, kPictures> pictures_;
    CSTScreenBuffer back_;
    CButton checkLevelBox_;
};
