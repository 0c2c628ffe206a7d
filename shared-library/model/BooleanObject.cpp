/*
 * Defines the two texts once, for both streamOut here and toString in the header.
 */
#include "shared-library/model/BooleanObject.h"

#include "shared-library/model/FStream.h"

const wchar_t* const BooleanObject::kstrTrue = L"true";
const wchar_t* const BooleanObject::kstrFalse = L"false";

void BooleanObject::streamOut(bool value, FStream& stream) {
    stream.write(value ? kstrTrue : kstrFalse);
}
