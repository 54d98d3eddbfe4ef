#include "ManifestWriter.h"
