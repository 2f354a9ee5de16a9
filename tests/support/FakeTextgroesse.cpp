#include "FakeTextgroesse.h"
