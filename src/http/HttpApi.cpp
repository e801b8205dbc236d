#include "http/HttpApi.h"
