#include "ParameterMetadata.h"
