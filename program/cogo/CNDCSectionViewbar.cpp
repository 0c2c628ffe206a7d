/*
 * Binds the preview control to the bar's window and keeps it sized to the bar.
 */
#include "program/cogo/CNDCSectionViewbar.h"

CNDCSectionViewbar::CNDCSectionViewbar() = default;

CNDCSectionViewbar::~CNDCSectionViewbar() = default;

long CNDCSectionViewbar::Activate() {
    // Subclassing needs the bar's window and must happen once; without a window it waits for a
    // later activation.
    if (!m_preview.GetSafeHwnd() && GetSafeHwnd()) {
        m_preview.SubclassDlgItem(kPreview, this);
        m_preview.EnablePanning(0);
    }
    SetLayoutNeeded(1);
    SetInitialized(1);
    if (GetSafeHwnd()) Invalidate();
    return m_preview.GetSafeHwnd() ? m_preview.GetWindowKey() : 0;
}

// The preview fills the bar within a one-pixel frame.
void CNDCSectionViewbar::Layout(const CRect& client) {
    m_preview.MoveWindow(client.left + 1, client.top + 1, client.Width() - 2, client.Height() - 2);
    m_preview.SetPhysicalSize();
}
