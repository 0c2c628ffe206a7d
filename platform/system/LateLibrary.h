#pragma once
// A system library opened the first time one of its functions is wanted, by its run-time name
// (soname), so that a program that never calls it does not load it, nor the libraries it needs,
// when it starts. Thread-safe; the library stays loaded to the end of the process.
#include <mutex>

namespace pl::sys {

class LateLibrary {
public:
    explicit LateLibrary(const char* runtimeName) : name_(runtimeName) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Whether the library could be opened (it is, on the first call).
    bool IsLoaded();
    // The library's function of that name, typed as the caller declares it; null when the
    // library or the function is missing.
    template <class Function> Function* Find(const char* name) {
        return reinterpret_cast<Function*>(symbol(name));
    }
    // Find into a table's entry; complete turns false when the function is missing.
    template <class Function> void Bind(Function*& entry, const char* name, bool& complete) {
        entry = Find<Function>(name);
        complete = complete && entry;
    }

private:
    void* symbol(const char* name);

    const char* name_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

// The table of a library's functions that bind fills from it on the first call (each Table type
// has one, for the whole process); null when the library or one of the functions is missing.
template <class Table> const Table* LateTable(const char* runtimeName, Table (*bind)(LateLibrary&, bool&)) {
    static LateLibrary library(runtimeName);
    static bool complete = false;
    static const Table table = bind(library, complete);
    return complete ? &table : nullptr;
}

} // namespace pl::sys
