// See aeffect.h: the extended VST 2.4 interface comes with it.
#pragma once
#include "aeffect.h"
