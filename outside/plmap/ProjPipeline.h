#pragma once
// One PROJ operation built from a PROJ string ("+proj=pipeline ..."), for transformations that
// no dictionary system names, such as broadcast datum shifts and projections. Immutable once
// built; not safe for two threads at once (callers convert under their own lock). Only the source
// file includes PROJ.
#include <memory>
#include <string>

namespace plmap {

class ProjPipeline {
public:
    // Null with PROJ's reason in error when the definition is refused.
    static std::unique_ptr<ProjPipeline> Create(const std::string& definition, std::string& error);
    ~ProjPipeline();
    ProjPipeline(const ProjPipeline&) = delete;
    ProjPipeline& operator=(const ProjPipeline&) = delete;

    // xyz in place in the operation's own units (degrees for geographic input and output); false
    // when PROJ fails or gives a value that is not finite.
    bool Forward(double xyz[3]) const;

private:
    struct Impl;
    explicit ProjPipeline(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace plmap
