/*
 * Puts the parser, the command exchange and the data gathered from the receiver back to their
 * starting values, so that nothing from an earlier session mixes with the next. Buffers are
 * cleared together with their lengths, and the data objects are replaced by new ones or emptied.
 */
#include "program/gnss/framework/G2Base.h"

#include <cstring>

void G2Base::ResetParsing() {
    published_.Reset();
    working_.Reset();
    std::memset(driverFlags_, 0, sizeof driverFlags_);
    std::memset(replyCopy_, 0, sizeof replyCopy_);
    replyCopyLength_ = 0;
    driverText_.Empty();
    elevationMaskInUse_ = 0;
    dataLinkStarted_ = 0;
    constellationCapability_ = kInitialCapability;
    reportedConstellations_ = 0;
    enabledConstellations_ = 0;
    referenceMode_ = 0;
    // Type 1 matches no case in ParseRadioReply, so radio replies are ignored until another type
    // is set.
    currentRadioType_ = 1;
    dataLinkStartKind = 0;
    dataLinkReference = nullptr;
    sourcetableOption = 0;
    baseSetUp = 0;
    taskConstellationMask = 0;
    radioSettings = structRadioSettings();
    hardware = G2DataHardware();
    radioConfig = G2DataRadioConfig();
    mobileConfig = G2DataMobileConfig();
    lbandConfig = G2DataLBandConfig();
    sourcetable = G2DataNTRIPSourcetable();
    files.RemoveAll();
    files.ClearTotalSpace();
    files.ClearFreeSpace();
    files.SetCurrentFile(CString());
    files.columns = G2DataFileList::kColumnName | G2DataFileList::kColumnSize | G2DataFileList::kColumnDate |
                    G2DataFileList::kColumnTime;
    sessions = G2DataFileListCHC();
    tiltCompass.Reset();
    wifiNetworks = G2DataWiFiList();
    satellitesInView = G2DataSatelliteList();
    // One of the few members that do not start at zero or empty.
    linkActive_ = 1;
    std::memset(pending_, 0, sizeof pending_);
    pendingLength_ = 0;
    parserMode_ = 0;
    rawLogging_ = kRawUnknown;
    rawLogName_.Empty();
    previousFixTick_ = 0;
    previousGrid_ = Pnt();
    previousSpeed_ = 0;
    previousCourse_ = 0;
    keptPosition_ = G2DataPosition();
    cancel_ = 0;
    rtcmMessages_.Reset();
    barUpdatePending_ = false;
    std::memset(caretReply_, 0, sizeof caretReply_);
    caretReplyLength_ = 0;
    badCaretFrames_ = 0;
    sourcetableText_.Empty();
    sourcetableFlag_ = 0;
    ntripConnectFlag_ = 0;
    // A leftover piece would otherwise be joined to the first relayed answer of the next exchange.
    radioPendingText_.Empty();
}
