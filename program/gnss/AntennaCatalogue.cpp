#include "program/gnss/AntennaCatalogue.h"

#include "program/gnss/AntennaCatalogueRows.h"

#include <algorithm>
#include <string>

namespace {

constexpr double kMillimetre = 0.001;
constexpr std::size_t kMountPoints = AntennaRow::kMountPoints;

// Cut and padded in place: the catalogue's every antenna passes here.
CString paddedNgsLine(const CString& line) {
    std::wstring padded(line.view().substr(0, Antenna::kNgsLineWidth));
    padded.resize(Antenna::kNgsLineWidth, L' ');
    return CString(std::move(padded));
}

} // namespace

AntennaOffset* Antenna::GetOffset(int index) {
    return index >= 0 && index < OffsetCount() ? m_offsets[std::size_t(index)].get() : nullptr;
}

const AntennaOffset* Antenna::GetOffset(int index) const {
    return const_cast<Antenna*>(this)->GetOffset(index);
}

void Antenna::SetOffset(int index, const CString& name, double arpVertical, double arpHorizontal) {
    if (AntennaOffset* offset = GetOffset(index)) *offset = {name, arpVertical, arpHorizontal};
}

void Antenna::AddOffset(const CString& name, double arpVertical, double arpHorizontal) {
    m_offsets.push_back(std::make_unique<AntennaOffset>(AntennaOffset{name, arpVertical, arpHorizontal}));
}

AntennaList::AntennaList() {
    m_antennas.reserve(AntennaCatalogueRows().size());
    std::vector<AntennaOffset> mounts;
    for (const AntennaRow& row : AntennaCatalogueRows()) {
        mounts.clear();
        for (const AntennaMountRow& m : row.mounts)
            if (m.name) mounts.push_back({m.name, m.arpVertical, m.arpHorizontal});
        AddAntenna(row.id, row.name, row.ngsL1, row.ngsL2, row.userDefined, row.valuesFromReceiver,
                   row.ngsLine, mounts);
    }
}

Antenna* AntennaList::AddAntenna(int id, const CString& name, double ngsL1, double ngsL2, int userDefined,
                                 int valuesFromReceiver, const CString& ngsLine,
                                 std::span<const AntennaOffset> mounts) {
    auto antenna = std::make_unique<Antenna>();
    antenna->id = id;
    antenna->name = name;
    antenna->ngsL1 = ngsL1;
    antenna->ngsL2 = ngsL2;
    antenna->userDefined = userDefined;
    antenna->valuesFromReceiver = valuesFromReceiver;
    antenna->ngsLine = paddedNgsLine(ngsLine);
    for (std::size_t i = 0; i < std::min(mounts.size(), kMountPoints); ++i) {
        if (i > 0 && mounts[i].name.IsEmpty()) break;
        antenna->AddOffset(mounts[i].name, mounts[i].arpVertical, mounts[i].arpHorizontal);
    }
    m_antennas.push_back(std::move(antenna));
    return m_antennas.back().get();
}

Antenna* AntennaList::At(int index) {
    return index >= 0 && index < Count() ? m_antennas[std::size_t(index)].get() : nullptr;
}

Antenna* AntennaList::FindById(int id) {
    for (const auto& antenna : m_antennas)
        if (antenna->id == id) return antenna.get();
    return nullptr;
}

const Antenna* AntennaList::FindById(int id) const {
    return const_cast<AntennaList*>(this)->FindById(id);
}

Antenna* AntennaList::SetUserAntenna(int id, double l1, const CString& offsetName, double arpVertical,
                                     double arpHorizontal) {
    Antenna* antenna = FindById(id);
    if (antenna && antenna->userDefined == 1) {
        antenna->ngsL1 = antenna->ngsL2 = l1;
        antenna->SetOffset(0, offsetName, arpVertical, arpHorizontal);
    }
    return antenna;
}

void AntennaNGSList::Add(const CString& type, double offset) {
    m_rows.push_back({type, offset});
}

void AntennaNGSList::Fill() {
    RemoveAll();
    for (const AntennaTypeRow& row : AntennaTypeRows())
        Add(row.type, row.offset);
}

int AntennaNGSList::FindOffset(const CString& type, double& metres) {
    Fill();
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const AntennaNGS& r) { return r.type == type; });
    const bool known = found != m_rows.end();
    if (known) metres = found->offset * kMillimetre;
    RemoveAll();
    return known ? 1 : 0;
}
