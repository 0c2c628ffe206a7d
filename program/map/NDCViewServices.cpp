#include "program/map/NDCViewServices.h"

namespace {

NDCViewServices defaults;
NDCViewServices* installed = nullptr;

} // namespace

NDCViewServices& NDCViewServices::Current() {
    return installed ? *installed : defaults;
}

void NDCViewServices::Install(NDCViewServices* services) {
    installed = services;
}
