#pragma once
// The electronic bubble of a tilted GNSS pole: a ring with a bubble that moves off the centre as
// the pole tilts (it touches the ring at six times the profile's tilt rejection angle), a marker
// on the ring for the compass heading, the tilt as a number and the tilt sensor's warning or
// error text. The owner copies the receiver's data in (SetData) and sets the display options;
// the control holds no link to the receiver. Each paint draws into an off-screen buffer the size
// of the main window and copies it to the screen in one transfer.
#include "platform/framework/CWnd.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <memory>

class CDC;
class G2Data;

class G2LevelCtrl : public CWnd {
public:
    static constexpr const wchar_t* kClassName = L"G2LevelCtrl";
    static constexpr int kLayoutBubble = 0;
    static constexpr int kLayoutText = 1;
    static constexpr int kLayoutBubbleAndText = 2;
    static constexpr COLORREF kAlarmPen = RGB(255, 0, 0);
    static constexpr COLORREF kAlarmFill = RGB(255, 128, 128);
    static constexpr COLORREF kLevelPen = RGB(0, 140, 0);
    static constexpr COLORREF kLevelFill = RGB(81, 255, 81);

    // Where one paint puts things, in client pixels.
    struct Placement {
        int layout = kLayoutBubble;
        CRect bubbleArea, textArea;
        int diameter = 0; // of the bubble
        int ringRadius = 0;
        CPoint centre;
        int drawsBubble = 0;
        CPoint bubble;
        int alarm = 0;
        int drawsMarker = 0;
        CPoint marker;
        int markerSize = 0;
    };

    G2LevelCtrl();
    ~G2LevelCtrl() override;

    // The control as a child of the dialog in the rectangle.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    // Copies the tilt, heading and sensor texts of the snapshot's position; 1.
    int SetData(const G2Data& data);

    // The placement of a paint at a client of W by H pixels with the tilt rejection angle
    // (degrees) that scales the travel: none (no bubble drawn) when it is 0 or less.
    Placement Place(int width, int height, double rejectValue) const;
    // The tilt of the pole from its two tilt angles, degrees.
    static double Tilt(double tiltX, double tiltY);
    // The paint into the context, client W by H.
    void Draw(CDC& dc, int width, int height, double rejectValue);

    double m_dTiltX = 0, m_dTiltY = 0;
    int m_bTiltValid = 0;
    double m_dHeading = 0;
    int m_bHeadingValid = 0;
    int m_bShowHeading = 1;
    double m_dScale = 1.0;
    int m_bCheckLimit = 1;
    double m_dLimit = 0.5;
    int m_nLayout = kLayoutBubbleAndText;
    int m_bWarning = 0;
    CString m_strWarning;
    int m_bError = 0;
    CString m_strError;
    COLORREF m_crBackground;
    // The profile's tilt rejection angle the travel is scaled by; owners set it with m_dLimit.
    double m_dRejectValue = 0.5;

private:
    void OnPaint();
    void CreateBuffers();
    void drawMarker(CDC& dc, CPoint position, double direction, int size);
    void drawTexts(CDC& dc, const Placement& place, int height);

    std::unique_ptr<CSTScreenBuffer> m_pBackground, m_pBuffer;
};
