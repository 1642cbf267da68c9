#include "engine/pension.h"
