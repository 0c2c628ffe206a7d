/*
 * Answers how a document's lengths convert to metres, from the one Imperial or Metric child that a
 * Units record owns. The three linear getters all go through getLinearValues, which looks the
 * child's code up in a fixed table. Copying a record clones the child, so two records never share
 * one.
 */
#include "shared-library/model/Units.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/Imperial.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/ModelHost.h"

namespace {

// The scale is metres per unit, and longDesc is the number of a user-interface text.
struct LinearUnit {
    double scale;
    const wchar_t* text;
    unsigned longDesc;
};

// By linear code 1 to 4.
constexpr LinearUnit kImperialLinear[] = {{0.3048, L"ft", 23595},
                                          {1200.0 / 3937.0, L"usft", 23596},
                                          {0.0254, L"\"", 15846},
                                          {1609.344, L"mi", 15847}};
constexpr LinearUnit kMetricLinear[] = {
    {0.001, L"mm", 15843}, {0.01, L"cm", 15844}, {1.0, L"m", 23593}, {1000.0, L"km", 15845}};

// Null when the child is absent, of another class, without a linear unit, or has a code outside 1
// to 4. Code 3 in the imperial table reads index 2, the inch.
template <class E> const LinearUnit* linearUnitOf(const Object* child, const LinearUnit (&table)[4]) {
    auto units = dynamic_cast<const E*>(child);
    if (!units || !units->hasValue_LinearUnit()) return nullptr;
    int code = units->getLinearUnit();
    return code >= 1 && code <= 4 ? &table[code - 1] : nullptr;
}

// Both the type code and the real class must match before a copy is made; a child of another kind
// yields null. The caller owns the result.
Object* copyOf(const Object* child) {
    if (!child) return nullptr;
    if (child->getType() == kImperial)
        if (auto imperial = dynamic_cast<const Imperial*>(child)) return new Imperial(*imperial);
    if (child->getType() == kMetric)
        if (auto metric = dynamic_cast<const Metric*>(child)) return new Metric(*metric);
    return nullptr;
}

} // namespace

Units::Units(Object* parent) : Object(parent) {
    setType(kUnits);
}

// selected_ starts as null, so the assignment has nothing to delete.
Units::Units(const Units& other) : Object(nullptr) {
    *this = other;
}

Units& Units::operator=(const Units& other) {
    // Self-assignment would otherwise delete the child before copying it.
    if (this == &other) return *this;
    Object::operator=(other);
    delete selected_;
    selected_ = copyOf(other.selected_);
    return *this;
}

bool Units::operator==(const Units& other) const {
    if (!Object::operator==(other)) return false;
    // Settles the cases with a missing child, so both pointers can be dereferenced below.
    if (!selected_ || !other.selected_) return !selected_ && !other.selected_;
    return selected_->Object::operator==(*other.selected_);
}

Units::~Units() {
    delete selected_;
}

void Units::toXml(FStream& stream) const {
    stream.write(L"<Units>");
    if (selected_) selected_->toXml(stream);
    stream.write(L"</Units>");
}

int Units::IsMetric(int* decided) const {
    if (decided) *decided = selected_ ? 1 : 0;
    return selected_ && selected_->getType() == kMetric ? 1 : 0;
}

void Units::setSelectedUnits(Object* units) {
    // Handing over the child already held keeps it.
    if (units == selected_) return;
    delete selected_;
    selected_ = units;
}

void Units::getLinearValues(double* scale, CString* text, CString* longDesc) const {
    // Defaults go out first, so an early return still leaves each requested output set. Null
    // outputs are skipped.
    if (scale) *scale = 1.0;
    if (text) text->Empty();
    if (longDesc) longDesc->Empty();
    // An Imperial child with code 2 gives 1200/3937, about 0.3048006, and "usft"; the metric table
    // is tried only when this finds nothing.
    const LinearUnit* unit = linearUnitOf<Imperial>(selected_, kImperialLinear);
    if (!unit) unit = linearUnitOf<Metric>(selected_, kMetricLinear);
    if (!unit) return;
    if (scale) *scale = unit->scale;
    if (text) *text = unit->text;
    if (longDesc) *longDesc = ModelHost::Current().LoadText(unit->longDesc);
}

double Units::getLinearScale() const {
    // Needs no initial value: getLinearValues writes 1.0 before anything else.
    double scale;
    getLinearValues(&scale, nullptr, nullptr);
    return scale;
}

CString Units::getLinearText() const {
    CString text;
    getLinearValues(nullptr, &text, nullptr);
    return text;
}

CString Units::getLinearLongDesc() const {
    CString text;
    getLinearValues(nullptr, nullptr, &text);
    return text;
}
