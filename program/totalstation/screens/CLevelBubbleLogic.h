#pragma once
// What the level screens draw of the driver's two inclines: a circular bubble and two tube
// bubbles (pixels from their centres), the two incline texts, and the level test that is run
// before measuring. Each screen keeps one, updates it and asks it; user-interface thread only.
#include "platform/framework/CString.h"
#include "program/totalstation/driver/T2.h"

class CLevelBubbleLogic {
public:
    static constexpr UINT kTextNotLevel = 15247;
    static constexpr int kAccuracyWarning = 4096;

    // The circle and tube sizes are scaled horizontally for the screen here.
    explicit CLevelBubbleLogic(T2& driver);
    virtual ~CLevelBubbleLogic() = default;

    // maxRadius and range in degrees, circleSize and tubeStep in pixels; textFormat 1 half seconds
    // with one decimal, else three decimals.
    void SetParameters(double maxRadius, double range, int circleSize, int tubeStep, int textFormat);
    void SetInvert(int invert) { invert_ = invert; }
    int IsCrossOutOfTolerance() const { return crossOut_; }
    int IsLengthOutOfTolerance() const { return lengthOut_; }

    // Takes the driver's latest level snapshot.
    void Update();
    int IsCompensatorOn() const;
    int IsValid() const;
    int CanCompute() const;
    // Pixels relative to the centre; 0 without output while the inclines are unset.
    int ComputeBubble(int* circleX, int* circleY, int* tubeCross, int* tubeLength) const;
    // tolerance in minutes of arc: 1 when both inclines lie within it (its ends included).
    int CheckTolerance(double tolerance);
    int GetTexts(CString* crossText, CString* lengthText) const;
    CString FormatIncline(double degrees) const;
    // 1 when measuring may go on; 0 with the reason in error when one is given.
    int CheckLevel(CString* error = nullptr);

private:
    int levelSecDiv() const;

    T2& driver_;
    T2LevelData data_;
    int present_ = 0;
    int invert_ = 0;
    double maxRadius_ = 0.15;
    double range_ = 0.0666666666666667;
    int circleSize_;
    int tubeStep_;
    int textFormat_ = 1;
    int crossOut_ = 0;
    int lengthOut_ = 0;
};
