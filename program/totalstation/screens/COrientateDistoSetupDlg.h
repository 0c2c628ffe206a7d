#pragma once
// The quick station set-up of the laser distance meters: the occupied point, the instrument
// height and the orientation as an azimuth, typed or one of 0, 90, 180 and 270 degrees; no
// backsight point. Accepting makes it the set-up in force at once, and a Disto model then takes
// one measurement that is stored as the backsight observation. Modeless, owned by the
// measurement controller, which it calls back through its owner.
//
// Units: the azimuth in decimal degrees, the instrument height in the project's length unit.
#include "program/measure/COrientate.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CgPoint;

class COrientateDistoSetupDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3650, kLandscapeTemplate = 3651;
    static constexpr UINT kPointField = 2863, kHeightField = 2657, kAzimuthField = 746;
    static constexpr UINT kAzimuth0 = 3660, kAzimuth180 = 3661, kAzimuth270 = 3662, kAzimuth90 = 3663;
    static constexpr UINT kTitleStatic = 821, kOrientationStatic = 3263;
    static constexpr UINT kTextTitle = 16554, kTextOk = 15051, kTextReplace = 16591, kTextNoPoint = 16673;
    static constexpr UINT kTextUnknownPoint = 28715;
    static constexpr int kPointMode = 312;

    // What the dialog needs of the measurement controller and the measuring bar.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual int IsSetupComplete() = 0;
        // The set-up in force, and a new one made the set-up in force.
        virtual COrientate CurrentSetup() = 0;
        virtual void SetSetupInForce(const COrientate& setup) = 0;
        virtual int IsAssistantOn() = 0;
        virtual void SetAssistantDone(int done) = 0;
        virtual void DrawOrientation(const COrientate& setup) = 0;
        virtual void WriteStorePoint(const Pnt& point) = 0;
        // Code 11: the record and its backsight measurement (degrees, project unit).
        virtual void StoreBacksight(const structOrientate& record, const Shot& shot) = 0;
        // Code 10: the record taken back; the owner deletes the dialog afterwards.
        virtual void Accepted(const structOrientate& record) = 0;
        virtual void Cancelled() = 0;
    };

    COrientateDistoSetupDlg(Owner& owner, const structOrientate& record, int landscape,
                            CWnd* parent = nullptr);
    ~COrientateDistoSetupDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    const structOrientate& GetRecord() const { return record_; }

private:
    void refresh();
    void onPointLeft();
    void onHeightLeft();
    void onAzimuthLeft();
    void setAzimuth(double degrees);
    bool readControls();

    Owner& owner_;
    structOrientate record_;
    CEditEx pointField_, heightField_, azimuthField_;
    CString pointText_, azimuthText_, heightText_;
    CFont largeFont_;
    int questionPending_ = 1;
};
