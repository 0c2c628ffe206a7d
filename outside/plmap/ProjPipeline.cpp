#include "outside/plmap/ProjPipeline.h"

#include <proj.h>

#include <cmath>

namespace plmap {

struct ProjPipeline::Impl {
    PJ_CONTEXT* ctx = nullptr;
    PJ* pj = nullptr;
    bool angularInput = false;
    bool angularOutput = false;
    ~Impl() {
        if (pj) proj_destroy(pj);
        if (ctx) proj_context_destroy(ctx);
    }
};

ProjPipeline::ProjPipeline(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ProjPipeline::~ProjPipeline() = default;

std::unique_ptr<ProjPipeline> ProjPipeline::Create(const std::string& definition, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->ctx = proj_context_create();
    if (!impl->ctx) {
        error = "PROJ context cannot be created";
        return nullptr;
    }
    proj_log_level(impl->ctx, PJ_LOG_NONE);
    impl->pj = proj_create(impl->ctx, definition.c_str());
    if (!impl->pj) {
        error = proj_context_errno_string(impl->ctx, proj_context_errno(impl->ctx));
        return nullptr;
    }
    impl->angularInput = proj_angular_input(impl->pj, PJ_FWD) != 0;
    impl->angularOutput = proj_angular_output(impl->pj, PJ_FWD) != 0;
    return std::unique_ptr<ProjPipeline>(new ProjPipeline(std::move(impl)));
}

bool ProjPipeline::Forward(double xyz[3]) const {
    PJ_COORD c = proj_coord(xyz[0], xyz[1], xyz[2], 0);
    if (impl_->angularInput) {
        c.v[0] = proj_torad(c.v[0]);
        c.v[1] = proj_torad(c.v[1]);
    }
    proj_errno_reset(impl_->pj);
    c = proj_trans(impl_->pj, PJ_FWD, c);
    if (proj_errno(impl_->pj) != 0) return false;
    if (impl_->angularOutput) {
        c.v[0] = proj_todeg(c.v[0]);
        c.v[1] = proj_todeg(c.v[1]);
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(c.v[i])) return false;
        xyz[i] = c.v[i];
    }
    return true;
}

} // namespace plmap
