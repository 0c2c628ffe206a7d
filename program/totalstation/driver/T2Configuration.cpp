// The total-station configuration menu: make and model, targets, EDM, tolerances and search, as
// far as the current instrument type has them.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/CT2Services.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// Runs the configuration menu in a loop: each pass builds the menu for the instrument type, opens
// the page picked and comes back to the menu. The pages themselves are run by CT2Services, and the
// loop ends when nothing is picked or when a page has connected the instrument. ShowConfiguration
// wraps the loop so that the profile is synchronised on either way out.
constexpr UINT kTextTitleDisto = 15561;
constexpr UINT kTextTitle = 35001;
constexpr UINT kTextMakeModel = 35003;
constexpr UINT kTextTargets = 28849;
constexpr UINT kTextEdm = 35004;
constexpr UINT kTextTolerances = 35005;
constexpr UINT kTextSearch = 35006;
constexpr int kIconMakeModel = 2913;
constexpr int kIconTargets = 3346;
constexpr int kIconEdm = 2999;
constexpr int kIconTolerances = 3000;
constexpr int kIconSearch = 2995;
constexpr const wchar_t* kHelpPage = L"Total_Station_Configuration.htm";

// The values serve as menu item ids and are cast back from GetSelectedId, so a new page needs an
// entry here, an addPage call and a case in the switch.
enum class Page { MakeModel = 1, Targets, Edm, Tolerances, Search };

void addPage(CMenu1Dlg& menu, Page page, UINT text, int icon) {
    menu.AddItem(CLoadStr(text), int(page), icon, 0, 1);
}

} // namespace

void T2::ShowConfiguration(CWnd* parent) {
    runConfigurationMenu(parent);
    // What the pages changed goes into the profile's list entry.
    SyncCurrentProfile(0);
}

void T2::runConfigurationMenu(CWnd* parent) {
    CT2Services& services = CT2Services::Current();
    const int type = services.GetInstType();
    const bool disto = type == kInstDisto;
    const bool demo = type == kInstDemo;
    for (;;) {
        CMenu1Dlg menu(parent);
        menu.SetTitle(CLoadStr(disto ? kTextTitleDisto : kTextTitle));
        menu.SetHelpPage(kHelpPage);
        // A Disto gets make and model and tolerances; the demo type gets targets, EDM and
        // tolerances; other types get all five pages.
        if (!demo) addPage(menu, Page::MakeModel, kTextMakeModel, kIconMakeModel);
        if (!disto) {
            addPage(menu, Page::Targets, kTextTargets, kIconTargets);
            addPage(menu, Page::Edm, kTextEdm, kIconEdm);
        }
        addPage(menu, Page::Tolerances, kTextTolerances, kIconTolerances);
        if (!disto && !demo) addPage(menu, Page::Search, kTextSearch, kIconSearch);
        if (menu.Run(0) != CMenu1Dlg::kPicked) return;
        switch (Page(menu.GetSelectedId())) {
        case Page::MakeModel: {
            // The state is noted before the page runs, so an instrument that was already connected
            // doesn't end the menu.
            const int wasConnected = IsConnected();
            services.RunMakeModelPage(parent);
            // A page that connected the instrument ends the configuration.
            if (!wasConnected && IsConnected()) return;
            break;
        }
        case Page::Targets:
            // The current target is applied only when the target manager returns 1; after another
            // result the menu simply comes back.
            if (services.RunTargetManager(parent) == 1) services.ApplyCurrentTarget();
            break;
        case Page::Edm:
            services.RunEdmPage(parent);
            break;
        case Page::Tolerances:
            services.RunTolerancePage(parent);
            break;
        case Page::Search:
            services.RunSearchPage(parent);
            break;
        }
    }
}
