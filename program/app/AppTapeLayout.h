#pragma once
// The calculations menu's tape layout: the measurement controller's dialog shown modeless.
class CQuovaleApp;

// The result of showing; 0 without a controller.
int ShowTapeLayout(CQuovaleApp& app);
