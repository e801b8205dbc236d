#include "ui/MainQueuePump.h"

namespace kq {

void MainQueuePump::install() {}

}  // namespace kq
