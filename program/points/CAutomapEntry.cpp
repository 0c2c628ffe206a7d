#include "program/points/CAutomapEntry.h"

#include "program/points/AutomapLine.h"
#include "program/points/CFigureDrawingServices.h"
#include "program/points/FeatureSettings.h"

void CAutomapEntry::SetLine(const CString& line) {
    line_ = automap::Padded(line);
    setText(line_);
}

void CAutomapEntry::SetField(int column, const CString& value) {
    line_ = automap::WithField(line_, column, value);
    setText(line_);
}

void CAutomapEntry::SetIntField(int column, int value) {
    CString text;
    text.Format(L"%d", value);
    SetField(column, text);
}

void CAutomapEntry::LoadFromFeature() {
    FeatureControl* f = getFeature();
    if (!f) return;
    SetField(automap::kConnect, feature::connects(*f) ? L"1" : L"0");
    SetField(automap::kLineLayer, feature::lineLayer(*f));
    SetIntField(automap::kLineColor, feature::lineColor(*f));
    SetIntField(automap::kSymbol, feature::symbolIndex(*f));
    CString size;
    size.Format(L"%f", double(feature::symbolSize(*f)));
    SetField(automap::kSymbolSize, size);
    SetIntField(automap::kSymbolColor, feature::symbolColor(*f));
    SetField(automap::kExcludeFromSurface, feature::excludeFromSurface(*f) ? L"1" : L"0");
}

void CAutomapEntry::CreateStyle() {
    FeatureControl* f = getFeature();
    if (!f) return;
    short& symbol = feature::symbolIndex(*f);
    if (symbol < 0 || symbol >= feature::kSymbolCount) symbol = 10;
    if (CFigureDrawingServices* drawing = CFigureDrawingServices::Current())
        feature::styleKey(*f) = int(drawing->CreateCodeStyle(styleNumber_, *f, 0));
}
