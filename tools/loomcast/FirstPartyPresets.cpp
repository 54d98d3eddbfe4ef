#include "FirstPartyPresets.h"
