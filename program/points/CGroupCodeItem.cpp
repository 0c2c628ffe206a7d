/*
 * Keeps one code's text, line toggle and figure number. SetFigure and the toggle taps change
 * toggle and figure together: linking gives a code without a line a straight one, and unlinking
 * switches the line off. Code texts and group names pass the same check before they are stored.
 * GetLineText compares the link with the open project's figures and may clear it, so asking for
 * the caption can change the item.
 */
#include "program/points/CGroupCodeItem.h"

#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeGroup.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"

namespace {

// Line breaks and other control characters would split the project INI file's lines.
bool hasControlCharacter(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < 0x20 || text[i] == 0x7F) return true;
    return false;
}

} // namespace

CGroupCodeItem::CGroupCodeItem(const CGroupCodeItem& other)
    : code_(other.code_), lineToggle_(other.lineToggle_), figure_(other.figure_), figures_(other.figures_),
      skip_(other.skip_) {}

CGroupCodeItem& CGroupCodeItem::operator=(const CGroupCodeItem& other) {
    if (this == &other) return *this;
    code_ = other.code_;
    lineToggle_ = other.lineToggle_;
    figure_ = other.figure_;
    figures_ = other.figures_;
    skip_ = other.skip_;
    // The target may already have offsets of its own, so they are reset here; the copy constructor
    // gets the defaults by leaving the member out.
    offsets_ = COffsets();
    return *this;
}

int CGroupCodeItem::CheckText(const CString& text, const wchar_t* refused, UINT empty, UINT tooLong, UINT bad,
                              CString* error) {
    // Checked as it is kept, without blanks around it: a text of blanks alone is empty, and an
    // empty name or code would be refused when the saved settings are read again.
    CString kept = text;
    kept.Trim();
    // The first rule that applies picks the text. The length counts after trimming, so 25
    // characters with blanks around them pass and 26 are refused.
    UINT refusal = 0;
    if (kept.IsEmpty())
        refusal = empty;
    else if (kept.GetLength() > kMaxLength)
        refusal = tooLong;
    else if (kept.FindOneOf(refused) >= 0 || hasControlCharacter(kept))
        refusal = bad;
    if (refusal == 0) return 1;
    if (error) *error = CLoadStr(refusal);
    return 0;
}

int CGroupCodeItem::SetCode(const CString& code, int lineToggle, CString* error) {
    if (error) error->Empty();
    // A refusal returns before anything is stored, so the old code and toggle stay. The comma is
    // refused because it separates the fields of an item in the project INI file.
    if (!CheckText(code, L",\"", kCodeEmpty, kCodeTooLong, kCodeBadCharacter, error)) return 0;
    code_ = code;
    code_.Trim();
    SetLineToggle(lineToggle);
    return 1;
}

void CGroupCodeItem::toggle(int value) {
    // Changing to another toggle keeps the figure: a code on figure 12 goes from arc to smooth and
    // stays on 12. Only repeating the same toggle clears both.
    if (lineToggle_ != value) {
        lineToggle_ = value;
        return;
    }
    lineToggle_ = kNoLine;
    figure_ = 0;
}

int CGroupCodeItem::SetFigure(const CGroupCodeGroup* group, int number, CString* error) {
    if (error) error->Empty();
    // Must come before the search: the group normally contains this item, which would find its own
    // number and be refused. It also means that 0 on an unlinked code leaves the toggle alone.
    if (number == figure_) return 1;
    // Without a group there is nothing to compare with, and the number is taken unchecked.
    if (number != 0 && group) {
        for (int i = 0; i < group->GetCount(); ++i) {
            if (group->GetAt(i)->GetFigure() != number) continue;
            if (error) *error = CLoadStr(kFigureTaken);
            return 0;
        }
    }
    figure_ = number;
    // Linking figure 12 turns a code without a line straight, while an arc or smooth code keeps
    // its toggle.
    if (number == 0)
        lineToggle_ = kNoLine;
    else if (lineToggle_ == kNoLine)
        lineToggle_ = kStraight;
    return 1;
}

void CGroupCodeItem::GetLineText(CString& text, int multiCode) {
    const FigInfo* figure = nullptr;
    if (figure_ != 0) {
        CFigures* open = CFigureServices::Current().GetFigures();
        // Another project may have been opened since the last call, so the pointer is renewed
        // before it is used.
        if (figures_ != open) figures_ = open;
        figure = figures_ ? figures_->FindFigure(figure_) : nullptr;
        // Only the figure is cleared. The toggle stays, so a code with its line on now shows the
        // new-figure text.
        if (!figure || figure->status == 1) {
            figure = nullptr;
            figure_ = 0;
        }
    }
    // The skip text wins over a figure name, but only in multi-code mode; the lookup above has run
    // by then, so a skipped code loses a dead link too.
    if (skip_ && multiCode == 1)
        text = CLoadStr(kSkipped);
    else if (figure)
        text = figure->GetDisplayName();
    else
        text = CLoadStr(lineToggle_ != kNoLine ? kNewFigureText : kNoLineText);
}

// Maps by name because the toggles and the line commands are separate enumerations; a value
// outside the toggles gives no line.
int CGroupCodeItem::LineCommandFor(int toggle) {
    switch (toggle) {
    case kStraight:
        return CFigures::kStraight;
    case kArc:
        return CFigures::kPointArc;
    case kSmooth:
        return CFigures::kSmooth;
    default:
        return CFigures::kNoLine;
    }
}
