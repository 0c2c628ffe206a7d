/*
 * Owns one graphics segment through its key, which is checked for validity before the segment is
 * emptied or deleted.
 */
#include "program/drawing/HBaseModel.h"

#include <string>

HBaseModel::~HBaseModel() {
    if (modelKey_ && plg::ShowKeyStatus(modelKey_) == "valid") plg::DeleteByKey(modelKey_);
}

void HBaseModel::Init() {
    if (modelKey_ && plg::ShowKeyStatus(modelKey_) == "valid") return;
    static int count = 0;
    // The counter is shared by all models, so each new segment gets its own name.
    modelKey_ = plg::CreateSegment("?include library/model" + std::to_string(count++));
}

void HBaseModel::Flush() {
    if (!modelKey_ || plg::ShowKeyStatus(modelKey_) != "valid") return;
    plg::FlushContents(plg::ShowSegmentPath(modelKey_), "everything");
}
