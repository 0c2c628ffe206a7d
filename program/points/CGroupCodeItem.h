#pragma once
// One code of a code group: its text, its line toggle (how the next point with this code joins the
// linework), the figure its points continue, and, for the multi-code mode, a skip flag and its own
// offsets. Refusals return 0 and, when asked for, a resource text.
#include "platform/framework/CString.h"
#include "program/points/COffsets.h"

class CFigures;
class CGroupCodeGroup;

class CGroupCodeItem {
public:
    enum LineToggle { kNoLine = 0, kStraight = 1, kArc = 2, kSmooth = 3 };
    static constexpr int kMaxLength = 25;
    enum Text : UINT {
        kCodeEmpty = 16419,
        kCodeTooLong = 16420,
        kFigureTaken = 16455,
        kSkipped = 16826,
        kCodeBadCharacter = 21031,
        kNoLineText = 24394,
        kNewFigureText = 24405,
    };

    CGroupCodeItem() = default;
    // The copy's own offsets have their default values.
    CGroupCodeItem(const CGroupCodeItem& other);
    CGroupCodeItem& operator=(const CGroupCodeItem& other);
    virtual ~CGroupCodeItem() = default;

    const CString& GetCode() const { return code_; }
    // Stores the code trimmed and the toggle (0 outside 0 to 3).
    int SetCode(const CString& code, int lineToggle, CString* error = nullptr);
    int GetLineToggle() const { return lineToggle_; }
    void SetLineToggle(int toggle) {
        lineToggle_ = toggle >= kNoLine && toggle <= kSmooth ? toggle : kNoLine;
    }
    void CycleLineToggle() { lineToggle_ = (lineToggle_ + 1) % 4; }
    int IsStraight() const { return lineToggle_ == kStraight ? 1 : 0; }
    int IsArc() const { return lineToggle_ == kArc ? 1 : 0; }
    int IsSmooth() const { return lineToggle_ == kSmooth ? 1 : 0; }
    // A second tap on the same toggle switches the line off and unlinks the figure.
    void ToggleStraight() { toggle(kStraight); }
    void ToggleArc() { toggle(kArc); }
    void ToggleSmooth() { toggle(kSmooth); }

    int GetFigure() const { return figure_; }
    // Links the figure (0 unlinks); refused with text 16455 when another code of the group holds it.
    int SetFigure(const CGroupCodeGroup* group, int number, CString* error);
    // The second caption line of a code button; a figure that is gone or has ended is unlinked.
    void GetLineText(CString& text, int multiCode);

    int IsSkipped() const { return skip_; }
    void ToggleSkip() { skip_ = skip_ ? 0 : 1; }
    COffsets& GetOffsets() { return offsets_; }

    // The line command the toggle sets for the next point.
    static int LineCommandFor(int toggle);
    // The text check shared with the group names, of the text without blanks around it: 0 and the
    // error text when refused. Control characters are refused with the refused characters.
    static int CheckText(const CString& text, const wchar_t* refused, UINT empty, UINT tooLong, UINT bad,
                         CString* error);

private:
    void toggle(int value);

    CString code_;
    int lineToggle_ = kNoLine;
    int figure_ = 0;
    CFigures* figures_ = nullptr; // the project's figures the number was last looked up in
    int skip_ = 0;
    COffsets offsets_;
};
