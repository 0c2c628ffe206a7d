#pragma once
// The project's active site calibration: its type, models and control-point lists, applied to
// every published GNSS position (TransformPoint) and inside every WGS84 conversion of the engine
// (ApplyHelmert). Saved in the project's ".loc" file after every completed change and recorded in
// the raw data file; rebuilt from raw records on replay when no ".loc" file was loaded.
//
// Types: 0 none (the scale model alone acts), 2 similarity with inclined plane scaled by the scale
// model, 3 Helmert inside the engine (the scale model alone acts on points); any other type has no
// point model.
//
// Threads: the members belong to the user-interface thread. Every completed change ends with
// Publish (Clear, Load, Save and the operations below call it), which builds an immutable copy of
// what TransformPoint and ApplyHelmert need and swaps it in atomically; those two read only that
// copy when no model is passed, so a receiver thread sees one whole calibration or the next.
#include "program/calibration/CTransControl.h"
#include "program/calibration/CTransHelmert.h"
#include "program/calibration/CTransScale.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/raw/CRawWriterServices.h"

#include <atomic>
#include <memory>

class Pnt;
class CGridCtrl;
class CTransformControlDlg;
class CTransformControlRTSDlg;

class CTransform {
public:
    static constexpr int kTypeNone = 0;
    static constexpr int kTypeSimilarity = 2;
    static constexpr int kTypeHelmert = 3;

    CTransform();
    virtual ~CTransform();
    CTransform(const CTransform&) = delete;
    CTransform& operator=(const CTransform&) = delete;

    // The application's calibration, reached by the engine's Helmert hook and the raw writer.
    static CTransform* GetActive();
    static void SetActive(CTransform* calibration);
    // ApplyHelmert of the active calibration; nothing without one.
    static int ApplyActiveHelmert(double& latitude, double& longitude, double& height, int inverse);

    // Calibrates X, Y, Z (project length unit) in place: kDone, kBusy (engine busy while the
    // scale model needed its reference point), kNoPointModel. Without models the published
    // calibration acts (any thread); with a model given the call belongs to the user-interface
    // thread and a missing one means the member.
    int TransformPoint(double& x, double& y, double& z, const CTransSimilarity* similarity = nullptr,
                       CTransScale* scale = nullptr);
    // Type 1 means Type; 0 gives kDone; 2 fits the similarity (default Similarity) to the list
    // (default GnssControl) and tells the user when the pairs cannot give a fit, or give one out
    // of the range the calibration file takes (kOutOfRange, the previous parameters kept); 3
    // gives kNothingToFit; other types kNoPointModel.
    int Calculate(int type, CTransSimilarity* similarity = nullptr, void* unused = nullptr,
                  const CTransControl* list = nullptr);
    // The published Helmert on a WGS84 position when the published type is 3; else kDone.
    int ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) const;
    // Asks first when ask is 1 (only a yes resets); saves and writes the raw notes when save is 1,
    // whatever the answer. RtsControl and the reference position stay.
    void Clear(int ask, int save);
    void Publish();
    // The published similarity as the raw writer's HA and VA records take it.
    RawCalibration GetRawCalibration() const;

    // The calibration file. Save: 1 when written, 0 without a path or when writing failed.
    // Load: 1 when read (also when there is no file, which changes nothing); 0 when a point record
    // was dropped, or when the file was damaged or implausible (then reported and the calibration
    // kept).
    // tellNow false keeps a refusal until TellRefusal, which says it together with the
    // calibration in force then (a project's opening tells it once the raw file was replayed).
    int Save(const CString& path);
    int Load(const CString& path, bool tellNow = true);
    void TellRefusal();
    void ImportLocFile();
    // Which calibration is in force, in a sentence for the user.
    CString InForceText() const;

    // The raw data file's calibration block and the replay of its records.
    void WriteRawNotes();
    void ReplayControlPoint(const CString& id, int useMode);
    void ReplayReferencePosition(const CString& id, double north, double east, double elevation);
    void ReplayHorizontalAdjust(double north, double east, double transNorth, double transEast,
                                double rotation, double scale);
    void ReplayVerticalAdjust(double transZ, double slopeNorth, double slopeEast);

    // The one-point calibration at a measured reference position.
    void SetReferencePosition(double latitude, double longitude, double height);
    void SetOnePointCalibration(const CString& id, const CString& description, double x, double y, double z,
                                double latitude, double longitude, double height, int setScale,
                                int setRotation);
    void MatchReferencePosition(const CString& id, const CString& description, double northing,
                                double easting, double elevation);
    void RunReferencePointStep();
    // The map pick started by RunReferencePointStep; null when nothing was picked.
    void OnReferencePointPicked(const Pnt* point);

    // A calibration is in force: similarity or Helmert.
    bool IsActive() const { return Type == kTypeSimilarity || Type == kTypeHelmert; }
    // 1 when the calibration is built on control points (types 2 and 3), else 0.
    int UsesControlPoints() const { return IsActive() ? 1 : 0; }
    // The GNSS control-point dialog: opened from the menu on this calibration; fed a measured
    // WGS84 position (a similarity calibration starts when there is none); closed when it posts
    // "TransformControlClose", which resumes the menu that opened it.
    void ShowControlMatch();
    void AddMeasuredControl(double latitude, double longitude, double height);
    void CloseControlMatch();
    CTransformControlDlg* GetControlMatch() const { return MatchDlg.get(); }
    // The rotate/translate/scale matching dialog, opened from the menu (no grid) or from the point
    // table with its grid; closed when it posts "TransformControlRTSClose".
    void ShowRTSMatch(CGridCtrl* openedFrom);
    void CloseRTSMatch();
    CTransformControlRTSDlg* GetRTSMatch() const { return RtsMatchDlg.get(); }
    // The parameter settings dialog on this calibration; its modal result.
    int ShowSettings();

    int Type = kTypeNone;
    CTransSimilarity Similarity;
    CTransSimilarity RtsSimilarity;
    CTransHelmert Helmert;
    CTransControl GnssControl;
    CTransControl RtsControl;
    CTransScale ScaleModel;
    int LoadedFromFile = 0;
    int AllowPointAdjustment = 1;
    double ReferenceLat = 0.0;
    double ReferenceLon = 0.0;
    double ReferenceHeight = 0.0;
    std::unique_ptr<CTransformControlDlg> MatchDlg;
    std::unique_ptr<CTransformControlRTSDlg> RtsMatchDlg;
    CGridCtrl* RtsOpenedFrom = nullptr;

private:
    // The message of a refused file, before the calibration in force is named.
    CString refusal_;
    struct Published;
    class FileReader;
    void adopt(const CTransform& loaded, bool withRtsControl);
    // The first GNSS pair of the id, else fresh; either way with the point's name, code and
    // local position.
    CCtrlPnt* replayedPair(const CString& id, const Pnt& point, CCtrlPnt& fresh);
    void markReplayed();
    void writeControlNote(const CCtrlPnt& pair);

    std::atomic<std::shared_ptr<Published>> published_;
};

// The calibration menu's "Adjust GNSS Points": recomputes the raw file's GNSS points with the
// current calibration by replaying it in mode 4, then mode 3.
void AdjustGnssPoints();
