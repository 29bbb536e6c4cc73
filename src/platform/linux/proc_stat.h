#pragma once
// The processor time counters of /proc/stat, private to the Linux readers.
#include "platform/cpu_stat.h"
