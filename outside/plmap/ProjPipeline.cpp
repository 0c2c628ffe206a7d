#include "outside/plmap/ProjPipeline.h"

#include "outside/plmap/ProjApi.h"

#include <cmath>

namespace plmap {
namespace {

// PROJ's functions, asked for only once Create found them.
const ProjApi& proj() {
    return *Proj();
}

} // namespace

struct ProjPipeline::Impl {
    PJ_CONTEXT* ctx = nullptr;
    PJ* pj = nullptr;
    bool angularInput = false;
    bool angularOutput = false;
    ~Impl() {
        if (pj) proj().destroy(pj);
        if (ctx) proj().context_destroy(ctx);
    }
};

ProjPipeline::ProjPipeline(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ProjPipeline::~ProjPipeline() = default;

std::unique_ptr<ProjPipeline> ProjPipeline::Create(const std::string& definition, std::string& error) {
    if (!Proj()) {
        error = "PROJ cannot be loaded.";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->ctx = proj().context_create();
    if (!impl->ctx) {
        error = "PROJ context cannot be created";
        return nullptr;
    }
    proj().log_level(impl->ctx, PJ_LOG_NONE);
    impl->pj = proj().create(impl->ctx, definition.c_str());
    if (!impl->pj) {
        error = proj().context_errno_string(impl->ctx, proj().context_errno(impl->ctx));
        return nullptr;
    }
    impl->angularInput = proj().angular_input(impl->pj, PJ_FWD) != 0;
    impl->angularOutput = proj().angular_output(impl->pj, PJ_FWD) != 0;
    return std::unique_ptr<ProjPipeline>(new ProjPipeline(std::move(impl)));
}

bool ProjPipeline::Forward(double xyz[3]) const {
    PJ_COORD c = proj().coord(xyz[0], xyz[1], xyz[2], 0);
    if (impl_->angularInput) {
        c.v[0] = proj().torad(c.v[0]);
        c.v[1] = proj().torad(c.v[1]);
    }
    proj().errno_reset(impl_->pj);
    c = proj().trans(impl_->pj, PJ_FWD, c);
    if (proj().errno_of(impl_->pj) != 0) return false;
    if (impl_->angularOutput) {
        c.v[0] = proj().todeg(c.v[0]);
        c.v[1] = proj().todeg(c.v[1]);
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(c.v[i])) return false;
        xyz[i] = c.v[i];
    }
    return true;
}

} // namespace plmap
