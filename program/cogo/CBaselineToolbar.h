#pragma once
// The baseline tool bar (UI mode 25, measuring-bar mode 31): a start and an end point typed or
// picked in the map define a baseline; a station along it and an offset left or right of it give
// a new point, drawn in the map and stored through the store point dialog with a baseline note.
// Names, station, offset and side stay between uses.
//
// Units: station and offset in the project's length unit (ground); a positive offset lies right
// of the line from start to end, negated when the left radio is chosen.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/Object.h"

#include <array>

class Pnt;

class CBaselineToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2813;
    static constexpr int kUIMode = 25;
    enum Control : UINT {
        kStartLabel = 2757,
        kEndLabel = 2758,
        kStartField = 2753,
        kEndField = 2754,
        kStationLabel = 2709,
        kOffsetLabel = 2711,
        kStationField = 1238,
        kOffsetField = 746,
        kLeft = 1200,
        kRight = 1207,
        kStore = 2837,
        kClose = 2691,
    };

    CBaselineToolbar();
    ~CBaselineToolbar() override;

    void Activate();
    void InputCallback(int code, void* object, long value, unsigned int kind) override;
    void toXml(FStream&) const override {}
    // The new point and, when asked, its foot on the baseline: 1, or 0 without two different points.
    int ComputePoint(Pnt* point, Pnt* foot);

    void OnNameSetFocus(int target);
    void OnNameKillFocus(int target);
    void OnValueSetFocus(UINT field);
    void OnValueKillFocus(UINT field);
    void OnStore();
    void OnSide();
    void OnClose();

    int CanStore();
    double GetStation() const { return m_station; }
    double GetOffset() const { return m_offset; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    void setUp();
    void endPicking();
    void readTexts();
    void writeTexts();
    void resolve(int target, int say);
    void draw(int clearOnly);
    void updateStore();
    void layOut();

    std::array<CEditEx, 4> m_fields;
    std::array<CBtn, 2> m_buttons;
    int m_setUp = 0;
    int m_pickTarget = 0;
    double m_station = 0.0;
    double m_offset = 0.0;
    // Start and end names, station and offset texts.
    std::array<CString, 4> m_texts;
    int m_writing = 0;
};
