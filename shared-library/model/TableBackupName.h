#pragma once
// The name a table keeps while it is rebuilt: its own name with a time stamp added, the name cut
// short where the two together would not fit in a file name.
#include "platform/framework/CString.h"

// The backup path for a table path without its ending ("\Jobs\Site" and the stamp
// "20240102030405" give "\Jobs\Site20240102030405"); with the longest ending the table's files
// take (".dbf", ".cdx") its file name fits the system's 255 bytes.
CString TableBackupStem(const CString& stem, const CString& stamp);
