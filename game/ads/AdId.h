#pragma once

#include <cstdint>

// The adapter's number for one ad object it made (0: none). Every event of an ad carries it,
// so a late event of an old ad is never taken for the current one.
using AdId = uint64_t;
