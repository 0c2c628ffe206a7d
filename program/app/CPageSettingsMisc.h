#pragma once
// The units and scale page: length unit with its display form and precision, angle unit with its
// format and precision, direction display, refraction and curvature, and the scale factor. For
// the open project (mode 0) the unit families stay as they are; for a new project (mode 1) they
// can change. The values live in a settings object's set 0 (the project) or set 1 (the defaults of
// new projects); nothing is written before OK or save as defaults.
#include "platform/framework/CComboBox.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class CSurveyUtilityBase;

class CPageSettingsMisc : public CXGDialog {
public:
    static constexpr UINT kTemplate = 138;
    static constexpr UINT kTemplateLandscape = 2786;
    static constexpr int kModeProject = 0;
    static constexpr int kModeNewProject = 1;
    static constexpr UINT kLengthFamily = 897;
    static constexpr UINT kLengthForm = 2802;
    static constexpr UINT kLengthPrecision = 2804;
    static constexpr UINT kAngleFamily = 2779;
    static constexpr UINT kAngleFormat = 2803;
    static constexpr UINT kAnglePrecision = 2805;
    static constexpr UINT kDirection = 893;
    static constexpr UINT kRefraction = 1402;
    static constexpr UINT kScale = 3038;
    // The precision of the units shown to a sixteenth.
    static constexpr int kSixteenth = 16;

    explicit CPageSettingsMisc(CWnd* parent = nullptr);

    // From set 1 of the application's settings when fromDefaults is 1 (also written into set 0 of
    // the settings given), else from set 0 of the settings given, or of the application's.
    void Load(int mode, int fromDefaults, CSurveyUtilityBase* settings);
    // Set 0 of the application's settings; in mode 0 the raw file records the units.
    void ApplyToProject();
    void ApplyTo(CSurveyUtilityBase* settings) const;

    int GetLengthUnit() const { return m_lengthUnit; }
    int GetLengthPrecision() const { return m_lengthPrecision; }
    int GetAngleUnit() const { return m_angleUnit; }
    int GetAnglePrecision() const { return m_anglePrecision; }
    int GetDirection() const { return m_direction; }
    int GetRefraction() const { return m_refraction; }
    double GetScale() const { return m_scale; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void loadFrom(const CSurveyUtilityBase& settings, int which);
    void writeTo(CSurveyUtilityBase& settings, int which) const;
    void fillControls(bool first);
    void fillLengthForms();
    void fillLengthPrecisions();
    void fillAngleFormats();
    void fillAnglePrecisions();
    int chosen(const CComboBox& box) const;
    void onLengthUnit(const CComboBox& box);
    void onAngleUnit(const CComboBox& box);
    void onChoice(const CComboBox& box, int& member);
    void onScaleLeft();
    void onRefraction();
    void onSaveDefaults();

    int m_refraction = 0;
    CString m_scaleText;
    int m_mode = kModeProject;
    int m_lengthUnit = 1;
    int m_lengthPrecision = 3;
    int m_angleUnit = 8;
    int m_anglePrecision = 0;
    int m_direction = 0;
    double m_scale = 1.0;
    CComboBox lengthFamily_, lengthForm_, lengthPrecision_;
    CComboBox angleFamily_, angleFormat_, anglePrecision_;
    CComboBox direction_;
    CEditEx scaleField_;
    int initialised_ = 0;
};
