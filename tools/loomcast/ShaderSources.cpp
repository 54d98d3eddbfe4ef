#include "ShaderSources.h"
