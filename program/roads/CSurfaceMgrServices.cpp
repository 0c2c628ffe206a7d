/*
 * Hands the surface screens one shared services object through a static pointer, which falls back
 * to a built-in default and so is never null.
 */
#include "program/roads/CSurfaceMgrServices.h"

namespace {
CSurfaceMgrServices& defaults() {
    static CSurfaceMgrServices instance;
    return instance;
}
CSurfaceMgrServices*& current() {
    static CSurfaceMgrServices* instance = &defaults();
    return instance;
}
} // namespace

CSurfaceMgrServices& CSurfaceMgrServices::Current() {
    return *current();
}

void CSurfaceMgrServices::Install(CSurfaceMgrServices* services) {
    current() = services ? services : &defaults();
}
