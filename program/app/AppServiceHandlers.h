#pragma once
// The application's own handlers of the library's services: boxes through the program's prompt,
// link notices posted to the main frame, the frame's view of the application, the owners of the
// settings file's parts and the survey utility's view of the project. Installed for the life of
// the application object; the destructor puts the defaults back.
#include <memory>

class CQuovaleApp;

class AppFeatureTables;

class AppServiceHandlers {
public:
    explicit AppServiceHandlers(CQuovaleApp& app);
    ~AppServiceHandlers();
    AppServiceHandlers(const AppServiceHandlers&) = delete;
    AppServiceHandlers& operator=(const AppServiceHandlers&) = delete;

    AppFeatureTables& FeatureTables();

private:
    struct Handlers;
    std::unique_ptr<Handlers> handlers_;
};
