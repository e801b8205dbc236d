#pragma once

// Now part of the market-data port.
#include "marketdata/port/QuoteSnapshot.h"
