#pragma once
// The controls of a dialog template are placed for the 96-DPI base screen; this moves them to
// this screen's scale once, before the dialog's own layout.
class CXGDialog;

namespace templatescale {

// Scales every child window but the header and the footer buttons.
void ScaleControls(CXGDialog& dialog);

} // namespace templatescale
