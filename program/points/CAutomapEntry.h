#pragma once
// One code of the automap file: the feature definition it owns, the full text of its line (32
// fields) and the number of its style segment. Edits replace one field of the line.
#include "shared-library/model/AutomapObject.h"

class CAutomapEntry : public AutomapObject {
public:
    explicit CAutomapEntry(int styleNumber) : styleNumber_(styleNumber) {}

    void toXml(FStream&) const override {}

    // The line as read, without its line end and padded to 32 fields.
    void SetLine(const CString& line);
    const CString& GetLine() const { return line_; }
    // Writes the definition's values into the columns the program keeps.
    void LoadFromFeature();
    void SetField(int column, const CString& value);
    void SetIntField(int column, int value);
    // Creates the style segment from the definition; a symbol index outside the glyph table
    // becomes 10.
    void CreateStyle();
    int GetStyleNumber() const { return styleNumber_; }

private:
    CString line_;
    int styleNumber_;
};
