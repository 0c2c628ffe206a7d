#pragma once
// The whole xBase engine interface.
#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/D4Functions.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Field4.h"
#include "outside/pldatabase/Index4.h"
#include "outside/pldatabase/Relate4set.h"
#include "outside/pldatabase/Str4.h"
#include "outside/pldatabase/Tag4.h"
