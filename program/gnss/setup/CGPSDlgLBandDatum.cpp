// The L-band dialog's datum transformation rows: the choice of datum and the fifteen parameters,
// shown in millimetres, milliarcseconds and parts per billion (rates per year), stored in metres
// and arc seconds. Built-in sets are shown read-only and never written into the profile.
#include "program/gnss/setup/CGPSDlgLBand.h"

#include "program/gnss/framework/G2Base.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <type_traits>

namespace {

using Shown = std::array<double, CGPSDlgLBand::kDatumRows>;

// Row order: X, Y, Z, Rx, Ry, Rz, scale, year, X rate, Y rate, Z rate, Rx rate, Ry rate, Rz rate,
// scale rate.
constexpr UINT kLabels[CGPSDlgLBand::kDatumRows] = {15316, 15317, 15318, 15346, 15347, 15348, 15349, 15360,
                                                    15350, 15351, 15352, 15353, 15354, 15355, 15356};
constexpr int kYearRow = 7;
// The stored value times this is the shown one.
constexpr double kShownFactor[CGPSDlgLBand::kDatumRows] = {1000, 1000, 1000, 1000, 1000, 1000, 1, 1,
                                                           1,    1,    1,    1000, 1000, 1000, 1};
constexpr UINT kChoiceLabel = 15313, kOffText = 15357, kUserText = 15358;

// The parameter fields in row order; none for the year, which is an integer.
template <class Datum> auto fields(Datum& d) {
    using Field = std::conditional_t<std::is_const_v<Datum>, const double*, double*>;
    return std::array<Field, CGPSDlgLBand::kDatumRows>{
        &d.x,     &d.y,     &d.z,     &d.rx,     &d.ry,     &d.rz,     &d.scale,    nullptr,
        &d.xRate, &d.yRate, &d.zRate, &d.rxRate, &d.ryRate, &d.rzRate, &d.scaleRate};
}

} // namespace

std::optional<Shown> CGPSDlgLBand::BuiltInDatum(int choice) {
    const G2FrameParameters* set = G2Base::BuiltInFrameSet(choice);
    if (!set) return std::nullopt;
    return ShownDatum(G2Base::ProfileDatum(*set));
}

Shown CGPSDlgLBand::ShownDatum(const structDatumTransformation& datum) {
    const auto f = fields(datum);
    Shown shown{};
    for (int i = 0; i < kDatumRows; ++i)
        shown[std::size_t(i)] = i == kYearRow ? double(datum.refYear) : *f[std::size_t(i)] * kShownFactor[i];
    return shown;
}

void CGPSDlgLBand::StoreDatum(const Shown& shown, structDatumTransformation& datum) {
    const auto f = fields(datum);
    for (int i = 0; i < kDatumRows; ++i)
        if (i == kYearRow)
            datum.refYear = int(std::lround(shown[std::size_t(i)]));
        else
            *f[std::size_t(i)] = shown[std::size_t(i)] / kShownFactor[i];
}

void CGPSDlgLBand::buildDatum(COptionTreeItem* root) {
    COptionTree& tree = *GetTree();
    auto* choice = static_cast<COptionTreeItemComboBox*>(
        tree.InsertItem(new COptionTreeItemComboBox, root, CLoadStr(kChoiceLabel)));
    choice->CreateComboItem(0);
    choice->AddItem(CLoadStr(kOffText), kDatumOff);
    choice->AddItem(CLoadStr(kUserText), kDatumUser);
    if (kind_ == kSolvane) {
        choice->AddItem(L"NAD83", 3);
        choice->AddItem(L"GDA94", 4);
        choice->AddItem(L"ETRS89", 5);
    } else {
        choice->AddItem(L"ETRF2000", 7);
    }
    choice->SelectItemData(profile().lbandDatum.mode, 1);
    items_.datum = choice;
    for (int i = 0; i < kDatumRows; ++i) {
        auto* row = static_cast<COptionTreeItemEdit*>(
            tree.InsertItem(new COptionTreeItemEdit, root, CLoadStr(kLabels[i])));
        row->CreateEditItem(i == kYearRow ? COptionTreeItemEdit::kNumber : 0, 0, 0);
        items_.datumRows[std::size_t(i)] = row;
    }
}

void CGPSDlgLBand::ShowDatumParameters() {
    const structDatumTransformation& datum = profile().lbandDatum;
    if (datum.mode != kDatumOff) {
        const Shown values = BuiltInDatum(datum.mode).value_or(ShownDatum(datum));
        for (int i = 0; i < kDatumRows; ++i)
            if (COptionTreeItemEdit* row = items_.datumRows[std::size_t(i)]) {
                if (i == kYearRow)
                    row->SetEditInt(int(std::lround(values[std::size_t(i)])));
                else
                    row->SetEditDouble(values[std::size_t(i)], 4);
            }
    }
    UpdateItemStates();
}

void CGPSDlgLBand::storeDatum() {
    if (!items_.datum) return;
    structDatumTransformation& datum = profile().lbandDatum;
    if (datum.mode == kDatumUser) {
        Shown shown = ShownDatum(datum);
        for (int i = 0; i < kDatumRows; ++i)
            if (COptionTreeItemEdit* row = items_.datumRows[std::size_t(i)])
                shown[std::size_t(i)] = row->GetEditDouble();
        StoreDatum(shown, datum);
    }
    if (items_.datum->GetCurSel() >= 0) datum.mode = items_.datum->GetSelectedData();
}
