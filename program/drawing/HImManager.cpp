/*
 * Hands marker and polyline callbacks to the engine and records their names in one set shared by
 * the process.
 */
#include "program/drawing/HImManager.h"

HImManager& HImManager::GetCurrentHImManager() {
    static HImManager manager;
    return manager;
}

void HImManager::RegisterOneCallback(const char* name, plg::MarkerCallback callback) {
    if (!name || !callback) return;
    plg::DefineMarkerCallback(name, std::move(callback));
    names_.insert(name);
}

void HImManager::RegisterOneCallback(const char* name, plg::PolylineCallback callback) {
    if (!name || !callback) return;
    plg::DefinePolylineCallback(name, std::move(callback));
    // Both kinds share the set, so IsRegistered does not tell them apart.
    names_.insert(name);
}
