#pragma once
// The rows of the calibration's parameter trees: each shows one value of a working copy in its
// display form (a length in the project unit, an angle, a number with a factor and decimals) and
// reads it back only when the user changed its text, so a value nobody touched keeps its full
// precision.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <deque>
#include <functional>

class COptionTree;
class CWnd;
class COptionTreeItem;

namespace calibration {

enum class Form {
    Length,    // metres, shown in the project unit
    Angle,     // decimal degrees, shown in degrees, minutes and seconds
    Latitude,  // decimal degrees with the hemisphere
    Longitude, // the same east or west
    Number,    // value x factor with the given decimals
};

struct ParameterRow {
    COptionTreeItem* section = nullptr;
    CString caption;
    double* value = nullptr;
    Form form = Form::Number;
    double factor = 1.0;
    int decimals = 0;
    std::function<bool()> shown = [] { return true; };
    std::function<bool()> editable = [] { return true; };
    COptionTreeItem* item = nullptr;
    // The text last shown: a row whose text still reads so is not parsed back.
    CString text = {};
};

class ParameterRows {
public:
    explicit ParameterRows(COptionTree& tree) : tree_(tree) {}

    ParameterRow& Add(ParameterRow row);
    // The values into their rows; hidden and read-only states from the rows' rules.
    void Show();
    void ApplyStates();
    // Parses back every row whose text the user changed; 1 when one was.
    int Read();
    ParameterRow* Find(const COptionTreeItem* item);
    ParameterRow* Find(const CString& caption);
    void Clear() { rows_.clear(); }

    static CString Format(double value, Form form, double factor, int decimals);
    // A typed length or angle the survey utility reads, or a plain number divided by factor;
    // nothing typed is 0. False for a text that is not one (refused with the reader's message, or
    // for a number under the row's caption), *value kept.
    static bool Parse(const CString& text, const CString& caption, Form form, double factor, double* value);

private:
    COptionTree& tree_;
    std::deque<ParameterRow> rows_;
};

// The parameter tree of a settings dialog: a child of the dialog inset by 20 pixels, notifying
// it, with its description pane; false when it cannot be made.
bool CreateParameterTree(COptionTree& tree, CWnd* dialog, UINT id);
// The question before changes are dropped.
CString DiscardQuestion();
// Cancel of a settings dialog: after a change only a yes to the question leaves.
bool ConfirmCancel(int modified, const CString& title, CWnd* dialog);

} // namespace calibration
