#include "engine/pension.h"
#include "testsupport/worked_examples.h"
