#pragma once
// The rotate, translate and scale page as the application keeps it: made on first use with its
// services (the open project's point store and raw file, the station set-up, the figures, the
// menus and the point table) installed, and kept until the application ends.
#include <memory>

class CPageRotTrans;
class CQuovaleApp;
class CRotTransServices;

class AppRotTrans {
public:
    explicit AppRotTrans(CQuovaleApp& app);
    ~AppRotTrans();
    AppRotTrans(const AppRotTrans&) = delete;
    AppRotTrans& operator=(const AppRotTrans&) = delete;

    CPageRotTrans& Page() { return *page_; }

private:
    std::unique_ptr<CRotTransServices> services_;
    std::unique_ptr<CPageRotTrans> page_;
};
