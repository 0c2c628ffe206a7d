/*
 * Hands out one shared services object, the built-in defaults until another is installed; nothing
 * here deletes an installed object, so it must outlive its use.
 */
#include "program/exchange/features/CFeatureServices.h"

namespace {

CFeatureServices& defaults() {
    static CFeatureServices instance;
    return instance;
}

CFeatureServices*& current() {
    static CFeatureServices* installed = &defaults();
    return installed;
}

} // namespace

CFeatureServices& CFeatureServices::Current() {
    return *current();
}

void CFeatureServices::Install(CFeatureServices* services) {
    current() = services ? services : &defaults();
}
