#include "marketdata/transport/TransportConstants.h"
