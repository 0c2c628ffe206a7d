/*
 * Clears and copies the L-band and radio status, each split into a block of plain numbers and a
 * set of texts. The numbers are assigned as one base-class object, while the texts are walked
 * through a table of member pointers. Clear and CopyFrom share that table, so a text added to the
 * struct needs one new table entry to be handled by both.
 */
#include "program/gnssdata/G2DataLinkInfo.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr CString G2DataLBandTexts::*kLBandTexts[] = {
    &G2DataLBandTexts::trackingState,    &G2DataLBandTexts::serviceStatus,  &G2DataLBandTexts::statusText2,
    &G2DataLBandTexts::statusText3,      &G2DataLBandTexts::statusText4,    &G2DataLBandTexts::serviceId,
    &G2DataLBandTexts::subscriptionText, &G2DataLBandTexts::remainingTime1, &G2DataLBandTexts::remainingTime2,
    &G2DataLBandTexts::serviceText,      &G2DataLBandTexts::serviceLevel,   &G2DataLBandTexts::licenceType,
    &G2DataLBandTexts::licenceState,     &G2DataLBandTexts::licenceArea,    &G2DataLBandTexts::licenceNetwork,
    &G2DataLBandTexts::quickStartNumber, &G2DataLBandTexts::satelliteName,
};
// Stops the build when a text is added to the struct but not to the table: 17 entries must fill
// the struct's size exactly. Only the number is compared, so list each text once.
static_assert(sizeof(kLBandTexts) / sizeof(kLBandTexts[0]) * sizeof(CString) == sizeof(G2DataLBandTexts),
              "every text of the L-band status is listed");

constexpr CString G2DataRadioTexts::*kRadioTexts[] = {
    &G2DataRadioTexts::label1, &G2DataRadioTexts::value1,   &G2DataRadioTexts::label2,
    &G2DataRadioTexts::value2, &G2DataRadioTexts::protocol,
};
static_assert(sizeof(kRadioTexts) / sizeof(kRadioTexts[0]) * sizeof(CString) == sizeof(G2DataRadioTexts),
              "every text of the radio status is listed");

// Texts are emptied in place and copied only when they differ, so a record refilled every epoch
// keeps its buffers and spends nothing on texts that stayed.
template <class Texts, std::size_t N> void emptyTexts(Texts& texts, CString Texts::*const (&members)[N]) {
    for (CString Texts::*member : members)
        (texts.*member).Empty();
}

template <class Texts, std::size_t N>
void copyTexts(Texts& texts, const Texts& source, CString Texts::*const (&members)[N]) {
    for (CString Texts::*member : members)
        if ((texts.*member).view() != (source.*member).view()) texts.*member = source.*member;
}

} // namespace

void G2DataLBandInfo::Clear() {
    static_cast<G2DataLBandValues&>(*this) = G2DataLBandValues();
    // The template argument is spelled out because deduction would find the derived class from
    // *this and the base from the table, and fail.
    emptyTexts<G2DataLBandTexts>(*this, kLBandTexts);
}

static_assert(std::is_trivially_copyable_v<G2DataLBandValues>, "equal bytes are equal values");

void G2DataLBandInfo::CopyFrom(const G2DataLBandInfo& source) {
    // The numbers too are copied only when their bytes differ: most receivers never change them,
    // and comparing the block costs less than rewriting it.
    G2DataLBandValues& values = *this;
    const G2DataLBandValues& from = source;
    // Covers the numbers' base part only, not the texts. Differing padding bytes merely cause a
    // copy that changes no value.
    if (std::memcmp(&values, &from, sizeof values) != 0) values = from;
    copyTexts<G2DataLBandTexts>(*this, source, kLBandTexts);
}

void G2DataRadioInfo::Clear() {
    static_cast<G2DataRadioValues&>(*this) = G2DataRadioValues();
    emptyTexts<G2DataRadioTexts>(*this, kRadioTexts);
}

void G2DataRadioInfo::CopyFrom(const G2DataRadioInfo& source) {
    // Assigning through the base reference takes just the numbers and leaves the texts for the
    // comparison below.
    static_cast<G2DataRadioValues&>(*this) = source;
    copyTexts<G2DataRadioTexts>(*this, source, kRadioTexts);
}
