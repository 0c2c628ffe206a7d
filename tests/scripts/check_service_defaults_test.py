#!/usr/bin/env python3
"""The service-default check on small trees: each way a default can hide from it, and a clean tree."""
import unittest

import planted_tree


# An interface of the map with a default of each kind: one that does nothing, one that returns a
# constant out of line, and one that does work in the class.
INTERFACE = """\
class CViewServices {
public:
    virtual ~CViewServices() = default;
    static CViewServices& Current();
    static void Install(CViewServices* services);
    virtual void RestoreZoom() {}
    virtual CString StatusText();
    virtual int Scale() { return helper().Level(); }
    virtual int Redraw();
};
"""
INTERFACE_CPP = """\
#include "program/map/CViewServices.h"
CString CViewServices::StatusText() {
    return CString(L"unknown");
}
int CViewServices::Redraw() {
    return view()->Redraw();
}
"""
# The application's handler, and the handlers' table that installs it.
HANDLER = """\
class AppViewServices : public CViewServices {
public:
    void RestoreZoom() override { view_.Zoom(0); }
    CString StatusText() override;
    int Scale() override { return 2; }
};
"""
INSTALLS = """\
struct Handlers {
    AppViewServices view;
};
Handlers::Handlers() {
    CViewServices::Install(&handlers_->view);
}
"""
# A bar that reaches the interface through a helper of its own file, never naming it.
CALLER = """\
#include "program/map/MapHelpers.h"
void CZoomBar::onScale() {
    services().Scale();
}
"""


class ServiceDefaultsCheckTest(unittest.TestCase):
    def tree(self, files):
        base = {'program/map/CViewServices.h': INTERFACE, 'program/map/CViewServices.cpp': INTERFACE_CPP,
                'program/map/CZoomBar.cpp': CALLER}
        return planted_tree.write_tree({**base, **files})

    def run_check(self, root):
        return planted_tree.run_check('check-service-defaults', root)

    def test_a_handler_the_application_installs_answers_every_default(self):
        root = self.tree({'program/app/AppViewServices.h': HANDLER,
                          'program/app/AppServiceHandlers.cpp': INSTALLS})
        self.assertEqual((0, ''), self.run_check(root))

    def test_an_interface_nobody_installs_leaves_its_defaults_answering_nothing(self):
        code, out = self.run_check(self.tree({'program/app/AppViewServices.h': HANDLER}))
        self.assertEqual(1, code)
        self.assertIn('CViewServices::RestoreZoom answers nothing', out)
        self.assertNotIn('Redraw', out, 'an out-of-line default that does work needs no handler')

    def test_a_default_defined_out_of_line_is_a_default_too(self):
        handler = HANDLER.replace('    CString StatusText() override;\n', '')
        code, out = self.run_check(self.tree({'program/app/AppViewServices.h': handler,
                                              'program/app/AppServiceHandlers.cpp': INSTALLS}))
        self.assertEqual(1, code)
        self.assertIn('CViewServices::StatusText answers nothing', out)

    def test_an_override_in_a_subclass_nobody_installs_answers_nothing(self):
        unused = HANDLER.replace('AppViewServices', 'RoadViewServices')
        installed = HANDLER.replace('    void RestoreZoom() override { view_.Zoom(0); }\n', '')
        code, out = self.run_check(self.tree({'program/roads/RoadViewServices.h': unused,
                                              'program/app/AppViewServices.h': installed,
                                              'program/app/AppServiceHandlers.cpp': INSTALLS}))
        self.assertEqual(1, code)
        self.assertIn('CViewServices::RestoreZoom answers nothing', out)

    def test_a_caller_that_does_not_name_the_interface_still_reaches_its_default(self):
        handler = HANDLER.replace('    int Scale() override { return 2; }\n', '')
        code, out = self.run_check(self.tree({'program/app/AppViewServices.h': handler,
                                              'program/app/AppServiceHandlers.cpp': INSTALLS}))
        self.assertEqual(1, code)
        self.assertIn('CViewServices::Scale is called by program/map/CZoomBar.cpp', out)

    def test_a_handler_that_only_notes_a_stand_in_answers_nothing(self):
        handler = HANDLER.replace('{ view_.Zoom(0); }', '{ StandIns::Reached("zoom history"); }')
        code, out = self.run_check(self.tree({'program/app/AppViewServices.h': handler,
                                              'program/app/AppServiceHandlers.cpp': INSTALLS}))
        self.assertEqual(1, code)
        self.assertIn('AppViewServices::RestoreZoom only notes a stand-in', out)

    def test_a_handler_made_for_a_pointer_of_the_interface_type_counts(self):
        installs = """\
void CApp::InitInstance() {
    services_ = std::make_unique<AppViewServices>(*this);
    CViewServices::Install(services_.get());
}
"""
        header = 'class CApp {\n    std::unique_ptr<CViewServices> services_;\n};\n'
        root = self.tree({'program/app/AppViewServices.h': HANDLER, 'program/app/CApp.h': header,
                          'program/app/CApp.cpp': installs})
        self.assertEqual((0, ''), self.run_check(root))

    def test_a_service_keeps_the_one_name_accessor_and_installer(self):
        hooks = INTERFACE.replace('CViewServices', 'CViewHooks').replace('Current()', 'Get()')
        hooks = hooks.replace('static void Install(', 'static void Set(')
        installs = INSTALLS.replace('CViewServices::Install', 'CViewHooks::Set')
        handler = HANDLER.replace('public CViewServices', 'public CViewHooks')
        code, out = self.run_check(self.tree({'program/map/CViewHooks.h': hooks,
                                              'program/app/AppViewServices.h': handler,
                                              'program/app/AppServiceHandlers.cpp': installs}))
        self.assertEqual(1, code)
        self.assertIn('CViewHooks: the name of a service interface ends in Services', out)
        self.assertIn('CViewHooks: a service interface is reached by Current() and installed by Install()', out)
        self.assertNotIn('CViewServices: a service', out, 'the interface of the one form passes')


if __name__ == '__main__':
    unittest.main()
