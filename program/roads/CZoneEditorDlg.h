#pragma once
// The zone editor: one zone of a road template, its own attributes shown read-only and its slope,
// width and cut/fill transitions each in an editable table (one at a time, chosen by three
// toggles), entries added, deleted and edited in the zone's own lists at once. Cancel puts the
// zone back as it was when editing started.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <memory>

class Alignment;
class Zone;

// What the zone editor asks of the screen that opened it.
class CZoneEditorOwner {
public:
    // The alignment the zone's stations run along; null when there is none.
    virtual Alignment* ZoneAlignment() const = 0;
    // The editor has closed: the owner shows itself again with the zone as edited.
    virtual void OnZoneEditorClosed() = 0;

protected:
    ~CZoneEditorOwner() = default;
};

class CZoneEditorDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2628;
    enum Control : UINT {
        kSlopesToggle = 2618,
        kWidthsToggle = 2619,
        kCutFillToggle = 1610,
        kAdd = 2587,
        kDelete = 1721,
        kDeleteAll = 1602,
        kGrid = 1150,
    };
    enum View : int { kSummary = 0, kSlopes = 1, kWidths = 2, kCutFill = 3 };
    enum SlopeColumn : int {
        kTypeColumn,
        kStartStationColumn,
        kStartSlopeColumn,
        kStartDistanceColumn,
        kEndStationColumn,
        kEndSlopeColumn,
        kEndDistanceColumn,
    };

    explicit CZoneEditorDlg(CWnd* parent = nullptr);
    ~CZoneEditorDlg() override;

    // Starts editing the zone; the owner (may be null) is shown again when the editor closes.
    void SetZone(Zone* zone, CZoneEditorOwner* owner);
    // The slope in percent of a vertical distance over the width; exactly 0 for a zero width.
    static double SlopePercent(double width, double value);

    void RefreshTable();
    void UpdateViewButtons();
    void OnGridClick(int row, int col);
    void OnGridEndEdit(int row, int col, const CString& text);
    void OnSlopesToggle();
    void OnWidthsToggle();
    void OnCutFillToggle();
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // For the editor's tests and the script.
    CGridCtrl& Grid() { return grid_; }
    int GetView() const { return view_; }
    int GetSelectedEntry() const { return selected_; }
    Zone* GetZone() const { return zone_; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void fillSummary();
    void fillSlopeTable();
    void fillWidthTable();
    void fillCutFillTable();
    void startTable(const std::vector<CString>& headers, bool alternateRows);
    void writeSlopeRow(int row);
    void editSlope(int row, int col, const CString& text);
    void editWidth(int row, int col, const CString& text);
    void editCutFill(int row, int col, const CString& text);
    // The toggle's button (slopes 0, widths 1, cut/fill 2) after its click.
    void toggle(int view, size_t button);
    int listCount(int view) const;
    void removeEntry(int view, int index);
    void closeEditor();
    Alignment* alignment() const;
    CString stationText(double station) const;
    // The station typed into a cell; the undefined value when it is refused.
    double readStation(const CString& text) const;
    double widthAt(double station) const;

    std::array<CBtn, 6> buttons_;
    CZoneEditorOwner* owner_ = nullptr;
    int view_ = kSummary;
    int selected_ = -1;
    std::unique_ptr<Zone> backup_;
    Zone* zone_ = nullptr;
    CGridCtrl grid_;
};
