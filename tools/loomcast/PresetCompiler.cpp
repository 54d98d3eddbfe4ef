#include "PresetCompiler.h"
