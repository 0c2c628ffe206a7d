/*
 * Holds the non-owning pointer behind Current and Install; an installed object must outlive its
 * use or be replaced by null first.
 */
#include "program/totalstation/screens/CGnssProfileChoiceServices.h"

namespace {

CGnssProfileChoiceServices*& installed() {
    static CGnssProfileChoiceServices* choice = nullptr;
    return choice;
}

} // namespace

CGnssProfileChoiceServices& CGnssProfileChoiceServices::Current() {
    static CGnssProfileChoiceServices defaults;
    return installed() ? *installed() : defaults;
}

void CGnssProfileChoiceServices::Install(CGnssProfileChoiceServices* choice) {
    installed() = choice;
}
